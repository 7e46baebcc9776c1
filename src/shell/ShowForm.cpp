#include "shell/ShowForm.h"

#include "calendar/frmData.h"
#include "core/LeaveEntry.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "shell/PendingWindow.h"
#include "shell/WorkingWindow.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace shell {
namespace {

using core::mainState;

// How a working window is made: by its own part, or through its hook until that part is there.
struct WorkingWindowKind {
    const char* name;
    const char* shownName; // for the notice while its part is not there
    std::function<QWidget*(QWidget* parent)> make;
};

std::function<QWidget*(QWidget*)> byHook(std::function<QWidget*(QWidget*)> core::PendingHooks::*hook)
{
    return [hook](QWidget* parent) { return (core::pendingHooks().*hook)(parent); };
}

const WorkingWindowKind kinds[] = {
    {CalendarName, "The calendar", [](QWidget* parent) -> QWidget* { return new calendar::frmData(parent); }},
    {JournalName, "The journal", byHook(&core::PendingHooks::NewJournal)},
    {PlannerName, "The planner", byHook(&core::PendingHooks::NewPlanner)},
    {ChartsName, "The charts window", byHook(&core::PendingHooks::NewCharts)},
    {LinksName, "The links window", byHook(&core::PendingHooks::NewLinks)},
};

const WorkingWindowKind* kindOf(const QString& name)
{
    for (const WorkingWindowKind& kind : kinds) {
        if (name == QLatin1String(kind.name))
            return &kind;
    }
    return nullptr;
}

// Delete Weight, GoTo, Undo Row and Print by working window.
struct MenuStates {
    bool deleteWeight;
    bool goTo;
    bool undoRow;
    bool print;
};

bool menuStatesFor(const QString& name, MenuStates& states)
{
    if (name == QLatin1String(CalendarName))
        states = {true, true, false, true};
    else if (name == QLatin1String(JournalName) || name == QLatin1String(PlannerName))
        states = {false, false, true, true};
    else if (name == QLatin1String(ChartsName) || name == QLatin1String(LinksName))
        states = {false, false, false, false};
    else
        return false;
    return true;
}

void setMenuItems(frmMDI& mdi, const QString& name)
{
    mdi.mnuEditDeleteWeight->setEnabled(false);
    mdi.mnuEditGoto->menuAction()->setEnabled(false);
    MenuStates states{};
    if (!menuStatesFor(name, states))
        return;
    mdi.mnuEditDeleteWeight->setEnabled(states.deleteWeight);
    mdi.mnuEditGoto->menuAction()->setEnabled(states.goTo);
    mdi.mnuEditUndoRow->setEnabled(states.undoRow);
    mdi.mnuFilePrint->setEnabled(states.print);
    mdi.DisableEditMenuItems();
}

// The area the new window's controls are laid out for when it first resizes.
void setLastViewSizes(frmMDI& mdi)
{
    core::MainState& m = mainState();
    const bool defaultSize = mdi.widthTwips() == 9525 && mdi.heightTwips() == 7095;
    if (!defaultSize) {
        m.LastViewHeight = m.DesignViewHeight;
        m.LastViewWidth = m.DesignViewWidth;
        return;
    }
    m.LastViewHeight = mdi.heightTwips() - mdi.menuBarHeightTwips() - mdi.panelHeightTwips() - m.ViewGap;
    m.LastViewWidth = mdi.widthTwips() - mdi.frameWidthTwips();
    m.ViewAreaWidth = m.LastViewWidth;
    m.ViewAreaHeight = m.LastViewHeight;
}

// The previous window's closeEvent runs now; it is deleted once control is back in the event
// loop, since the switch may have been asked for from one of its own handlers.
void unload(QWidget* window)
{
    if (!window)
        return;
    window->close();
    window->hide();
    window->deleteLater();
}

// The calendar a profile switch kept aside, reloaded for the profile now current; none when
// there is none.
QWidget* takeSpareCalendar()
{
    auto* spare = qobject_cast<calendar::frmData*>(shellState().SpareCalendar.data());
    shellState().SpareCalendar = nullptr;
    if (spare)
        spare->Reload();
    return spare;
}

// A spare calendar the switch did not show again goes as a window taken down does.
void dropSpareCalendar()
{
    unload(shellState().SpareCalendar);
    shellState().SpareCalendar = nullptr;
}

// A reused window is laid out already for the area it comes back to.
void switchTo(frmMDI& mdi, QWidget* window, const QString& name, bool laidOut)
{
    if (!laidOut)
        setLastViewSizes(mdi);
    if (window) {
        window->show();
        mdi.placeWorkingWindow(window);
    }
    if (shellState().CurrentForm != window)
        unload(shellState().CurrentForm);
    shellState().CurrentForm = window;
    mainState().CurrentFormName = name;
    activate(window);
}

void showOrHideQuickJournal(frmMDI& mdi, const QString& name)
{
    QWidget* quick = shellState().frmQuickDiary;
    if (!quick || !mainState().QuickDiaryOpen)
        return;
    if (name == QLatin1String(CalendarName)) {
        quick->show();
        quick->raise();
    } else if (kindOf(name)) {
        quick->hide();
    }
}

} // namespace

QStringList workingWindowNames()
{
    QStringList names;
    for (const WorkingWindowKind& kind : kinds)
        names << QString::fromLatin1(kind.name);
    return names;
}

QWidget* workingWindow(const QString& name)
{
    frmMDI* mdi = mainWindow();
    const WorkingWindowKind* kind = kindOf(name);
    if (!mdi || !kind)
        return nullptr;
    if (shellState().CurrentForm && mainState().CurrentFormName == name)
        return shellState().CurrentForm;
    QWidget* window = kind->make(mdi->mdiClient());
    if (!window)
        window = new PendingWindow(QString::fromLatin1(kind->shownName), mdi->mdiClient());
    if (window->parentWidget() != mdi->mdiClient())
        window->setParent(mdi->mdiClient());
    if (window->objectName().isEmpty())
        window->setObjectName(name);
    return window;
}

void ShowForm(QWidget* window, const QString& name)
{
    frmMDI* mdi = mainWindow();
    if (!mdi || !core::ValidateFields(shellState().CurrentForm))
        return;
    if (mainState().CurrentFormName != name
        && (!leaveOwnedWindows() || !core::leaveFocusedEntry(shellState().CurrentForm)
            || !leaveGridEntry(shellState().CurrentForm)))
        return;
    setMenuItems(*mdi, name);
    if (mainState().CurrentFormName != name) {
        QWidget* spare = !window && name == QLatin1String(CalendarName) ? takeSpareCalendar() : nullptr;
        switchTo(*mdi, window ? window : spare ? spare : workingWindow(name), name, spare != nullptr);
    }
    dropSpareCalendar();
    showOrHideQuickJournal(*mdi, name);
}

void ShowForm(const QString& name) { ShowForm(nullptr, name); }

} // namespace shell
