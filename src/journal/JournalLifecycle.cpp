#include "journal/JournalLifecycle.h"

#include "core/Logs.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "core/WindowGeometry.h"
#include "core/WindowHelpers.h"
#include "core/WindowLayout.h"
#include "journal/DayTotals.h"
#include "journal/JournalColumns.h"
#include "journal/JournalPreferences.h"
#include "journal/JournalSources.h"
#include "journal/JournalState.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "journal/LumaraPage.h"
#include "journal/Water.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "units/Rounding.h"
#include "units/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>

#include <array>

namespace journal {
namespace {

void setBackColorOdd(platform::DataGrid* grid)
{
    if (grid)
        grid->setBackColorOdd(units::OleColor(core::mainState().BackColor));
}

// The journal and the planner open on the active day, or on today when there is none.
void showStartDay(JournalWindow& frm)
{
    const QDate active = core::mainState().ActiveDate;
    frm.showDateBoxDay(active.isValid() ? active : platform::Clock::today());
}

void bindList(platform::DataSource* source, const QString& recordSource)
{
    if (!source)
        return;
    source->setRecordSource(recordSource);
    source->refresh();
}

void setViewOption(JournalWindow& frm, int view)
{
    if (view == int(JournalView::AllDates)) {
        if (frm.optViewAll)
            frm.optViewAll->setChecked(true);
    } else if (frm.optViewSingle) {
        frm.optViewSingle->setChecked(true);
    }
}

// The unit captions beside the length measurements (the quick journal's body-fat caption stays).
void setUnitCaptions(JournalWindow& frm)
{
    const int count = frm.isQuickJournal() ? 7 : 21;
    const QString unit = core::options().UomID == 1 ? QStringLiteral("in.") : QStringLiteral("cm.");
    for (int i = 0; i < count && i < frm.lblUom.size(); ++i)
        if (QLabel* label = frm.lblUom.at(i))
            label->setText(unit);
}

void setGridColors(JournalWindow& frm)
{
    setBackColorOdd(frm.grdActivities);
    setBackColorOdd(frm.grdMeals);
    if (frm.isJournal()) {
        setBackColorOdd(frm.grdMeasurements);
        setBackColorOdd(frm.grdNotes);
    }
}

void bindLists(JournalWindow& frm)
{
    bindList(frm.datMealsList, mealsListSource());
    bindList(frm.datActivitiesList, activitiesListSource());
}

// The steps of the first activation: the totals come from the window's own rows, so none fails.
void activate(JournalWindow& frm)
{
    if (frm.isJournal())
        ApplyNotesLines(frm);
    if (frm.isQuickJournal()) {
        for (platform::DataGrid* grid : {frm.grdMeals, frm.grdActivities})
            if (grid)
                grid->refreshView();
    }
    for (int kind : {MealTotals, ExerciseTotals, MeasurementTotals})
        UpdateDiaryTotals(kind, frm);
    findLumaraPage(frm);
}

} // namespace

void DiaryLoad(JournalWindow& frm)
{
    setGridColors(frm);
    if (!frm.isQuickJournal()) {
        showStartDay(frm);
        ApplyDiaryLayout(frm);
        journalState().DiaryDateFormat =
            core::ReplaceText(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("yyyy"), QStringLiteral("yy"));
        applyDiaryDateFormat(frm);
    }
    SetDiaryRecordSources(frm);
    LoadOtherDailyData(frm);
    findLumaraPage(frm);
    bindLists(frm);
    if (frm.isPlanner()) {
        // No loading guard here: a click this raises binds the planner once more.
        setViewOption(frm, core::options().LastPlannerView);
        return;
    }
    if (frm.isJournal()) {
        journalState().DiaryLoading = true;
        setViewOption(frm, core::options().LastDiaryView);
        if (frm.chkBodyFat)
            frm.chkBodyFat->setChecked(core::options().BodyFat);
        journalState().DiaryLoading = false;
    }
    if (frm.SSTab1)
        frm.SSTab1->setCurrentIndex(core::options().DefaultDiaryTab);
    setUnitCaptions(frm);
    resetWaterScrollBar(frm);
}

void DiaryActivate(JournalWindow& frm)
{
    if (frm.DiaryActivated)
        return;
    activate(frm);
    frm.DiaryActivated = true;
    journalState().ActivityUpdating = false;
}

void DiaryFollowChange(JournalWindow& frm, const std::function<void()>& readRows)
{
    const std::array grids{frm.grdMeals, frm.grdActivities, frm.grdNotes, frm.grdMeasurements};
    std::array<platform::GridPlace, grids.size()> places;
    for (std::size_t i = 0; i < grids.size(); ++i)
        places[i] = grids[i] ? grids[i]->place() : platform::GridPlace();
    setGridColors(frm);
    bindLists(frm);
    setUnitCaptions(frm);
    readRows();
    for (std::size_t i = 0; i < grids.size(); ++i) {
        if (grids[i])
            grids[i]->returnTo(places[i]);
    }
}

void DiaryUnload(JournalWindow& frm)
{
    frm.DiaryActivated = false;
    if (!frm.isQuickJournal())
        return;
    QWidget* window = frm.form();
    if (window)
        core::noteQuickJournalPlace(*window);
    core::mainState().QuickDiaryOpen = false;
    core::LoadSaveWindowLayout(true, core::QuickJournalPosition, window ? window->windowState() : Qt::WindowNoState);
}

} // namespace journal
