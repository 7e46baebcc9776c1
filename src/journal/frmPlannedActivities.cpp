/*
 * Supplies what is particular to the planned exercises: the texts, the control names and the grid
 * columns, while PlannedItemsDialog does the work common to such dialogs. The constructor passes
 * the design and the caller to the base, has the grid set up, and then publishes the base's grid
 * and data source under this dialog's own names.
 */
#include "journal/frmPlannedActivities.h"

#include "platform/DataGrid.h"
#include "platform/GridColumn.h"

namespace journal {
namespace {

using platform::GridColumnProps;

PlannedItemsDesign activitiesDesign()
{
    // The values fill the design's fields by position. All but the first are strings, so two
    // swapped texts would still compile.
    return {PlannedKind::Activities,
            QStringLiteral("Planned Exercises and Workouts"),
            QStringLiteral("These are the exercises and workouts that you have planned to do today.  Using the check "
                           "box in each row, select the exercises that you have performed, and then click <OK> to "
                           "return to the Journal."),
            QStringLiteral("No exercises have been planned for today.  To plan your exercises, click the <Planner> "
                           "button along the left-hand side of the program window."),
            QStringLiteral("Change the Date for These Exercises?"),
            QStringLiteral("This date does not match the date you are currently viewing on your calendar.  Would you "
                           "like to apply these planned exercises for the current date in your calendar?"),
            QStringLiteral("This date does not match the date you are currently viewing in the Journal.  Would you "
                           "like to apply these planned exercises for the current date in your Journal?"),
            QStringLiteral("grdActivities"),
            QStringLiteral("datActivities")};
}

GridColumnProps column(const char* field, const char* caption, double width)
{
    return GridColumnProps::make(QLatin1String(field), QLatin1String(caption), QLatin1String(field), width);
}

// For a column the grid holds but does not show; no field or width is passed.
GridColumnProps hidden(const char* name, const char* caption)
{
    GridColumnProps props = GridColumnProps::make(QLatin1String(name), QLatin1String(caption));
    props.visible = false;
    return props;
}

} // namespace

frmPlannedActivities::frmPlannedActivities(JournalWindow* caller, QWidget* owner)
    : PlannedItemsDialog(activitiesDesign(), caller, owner)
{
    setObjectName(QStringLiteral("frmPlannedActivities"));
    // Called here and not left to the base constructor, where a virtual call would not yet reach
    // this class's gridColumns(). It comes before grid() and source() are read.
    setUpGrid();
    grdActivities = grid();
    grdActivities->setAccessibleName(QStringLiteral("Planned Exercises and Workouts"));
    datActivities = source();
}

QList<GridColumnProps> frmPlannedActivities::gridColumns() const
{
    GridColumnProps tick = column("IsSelected", "Click to Select", 2090);
    // Set before the list is built, since the list takes a copy of the column.
    tick.style = GridColumnProps::Style::CheckBox;
    return {hidden("ThisDate", "Date"),
            tick,
            column("ActivityDesc", "Exercise Description", 4710),
            column("Duration", "# Minutes", 1482),
            column("Pace", "Pace", 1429),
            hidden("Calories", "Cal"),
            column("Amount", "Dist/Weight", 1773),
            column("Sets", "Sets", 794),
            column("Reps", "Rep", 767),
            hidden("Dummy", "Dummy")};
}

} // namespace journal
