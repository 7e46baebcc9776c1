/*
 * Supplies what is particular to the planned meals: the texts, the control names and the grid
 * columns, on top of the common PlannedItemsDialog. The constructor hands the design and the
 * caller to the base, has the grid set up, and then keeps the base's grid and data source in its
 * own members.
 */
#include "journal/frmPlannedMeals.h"

#include "platform/DataGrid.h"
#include "platform/GridColumn.h"

namespace journal {
namespace {

using platform::GridColumnProps;

PlannedItemsDesign mealsDesign()
{
    // Filled by position, so the order of the strings must follow the fields of
    // PlannedItemsDesign; the last two name the grid and its data source.
    return {PlannedKind::Meals,
            QStringLiteral("Planned Meals and Snacks"),
            QStringLiteral("These are the meals and foods that you have planned to eat today.  Using the check box in "
                           "each row, select the items that you had, and then click <OK> to return to the Journal."),
            QStringLiteral("No meals have been planned for today.  To plan your meals, click the <Planner> button "
                           "along the left-hand side of the program window."),
            QStringLiteral("Change the Date for These Meals?"),
            QStringLiteral("This date does not match the date you are currently viewing on your calendar.  Would you "
                           "like to apply these planned meals for the current date in your calendar?"),
            QStringLiteral("This date does not match the date you are currently viewing in the Journal.  Would you "
                           "like to apply these planned meals for the current date in your Journal?"),
            QStringLiteral("grdMeals"),
            QStringLiteral("datMeals")};
}

// The caption may be left out, as for GIValue and MealID, since a column that is not shown needs
// none.
GridColumnProps hidden(const QString& name, const QString& caption = {})
{
    GridColumnProps column = GridColumnProps::make(name, caption);
    column.visible = false;
    return column;
}

} // namespace

frmPlannedMeals::frmPlannedMeals(JournalWindow* caller, QWidget* owner)
    : PlannedItemsDialog(mealsDesign(), caller, owner)
{
    setObjectName(QStringLiteral("frmPlannedMeals"));
    // Runs in this constructor because a virtual call made from the base's would not find the
    // gridColumns() below.
    setUpGrid();
    grdMeals = grid();
    grdMeals->setAccessibleName(QStringLiteral("Planned Meals and Snacks"));
    datMeals = source();
}

QList<GridColumnProps> frmPlannedMeals::gridColumns() const
{
    GridColumnProps tick =
        GridColumnProps::make(QStringLiteral("IsSelected"), QStringLiteral("Click to Select"), QStringLiteral("IsSelected"), 2090);
    // The style must be set before the list copies the column.
    tick.style = GridColumnProps::Style::CheckBox;
    QList<GridColumnProps> columns{
        hidden(QStringLiteral("ThisDate"), QStringLiteral("Date")),
        tick,
        GridColumnProps::make(QStringLiteral("MealTypeDesc"), QStringLiteral("Meal Type"), QStringLiteral("MealTypeDesc"), 1852),
        GridColumnProps::make(QStringLiteral("MealDesc"), QStringLiteral("Food Description"), QStringLiteral("MealDesc"), 7646),
        GridColumnProps::make(QStringLiteral("Amount"), QStringLiteral("Srv"), QStringLiteral("Amount"), 635),
    };
    // Adds Nut1 to Nut10, captioned "Field 1" to "Field 10". Counting starts at 1 because the
    // number becomes part of the column name.
    for (int n = 1; n <= 10; ++n)
        columns.append(hidden(QStringLiteral("Nut%1").arg(n), QStringLiteral("Field %1").arg(n)));
    columns.append(hidden(QStringLiteral("GIValue")));
    columns.append(hidden(QStringLiteral("MealID")));
    return columns;
}

} // namespace journal
