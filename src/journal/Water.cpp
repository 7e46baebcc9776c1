/*
 * Finds the water row of the shown day, creating it when needed, and turns movements of the scroll
 * bar into glasses. The bar's position has no meaning of its own: WaterScrolled compares it with
 * WaterScrollValue to learn the direction, then changes the text box and stores it.
 * WaterScrollValue and WaterLoading live in the shared journal state, and resetWaterScrollBar sets
 * both when a day is loaded.
 */
#include "journal/Water.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/NextID.h"
#include "core/NumberHelpers.h"
#include "journal/JournalColumns.h"
#include "journal/JournalSources.h"
#include "journal/JournalState.h"
#include "journal/JournalViews.h"
#include "journal/JournalWindow.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/StepBar.h"
#include "platform/Transaction.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <limits>

namespace journal {
namespace {

// Nothing when the all-dates view has no current meals row (bookmark 0) or that row's date cell
// holds no date; the loaded row and the bar then stay as they are.
std::optional<QDate> waterDay(const JournalWindow& frm)
{
    if (frm.isJournal() && isAllDatesView(frm)) {
        if (!frm.grdMeals || frm.grdMeals->bookmark() == 0)
            return std::nullopt;
        const QDate day = frm.grdMeals->column(mealcol::ThisDate).value().toDate();
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    }
    return frm.dateBoxDay();
}

// The day's row with no glass, under the profile's next id, taken in the insert's transaction.
bool insertWaterRow(const QDate& day)
{
    platform::Database& db = core::MainDB();
    platform::Transaction transaction(db);
    const QString id = core::GetNextID(QStringLiteral("other_daily_data"), core::mainState().CurrentPersonID);
    if (!transaction.isActive() || id.isEmpty())
        return false;
    return db.execute(QStringLiteral("INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) "
                                     "VALUES (?, ?, ?, 0)"),
                      {currentPersonParam(), id.toLongLong(), day})
        && transaction.commit();
}

} // namespace

void LoadOtherDailyData(JournalWindow& frm)
{
    if (frm.isPlanner())
        return;
    const std::optional<QDate> day = waterDay(frm);
    if (!day)
        return;
    platform::DataSource* source = frm.datOtherDailyData;
    if (source) {
        setRecordSource(*source, otherDailyDataSource(currentPersonParam(), *day));
        source->refresh();
    }
    resetWaterScrollBar(frm);
    if (!source || source->recordset().recordCount() != 0)
        return;
    // The second refresh brings the new row into the source; after a failed insert the source
    // stays without one.
    if (insertWaterRow(*day))
        source->refresh();
}

void resetWaterScrollBar(JournalWindow& frm)
{
    JournalState& state = journalState();
    state.WaterScrollValue = 0;
    // setValue signals a change at once, so the flag has to be up first: WaterScrolled then
    // returns before it counts a glass.
    state.WaterLoading = true;
    if (frm.sclWater)
        frm.sclWater->setValue(0);
    state.WaterLoading = false;
}

std::optional<int> steppedWaterCount(const QString& text, bool up)
{
    const core::WholeNumber count = core::textToInteger(text);
    if (!count.ok())
        return std::nullopt;
    // One down from "0" gives -1, which passes the range test and becomes 0; one up from "32767"
    // gives 32768 and no count.
    const int next = count.value + (up ? 1 : -1);
    if (next > std::numeric_limits<qint16>::max() || next < std::numeric_limits<qint16>::min())
        return std::nullopt;
    return qMax(0, next);
}

void StoreWater(JournalWindow& frm)
{
    if (frm.datOtherDailyData)
        frm.datOtherDailyData->writePendingEdits();
}

void WaterScrolled(JournalWindow& frm)
{
    JournalState& state = journalState();
    if (state.WaterLoading || !frm.sclWater)
        return;
    if (frm.txtWater) {
        // The bar's upper arrow lowers its value, and adds a glass.
        const auto count = steppedWaterCount(frm.txtWater->text(), frm.sclWater->value() < state.WaterScrollValue);
        if (count) {
            frm.txtWater->setText(QString::number(*count));
            if (!frm.sclWater->isHeld())
                StoreWater(frm);
        }
    }
    // Remembered even when the text gave no count, so that the next step's direction is measured
    // from where the bar really stands.
    state.WaterScrollValue = frm.sclWater->value();
}

} // namespace journal
