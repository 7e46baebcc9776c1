#pragma once

// The events of a journal window's controls that call the engine, the same in the three windows:
// the grids' and lists' events, the view options, the date controls, the tabs, the water bar, the
// measurement boxes, the notes-lines list and the record buttons. A window calls it once after
// setUpJournalControls; it may wrap a grid handler afterwards to add work of its own.
namespace journal {

class JournalWindow;

void connectJournalEvents(JournalWindow& frm);

// What the user typed into a box or a cell of the window and has not stored (a text the file
// refused stays so, shown, until it is stored).
bool holdsTypedValues(const JournalWindow& frm);
// The same written as leaving it would write it; false when any of it was refused.
bool writeTypedValues(JournalWindow& frm);
// A command that shows other rows (another day, New) stores what is typed first, as a menu
// command does: false when the file refused it, told once more however often it was told.
bool storeTypedForCommand(JournalWindow& frm);

// Raises the column set-up event of every grid, list and combo of the window, once each: a window
// calls it at the end of its load, so that lists hang on their columns and the totals rows and
// the notes-lines list exist before the first activation, also on tabs not shown yet.
void initJournalColumns(JournalWindow& frm);

} // namespace journal
