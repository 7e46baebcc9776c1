#include "journal/QuickPlannerHooks.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/PlannedItemsDialog.h"
#include "journal/frmPlanner.h"
#include "journal/frmQuickDiary.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"

namespace journal {
namespace {

frmQuickDiary* quickDiaryOrNew()
{
    if (frmQuickDiary* open = openQuickDiary())
        return open;
    auto* quick = new frmQuickDiary(shell::mainWindow());
    shell::shellState().frmQuickDiary = quick;
    return quick;
}

} // namespace

frmQuickDiary* openQuickDiary()
{
    auto* window = qobject_cast<frmQuickDiary*>(shell::shellState().frmQuickDiary.data());
    return window && core::mainState().QuickDiaryOpen ? window : nullptr;
}

void installQuickPlannerHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.NewPlanner = [](QWidget* parent) -> QWidget* { return new frmPlanner(parent); };
    hooks.OpenQuickDiary = [](const QDate& day) { quickDiaryOrNew()->openOnDay(day); };
    hooks.FollowActiveDay = [](const QDate& day) {
        frmQuickDiary* window = openQuickDiary();
        return window && window->followDay(day);
    };
    hooks.PlaceQuickDiary = [](int left, int top, int width, int height) {
        if (frmQuickDiary* window = openQuickDiary())
            window->placeWindow(left, top, width, height);
    };
    hooks.OpenPlannedMeals = [](QWidget* owner, const QDate& day) { openPlannedItems(PlannedKind::Meals, owner, day); };
    hooks.OpenPlannedActivities = [](QWidget* owner, const QDate& day) {
        openPlannedItems(PlannedKind::Activities, owner, day);
    };
}

} // namespace journal
