#include "journal/JournalViews.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/Registry.h"
#include "journal/DayTotals.h"
#include "journal/JournalColumns.h"
#include "journal/JournalSources.h"
#include "journal/JournalState.h"
#include "journal/JournalWindow.h"
#include "journal/JournalWiring.h"
#include "journal/LumaraPage.h"
#include "journal/MealGrids.h"
#include "journal/MeasurementCompare.h"
#include "journal/RecordButtons.h"
#include "journal/Water.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/SettingsKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace journal {
namespace {

namespace keys = platform::keys;

JournalView viewOf(const JournalWindow& frm)
{
    return isAllDatesView(frm) ? JournalView::AllDates : JournalView::SingleDate;
}

void rememberView(const JournalWindow& frm, JournalView view)
{
    const int value = int(view);
    (frm.isJournal() ? core::options().LastDiaryView : core::options().LastPlannerView) = value;
    core::SaveSettingString(keys::ProgramKey, frm.isJournal() ? keys::LastDiaryView : keys::LastPlannerView,
                            QString::number(value));
}

// Other rows are a command like the others: what is typed is stored first. Refused (and told once
// more), the window keeps the rows it shows, its date box showing their day again, so that a text
// kept shown is shown under its own day and stored into it.
bool leaveShownRows(JournalWindow& frm, const std::optional<QDate>& day)
{
    if (!frm.rowsBound || frm.rowsDay == day || storeTypedForCommand(frm))
        return true;
    if (frm.rowsDay)
        frm.showDateBoxDay(*frm.rowsDay);
    return false;
}

// The view options show the view kept, without a change of their own.
void showViewOption(JournalWindow& frm, JournalView view)
{
    if (!frm.optViewAll || !frm.optViewSingle)
        return;
    const QSignalBlocker all(frm.optViewAll);
    const QSignalBlocker single(frm.optViewSingle);
    (view == JournalView::AllDates ? frm.optViewAll : frm.optViewSingle)->setChecked(true);
}

void setView(JournalWindow& frm, JournalView view)
{
    if (journalState().DiaryLoading)
        return;
    if (!leaveShownRows(frm, view == JournalView::AllDates ? std::nullopt : frm.dateBoxDay())) {
        showViewOption(frm, viewOf(frm));
        return;
    }
    rememberView(frm, view);
    ApplyDiaryLayout(frm);
    if (view == JournalView::AllDates)
        applyDiaryDateFormat(frm);
    SetDiaryRecordSources(frm);
    LoadOtherDailyData(frm);
    findLumaraPage(frm);
    if (view == JournalView::AllDates) {
        UpdateDiaryTotals(MeasurementTotals, frm);
    } else {
        UpdateDiaryTotals(MealTotals, frm);
        UpdateDiaryTotals(ExerciseTotals, frm);
    }
}

void setDateFormat(platform::DataGrid* grid)
{
    if (grid)
        grid->column(QStringLiteral("ThisDate")).setNumberFormat(journalState().DiaryDateFormat);
}

// The grid's source gives no row while its columns are replaced by the layout file's.
bool layOutGrid(platform::DataGrid* grid, platform::DataSource* source, const QString& table, bool planned,
                const QString& file)
{
    if (!grid)
        return true;
    grid->setRedraw(false);
    if (source) {
        source->setRecordSource(emptyJournalSource(table, planned));
        source->refresh();
    }
    const bool read = grid->loadLayout(layoutPath(file));
    if (!read) {
        core::LogError(QStringLiteral("frmDiaryFunctions"), QStringLiteral("ApplyDiaryLayout"),
                       QStringLiteral("The grid layout %1 could not be read; the built-in columns are used").arg(file));
    }
    // A stored width never cuts its caption in the desktop's font.
    grid->widenColumnsToCaptions();
    grid->setBackColorOdd(units::OleColor(core::mainState().BackColor));
    grid->refreshView();
    grid->setRedraw(true);
    return read;
}

void setShown(QWidget* widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}

void refreshView(platform::DataGrid* grid)
{
    if (grid)
        grid->refreshView();
}

// The journal shows notes and measurements as grids for every day, as boxes for one day.
void showViewControls(JournalWindow& frm, JournalView view)
{
    const bool all = view == JournalView::AllDates;
    for (QWidget* widget : {static_cast<QWidget*>(frm.grdNotes), static_cast<QWidget*>(frm.lblNotesLines1),
                            static_cast<QWidget*>(frm.lblNotesLines2), static_cast<QWidget*>(frm.cboNotesLines),
                            frm.shpNotesLines})
        setShown(widget, all);
    setShown(frm.txtNotes, !all);
    setShown(frm.pnlNotes, !all);
    refreshView(frm.grdNotes);
    setShown(frm.pnlMeasurements, !all);
    for (QWidget* widget : {static_cast<QWidget*>(frm.grdMeasurements), frm.pnlBodyTotals1, frm.pnlBodyTotals2})
        setShown(widget, all);
    refreshView(frm.grdMeasurements);
    if (frm.cmdPrintMeasurement)
        frm.cmdPrintMeasurement->setEnabled(all);
}

void clearActiveRowStyle(JournalWindow& frm)
{
    for (platform::DataGrid* grid : {frm.grdMeals, frm.grdActivities})
        if (grid)
            grid->setActiveRowStyleSet(QString());
    if (!frm.isJournal())
        return;
    for (platform::DataGrid* grid : {frm.grdNotes, frm.grdMeasurements})
        if (grid)
            grid->setActiveRowStyleSet(QString());
}

void bindRows(platform::DataSource* source, const RecordSource& rows)
{
    if (!source)
        return;
    setRecordSource(*source, rows);
    source->refresh();
}

int recordCount(platform::DataSource* source) { return source ? source->recordset().recordCount() : 0; }

void setEnabled(QWidget* widget, bool enabled)
{
    if (widget)
        widget->setEnabled(enabled);
}

void setNoteControls(JournalWindow& frm)
{
    const int count = recordCount(frm.datNotes);
    setEnabled(frm.txtNotes, count != 0);
    setEnabled(frm.cmdPrintNote, count != 0);
    setRecordButtons(frm.cmdNewNote, frm.cmdDeleteNote, count, showsOneDay(frm));
}

void setMeasurementControls(JournalWindow& frm)
{
    const int count = recordCount(frm.datMeasurements);
    for (QLineEdit* box : frm.dayMeasurementBoxes())
        setEnabled(box, count != 0);
    setRecordButtons(frm.cmdNewMeasurement, frm.cmdDeleteMeasurement, count, showsOneDay(frm));
}

} // namespace

bool isAllDatesView(const JournalWindow& frm)
{
    if (frm.isJournal())
        return core::options().LastDiaryView == int(JournalView::AllDates);
    if (frm.isPlanner())
        return core::options().LastPlannerView == int(JournalView::AllDates);
    return false;
}

bool showsOneDay(const JournalWindow& frm) { return !isAllDatesView(frm); }

void SetAllDatesView(JournalWindow& frm) { setView(frm, JournalView::AllDates); }

void SetSingleDateView(JournalWindow& frm) { setView(frm, JournalView::SingleDate); }

void applyDiaryDateFormat(JournalWindow& frm)
{
    if (frm.isQuickJournal())
        return;
    setDateFormat(frm.grdMeals);
    setDateFormat(frm.grdActivities);
    if (frm.isJournal()) {
        setDateFormat(frm.grdNotes);
        setDateFormat(frm.grdMeasurements);
    }
}

bool ApplyDiaryLayout(JournalWindow& frm)
{
    if (frm.SSTab1)
        frm.SSTab1->setUpdatesEnabled(false);
    const JournalView view = viewOf(frm);
    const bool planned = frm.isPlanner();
    bool read = layOutGrid(frm.grdMeals, frm.datMeals, QStringLiteral("meals"), planned, mealsLayoutFile(view));
    copyTotalsWidths(frm);
    SetMealFields(frm);
    read = layOutGrid(frm.grdActivities, frm.datActivities, QStringLiteral("activities"), planned,
                      activitiesLayoutFile(view))
        && read;
    if (frm.isJournal())
        showViewControls(frm, view);
    clearActiveRowStyle(frm);
    if (frm.SSTab1)
        frm.SSTab1->setUpdatesEnabled(true);
    return read;
}

bool SetDiaryRecordSources(JournalWindow& frm)
{
    std::optional<QDate> day;
    if (showsOneDay(frm)) {
        day = frm.dateBoxDay();
        if (!day)
            return true;
    }
    if (!leaveShownRows(frm, day))
        return false;
    frm.rowsBound = true;
    frm.rowsDay = day;
    const QVariant person = currentPersonParam();
    bindRows(frm.datMeals, mealsSource(frm.isPlanner(), person, day));
    bindRows(frm.datActivities, activitiesSource(frm.isPlanner(), person, day));
    if (frm.isPlanner())
        return true;
    bindRows(frm.datNotes, notesSource(person, day));
    setNoteControls(frm);
    bindRows(frm.datMeasurements, measurementsSource(person, day));
    setMeasurementControls(frm);
    if (frm.isJournal() && showsOneDay(frm))
        ShowPreviousMeasurements(frm);
    return true;
}

bool ShowQuickJournalDay(JournalWindow& quick, const QDate& day)
{
    if (quick.dateBoxDay() == day)
        return false;
    quick.showDateBoxDay(day);
    if (!SetDiaryRecordSources(quick))
        return false;
    LoadOtherDailyData(quick);
    findLumaraPage(quick);
    UpdateDiaryTotals(MealTotals, quick);
    UpdateDiaryTotals(ExerciseTotals, quick);
    return true;
}

} // namespace journal
