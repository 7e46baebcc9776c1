#include "app/ProgramHooks.h"

#include "calendar/Rewards.h"
#include "calendar/frmData.h"
#include "catalogue/FoodWindowsHooks.h"
#include "catalogue/RecipeTotals.h"
#include "catalogue/frmDailyValues.h"
#include "catalogue/frmNutTargets.h"
#include "catalogue/frmSelectedNutrients.h"
#include "catalogue/frmSetupExercises.h"
#include "catalogue/frmUpdateActivities.h"
#include "charts/ChartsHooks.h"
#include "core/DbVersion.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "entry/AddRec.h"
#include "entry/EditAllNutrients.h"
#include "entry/frmConfirmMealUpdates.h"
#include "exchange/ExchangeHooks.h"
#include "exchange/ExportData.h"
#include "exchange/ProgramUpdate.h"
#include "exchange/frmBackup.h"
#include "exchange/frmImport.h"
#include "exchange/frmProgramUpdate.h"
#include "exchange/frmRestore.h"
#include "lumara/LumaraHooks.h"
#include "journal/DiaryHooks.h"
#include "journal/QuickPlannerHooks.h"
#include "platform/DataGrid.h"
#include "profiles/CrewHooks.h"
#include "profiles/OptionsWindow.h"
#include "profiles/StoredPasswords.h"
#include "profiles/Wizard.h"
#include "shell/GridCommandState.h"
#include "shell/ShellHooks.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/frmLinks.h"
#include "shell/frmMDI.h"
#include "shell/frmResizeMessage.h"
#include "shell/frmSetupLinks.h"
#include "tools/ToolsEntry.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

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

// What the charts use of the main window: its "Resizing Charts" notice and its chart pop-up menu,
// shown with Magnify only over the charts window.
void installChartsOnMainWindow(core::PendingHooks& hooks)
{
    hooks.NewResizeMessage = []() -> QWidget* {
        auto* notice = new shell::frmResizeMessage(shell::mainWindow());
        core::MakeTopMost(notice);
        return notice;
    };
    hooks.PopupChartMenu = [](QWidget*, const QPoint& at, bool showMagnify) {
        shell::frmMDI* mdi = shell::mainWindow();
        if (!mdi)
            return;
        for (QAction* item : {mdi->mnuPM2Redraw, mdi->mnuPM2Print, mdi->mnuPM2Sep1, mdi->mnuPM2Properties})
            item->setVisible(true);
        mdi->mnuPM2Magnify->setVisible(showMagnify);
        mdi->mnuPM2->exec(at);
    };
}

// Backup, restore, the import and the update check. Backup, restore and the import take the main
// window down while they run, so their windows have no parent; the update window stands over it.
void installExchangeWindows(core::PendingHooks& hooks)
{
    hooks.NewBackupWindow = [](QWidget*) -> QDialog* { return new exchange::frmBackup(); };
    hooks.NewRestoreWindow = [](QWidget*) -> QDialog* { return new exchange::frmRestore(); };
    hooks.NewImportWindow = [](QWidget*) -> QDialog* { return new exchange::frmImport(); };
    hooks.NewProgramUpdateWindow = [](QWidget* owner) -> QDialog* { return new exchange::frmProgramUpdate(owner); };
    hooks.ExportData = [] { exchange::ExportData(); };
    hooks.CheckForProgramUpdate = [] { exchange::mnuFileAppUpdate_Click(); };
    hooks.FreezeMainWindow = [] { shell::FreezeMainWindow(); };
    hooks.UnloadMainWindow = [] { shell::UnloadMainWindow(); };
}

// The links windows, and the grid pop-up menu of the main window over whichever grid asks for it.
void installShellWindows(core::PendingHooks& hooks)
{
    hooks.NewLinks = [](QWidget* parent) -> QWidget* { return new shell::frmLinks(parent); };
    hooks.NewLinksSetupWindow = [](QWidget* owner) -> QDialog* { return new shell::frmSetupLinks(owner); };
    hooks.ShowGridPopupMenu = [](QWidget* grid) {
        shell::frmMDI* mdi = shell::mainWindow();
        if (!mdi)
            return;
        shell::SetGridMenuItems(qobject_cast<platform::DataGrid*>(grid), mdi->mnuPM1);
        mdi->mnuPM1->popup(QCursor::pos());
    };
}

} // namespace

void installProgramHooks()
{
    core::installDbVersionHook();
    catalogue::installRecipeTotalsHook();
    catalogue::installFoodWindowsHooks();
    catalogue::installDurationReviewHook();
    calendar::installCalendarHooks();
    profiles::installOptionsHooks();
    charts::installChartsHooks();
    profiles::installWizardHooks();
    profiles::installCrewHooks();
    profiles::installPasswordHooks();
    core::PendingHooks& hooks = core::pendingHooks();
    installChartsOnMainWindow(hooks);
    installCatalogueWindows(hooks);
    installExchangeWindows(hooks);
    installShellWindows(hooks);
    exchange::installExchangeHooks();
    lumara::installLumaraHooks();
    journal::installDiaryHooks();
    journal::installQuickPlannerHooks();
    hooks.UnloadTools = [] { tools::UnloadTools(); };
    hooks.AddRec = [](QWidget* window, const QString& bindingName) { entry::AddRec(window, bindingName); };
    hooks.EditAllNutrients = [](QWidget* owner, platform::Recordset& food) { entry::EditAllNutrients(owner, food); };
    hooks.AskMealUpdates = [] { return entry::MealUpdatesWanted(); };
    hooks.SetEditMenuItems = [](platform::DataGrid* grid) {
        if (shell::frmMDI* mdi = shell::mainWindow())
            shell::SetEditMenuItems(grid, mdi->mnuEdit);
    };
    // The quick journal's totals changed: the calendar under it shows the day figures again.
    hooks.FillCalendarTotals = [] {
        if (auto* calendar = dynamic_cast<calendar::frmData*>(shell::shellState().CurrentForm.data()))
            calendar->FillCalendarTotals();
    };
    hooks.DisableEditMenuItems = [] {
        if (shell::frmMDI* mdi = shell::mainWindow())
            mdi->DisableEditMenuItems();
    };
    shell::installShellHooks();
}
