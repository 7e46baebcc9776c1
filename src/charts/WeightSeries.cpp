#include "charts/WeightSeries.h"

#include "charts/ChartError.h"

#include "calendar/ProfileParam.h"
#include "charts/SeriesValues.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "units/DateText.h"

namespace charts {
namespace {


// The weekday counted from Sunday: Sunday 1 .. Saturday 7.
int weekdayFromSunday(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

} // namespace

QDate GetWeekOf(const QDate& date)
{
    if (!date.isValid()) {
        core::LogError(SeriesModule, QStringLiteral("GetWeekOf"), QString::fromLatin1(TypeMismatchError));
        return {};
    }
    return date.addDays(1 - weekdayFromSunday(date));
}

QString weightSeriesSql()
{
    return QStringLiteral("SELECT weight_loss.ThisDate, weight_loss.ThisWeight FROM weight_loss "
                          "WHERE (weight_loss.PersonID=:PersonID) ORDER BY weight_loss.ThisDate; ");
}

bool fillWeightSeries(const QList<QVariantList>& rows, ChartState& state, QString& error)
{
    if (rows.isEmpty())
        return true;
    state.WeightCount = int(rows.size());
    state.WeightArray = QList<WeightPoint>(state.WeightCount);

    const auto firstWeight = seriesNumber(rows.first().value(1), error);
    if (!firstWeight)
        return false;
    double previous = *firstWeight;
    state.MaxWeight = previous;
    state.MinWeight = previous;

    for (int i = 0; i < rows.size(); ++i) {
        const auto date = seriesDate(rows[i].value(0), error);
        if (!date)
            return false;
        const auto weight = seriesNumber(rows[i].value(1), error);
        if (!weight)
            return false;
        WeightPoint& point = state.WeightArray[i];
        point.ThisDate = *date;
        point.ThisWeight = *weight;
        point.Change = previous - *weight;
        point.DateLabel = units::shortDate(GetWeekOf(*date));
        if (*weight >= state.MaxWeight)
            state.MaxWeight = *weight;
        if (*weight <= state.MinWeight)
            state.MinWeight = *weight;
        previous = *weight;
    }
    return true;
}

void FillWeightArray()
{
    const QString procedure = QStringLiteral("FillWeightArray");
    platform::SqlParams params;
    params.set(QStringLiteral("PersonID"), calendar::profileParam(core::mainState().CurrentPersonID));
    const auto result = core::MainDB().query(weightSeriesSql(), params);
    if (!result) {
        core::LogError(SeriesModule, procedure, core::MainDB().lastError().text());
        return;
    }
    QString error;
    if (!fillWeightSeries(result->rows, chartState(), error))
        core::LogError(SeriesModule, procedure, error);
}

} // namespace charts
