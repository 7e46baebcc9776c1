#include "journal/MealGrids.h"

#include "journal/JournalWindow.h"
#include "journal/MealColumns.h"
#include "journal/NutrientCatalogue.h"
#include "platform/DataGrid.h"

namespace journal {
namespace {

QString nut(int k) { return QStringLiteral("Nut%1").arg(k); }
QString total(int k) { return QStringLiteral("Total%1").arg(k); }

void addEmptyRow(platform::DataGrid* grid)
{
    if (grid)
        grid->addItem(emptyTotalsRowText());
}

// Each meals column's offset from the leftmost scrolling column shown: above 0 exactly for the
// scrolling columns shown right of it, as the alignment rule reads them.
QList<int> scrollingLefts(const platform::DataGrid& meals)
{
    const platform::GridColumns& columns = meals.columns();
    const int leftCol = meals.leftCol();
    const double origin = leftCol >= 0 ? columns[leftCol].left() : 0;
    QList<int> lefts;
    for (int i = 0; i < columns.count(); ++i) {
        const bool shownRight = i >= meals.splitterPos() && leftCol >= 0 && i > leftCol && columns[i].isVisible();
        lefts.append(shownRight ? qMax(1, int(columns[i].left() - origin)) : 0);
    }
    return lefts;
}

void align(platform::DataGrid* totals, const TotalsAlignment& alignment)
{
    if (!totals)
        return;
    totals->column(total(1)).setWidth(alignment.Total1Width);
    totals->setLeftCol(alignment.LeftCol);
}

void copyWidths(const platform::DataGrid& meals, platform::DataGrid* totals)
{
    if (!totals)
        return;
    const platform::GridColumns& columns = meals.columns();
    totals->column(total(1)).setWidth(columns[QStringLiteral("Amount")].width() + columns[nut(1)].width());
    for (int k = 2; k <= 10; ++k)
        totals->column(total(k)).setWidth(columns[nut(k)].width());
}

} // namespace

bool SetMealFields(JournalWindow& frm)
{
    platform::DataGrid* meals = frm.grdMeals;
    if (!meals)
        return false;
    meals->column(QStringLiteral("Amount")).setCaption(frm.isJournal() ? QStringLiteral("Amount") : QStringLiteral("Srv"));
    return SetMealFields(
        [meals](int slot, const MealColumn& column) {
            platform::GridColumn& target = meals->column(nut(slot));
            target.setDataField(column.DataField);
            target.setCaption(column.Caption);
            // a value typed by hand shows, and is added up, as the program's own values are
            target.setNumberFormat(NutrientFormat(column.DataField));
        },
        [meals] { meals->refreshView(); });
}

void InitMealTotalsRow(JournalWindow& frm) { addEmptyRow(frm.grdMealTotals); }

void InitMealTargetsRow(JournalWindow& frm) { addEmptyRow(frm.grdMealTargets); }

void SyncTotalsColumns(JournalWindow& frm)
{
    if (!frm.grdMeals)
        return;
    const platform::GridColumns& columns = frm.grdMeals->columns();
    const TotalsAlignment alignment =
        alignTotalsColumns(frm.grdMeals->splitterPos(), scrollingLefts(*frm.grdMeals), columns[nut(1)].width(),
                           columns[QStringLiteral("Amount")].width());
    align(frm.grdMealTotals, alignment);
    if (alignsTargetsGrid(frm.formName()))
        align(frm.grdMealTargets, alignment);
}

void copyTotalsWidths(JournalWindow& frm)
{
    if (!frm.grdMeals)
        return;
    copyWidths(*frm.grdMeals, frm.grdMealTotals);
    copyWidths(*frm.grdMeals, frm.grdMealTargets);
}

} // namespace journal
