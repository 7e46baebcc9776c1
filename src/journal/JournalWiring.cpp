#include "journal/JournalWiring.h"

#include "core/GridLeave.h"
#include "core/HeldClose.h"
#include "core/InputRulesFilter.h"
#include "core/LeaveEntry.h"
#include "core/Options.h"
#include "core/SaveError.h"
#include "core/UserSave.h"
#include "journal/DayTotals.h"
#include "journal/GridEventHelpers.h"
#include "journal/JournalColumns.h"
#include "journal/JournalDate.h"
#include "journal/JournalFocusWatcher.h"
#include "journal/JournalPreferences.h"
#include "journal/JournalPrint.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/MealGrids.h"
#include "journal/MeasurementCompare.h"
#include "journal/NotesPrint.h"
#include "journal/RecordCommands.h"
#include "journal/RowValues.h"
#include "journal/Water.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/StepBar.h"
#include "units/DateText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <array>

namespace journal {
namespace {

using platform::DataGrid;
using platform::GridEvents;
using Bookmark = platform::Recordset::Bookmark;

// The handlers the four grids share: the window's own delete question when ConfirmDeletes is on,
// no row stored over a profile, food or exercise that another program removed, and no message of
// the grid's own for a failure.
void commonGridEvents(DataGrid* grid)
{
    GridEvents& events = grid->events();
    events.beforeDelete = [](bool&, bool& prompt) { prompt = core::options().ConfirmDeletes; };
    events.beforeUpdate = [grid](bool& cancel) {
        if (const platform::DataSource* source = grid->dataSource())
            cancel = core::RefuseRowOfGone(*source, grid);
    };
    // The grid's own messages stay unshown; a typed value that cannot be stored is not dropped unsaid.
    events.error = [grid](platform::GridError error, const QString& description) {
        core::ShowRefusedCell(*grid, error, description);
    };
    core::storeRowOnLeavingGrid(grid);
}

// The journal and the planner store a row at once when its calories changed.
bool savesCalories(const JournalWindow& frm) { return !frm.isQuickJournal(); }

// The day's figures follow every change of the rows: a cell left (its pending value counts, see
// the grids' afterColUpdate), a row stored (the quick journal's calendar then follows the file)
// and the rows read again (a paste, a new row, today's plan, a change made elsewhere).
void totalAfterRowChanges(JournalWindow& frm, DataGrid& grid, platform::DataSource* source, int kind)
{
    JournalWindow* w = &frm;
    grid.events().afterUpdate = [w, kind] { QueueDiaryTotals(kind, *w); };
    if (source)
        QObject::connect(source, &platform::DataSource::refreshed, frm.form(), [w, kind] { QueueDiaryTotals(kind, *w); });
}

void wireMeals(JournalWindow& frm)
{
    DataGrid* grid = frm.grdMeals;
    if (!grid)
        return;
    JournalWindow* w = &frm;
    GridEvents& events = grid->events();
    commonGridEvents(grid);
    events.initColumnProps = [w] { InitMealColumns(*w); };
    events.keyDown = [w](int& keyCode, int shift) { MealGridKeyDown(keyCode, shift, *w); };
    events.keyPress = [w](int& keyAscii) { MealGridKeyPress(keyAscii, *w); };
    events.mouseMove = [w](int button, int shift, double x, double y) {
        SelectMealRowAtMouse(button, shift, x, y, *w);
    };
    events.btnClick = [w] { PickMealRowDate(*w); };
    events.rowColChange = [w](Bookmark, int) { MealRowChanged(*w); };
    events.scroll = [w](int&) { SetMealGridCol(*w); };
    events.afterScroll = [w] { SyncTotalsColumns(*w); };
    events.splitterMove = [grid] { grid->setSplitterPos(2); };
    events.colResize = [w](int) {
        copyTotalsWidths(*w);
        SyncTotalsColumns(*w);
    };
    events.beforeColUpdate = [w](int col, const QVariant&, bool&) { MealServingsChanged(col, *w); };
    events.afterDelete = [w] { MealRowsDeleted(*w); };
    events.afterColUpdate = [w, grid](int col) {
        if (savesCalories(*w) && grid->column(col).dataField().compare(QLatin1String("Calories"), Qt::CaseInsensitive) == 0)
            grid->update();
        UpdateDiaryTotals(MealTotals, *w);
    };
    totalAfterRowChanges(frm, *grid, frm.datMeals, MealTotals);
}

void wireActivities(JournalWindow& frm)
{
    DataGrid* grid = frm.grdActivities;
    if (!grid)
        return;
    JournalWindow* w = &frm;
    GridEvents& events = grid->events();
    commonGridEvents(grid);
    events.initColumnProps = [w] { InitActivityColumns(*w); };
    events.keyDown = [w](int& keyCode, int shift) { ActivityGridKeyDown(keyCode, shift, *w); };
    events.keyPress = [w](int& keyAscii) { ActivityGridKeyPress(keyAscii, *w); };
    events.mouseMove = [w](int button, int shift, double x, double y) {
        SelectActivityRowAtMouse(button, shift, x, y, *w);
    };
    events.btnClick = [w] { PickActivityRowDate(*w); };
    events.rowColChange = [w](Bookmark, int) { ActivityRowChanged(*w); };
    events.scroll = [w](int&) { SetActivityGridCol(*w); };
    events.beforeColUpdate = [w](int col, const QVariant&, bool&) { ActivityMinutesChanged(col, *w); };
    events.afterDelete = [w] { ActivityRowsDeleted(*w); };
    events.afterColUpdate = [w, grid](int col) {
        if (savesCalories(*w) && col == activitycol::Calories)
            grid->update();
        UpdateDiaryTotals(ExerciseTotals, *w);
    };
    totalAfterRowChanges(frm, *grid, frm.datActivities, ExerciseTotals);
}

void wireMeasurements(JournalWindow& frm)
{
    DataGrid* grid = frm.grdMeasurements;
    if (!grid)
        return;
    JournalWindow* w = &frm;
    GridEvents& events = grid->events();
    commonGridEvents(grid);
    events.keyDown = [w](int& keyCode, int shift) { MeasurementGridKeyDown(keyCode, shift, *w); };
    events.keyPress = [w](int& keyAscii) { MeasurementGridKeyPress(keyAscii, *w); };
    events.mouseMove = [w](int button, int shift, double x, double y) {
        SelectMeasurementRowAtMouse(button, shift, x, y, *w);
    };
    events.btnClick = [w] { PickMeasurementRowDate(*w); };
    events.rowColChange = [w](Bookmark, int) { MeasurementRowChanged(*w); };
    events.scroll = [w](int&) { SetMeasurementGridCol(*w); };
    events.afterDelete = [w] { MeasurementRowsDeleted(*w); };
}

void wireNotes(JournalWindow& frm)
{
    DataGrid* grid = frm.grdNotes;
    if (!grid)
        return;
    JournalWindow* w = &frm;
    GridEvents& events = grid->events();
    commonGridEvents(grid);
    events.initColumnProps = [w] { InitNoteColumns(*w); };
    events.keyDown = [w](int& keyCode, int shift) { NoteGridKeyDown(keyCode, shift, *w); };
    events.keyPress = [w](int& keyAscii) { NoteGridKeyPress(keyAscii, *w); };
    events.mouseMove = [w](int button, int shift, double x, double y) {
        SelectNoteRowAtMouse(button, shift, x, y, *w);
    };
    events.btnClick = [w] { PickNoteRowDate(*w); };
    events.rowColChange = [w](Bookmark, int) { NoteRowChanged(*w); };
    events.scroll = [w](int&) { SetNoteGridCol(*w); };
}

void wireTotalsAndLists(JournalWindow& frm)
{
    JournalWindow* w = &frm;
    if (frm.grdMealTotals)
        frm.grdMealTotals->events().initColumnProps = [w] { InitMealTotalsRow(*w); };
    if (frm.grdMealTargets)
        frm.grdMealTargets->events().initColumnProps = [w] { InitMealTargetsRow(*w); };
    if (frm.ddnMealTypes)
        frm.ddnMealTypes->events().click = [w] { MealTypePicked(*w); };
    if (frm.ddnMealsList)
        frm.ddnMealsList->events().click = [w] { MealPicked(*w); };
    if (frm.ddnActivitiesList)
        frm.ddnActivitiesList->events().click = [w] { ActivityPicked(*w); };
    if (platform::DataCombo* combo = frm.cboNotesLines) {
        combo->events().initColumnProps = [w] { FillNotesLinesCombo(*w); };
        combo->events().click = [w] { cboNotesLines_Click(*w); };
        combo->events().closeUp = [w] { ApplyNotesLines(*w); };
    }
}

void onClick(QPushButton* button, QObject* context, std::function<void()> action)
{
    if (button)
        QObject::connect(button, &QPushButton::clicked, context, std::move(action));
}

void wireButtons(JournalWindow& frm)
{
    JournalWindow* w = &frm;
    QObject* context = frm.form();
    onClick(frm.cmdNewMeal, context, [w] { NewMeal(*w); });
    onClick(frm.cmdNewActivity, context, [w] { NewActivity(*w); });
    onClick(frm.cmdNewNote, context, [w] { NewNote(*w); });
    onClick(frm.cmdNewMeasurement, context, [w] { NewMeasurement(*w); });
    onClick(frm.cmdDeleteMeal, context, [w] { cmdDeleteMeal_Click(*w); });
    onClick(frm.cmdDeleteActivity, context, [w] { cmdDeleteActivity_Click(*w); });
    onClick(frm.cmdDeleteNote, context, [w] { cmdDeleteNote_Click(*w); });
    onClick(frm.cmdDeleteMeasurement, context, [w] { cmdDeleteMeasurement_Click(*w); });
    onClick(frm.cmdPlannedMeals, context, [w] { ShowPlannedMeals(*w); });
    onClick(frm.cmdPlannedActivities, context, [w] { ShowPlannedActivities(*w); });
    onClick(frm.cmdExerciseSetup, context, [w] { ShowExerciseSetup(*w); });
    onClick(frm.cmdMealSetup, context, [w] { ShowFoodSetup(*w); });
    onClick(frm.cmdPrintMeal, context, [w] { cmdPrintMeal_Click(*w); });
    onClick(frm.cmdPrintActivity, context, [w] { cmdPrintActivity_Click(*w); });
    onClick(frm.cmdPrintMeasurement, context, [w] { cmdPrintMeasurement_Click(*w); });
    onClick(frm.cmdPrintNote, context, [w] { cmdPrintNote_Click(*w); });
    if (frm.grdNotes)
        frm.grdNotes->events().printInitialize = [w](platform::GridPrintInfo& info) { grdNotes_PrintInitialize(*w, info); };
}

void onChosen(QRadioButton* option, QObject* context, std::function<void()> action)
{
    if (!option)
        return;
    QObject::connect(option, &QRadioButton::toggled, context, [action = std::move(action)](bool on) {
        if (on)
            action();
    });
}

// The journal's and the planner's view options and day controls.
void wireDayControls(JournalWindow& frm)
{
    if (frm.isQuickJournal())
        return;
    JournalWindow* w = &frm;
    QObject* context = frm.form();
    onChosen(frm.optViewAll, context, [w] { SetAllDatesView(*w); });
    onChosen(frm.optViewSingle, context, [w] { SetSingleDateView(*w); });
    onClick(frm.cmdDate, context, [w] { PickDiaryDate(*w); });
    onClick(frm.cmdNext, context, [w] { StepDiaryDate(*w, 1); });
    onClick(frm.cmdPrev, context, [w] { StepDiaryDate(*w, -1); });
}

// A date box keeps the day given to it only while it shows it: typed or picked text stands alone.
void forgetKeptDayOnNewText(QLineEdit* box, QObject* context)
{
    if (!box)
        return;
    QObject::connect(box, &QLineEdit::textChanged, context, [box](const QString& text) {
        const QVariant kept = box->property("date");
        if (kept.isValid() && units::shortDate(kept.toDate()) != text)
            box->setProperty("date", QVariant());
    });
}

// The sources of the rows the user types into.
std::array<platform::DataSource*, 6> typedSources(const JournalWindow& frm)
{
    return {frm.datMeals, frm.datActivities, frm.datNotes, frm.datMeasurements, frm.datOtherDailyData,
            frm.datLumaraJournal};
}

// What the user typed into the window's boxes and cells, thrown away for a close that cannot write it.
void dropTypedValues(JournalWindow& frm)
{
    for (platform::DataSource* source : typedSources(frm))
        if (source)
            source->cancelUpdate();
}

void wireWindowControls(JournalWindow& frm)
{
    JournalWindow* w = &frm;
    QObject* context = frm.form();
    forgetKeptDayOnNewText(frm.txtDate, context);
    if (frm.SSTab1) {
        QObject::connect(frm.SSTab1, &QTabWidget::currentChanged, context, [w] {
            DiaryTabChanged(*w);
            SetDiaryTabStops(*w);
        });
    }
    if (frm.sclWater) {
        QObject::connect(frm.sclWater, &QScrollBar::valueChanged, context, [w] { WaterScrolled(*w); });
        QObject::connect(frm.sclWater, &platform::StepBar::pressEnded, context, [w] { StoreWater(*w); });
    }
    if (frm.isJournal()) {
        for (QLineEdit* box : frm.dayMeasurementBoxes())
            if (box)
                QObject::connect(box, &QLineEdit::textChanged, context, [w] { ShowMeasurementDifferences(*w); });
    }
    new JournalFocusWatcher(frm, context);
    // A door that takes no focus (a menu command, the profile switch, a close) leaves what is typed first.
    core::setLeaveEntry(
        frm.form(), [w] { return writeTypedValues(*w); }, [w] { return core::typedIn(w->form()); },
        [w] { dropTypedValues(*w); });
}

} // namespace

bool holdsTypedValues(const JournalWindow& frm)
{
    const auto sources = typedSources(frm);
    return std::any_of(sources.begin(), sources.end(),
                       [](const platform::DataSource* source) { return source && source->hasPendingEdits(); });
}

bool writeTypedValues(JournalWindow& frm)
{
    // A water count left by a menu command or a close is checked as a Tab would check it.
    core::cleanNumberBoxBeforeLeave(frm.form()->focusWidget());
    bool ok = true;
    for (platform::DataSource* source : typedSources(frm))
        if (source)
            ok = source->writePendingEdits() && ok;
    return ok;
}

bool storeTypedForCommand(JournalWindow& frm)
{
    if (!holdsTypedValues(frm))
        return true;
    const core::AskedByUser asked;
    return writeTypedValues(frm);
}

void initJournalColumns(JournalWindow& frm)
{
    for (DataGrid* grid : {frm.grdMeals, frm.grdActivities, frm.grdNotes, frm.grdMeasurements, frm.grdMealTotals,
                           frm.grdMealTargets})
        if (grid)
            grid->initColumnProps();
    for (platform::DropDown* list : {frm.ddnMealTypes, frm.ddnMealsList, frm.ddnActivitiesList})
        if (list)
            list->initColumnProps();
    if (frm.cboNotesLines)
        frm.cboNotesLines->initColumnProps();
}

void connectJournalEvents(JournalWindow& frm)
{
    wireMeals(frm);
    wireActivities(frm);
    if (frm.isJournal()) {
        wireMeasurements(frm);
        wireNotes(frm);
    }
    wireTotalsAndLists(frm);
    wireButtons(frm);
    wireDayControls(frm);
    wireWindowControls(frm);
}

} // namespace journal
