#include "calendar/DayFigures.h"

#include "calendar/ProfileParam.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"
#include "platform/SqlText.h"
#include "platform/Transaction.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <optional>

namespace calendar {
namespace {

using journal::NutrientModel;

QDate lastCellDate(const DayFiguresRequest& request) { return request.firstCellDate.addDays(CalendarCells - 1); }

QDate dateOf(const QVariant& value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate() : units::fromIsoDate(value.toString());
}

// A value that is there: not Null and not empty as text.
bool present(const QVariant& value) { return !value.isNull() && !value.toString().isEmpty(); }

// A day's sum; a missing one counts as 0.
double sumOf(const QVariant& value) { return present(value) ? value.toDouble() : 0.0; }


DayFigures failed(const QString& description)
{
    DayFigures figures;
    figures.error = description;
    return figures;
}

// ---- net calories

QString netCaloriesText(const QVariant& eaten, const QVariant& burned, long long bmr)
{
    if (!present(eaten) && !present(burned))
        return {};
    QString number;
    if (!present(burned))
        number = units::formatGeneral(eaten.toDouble() - double(bmr));
    else if (!present(eaten))
        number = units::formatGeneral(0 - burned.toDouble() - double(bmr));
    else
        number = QString::number(units::roundToLong(eaten.toDouble()) - units::roundToLong(burned.toDouble()) - bmr);
    return number + QStringLiteral(" Cal");
}

DayFigures netCalories(platform::Database& db, const DayFiguresRequest& request, const BmrOnDay& bmrOnDay)
{
    QString error;
    if (!FillAllDates(db, request.CurrentPersonID, request.firstCellDate, lastCellDate(request), true, &error))
        return failed(error);
    // Each saved query is asked only for the profile's 42 days: the condition reaches inside its
    // grouping, so a month reads its own journal rows instead of grouping every row of every day.
    const auto rows = db.query(
        QStringLiteral("SELECT temp_alldates.ThisIndex, burned.CaloriesBurned, eaten.CaloriesEaten "
                       "FROM (temp_alldates LEFT JOIN "
                       "(SELECT PersonID, ThisDate, CaloriesBurned FROM qryCalorieSumActivities "
                       "WHERE PersonID = ?1 AND ThisDate BETWEEN ?2 AND ?3) AS burned ON "
                       "(temp_alldates.PersonID = burned.PersonID) AND (temp_alldates.ThisDate = burned.ThisDate)) "
                       "LEFT JOIN "
                       "(SELECT PersonID, ThisDate, CaloriesEaten FROM qryCalorieSumMeals "
                       "WHERE PersonID = ?1 AND ThisDate BETWEEN ?2 AND ?3) AS eaten ON "
                       "(temp_alldates.PersonID = eaten.PersonID) AND (temp_alldates.ThisDate = eaten.ThisDate) "
                       "WHERE temp_alldates.PersonID = ?1 ORDER BY temp_alldates.ThisIndex"),
        {profileParam(request.CurrentPersonID), request.firstCellDate, lastCellDate(request)});
    if (!rows)
        return failed(db.lastError().text());
    DayFigures figures;
    for (const QVariantList& row : rows->rows) {
        const int cell = row.at(0).toInt();
        if (cell < 1 || cell > CalendarCells)
            continue;
        long long bmr = 0;
        if (request.NetCaloriesBMR && bmrOnDay) {
            const core::BmrResult rate = bmrOnDay(request.firstCellDate.addDays(cell - 1));
            if (!rate.error.isEmpty())
                return failed(rate.error);
            bmr = units::roundToLong(rate.bmr);
        }
        figures.cells[std::size_t(cell - 1)] = netCaloriesText(row.at(2), row.at(1), bmr);
    }
    return figures;
}

// ---- sums by day

// The grouped query of a figure other than net calories; empty when the id names no figure.
QString sumsQuery(int nutrientId, const NutrientModel& model)
{
    const QString tail = QStringLiteral(" WHERE IsPlanned = 0 AND PersonID = ? AND ThisDate BETWEEN ? AND ? "
                                        "GROUP BY ThisDate ORDER BY ThisDate");
    if (nutrientId == CaloriesBurnedID)
        return QStringLiteral("SELECT ThisDate, Sum(Calories) AS NutrientSum FROM activities") + tail;
    if (journal::isCaloriePercent(nutrientId)) {
        return QStringLiteral("SELECT ThisDate, Sum(Calories) AS SumCalories, Sum(CalFromFat) AS SumCFF, "
                              "Sum(CalFromProtein) AS SumCFP, Sum(CalFromCarb) AS SumCFC FROM meals")
            + tail;
    }
    if (nutrientId < 1 || nutrientId > journal::NutrientCount)
        return {};
    // The column comes from the catalogue, so only one of the 35 nutrient columns can be named.
    const journal::NutrientColumn* column =
        journal::findNutrientColumn(model.NutrientInfo[std::size_t(nutrientId)].NutFieldName);
    if (!column)
        return {};
    return QStringLiteral("SELECT ThisDate, Sum(%1) AS NutrientSum FROM meals")
               .arg(platform::SqlText::quoteIdentifier(QLatin1String(column->fieldName)))
        + tail;
}

QString sharePercentText(int nutrientId, const QVariantList& row)
{
    const double calories = sumOf(row.at(1));
    const int partColumn = nutrientId == 23 ? 2 : nutrientId == 25 ? 3 : 4;
    const long long share = calories == 0 ? 0 : units::roundToLong(sumOf(row.at(partColumn)) / calories * 100);
    return QString::number(share) + QStringLiteral(" %");
}

QString sumText(int nutrientId, const QVariantList& row, const NutrientModel& model)
{
    if (journal::isCaloriePercent(nutrientId))
        return sharePercentText(nutrientId, row);
    // Calories burned show in the calories' own format and unit.
    const journal::NutrientDef& nutrient = model.NutrientInfo[std::size_t(nutrientId == CaloriesBurnedID ? 1 : nutrientId)];
    const QString value = journal::formatNutrient(sumOf(row.at(1)), nutrient.NutFieldName);
    if (journal::isCustomNutrient(nutrientId))
        return value;
    return value + QLatin1Char(' ') + nutrient.NutUoMShort;
}

DayFigures sumsByDay(platform::Database& db, const DayFiguresRequest& request, const NutrientModel& model)
{
    const QString sql = sumsQuery(request.NutrientID, model);
    if (sql.isEmpty())
        return failed(QStringLiteral("No day figure for NutrientID %1").arg(request.NutrientID));
    const auto rows = db.query(sql, {profileParam(request.CurrentPersonID), request.firstCellDate,
                                     lastCellDate(request)});
    if (!rows)
        return failed(db.lastError().text());
    QHash<QDate, QString> byDay;
    for (const QVariantList& row : rows->rows)
        byDay.insert(dateOf(row.at(0)), sumText(request.NutrientID, row, model));
    DayFigures figures;
    for (int cell = 1; cell <= CalendarCells; ++cell)
        figures.cells[std::size_t(cell - 1)] = byDay.value(request.firstCellDate.addDays(cell - 1));
    return figures;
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

DayFigures FillCalendarTotals(platform::Database& db, const DayFiguresRequest& request, const NutrientModel& model,
                              const BmrOnDay& bmrOnDay)
{
    if (!request.firstCellDate.isValid())
        return failed(QStringLiteral("The calendar shows no dates"));
    if (request.NutrientID == NetCaloriesID)
        return netCalories(db, request, bmrOnDay);
    return sumsByDay(db, request, model);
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
