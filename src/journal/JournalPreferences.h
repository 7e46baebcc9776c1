#pragma once

// The journal's notes-lines preference: how many lines of text each row of the notes grid shows
// (1, 2, 3, 5 or 10), kept in NotesLines and saved at once when chosen.
namespace journal {

class JournalWindow;

// The choice list's one column and its rows, the stored choice selected ("1" for a value the list
// does not offer).
void FillNotesLinesCombo(JournalWindow& frm);
// The user chose: NotesLines takes the choice and is saved; a failure is logged and saves nothing.
void cboNotesLines_Click(JournalWindow& frm);
// The notes grid's rows as high as the list's choice.
void ApplyNotesLines(JournalWindow& frm);

// Row height in twips for a number of lines: 239.811 for one, else 220 a line.
double notesRowHeight(int lines);
// The list row of a stored choice: 1, 2, 3, 5, 10 are rows 0 to 4; anything else row 0.
int notesLinesRow(int lines);

} // namespace journal
