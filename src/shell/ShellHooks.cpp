#include "shell/ShellHooks.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "shell/PendingCommand.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/Startup.h"
#include "shell/frmMDI.h"

namespace shell {
namespace {

// The working window goes; the profile switch shows a new one of the same name for the new
// profile. Answers the name ("" when none was shown).
QString takeDownWorkingWindow()
{
    core::MainState& m = core::mainState();
    const QString name = m.CurrentFormName;
    if (QWidget* window = shellState().CurrentForm) {
        window->close();
        window->hide();
        window->deleteLater();
    }
    shellState().CurrentForm = nullptr;
    m.CurrentFormName = QStringLiteral("frmSplash");
    return workingWindowNames().contains(name) ? name : QString();
}

void editProfiles()
{
    frmMDI* mdi = mainWindow();
    showModalWindow(core::pendingHooks().NewOptionsWindow(mdi, 0), mdi);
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
    hooks.EditProfiles = [] { editProfiles(); };
    hooks.ShowCrewProfileAdmin = [] {
        if (frmMDI* mdi = mainWindow())
            mdi->mnuFileProfileAdmin_Click();
    };
}

} // namespace shell
