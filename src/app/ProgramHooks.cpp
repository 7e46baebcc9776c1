#include "app/ProgramHooks.h"

#include "calendar/Rewards.h"
#include "catalogue/RecipeTotals.h"
#include "catalogue/frmDailyValues.h"
#include "catalogue/frmNutTargets.h"
#include "catalogue/frmSelectedNutrients.h"
#include "catalogue/frmSetupExercises.h"
#include "core/DbVersion.h"
#include "core/PendingHooks.h"
#include "entry/AddRec.h"
#include "exchange/ExchangeHooks.h"
#include "exchange/ExportData.h"
#include "exchange/ProgramUpdate.h"
#include "exchange/frmBackup.h"
#include "exchange/frmRestore.h"
#include "exchange/frmProgramUpdate.h"
#include "profiles/OptionsWindow.h"
#include "profiles/Wizard.h"
#include "shell/ShellHooks.h"
#include "shell/Startup.h"

namespace {

// The catalogue's setup windows, made for the main window's Settings menu.
void installCatalogueWindows(core::PendingHooks& hooks)
{
    hooks.NewNutrientSelectionWindow = [](QWidget* owner) -> QDialog* {
        return new catalogue::frmSelectedNutrients(owner);
    };
    hooks.NewNutritionTargetsWindow = [](QWidget* owner) -> QDialog* { return new catalogue::frmNutTargets(owner); };
    hooks.NewExercisesWindow = [](QWidget* owner) -> QDialog* { return new catalogue::frmSetupExercises(owner); };
    hooks.ShowDailyValues = [](QWidget* foodForm) { catalogue::ShowDailyValues(foodForm); };
}

// Backup, restore and the update check. Backup and restore take the main window down while they
// run, so their windows have no parent.
void installExchangeWindows(core::PendingHooks& hooks)
{
    hooks.NewBackupWindow = [](QWidget*) -> QDialog* { return new exchange::frmBackup(); };
    hooks.NewRestoreWindow = [](QWidget*) -> QDialog* { return new exchange::frmRestore(); };
    hooks.NewProgramUpdateWindow = [](QWidget*) -> QDialog* { return new exchange::frmProgramUpdate(); };
    hooks.ExportData = [] { exchange::ExportData(); };
    hooks.CheckForProgramUpdate = [] { exchange::mnuFileAppUpdate_Click(); };
    hooks.UnloadMainWindow = [] { shell::UnloadMainWindow(); };
}

} // namespace

void installProgramHooks()
{
    core::installDbVersionHook();
    catalogue::installRecipeTotalsHook();
    calendar::installCalendarHooks();
    profiles::installOptionsHooks();
    profiles::installWizardHooks();
    core::PendingHooks& hooks = core::pendingHooks();
    installCatalogueWindows(hooks);
    installExchangeWindows(hooks);
    exchange::installExchangeHooks();
    hooks.AddRec = [](QWidget* window, const QString& bindingName) { entry::AddRec(window, bindingName); };
    shell::installShellHooks();
}
