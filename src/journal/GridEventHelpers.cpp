#include "journal/GridEventHelpers.h"

#include "core/InputRules.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/WindowHelpers.h"
#include "journal/DayTotals.h"
#include "journal/JournalColumns.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/LumaraPage.h"
#include "journal/Water.h"
#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "platform/GridActiveCell.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace journal {
namespace {

using platform::DataGrid;

constexpr int KeyDelete = 46;

// ---- the rules the four grids share ----

void selectRowUnderPointer(DataGrid* grid, int button, double x, double y)
{
    if (!grid || button != 1 || grid->whereIs(x, y) != platform::GridArea::RowSelector)
        return;
    const int shown = grid->rowContaining(y);
    if (shown >= 0)
        grid->selBookmarks().add(grid->rowBookmark(shown));
}

void pickRowDate(DataGrid* grid, JournalWindow& frm)
{
    if (!grid || grid->col() != 0 || !frm.txtTempDate)
        return;
    const QString before = grid->activeCell().text();
    frm.txtTempDate->setText(before);
    core::ShowCalendar(frm.txtTempDate);
    if (frm.txtTempDate->text() != before)
        grid->activeCell().setText(frm.txtTempDate->text());
}

// Typing into the food or exercise cell is refused; Enter, Tab and Esc still move and undo.
void refuseTyping(int& keyAscii)
{
    if (keyAscii != 13 && keyAscii != 9 && keyAscii != 27)
        keyAscii = 0;
}

void keyPressWithList(DataGrid* grid, int listColumn, int& keyAscii)
{
    core::KeypadDecimalKeyPress(keyAscii);
    if (!grid)
        return;
    if (grid->col() == listColumn)
        refuseTyping(keyAscii);
    else
        core::enterToTabIn(grid, keyAscii);
}

// Delete in a cell edits its text: rows selected earlier are let go, so none is deleted.
void deleteActsOnText(DataGrid* grid, int keyCode)
{
    if (grid && keyCode == KeyDelete && grid->col() != -1)
        grid->selBookmarks().removeAll();
}

void park(DataGrid* grid, int column)
{
    if (grid)
        grid->setCol(column);
}

void selectCellText(DataGrid& grid)
{
    platform::GridActiveCell cell = grid.activeCell();
    cell.setSelStart(0);
    cell.setSelLength(int(cell.text().size()));
}

void caretAt(DataGrid& grid, bool end)
{
    platform::GridActiveCell cell = grid.activeCell();
    cell.setSelStart(end ? int(cell.text().size()) : 0);
    cell.setSelLength(0);
}

bool smartDateOnJournal()
{
    return core::options().SmartDates && core::mainState().CurrentFormName == QLatin1String("frmDiary")
        && core::options().LastDiaryView == int(JournalView::AllDates);
}

bool smartDate(const JournalWindow& frm)
{
    return smartDateOnJournal()
        || (core::options().SmartDates && frm.isPlanner()
            && core::options().LastPlannerView == int(JournalView::AllDates));
}

// The date box takes the current row's day, and the programme's page follows.
void followRowDate(DataGrid& grid, JournalWindow& frm)
{
    const QDate day = grid.column(0).value().toDate();
    if (!day.isValid())
        return;
    frm.showDateBoxDay(day);
    findLumaraPage(frm);
}

} // namespace

void InitMealColumns(JournalWindow& frm)
{
    if (!frm.grdMeals)
        return;
    if (frm.ddnMealTypes)
        frm.grdMeals->column(mealcol::MealType).setDropDown(frm.ddnMealTypes);
    if (frm.ddnMealsList)
        frm.grdMeals->column(mealcol::Food).setDropDown(frm.ddnMealsList);
    frm.grdMeals->setSplitterPos(2);
}

void InitActivityColumns(JournalWindow& frm)
{
    if (frm.grdActivities && frm.ddnActivitiesList)
        frm.grdActivities->column(activitycol::Exercise).setDropDown(frm.ddnActivitiesList);
}

void InitNoteColumns(JournalWindow& frm)
{
    if (frm.grdNotes)
        frm.grdNotes->column(NoteTextColumn).setFieldLen(-1);
}

void SelectMealRowAtMouse(int button, int, double x, double y, JournalWindow& frm)
{
    selectRowUnderPointer(frm.grdMeals, button, x, y);
}

void SelectActivityRowAtMouse(int button, int, double x, double y, JournalWindow& frm)
{
    selectRowUnderPointer(frm.grdActivities, button, x, y);
    if (frm.grdActivities)
        frm.grdActivities->setActiveRowStyleSet(QString());
}

void SelectMeasurementRowAtMouse(int button, int, double x, double y, JournalWindow& frm)
{
    selectRowUnderPointer(frm.grdMeasurements, button, x, y);
}

void SelectNoteRowAtMouse(int button, int, double x, double y, JournalWindow& frm)
{
    selectRowUnderPointer(frm.grdNotes, button, x, y);
}

void PickMealRowDate(JournalWindow& frm) { pickRowDate(frm.grdMeals, frm); }
void PickActivityRowDate(JournalWindow& frm) { pickRowDate(frm.grdActivities, frm); }
void PickMeasurementRowDate(JournalWindow& frm) { pickRowDate(frm.grdMeasurements, frm); }
void PickNoteRowDate(JournalWindow& frm) { pickRowDate(frm.grdNotes, frm); }

void MealGridKeyPress(int& keyAscii, JournalWindow& frm) { keyPressWithList(frm.grdMeals, mealcol::Food, keyAscii); }

void ActivityGridKeyPress(int& keyAscii, JournalWindow& frm)
{
    keyPressWithList(frm.grdActivities, activitycol::Exercise, keyAscii);
}

void MeasurementGridKeyPress(int& keyAscii, JournalWindow& frm)
{
    core::KeypadDecimalKeyPress(keyAscii);
    if (frm.grdMeasurements)
        core::enterToTabIn(frm.grdMeasurements, keyAscii);
}

void NoteGridKeyPress(int& keyAscii, JournalWindow& frm)
{
    // Enter in the note's text starts a new line.
    if (frm.grdNotes && frm.grdNotes->col() != NoteTextColumn)
        core::enterToTabIn(frm.grdNotes, keyAscii);
}

void MealGridKeyDown(int& keyCode, int, JournalWindow& frm)
{
    if (!frm.grdMeals)
        return;
    if (keyCode == KeyDelete && frm.grdMeals->col() == mealcol::Food) {
        keyCode = 0;
        return;
    }
    core::KeypadDecimalKeyDown(keyCode);
    deleteActsOnText(frm.grdMeals, keyCode);
}

void ActivityGridKeyDown(int& keyCode, int, JournalWindow& frm)
{
    core::KeypadDecimalKeyDown(keyCode);
    deleteActsOnText(frm.grdActivities, keyCode);
}

void MeasurementGridKeyDown(int& keyCode, int, JournalWindow& frm)
{
    core::KeypadDecimalKeyDown(keyCode);
    deleteActsOnText(frm.grdMeasurements, keyCode);
}

void NoteGridKeyDown(int& keyCode, int, JournalWindow& frm) { deleteActsOnText(frm.grdNotes, keyCode); }

void MealTypePicked(JournalWindow& frm) { park(frm.grdMeals, mealcol::Servings); }

void NotesGotFocus(JournalWindow& frm)
{
    if (frm.txtNotes)
        frm.txtNotes->moveCursor(QTextCursor::End);
}

void SetMealGridCol(JournalWindow& frm) { park(frm.grdMeals, mealcol::Food); }
void SetActivityGridCol(JournalWindow& frm) { park(frm.grdActivities, activitycol::Dummy); }
void SetMeasurementGridCol(JournalWindow& frm) { park(frm.grdMeasurements, MeasurementDummyColumn); }
void SetNoteGridCol(JournalWindow& frm) { park(frm.grdNotes, NoteDummyColumn); }

void MealRowChanged(JournalWindow& frm)
{
    if (!frm.DiaryActivated || !frm.grdMeals)
        return;
    DataGrid& grid = *frm.grdMeals;
    if (smartDate(frm))
        followRowDate(grid, frm);
    if (grid.col() == mealcol::Food)
        caretAt(grid, false);
    else
        selectCellText(grid);
    if (isAllDatesView(frm)) {
        UpdateDiaryTotals(MealTotals, frm);
        LoadOtherDailyData(frm);
    }
}

void ActivityRowChanged(JournalWindow& frm)
{
    if (!frm.DiaryActivated || !frm.grdActivities)
        return;
    DataGrid& grid = *frm.grdActivities;
    if (grid.col() == activitycol::Exercise)
        caretAt(grid, false);
    else
        selectCellText(grid);
    if (isAllDatesView(frm))
        UpdateDiaryTotals(ExerciseTotals, frm);
    if (smartDate(frm))
        followRowDate(grid, frm);
}

void MeasurementRowChanged(JournalWindow& frm)
{
    if (!frm.grdMeasurements)
        return;
    selectCellText(*frm.grdMeasurements);
    if (smartDateOnJournal())
        followRowDate(*frm.grdMeasurements, frm);
}

void NoteRowChanged(JournalWindow& frm)
{
    if (!frm.grdNotes)
        return;
    if (frm.grdNotes->col() == NoteTextColumn)
        caretAt(*frm.grdNotes, true);
    else
        selectCellText(*frm.grdNotes);
    if (smartDateOnJournal())
        followRowDate(*frm.grdNotes, frm);
}

} // namespace journal
