#pragma once

// What the journal windows' grids do with their events, the same in every window: the lists hung
// on columns, drag selection, the date picker on date cells, the keys, the text selected when the
// current cell moves, parking the current cell, and the "Smart Date" rule by which the date box
// follows the current row in the all-dates views. Key codes and characters may be changed (0
// cancels the key).
namespace journal {

class JournalWindow;

// Column set-up, once per grid.
void InitMealColumns(JournalWindow& frm);
void InitActivityColumns(JournalWindow& frm);
void InitNoteColumns(JournalWindow& frm);

// The left button held over the row selectors selects each row passed.
void SelectMealRowAtMouse(int button, int shift, double x, double y, JournalWindow& frm);
void SelectActivityRowAtMouse(int button, int shift, double x, double y, JournalWindow& frm);
void SelectMeasurementRowAtMouse(int button, int shift, double x, double y, JournalWindow& frm);
void SelectNoteRowAtMouse(int button, int shift, double x, double y, JournalWindow& frm);

// The button of a date cell (column 0): the date picker; the chosen day goes into the cell.
void PickMealRowDate(JournalWindow& frm);
void PickActivityRowDate(JournalWindow& frm);
void PickMeasurementRowDate(JournalWindow& frm);
void PickNoteRowDate(JournalWindow& frm);

// Keys. The food and exercise cells take no typing (their value comes from the list); Delete in a
// cell works on the text, never on rows selected earlier; the keypad's decimal key types a comma
// where the locale wants one (not in notes).
void MealGridKeyPress(int& keyAscii, JournalWindow& frm);
void ActivityGridKeyPress(int& keyAscii, JournalWindow& frm);
void MeasurementGridKeyPress(int& keyAscii, JournalWindow& frm);
void NoteGridKeyPress(int& keyAscii, JournalWindow& frm);
void MealGridKeyDown(int& keyCode, int shift, JournalWindow& frm);
void ActivityGridKeyDown(int& keyCode, int shift, JournalWindow& frm);
void MeasurementGridKeyDown(int& keyCode, int shift, JournalWindow& frm);
void NoteGridKeyDown(int& keyCode, int shift, JournalWindow& frm);

// A meal type was picked: the servings cell becomes current.
void MealTypePicked(JournalWindow& frm);
// The note box got the focus: the caret after the text, nothing selected.
void NotesGotFocus(JournalWindow& frm);

// The current cell parks on a column that opens no editor (the grids' scroll event).
void SetMealGridCol(JournalWindow& frm);
void SetActivityGridCol(JournalWindow& frm);
void SetMeasurementGridCol(JournalWindow& frm);
void SetNoteGridCol(JournalWindow& frm);

// The current row or column moved.
void MealRowChanged(JournalWindow& frm);
void ActivityRowChanged(JournalWindow& frm);
void MeasurementRowChanged(JournalWindow& frm);
void NoteRowChanged(JournalWindow& frm);

} // namespace journal
