#include "charts/Graph3Query.h"

#include "calendar/DayFigures.h"
#include "calendar/ProfileParam.h"
#include "charts/ChartState.h"
#include "core/MainState.h"
#include "core/DataAccess.h"
#include "journal/NutrientCatalogue.h"
#include "units/DateText.h"

namespace charts {
namespace {

const QString MealsTail = QStringLiteral("From meals WHERE (((meals.IsPlanned)=0)) GROUP BY meals.PersonID, meals.ThisDate "
                                         "HAVING (((meals.PersonID)=:PersonID)) ORDER BY meals.ThisDate;");

QString customName(int nutrientId, const journal::NutrientModel& model)
{
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        const journal::SelectedNutrient& selected = model.SelectedNutrients[std::size_t(slot)];
        if (selected.NutrientID == nutrientId)
            return selected.NutDescription;
    }
    return model.NutrientInfo[std::size_t(nutrientId)].NutDescription;
}

// One bound lookup of the profile's earliest or latest journal day in a table.
QDate journalDay(const QString& aggregate, const QString& table, const QString& personId)
{
    const QString alias = aggregate == QLatin1String("Min") ? QStringLiteral("MinDate") : QStringLiteral("MaxDate");
    const QString expression = QStringLiteral("%1(%2.ThisDate) As %3").arg(aggregate, table, alias);
    const QString criteria = QStringLiteral("%1.PersonID=? AND %1.IsPlanned=0").arg(table);
    const QString text = core::LookupValueBound(expression, table, criteria, {calendar::profileParam(personId)}, alias);
    return text.isEmpty() ? QDate() : units::parseDate(text);
}

QDate earlier(const QDate& a, const QDate& b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return qMin(a, b);
}

QDate later(const QDate& a, const QDate& b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return qMax(a, b);
}

} // namespace

std::optional<QString> graph3Sql(int nutrientId)
{
    if (nutrientId == calendar::CaloriesBurnedID) {
        return QStringLiteral("SELECT activities.PersonID, activities.ThisDate, Total(activities.Calories) AS NutrientSum "
                              "From activities WHERE (((activities.IsPlanned)=0)) "
                              "GROUP BY activities.PersonID, activities.ThisDate "
                              "HAVING (((activities.PersonID)=:PersonID)) ORDER BY activities.ThisDate;");
    }
    if (nutrientId == calendar::NetCaloriesID) {
        // Each saved query is asked for the profile only: the condition reaches inside its grouping,
        // so the profile's own journal rows are summed rather than every profile's.
        return QStringLiteral(
            "SELECT temp_alldates.PersonID, temp_alldates.ThisDate, temp_alldates.ThisIndex, "
            "burned.CaloriesBurned, eaten.CaloriesEaten "
            "FROM (temp_alldates LEFT JOIN "
            "(SELECT PersonID, ThisDate, CaloriesBurned FROM qryCalorieSumActivities WHERE PersonID = :PersonID) "
            "AS burned ON (temp_alldates.PersonID = burned.PersonID) AND "
            "(temp_alldates.ThisDate = burned.ThisDate)) LEFT JOIN "
            "(SELECT PersonID, ThisDate, CaloriesEaten FROM qryCalorieSumMeals WHERE PersonID = :PersonID) "
            "AS eaten ON (temp_alldates.PersonID = eaten.PersonID) AND (temp_alldates.ThisDate = eaten.ThisDate) "
            "WHERE (((temp_alldates.PersonID)=:PersonID)) ORDER BY temp_alldates.ThisIndex;");
    }
    if (journal::isCaloriePercent(nutrientId)) {
        return QStringLiteral("SELECT meals.PersonID, meals.ThisDate, Total(meals.Calories) AS SumCalories, "
                              "Total(meals.CalFromFat) AS SumCFF, Total(meals.CalFromProtein) AS SumCFP, "
                              "Total(meals.CalFromCarb) AS SumCFC ")
            + MealsTail;
    }
    // The column name comes from the fixed catalogue only.
    const journal::NutrientColumn* column = journal::nutrientColumn(nutrientId);
    if (!column)
        return std::nullopt;
    return QStringLiteral("SELECT meals.PersonID, meals.ThisDate, Total(meals.%1) AS NutrientSum ")
               .arg(QString::fromLatin1(column->fieldName))
        + MealsTail;
}

std::optional<QString> graph3Title(int nutrientId, const journal::NutrientModel& model)
{
    switch (nutrientId) {
    case calendar::CaloriesBurnedID:
        return QStringLiteral("Calories Burned by Day");
    case calendar::NetCaloriesID:
        return QStringLiteral("Net Calories by Day");
    case 1:
        return QStringLiteral("Total Calories Consumed by Day");
    case 3:
        return QStringLiteral("Total Fat by Day");
    default:
        break;
    }
    if (nutrientId < 1 || nutrientId > journal::NutrientCount)
        return std::nullopt;
    const QString name = journal::isCustomNutrient(nutrientId)
        ? customName(nutrientId, model)
        : model.NutrientInfo[std::size_t(nutrientId)].NutDescription;
    return QStringLiteral("Total %1 by Day").arg(name);
}

std::optional<DayRange> journalDayRange(const QString& personId)
{
    const QString meals = QStringLiteral("meals");
    const QString activities = QStringLiteral("activities");
    const QString min = QStringLiteral("Min");
    const QString max = QStringLiteral("Max");
    const QDate first = earlier(journalDay(min, meals, personId), journalDay(min, activities, personId));
    const QDate last = later(journalDay(max, meals, personId), journalDay(max, activities, personId));
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    return DayRange{first, last};
}

QString graph3ListSource(int nutrientId, const QString& graph3Sql)
{
    return nutrientId == calendar::NetCaloriesID ? QStringLiteral("temp_alldates") : graph3Sql;
}

std::optional<Graph3Prepared> prepareGraph3Query(int nutrientId)
{
    const journal::NutrientModel& model = journal::nutrientModel();
    const auto sql = graph3Sql(nutrientId);
    const auto title = graph3Title(nutrientId, model);
    if (!sql || !title)
        return std::nullopt;
    chartState().Graph3SQL = *sql;
    if (nutrientId == calendar::NetCaloriesID) {
        const auto days = journalDayRange(core::mainState().CurrentPersonID);
        calendar::FillAllDates(days ? days->first : QDate(), days ? days->last : QDate(), days.has_value());
    }
    return Graph3Prepared{*title, graph3ListSource(nutrientId, *sql)};
}

} // namespace charts
