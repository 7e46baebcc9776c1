#include "shell/WorkingWindow.h"

#include "calendar/DateLabel.h"
#include "calendar/frmData.h"
#include "core/LeaveEntry.h"
#include "platform/DataGrid.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace shell {
namespace {

WorkingWindow* asWorkingWindow(QWidget* window) { return dynamic_cast<WorkingWindow*>(window); }

calendar::frmData* asCalendar(QWidget* window) { return qobject_cast<calendar::frmData*>(window); }

} // namespace

QDate shownDateOf(QWidget* window)
{
    if (calendar::frmData* calendar = asCalendar(window))
        return calendar->txtCurrentDate ? calendar->txtCurrentDate->date() : QDate();
    if (WorkingWindow* working = asWorkingWindow(window))
        return working->shownDate();
    return {};
}

bool showsSingleDate(QWidget* window)
{
    WorkingWindow* working = asWorkingWindow(window);
    return working && working->showsSingleDate();
}

void refreshView(QWidget* window, bool allDates)
{
    WorkingWindow* working = asWorkingWindow(window);
    if (!working)
        return;
    if (allDates)
        working->optViewAll_Click(true);
    else
        working->optViewSingle_Click(true);
}

void commitPendingEdit(QWidget* window)
{
    if (calendar::frmData* calendar = asCalendar(window))
        calendar->CommitBeforeClose();
    else if (WorkingWindow* working = asWorkingWindow(window))
        working->commitPendingEdit();
}

namespace {

// A window of its own that the main window owns (the quick journal) holds what is typed there until
// it is left too: a door of the main window leaves it first.
template <typename Leave>
bool leaveOwnedWindowsBy(Leave leave)
{
    frmMDI* mdi = mainWindow();
    if (!mdi)
        return true;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != mdi && top->parentWidget() == mdi && top->isVisible() && !top->isModal() && !leave(top))
            return false;
    }
    return true;
}

} // namespace

bool leaveOwnedWindows() { return leaveOwnedWindowsBy([](QWidget* top) { return core::leaveFocusedEntry(top); }); }

bool leaveFocusedEntry() { return leaveOwnedWindows() && core::leaveFocusedEntry(mainWindow()); }

bool leaveToClose()
{
    const QString closing = QObject::tr("the program");
    auto leave = [&closing](QWidget* area) { return core::leaveFocusedEntryToClose(area, closing); };
    return leaveOwnedWindowsBy(leave) && leave(mainWindow());
}

bool leaveGridEntry(QWidget* window)
{
    WorkingWindow* working = asWorkingWindow(window);
    if (!working)
        return true;
    working->commitPendingEdit();
    // Only grids bound to the data file hold edits to write; the others show figures set by code.
    const QList<platform::DataGrid*> grids = window->findChildren<platform::DataGrid*>();
    return std::none_of(grids.cbegin(), grids.cend(), [](const platform::DataGrid* grid) {
        return grid->dataSource() && grid->hasPendingEdits();
    });
}

void activate(QWidget* window)
{
    if (calendar::frmData* calendar = asCalendar(window))
        calendar->Form_Activate();
    else if (WorkingWindow* working = asWorkingWindow(window))
        working->Form_Activate();
}

} // namespace shell
