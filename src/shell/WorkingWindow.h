#pragma once

#include <QDate>

class QWidget;

namespace shell {

// What the main window asks of a working window (the calendar, the journal, the planner, the
// charts, the links window) and of the quick journal, beyond being a QWidget. A window opts in
// by deriving from it beside QWidget; every answer has a neutral default. The calendar
// (calendar::frmData) is asked through its own members.
class WorkingWindow {
public:
    virtual ~WorkingWindow() = default;

    // The day the window shows: the calendar's current day cell, the journal's or the planner's
    // day in its single-date view. Null when it shows none (the navigation frame then carries no
    // day into the next window).
    virtual QDate shownDate() const { return {}; }
    // The journal and the planner: the single-date view is selected (optViewSingle).
    virtual bool showsSingleDate() const { return false; }
    // The journal and the planner: rebind and total again in the all-dates or the single-date
    // view, as their option buttons do.
    virtual void optViewAll_Click(bool /*value*/) {}
    virtual void optViewSingle_Click(bool /*value*/) {}
    // Writes what is being typed: an open grid edit, the quick journal's day values. Called
    // before the journal opens over the calendar, before another working window is shown and
    // at shut-down.
    virtual void commitPendingEdit() {}
    // The window has just become the working window.
    virtual void Form_Activate() {}
};

// The questions above asked of any window: a WorkingWindow answers for itself, the calendar
// through its own members, any other window with the neutral answer.
QDate shownDateOf(QWidget* window);
bool showsSingleDate(QWidget* window);
void refreshView(QWidget* window, bool allDates);
void commitPendingEdit(QWidget* window);
// Before a command that takes no focus (a menu command, a navigation button, closing the main
// window): the control last focused in the main window is left as by Tab (core/LeaveEntry.h).
// False when its entry was refused or its write failed; the command then does not run.
bool leaveFocusedEntry();
// The same for the windows of their own that the main window owns (the quick journal) only.
bool leaveOwnedWindows();
// The same before the main window closes: a write that fails is asked about, and the user may
// close without what could not be stored (core/HeldClose.h).
bool leaveToClose();
// Before another working window is shown: a journal or planner writes what its grids hold; false
// when a write failed (the user was told) and the window stays, showing what was typed.
bool leaveGridEntry(QWidget* window);
void activate(QWidget* window);

} // namespace shell
