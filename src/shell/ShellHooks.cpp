#include "shell/ShellHooks.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "shell/PendingCommand.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/Startup.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"

namespace shell {
namespace {

// The working window goes; the profile switch shows one of the same name for the new profile:
// a new one, or the calendar kept aside and reloaded. Answers the name ("" when none was shown).
QString takeDownWorkingWindow()
{
    core::MainState& m = core::mainState();
    const QString name = m.CurrentFormName;
    if (QWidget* window = shellState().CurrentForm) {
        // One already unloaded (Log Off) is on its way out and is not kept.
        const bool keep = name == QLatin1String(CalendarName) && !window->isHidden();
        window->close();
        window->hide();
        if (keep)
            shellState().SpareCalendar = window;
        else
            window->deleteLater();
    }
    shellState().CurrentForm = nullptr;
    m.CurrentFormName = QStringLiteral("frmSplash");
    return workingWindowNames().contains(name) ? name : QString();
}

// The options window over the main window, on a tab (-1 the one it opens on).
void showOptions(int tab)
{
    frmMDI* mdi = mainWindow();
    showModalWindow(core::pendingHooks().NewOptionsWindow(mdi, tab), mdi);
}

void unloadSplash()
{
    if (frmSplash* splash = shellState().Splash)
        splash->close();
}

} // namespace

void installShellHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.Main = [] { Main(); };
    hooks.ReloadSummaryPanel = [] {
        if (frmMDI* mdi = mainWindow())
            mdi->ReloadSummaryPanel();
    };
    hooks.TakeDownWorkingWindow = [] { return takeDownWorkingWindow(); };
    hooks.ShowWorkingWindow = [](const QString& name) { ShowForm(name); };
    hooks.EditProfiles = [] { showOptions(0); };
    hooks.ShowOptionsWindow = [] { showOptions(-1); };
    hooks.ShowForm = [](const QString& name) { ShowForm(name); };
    hooks.UnloadSplash = [] { unloadSplash(); };
    hooks.ShowCrewProfileAdmin = [] {
        if (frmMDI* mdi = mainWindow())
            mdi->mnuFileProfileAdmin_Click();
    };
}

} // namespace shell
