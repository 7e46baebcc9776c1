#pragma once

// Moving a journal window to another day, and what a change of tab brings: the tab's totals, the
// Edit menu's row commands and the focus, and the Tab key kept inside the shown tab.
namespace journal {

class JournalWindow;

// The date picker for the date box; then the window shows that day (also when the picker was
// closed without a choice): the single-date view, its rows, water, programme page and totals.
void PickDiaryDate(JournalWindow& frm);
// The same without the picker, when the date box holds a date (after the day buttons, or when the
// box is left); anything else changes nothing.
void ChangeDiaryDate(JournalWindow& frm);
// Leaving the date box: a box left as the window showed it changes nothing; a text that is no date
// is refused with a message and the focus stays in the box with its text selected (false); a date
// moves the window to that day, the focus going on where the user sent it.
bool LeaveDateBox(JournalWindow& frm);
// The day buttons: one day later (+1) or earlier (-1), when the box holds a date.
void StepDiaryDate(JournalWindow& frm, int days);

// The tab shown now: its rows and totals, the Edit menu's row commands, the focus.
void DiaryTabChanged(JournalWindow& frm);
// Tab reaches only controls of the shown tab, never the grids, the date and view controls or the
// previous measurements; the day's measurement boxes only on the measurements tab.
void SetDiaryTabStops(JournalWindow& frm);

} // namespace journal
