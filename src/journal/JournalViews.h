#pragma once

#include <QDate>

// The journal's and the planner's two views (every day, or the day in the date box) and the
// binding of every grid of a journal window to the current profile's rows for its view and day.
namespace journal {

class JournalWindow;

// The journal with LastDiaryView 1 or the planner with LastPlannerView 1; never the quick journal.
bool isAllDatesView(const JournalWindow& frm);
// The journal or the planner showing one day, or the quick journal.
bool showsOneDay(const JournalWindow& frm);

// Switch the journal or the planner to a view, remember it, lay the grids out again and rebind.
// Nothing while the journal is loading its view options.
void SetAllDatesView(JournalWindow& frm);
void SetSingleDateView(JournalWindow& frm);

// The journal's and the planner's date columns take DiaryDateFormat (the journal's notes and
// measurements grids too).
void applyDiaryDateFormat(JournalWindow& frm);

// Lays out the grids for the window's view from the shipped layout files (the built-in columns
// stand in for a file that cannot be read, and that is logged), binds and captions the nutrient
// columns, and shows the notes and measurements controls of the view. False when a layout file
// could not be read.
bool ApplyDiaryLayout(JournalWindow& frm);

// Binds the window's meals and exercises (and, but for the planner, its notes and measurements)
// to the profile's rows of its view, and sets the notes' and measurements' buttons. In the
// single-date view a date box without a date changes nothing. Every change of the shown day comes
// through here: while a text typed under the day shown cannot be stored (told once more), the
// window keeps that day, the date box showing it again, and false is returned.
bool SetDiaryRecordSources(JournalWindow& frm);

// The calendar's active day moved while the quick journal is open: the quick journal shows it.
// False when it showed that day already, or keeps its day for a text that cannot be stored.
bool ShowQuickJournalDay(JournalWindow& quick, const QDate& day);

} // namespace journal
