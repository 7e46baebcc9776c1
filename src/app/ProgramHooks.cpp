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
#include "entry/frmConfirmMealUpdates.h"
#include "profiles/OptionsWindow.h"
#include "shell/ShellHooks.h"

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

} // namespace

void installProgramHooks()
{
    core::installDbVersionHook();
    catalogue::installRecipeTotalsHook();
    calendar::installCalendarHooks();
    profiles::installOptionsHooks();
    core::PendingHooks& hooks = core::pendingHooks();
    installCatalogueWindows(hooks);
    hooks.AddRec = [](QWidget* window, const QString& bindingName) { entry::AddRec(window, bindingName); };
    hooks.AskMealUpdates = [] { return entry::MealUpdatesWanted(); };
    shell::installShellHooks();
}
