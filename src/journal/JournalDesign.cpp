#include "journal/JournalDesign.h"

#include "core/SaveError.h"
#include "journal/JournalColumns.h"
#include "journal/JournalSources.h"
#include "journal/JournalWindow.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

namespace journal {
namespace {

using platform::DataGrid;
using platform::DataSource;
using platform::GridColumnProps;

// The table a binding writes, by its key, whatever its record source says.
void designSource(DataSource* source, const QString& table)
{
    if (!source)
        return;
    source->setUpdateTable(table, {QStringLiteral("PersonID"), QStringLiteral("RecordID")});
    source->setRecordSource(designTimeSource(table));
}

void readOnlyList(DataSource* source)
{
    if (source)
        source->setReadOnly(true);
}

// A grid of the journal's rows: its columns are also those a layout file that cannot be read
// falls back to; selected rows may be deleted with the Delete key.
void journalGrid(DataGrid* grid, DataSource* source, const QList<GridColumnProps>& columns)
{
    if (!grid)
        return;
    grid->columns().assign(columns);
    grid->widenColumnsToCaptions();
    grid->markBuiltInColumns();
    grid->setDataSource(source);
    grid->setAllowDelete(true);
}

void totalsGrid(DataGrid* grid)
{
    if (!grid)
        return;
    grid->columns().assign(totalsColumns());
    grid->setRecordSelectors(false);
    grid->setAllowUpdate(false);
    // One row of figures under the nutrient columns, scrolled along with the meals grid: headers or
    // scroll bars would leave no room for the row.
    grid->setColumnHeaders(false);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void list(platform::DropDown* dropDown, DataSource* source, const QList<GridColumnProps>& columns)
{
    if (!dropDown)
        return;
    dropDown->columns().assign(columns);
    dropDown->setDataSource(source);
}

template <typename Box>
void bindBox(DataSource* source, Box* box, const QString& field)
{
    if (source && box)
        source->bind(box, field);
}

void bindBoxes(JournalWindow& frm)
{
    for (DataSource* source : {frm.datNotes, frm.datMeasurements, frm.datOtherDailyData})
        core::ReportFailedWrites(source);
    bindBox(frm.datNotes, frm.txtNotes, QStringLiteral("Notes"));
    const char* fields[] = {"Chest", "Waist", "Hips", "Biceps", "Forearm", "Thigh", "Calf", "BodyFat"};
    const auto boxes = frm.dayMeasurementBoxes();
    for (std::size_t k = 0; k < boxes.size(); ++k)
        bindBox(frm.datMeasurements, boxes[k], QLatin1String(fields[k]));
    bindBox(frm.datOtherDailyData, frm.txtWater, QStringLiteral("WaterConsumed"));
}

// Screen readers read each grid by what it holds: a caption beside it may name a day, or
// belong to another control.
void nameGrids(JournalWindow& frm)
{
    const std::pair<platform::DataGrid*, const char*> grids[] = {
        {frm.grdMeals, "Meals"},           {frm.grdMealTotals, "Meal Totals"},
        {frm.grdMealTargets, "Over or Under Target"}, {frm.grdActivities, "Exercises"},
        {frm.grdNotes, "Notes"},           {frm.grdMeasurements, "Body Measurements"},
    };
    for (const auto& [grid, name] : grids) {
        if (grid)
            grid->setAccessibleName(QLatin1String(name));
    }
}

} // namespace

void setUpJournalControls(JournalWindow& frm)
{
    designSource(frm.datMeals, QStringLiteral("meals"));
    designSource(frm.datActivities, QStringLiteral("activities"));
    designSource(frm.datNotes, QStringLiteral("notes"));
    designSource(frm.datMeasurements, QStringLiteral("measurements"));
    designSource(frm.datOtherDailyData, QStringLiteral("other_daily_data"));
    readOnlyList(frm.datMealTypes);
    readOnlyList(frm.datMealsList);
    readOnlyList(frm.datActivitiesList);
    if (frm.datMealTypes) {
        frm.datMealTypes->setRecordSource(QStringLiteral("meal_types"));
        frm.datMealTypes->refresh();
    }

    journalGrid(frm.grdMeals, frm.datMeals, mealColumns());
    journalGrid(frm.grdActivities, frm.datActivities, activityColumns());
    journalGrid(frm.grdNotes, frm.datNotes, noteColumns());
    journalGrid(frm.grdMeasurements, frm.datMeasurements, measurementColumns());
    // The quick journal always shows one day.
    if (frm.isQuickJournal()) {
        for (DataGrid* grid : {frm.grdMeals, frm.grdActivities})
            if (grid)
                grid->column(QStringLiteral("ThisDate")).setVisible(false);
    }
    totalsGrid(frm.grdMealTotals);
    totalsGrid(frm.grdMealTargets);
    nameGrids(frm);

    list(frm.ddnMealTypes, frm.datMealTypes, mealTypeListColumns());
    list(frm.ddnMealsList, frm.datMealsList, mealsListColumns());
    list(frm.ddnActivitiesList, frm.datActivitiesList, activitiesListColumns());
    bindBoxes(frm);
}

} // namespace journal
