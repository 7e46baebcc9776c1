#pragma once

#include <functional>

// The engine's share of a journal window's life: its load, its first activation and its unload.
namespace journal {

class JournalWindow;

// From the window's load, before it is first shown: the day (today, or the active day), the grid
// layouts and date formats, the rows of the view, the water row, the food and exercise lists, the
// view options, the tab, the unit captions and the water scroll bar.
void DiaryLoad(JournalWindow& frm);

// From the window's activation: the first one after a load brings the notes' row height, the
// totals and the programme's page up to date; later ones do nothing. A failure shows "Error
// Loading Journal" once and the window still counts as activated.
void DiaryActivate(JournalWindow& frm);

// After another window changed what this one shows (core/DataChanges.h): the food and exercise
// lists, the grids' colour and the unit captions read again, then the window's own reading of its
// rows and totals (`readRows`: the journal and the planner in their view, the quick journal for its
// day), and the user back where they were in each grid.
void DiaryFollowChange(JournalWindow& frm, const std::function<void()>& readRows);

// From the window's unload: the next load activates afresh; the quick journal remembers its place.
void DiaryUnload(JournalWindow& frm);

} // namespace journal
