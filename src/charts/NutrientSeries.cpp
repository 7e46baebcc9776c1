#include "charts/NutrientSeries.h"

#include "charts/ChartError.h"

#include "calendar/ProfileParam.h"
#include "charts/SeriesValues.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/NutrientCatalogue.h"
#include "units/Rounding.h"

#include <optional>

namespace charts {
namespace {


// The fields of one row, by name.
class RowFields {
public:
    RowFields(const platform::QueryResult& result, int row) : m_result(result), m_row(row) {}

    QVariant operator[](const char* name) const
    {
        const QString wanted = QString::fromLatin1(name);
        for (int i = 0; i < m_result.columns.size(); ++i) {
            if (m_result.columns[i].name.compare(wanted, Qt::CaseInsensitive) == 0)
                return m_result.rows[m_row].value(i);
        }
        return {};
    }

private:
    const platform::QueryResult& m_result;
    int m_row;
};

// A share of the day's calories in whole percent.
std::optional<double> caloriePercent(const RowFields& row, const char* partField, QString& error)
{
    const auto calories = seriesNumber(row["SumCalories"], error);
    if (!calories)
        return std::nullopt;
    if (*calories == 0)
        return 0.0;
    const auto part = seriesNumber(row[partField], error);
    if (!part)
        return std::nullopt;
    return units::roundHalfEven(*part / *calories * 100);
}

// Net calories: eaten - burned - the day's rate; nullopt without error for a day with neither.
std::optional<double> netCalories(const RowFields& row, const NutrientFillOptions& options, const QDate& day,
                                  QString& error)
{
    double bmr = 0;
    if (options.NetCaloriesBMR) {
        const core::BmrResult result = options.bmrOnDay ? options.bmrOnDay(day) : core::BmrResult{};
        if (!result.error.isEmpty()) {
            error = result.error;
            return std::nullopt;
        }
        bmr = units::roundHalfEven(result.bmr);
    }
    const QVariant eatenField = row["CaloriesEaten"];
    const QVariant burnedField = row["CaloriesBurned"];
    const bool noEaten = isEmptyField(eatenField);
    const bool noBurned = isEmptyField(burnedField);
    if (noEaten && noBurned)
        return std::nullopt;
    double eaten = 0;
    double burned = 0;
    if (!noEaten) {
        const auto value = seriesNumber(eatenField, error);
        if (!value)
            return std::nullopt;
        eaten = *value;
    }
    if (!noBurned) {
        const auto value = seriesNumber(burnedField, error);
        if (!value)
            return std::nullopt;
        burned = *value;
    }
    return eaten - burned - bmr;
}

// The row's value for the quantity; nullopt with an empty error for a row that makes no entry.
std::optional<double> rowValue(const RowFields& row, const NutrientFillOptions& options, const QDate& day,
                               QString& error)
{
    switch (options.NutrientID) {
    case calendar::NetCaloriesID:
        return netCalories(row, options, day, error);
    case 23:
        return caloriePercent(row, "SumCFF", error);
    case 25:
        return caloriePercent(row, "SumCFP", error);
    case 27:
        return caloriePercent(row, "SumCFC", error);
    default:
        return seriesNumber(row["NutrientSum"], error);
    }
}

} // namespace

bool fillNutrientSeries(const platform::QueryResult& result, const NutrientFillOptions& options, ChartState& state,
                        QString& error)
{
    if (result.rows.isEmpty()) {
        // A quantity without a day holds nothing, so no figure of the quantity before it stays.
        state.NutrientArray.clear();
        state.NutrientCount = 0;
        state.NutrientMax = 0;
        state.NutrientMin = 0;
        state.NutrientFirstDate = QDate();
        state.NutrientLastDate = QDate();
        return true;
    }
    const auto first = seriesDate(RowFields(result, 0)["ThisDate"], error);
    if (!first)
        return false;
    state.NutrientFirstDate = *first;
    const auto last = seriesDate(RowFields(result, int(result.rows.size()) - 1)["ThisDate"], error);
    if (!last)
        return false;
    state.NutrientLastDate = *last;
    state.NutrientCount = int(result.rows.size());
    state.NutrientArray = QList<NutrientPoint>(state.NutrientCount);

    int entry = 0;
    for (int i = 0; i < result.rows.size(); ++i) {
        const RowFields row(result, i);
        const auto day = seriesDate(row["ThisDate"], error);
        if (!day)
            return false;
        error.clear();
        const auto value = rowValue(row, options, *day, error);
        if (!error.isEmpty())
            return false;
        if (!value)
            continue; // a net-calorie day without values
        state.NutrientArray[entry] = {*day, *value};
        if (entry == 0 || *value >= state.NutrientMax)
            state.NutrientMax = *value;
        if (entry == 0 || *value <= state.NutrientMin)
            state.NutrientMin = *value;
        ++entry;
    }
    return true;
}

void FillNutrientArray()
{
    const QString procedure = QStringLiteral("FillNutrientArray");
    ChartState& state = chartState();
    platform::SqlParams params;
    params.set(QStringLiteral("PersonID"), calendar::profileParam(core::mainState().CurrentPersonID));
    const auto result = core::MainDB().query(state.Graph3SQL, params);
    if (!result) {
        core::LogError(SeriesModule, procedure, core::MainDB().lastError().text());
        return;
    }
    NutrientFillOptions options;
    options.NutrientID = core::options().NutrientID;
    options.NetCaloriesBMR = core::options().NetCaloriesBMR;
    QString error;
    if (options.NutrientID == calendar::NetCaloriesID && options.NetCaloriesBMR && !result->rows.isEmpty()) {
        // The rate for every day of the series with the profile's weighings read once.
        // Days it cannot place (an unreadable first or last date) are read one by one.
        const auto first = seriesDate(RowFields(*result, 0)["ThisDate"], error);
        const auto last = seriesDate(RowFields(*result, int(result->rows.size()) - 1)["ThisDate"], error);
        options.bmrOnDay = core::DailyBmr(first.value_or(QDate()), last.value_or(QDate()));
        error.clear();
    }
    if (!fillNutrientSeries(*result, options, state, error))
        core::LogError(SeriesModule, procedure, error);
}

} // namespace charts
