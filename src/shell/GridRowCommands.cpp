#include "shell/GridRowCommands.h"

#include "catalogue/frmSetupExercises.h"
#include "core/Logs.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"

#include <QAbstractButton>

namespace shell {
namespace {

struct DeleteButton {
    QStringList forms; // the names passed
    const char* grid;
    const char* window; // the window that holds the button
    const char* button;
};

const QList<DeleteButton>& deleteButtons()
{
    static const QList<DeleteButton> buttons{
        {{"frmDiary"}, "grdNotes", "frmDiary", "cmdDeleteNote"},
        {{"frmDiary"}, "grdMeals", "frmDiary", "cmdDeleteMeal"},
        {{"frmDiary"}, "grdActivities", "frmDiary", "cmdDeleteActivity"},
        {{"frmDiary"}, "grdMeasurements", "frmDiary", "cmdDeleteMeasurement"},
        {{"frmPlanner"}, "grdMeals", "frmPlanner", "cmdDeleteMeal"},
        {{"frmPlanner"}, "grdActivities", "frmPlanner", "cmdDeleteActivity"},
        {{"frmQuickDiary", "frmData"}, "grdMeals", "frmQuickDiary", "cmdDeleteMeal"},
        {{"frmQuickDiary", "frmData"}, "grdActivities", "frmQuickDiary", "cmdDeleteActivity"},
        {{"frmSetup"}, "grdActivitiesList", "frmSetupExercises", "cmdDeleteActivity"},
        {{"frmSetup"}, "grdMealsList", "frmSetupFoods", "cmdDeleteMeal"},
        {{"frmSetup"}, "grdLinksEdit", "frmSetupLinks", "cmdDeleteLink"},
    };
    return buttons;
}

// The window of that name that holds the grid.
QWidget* holdingWindow(platform::DataGrid* grid, const QString& windowName)
{
    for (QWidget* w = grid->parentWidget(); w; w = w->parentWidget()) {
        if (w->objectName() == windowName)
            return w;
    }
    return nullptr;
}

// The pre-loaded rows keep their window's Delete button disabled.
void refusePreloaded(const QString& gridName)
{
    if (gridName == QLatin1String("grdActivitiesList"))
        catalogue::refusePreloadedExerciseDelete();
    else
        platform::Modal::messageBox(QStringLiteral("The Pre-Loaded meals cannot be deleted."), platform::Buttons::Ok,
                                    platform::Icon::Critical, QStringLiteral("Unable to Delete Meal"));
}

// The table a sortable grid's keys are prefixed with; "" for a grid that is not sorted.
QString sortPrefix(const QString& gridName)
{
    if (gridName == QLatin1String("grdMeals"))
        return QStringLiteral("meals");
    if (gridName == QLatin1String("grdActivities"))
        return QStringLiteral("activities");
    if (gridName == QLatin1String("grdActivitiesList"))
        return QStringLiteral("activities_list");
    return {};
}

} // namespace

void DeleteGridRows(platform::DataGrid* grid, const QString& formName)
{
    if (!grid)
        return;
    const QString gridName = grid->objectName();
    for (const DeleteButton& entry : deleteButtons()) {
        if (!entry.forms.contains(formName) || gridName != QLatin1String(entry.grid))
            continue;
        QWidget* window = holdingWindow(grid, QLatin1String(entry.window));
        auto* button = window ? window->findChild<QAbstractButton*>(QLatin1String(entry.button)) : nullptr;
        if (!button)
            return;
        const bool mayBePreloaded = formName == QLatin1String("frmSetup") && gridName != QLatin1String("grdLinksEdit");
        if (mayBePreloaded && !button->isEnabled())
            refusePreloaded(gridName);
        else
            button->click();
        return;
    }
}

void SortGridData(platform::DataGrid* grid, const QString& column, int order)
{
    if (!grid)
        return;
    const QString prefix = sortPrefix(grid->objectName());
    if (prefix.isEmpty())
        return;
    if (grid->sortBy(column, order == 1, prefix))
        return;
    const platform::DataSource* source = grid->dataSource();
    QString why = source && !source->lastError().text().isEmpty()
                      ? source->lastError().text()
                      : QStringLiteral("The rows cannot be sorted by \"%1\".").arg(column);
    core::LogError(QStringLiteral("basMain"), QStringLiteral("SortGridData"), why);
}

} // namespace shell
