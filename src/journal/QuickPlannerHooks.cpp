#include "journal/QuickPlannerHooks.h"

#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/PlannedItemsDialog.h"
#include "journal/frmPlanner.h"
#include "journal/frmQuickDiary.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"

#include <QApplication>
#include <QPointer>

namespace journal {
namespace {

QPointer<frmQuickDiary>& quickDiary()
{
    static QPointer<frmQuickDiary> window;
    return window;
}

frmQuickDiary* quickDiaryOrNew(const JournalWindowMakers& makers)
{
    if (frmQuickDiary* open = openQuickDiary())
        return open;
    quickDiary() = makers.newQuickDiary ? makers.newQuickDiary() : nullptr;
    return quickDiary();
}

void refreshList(platform::DataSource* source, platform::DropDown* list)
{
    if (source)
        source->refresh();
    if (list)
        list->update();
}

// The food lists: the working journal or planner, and the open quick journal.
void refreshFoodLists()
{
    for (const QString& name : {core::mainState().CurrentFormName, QStringLiteral("frmQuickDiary")}) {
        if (name != QLatin1String("frmDiary") && name != QLatin1String("frmPlanner")
            && name != QLatin1String("frmQuickDiary"))
            continue;
        if (JournalWindow* frm = loadedJournalWindow(name))
            refreshList(frm->datMealsList, frm->ddnMealsList);
    }
}

void refreshActivitiesList(const QString& formName)
{
    const bool named = formName == QLatin1String("frmDiary") || formName == QLatin1String("frmPlanner");
    if (JournalWindow* frm = loadedJournalWindow(named ? formName : QStringLiteral("frmQuickDiary")))
        refreshList(frm->datActivitiesList, frm->ddnActivitiesList);
}

} // namespace

frmQuickDiary* openQuickDiary()
{
    frmQuickDiary* window = quickDiary();
    return window && core::mainState().QuickDiaryOpen ? window : nullptr;
}

JournalWindow* loadedJournalWindow(const QString& formName)
{
    if (formName == QLatin1String("frmQuickDiary"))
        return openQuickDiary();
    // A window being replaced may wait for its deletion; the one shown counts.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const QList<QWidget*> found = top->objectName() == formName
            ? QList<QWidget*>{top}
            : top->findChildren<QWidget*>(formName);
        for (QWidget* widget : found)
            if (auto* frm = dynamic_cast<JournalWindow*>(widget); frm && !widget->isHidden())
                return frm;
    }
    return nullptr;
}

void installQuickPlannerHooks(JournalWindowMakers makers)
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.NewPlanner = [makers](QWidget* parent) -> QWidget* {
        return makers.newPlanner ? makers.newPlanner(parent) : new frmPlanner(parent);
    };
    hooks.OpenQuickDiary = [makers](const QDate& day) {
        if (frmQuickDiary* window = quickDiaryOrNew(makers))
            window->openOnDay(day);
    };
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
    hooks.RefreshFoodLists = [] { refreshFoodLists(); };
    hooks.RefreshActivitiesList = [](const QString& formName) { refreshActivitiesList(formName); };
}

} // namespace journal
