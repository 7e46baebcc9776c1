#include "calendar/DayFigures.h"

#include "calendar/ProfileParam.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/DaySums.h"
#include "journal/NutrientCatalogue.h"
#include "journal/TotalsText.h"
#include "platform/Database.h"
#include "platform/Transaction.h"
#include "units/NumberText.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace calendar {
namespace {

using journal::NutrientModel;

QDate lastCellDate(const DayFiguresRequest& request) { return request.firstCellDate.addDays(CalendarCells - 1); }

DayFigures failed(const QString& description)
{
    DayFigures figures;
    figures.error = description;
    return figures;
}

bool knownFigure(int nutrientId)
{
    return nutrientId == CaloriesBurnedID || nutrientId == NetCaloriesID
        || (nutrientId >= 1 && nutrientId <= journal::NutrientCount);
}

// The nutrients a figure is worked out from, the only ones a month reads: calories in for net
// calories, the calories and their part for a share, the nutrient itself for any other total.
QList<int> nutrientsOfFigure(int figure)
{
    if (journal::isCaloriePercent(figure))
        return {1, journal::sharePartOf(figure)};
    if (figure >= 1 && figure <= journal::NutrientCount)
        return {figure};
    return figure == NetCaloriesID ? QList<int>{1} : QList<int>{};
}

QString comboDescription(const journal::SelectedNutrient& slot)
{
    if (slot.NutrientID == 1)
        return QStringLiteral("Calories Consumed (kcal)");
    if (journal::isCustomNutrient(slot.NutrientID))
        return slot.NutDescPlusUoM + QStringLiteral(" (") + slot.NutDescription + QLatin1Char(')');
    return slot.NutDescPlusUoM;
}

} // namespace

QString dayFigureText(int figure, const journal::DaySums& day, const std::optional<double>& bmr,
                      const NutrientModel& model)
{
    if (figure == NetCaloriesID) {
        if (!day.known[1] && !day.burnedKnown)
            return {};
        return units::formatGeneral(journal::netCalories(day, bmr)) + QStringLiteral(" Cal");
    }
    if (figure == CaloriesBurnedID) {
        if (day.exerciseRows == 0)
            return {};
        // Calories burned show in the calories' own format and unit.
        return journal::burnedText(day) + QLatin1Char(' ') + model.NutrientInfo[1].NutUoMShort;
    }
    if (day.mealRows == 0 || figure < 1 || figure > journal::NutrientCount)
        return {};
    if (journal::isCaloriePercent(figure))
        return QString::number(journal::caloriePercent(day, figure)) + QStringLiteral(" %");
    const QString value = journal::formatNutrient(journal::nutrientTotal(day, figure),
                                                  QLatin1String(journal::nutrientColumn(figure)->fieldName));
    if (journal::isCustomNutrient(figure))
        return value;
    return value + QLatin1Char(' ') + model.NutrientInfo[std::size_t(figure)].NutUoMShort;
}

DayFigures FillCalendarTotals(platform::Database& db, const DayFiguresRequest& request, const NutrientModel& model,
                              const BmrOnDay& bmrOnDay)
{
    if (!request.firstCellDate.isValid())
        return failed(QStringLiteral("The calendar shows no dates"));
    if (!knownFigure(request.NutrientID))
        return failed(QStringLiteral("No day figure for NutrientID %1").arg(request.NutrientID));
    QString error;
    const auto days = journal::readDaySums(db, profileParam(request.CurrentPersonID), request.firstCellDate,
                                           lastCellDate(request), false, &error,
                                           nutrientsOfFigure(request.NutrientID));
    if (!days)
        return failed(error);
    const bool net = request.NutrientID == NetCaloriesID;
    DayFigures figures;
    for (int cell = 1; cell <= CalendarCells; ++cell) {
        const QDate date = request.firstCellDate.addDays(cell - 1);
        const journal::DaySums day = days->value(date);
        // The basal rate of every shown day is asked for, also of those that show nothing.
        std::optional<double> bmr;
        if (net && request.NetCaloriesBMR && bmrOnDay) {
            const core::BmrResult rate = bmrOnDay(date);
            if (!rate.error.isEmpty())
                return failed(rate.error);
            bmr = rate.bmr;
        }
        figures.cells[std::size_t(cell - 1)] = dayFigureText(request.NutrientID, day, bmr, model);
    }
    return figures;
}

bool FillAllDates(platform::Database& db, const QString& personId, const QDate& fromDate, const QDate& toDate,
                  bool fill, QString* error)
{
    // The work table is rewritten for every month shown; it lives in the connection's temporary
    // schema (and hides the data file's table of the same name), so that showing a month never
    // writes to the data file nor waits for the disk.
    if (!db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS temp_alldates "
                                   "(ThisDate DATE, PersonID INTEGER, ThisIndex INTEGER)"))) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    platform::Transaction transaction(db);
    bool ok = db.execute(QStringLiteral("DELETE FROM temp_alldates"));
    const qint64 days = fill && fromDate.isValid() && toDate.isValid() ? fromDate.daysTo(toDate) + 1 : 0;
    // ThisIndex is a 16-bit counter.
    const qint64 written = std::min<qint64>(days, std::numeric_limits<qint16>::max());
    // One statement writes every day: a chart over many years asks for thousands of them.
    if (ok && written > 0) {
        ok = db.execute(QStringLiteral("WITH RECURSIVE days(ThisIndex) AS (SELECT 1 UNION ALL "
                                       "SELECT ThisIndex + 1 FROM days WHERE ThisIndex < ?3) "
                                       "INSERT INTO temp_alldates (PersonID, ThisIndex, ThisDate) "
                                       "SELECT ?1, ThisIndex, date(?2, '+' || (ThisIndex - 1) || ' days') FROM days"),
                        {profileParam(personId), fromDate, written});
    }
    // The rows written before a failure stay.
    transaction.commit();
    if (!ok) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    if (days > written) {
        if (error)
            *error = QStringLiteral("Overflow (more than %1 days)").arg(written);
        return false;
    }
    return true;
}

DayFigures FillCalendarTotals(const QDate& firstCellDate)
{
    const core::Options& options = core::options();
    const DayFiguresRequest request{core::mainState().CurrentPersonID, firstCellDate, options.NutrientID,
                                    options.NetCaloriesBMR};
    BmrOnDay bmrOnDay;
    // Only net calories less the rate read the profile's weighings, once for the month's days.
    if (request.NutrientID == NetCaloriesID && request.NetCaloriesBMR)
        bmrOnDay = core::DailyBmr(firstCellDate, lastCellDate(request));
    return FillCalendarTotals(core::MainDB(), request, journal::nutrientModel(), bmrOnDay);
}

bool FillAllDates(const QDate& fromDate, const QDate& toDate, bool fill)
{
    return FillAllDates(core::MainDB(), core::mainState().CurrentPersonID, fromDate, toDate, fill);
}

QList<NutrientComboEntry> nutrientComboEntries(const NutrientModel& model)
{
    QList<NutrientComboEntry> entries;
    for (int k = 1; k <= journal::SelectedNutrientSlots; ++k) {
        const journal::SelectedNutrient& slot = model.SelectedNutrients[std::size_t(k)];
        if (slot.NutrientID != 0 && slot.NutTotal)
            entries.append({slot.NutrientID, comboDescription(slot)});
    }
    entries.append({CaloriesBurnedID, QStringLiteral("Calories Burned (kcal)")});
    entries.append({NetCaloriesID, QStringLiteral("Net Calories (kcal)")});
    return entries;
}

} // namespace calendar
