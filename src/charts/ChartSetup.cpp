#include "charts/ChartSetup.h"

#include "charts/BodyMeasSeries.h"
#include "charts/WeightSeries.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <cmath>

namespace charts {
namespace {

constexpr int NoTarget = -1;

bool inRange(const QDate& date, const QDate& begDate, const QDate& endDate)
{
    return date.isValid() && date >= begDate && date <= endDate;
}

// The lowest and highest values met, widened value by value (equal values replace).
struct Extremes {
    double lowest = 0;
    double highest = 0;

    void widen(double value)
    {
        if (value <= lowest)
            lowest = value;
        if (value >= highest)
            highest = value;
    }
};

// Range mode starts reversed (the lowest at the stored highest, the highest at 0) and widens over
// the points in range; a range without a point takes the series' own extremes instead, so that
// its frame gets an upright scale with a few ticks rather than one upside down.
Extremes rangeExtremes(const Extremes& widened, bool anyPoint, double storedLowest, double storedHighest)
{
    return anyPoint ? widened : Extremes{storedLowest, storedHighest};
}

void setTicks(ChartSetup& setup)
{
    setup.VerticalTickInterval = verticalTickInterval(setup.LowScale, setup.HighScale);
    setup.HorizontalTickFrequency = horizontalTickFrequency(setup.data.lastColumn());
}

} // namespace

double verticalTickInterval(double lowScale, double highScale)
{
    const double range = highScale - lowScale;
    return range <= 15 ? 1 : std::floor(range / 15) + 1;
}

int horizontalTickFrequency(int lastColumn) { return lastColumn > 15 ? lastColumn / 15 + 1 : 1; }


int weekCount(const QList<WeightPoint>& weights)
{
    int weeks = 0;
    for (int i = 0; i < weights.size(); ++i) {
        if (i == 0 || weights[i].DateLabel != weights[i - 1].DateLabel)
            ++weeks;
    }
    return weeks;
}

ChartSetup graph1Setup(const QList<WeightPoint>& weights, const QDate& begDate, const QDate& endDate,
                       const QString& paceText, int lossFactor)
{
    ChartSetup setup;
    setup.legend = QStringLiteral("Lbs/Week");
    const auto pace = units::parseNumber(paceText);
    const double paceValue = pace ? *pace * lossFactor : 0;
    setup.data.hasTarget = paceValue != 0 && weekCount(weights) > 2;
    setup.data.target = paceValue;
    setup.targetCaption = QStringLiteral("[Pace = %1]").arg(units::formatGeneral(paceValue));

    Extremes weekly;
    QString currentLabel;
    QDate currentWeek;
    double weekSum = 0;
    auto closeWeek = [&] {
        weekly.widen(weekSum);
        setup.data.addColumn(currentWeek, weekSum);
    };
    for (const WeightPoint& point : weights) {
        if (!inRange(point.ThisDate, begDate, endDate))
            continue;
        if (point.DateLabel != currentLabel) {
            closeWeek();
            weekSum = lossFactor * point.Change;
            currentLabel = point.DateLabel;
            currentWeek = GetWeekOf(point.ThisDate);
        } else {
            weekSum += lossFactor * point.Change;
        }
    }
    closeWeek();
    const bool anyWeek = setup.data.lastColumn() >= 1;
    setup.rangeFirst = anyWeek ? setup.data.dates[1] : GetWeekOf(begDate);
    setup.rangeLast = anyWeek ? setup.data.dates[setup.data.lastColumn()] : GetWeekOf(endDate);

    setup.HighScale = weekly.highest + 1;
    setup.LowScale = weekly.lowest - 1;
    setTicks(setup);
    return setup;
}

ChartSetup graph2Setup(const ChartState& series, const QDate& begDate, const QDate& endDate,
                       const QDate& firstWeightDate, const QDate& lastWeightDate, const QString& goalText)
{
    ChartSetup setup;
    setup.rangeFirst = begDate;
    setup.rangeLast = endDate;
    setup.legend = QStringLiteral("Lbs/Week");
    // A profile without a goal has no goal row; any other text must be a number.
    const bool noGoal = goalText.trimmed().isEmpty();
    const auto goal = units::parseNumber(goalText);
    if (!noGoal && !goal) {
        setup.error = QStringLiteral("Type mismatch");
        return setup;
    }
    setup.data.hasTarget = !noGoal && series.WeightCount - 1 > 2;
    setup.data.target = noGoal ? 0 : *goal;
    setup.targetCaption = noGoal ? QString() : QStringLiteral("[Goal = %1]").arg(units::formatGeneral(*goal));

    const bool fullRange = begDate == firstWeightDate && endDate == lastWeightDate;
    Extremes inView{series.MaxWeight, 0};
    for (const WeightPoint& point : series.WeightArray) {
        if (!inRange(point.ThisDate, begDate, endDate))
            continue;
        inView.widen(point.ThisWeight);
        setup.data.addColumn(point.ThisDate, point.ThisWeight);
    }
    if (fullRange) {
        setup.HighScale = series.MaxWeight + 5;
        setup.LowScale = !noGoal && *goal <= series.MinWeight ? *goal - 5 : series.MinWeight - 1;
    } else {
        inView = rangeExtremes(inView, setup.data.lastColumn() >= 0, series.MinWeight, series.MaxWeight);
        setup.HighScale = inView.highest;
        setup.LowScale = inView.lowest;
    }
    setTicks(setup);
    return setup;
}

Graph3Target graph3Target(int nutrientId, int nutTargetId)
{
    Graph3Target target;
    target.NutrientID = nutrientId;
    target.NutTargetID = nutTargetId;
    if (nutrientId >= 1 && nutrientId <= journal::NutrientCount) {
        target.value = journal::nutrientModel().NutrientTargets[std::size_t(nutrientId)];
        if (const auto* column = journal::nutrientColumn(nutrientId))
            target.fieldName = QString::fromLatin1(column->fieldName);
    }
    return target;
}

ChartSetup graph3Setup(const ChartState& series, const QDate& begDate, const QDate& endDate,
                       const Graph3Target& target)
{
    ChartSetup setup;
    setup.rangeFirst = begDate;
    setup.rangeLast = endDate;
    setup.legend = QStringLiteral("Calories");
    setup.data.hasTarget = target.value != NoTarget && target.NutTargetID >= 1 && target.NutrientID >= 1
        && target.NutrientID < 100;
    setup.data.target = target.value;
    setup.targetCaption = QStringLiteral("[Target = %1]").arg(journal::formatNutrient(target.value, target.fieldName));

    const bool fullRange = begDate == series.NutrientFirstDate && endDate == series.NutrientLastDate;
    Extremes scale;
    if (fullRange) {
        const double span = series.NutrientMax - series.NutrientMin;
        scale.highest = std::max(series.NutrientMax, target.value) + 0.15 * span;
        scale.lowest = series.NutrientMin - 0.15 * span;
    } else {
        scale = {series.NutrientMax, 0};
    }
    for (const NutrientPoint& point : series.NutrientArray) {
        if (!inRange(point.ThisDate, begDate, endDate))
            continue;
        if (!fullRange)
            scale.widen(point.Value);
        setup.data.addColumn(point.ThisDate, point.Value);
    }
    if (!fullRange)
        scale = rangeExtremes(scale, setup.data.lastColumn() >= 0, series.NutrientMin, series.NutrientMax);
    if (setup.data.hasTarget)
        scale.widen(target.value);
    if (!fullRange) {
        const double span = scale.highest - scale.lowest;
        scale.highest += 0.15 * span;
        scale.lowest -= 0.15 * span;
    }
    setup.HighScale = scale.highest;
    setup.LowScale = scale.lowest;
    setTicks(setup);
    return setup;
}

ChartSetup graph4Setup(const ChartState& series, const QDate& begDate, const QDate& endDate, int kind)
{
    ChartSetup setup;
    setup.rangeFirst = begDate;
    setup.rangeLast = endDate;
    setup.legend = QStringLiteral("Body Measurements");
    const BodyMeasKind* measure = bodyMeasKind(kind);
    if (!measure) {
        setup.error = QStringLiteral("Subscript out of range");
        return setup;
    }
    const double storedHighest = series.BodyMeasMax[std::size_t(kind)];
    const double storedLowest = series.BodyMeasMin[std::size_t(kind)];
    const bool fullRange = begDate == series.MeasFirstDate && endDate == series.MeasLastDate;
    Extremes inView{storedHighest, 0};
    for (const BodyMeasPoint& point : series.BodyMeasArray) {
        if (!inRange(point.ThisDate, begDate, endDate) || !hasBodyMeasValue(point, kind))
            continue;
        const double value = bodyMeasValue(point, kind);
        inView.widen(value);
        setup.data.addColumn(point.ThisDate, value);
    }
    if (fullRange) {
        setup.HighScale = storedHighest + measure->marginAbove;
        setup.LowScale = storedLowest - measure->marginBelow;
    } else {
        inView = rangeExtremes(inView, setup.data.lastColumn() >= 0, storedLowest, storedHighest);
        setup.HighScale = inView.highest + measure->marginAbove;
        setup.LowScale = inView.lowest;
    }
    setTicks(setup);
    return setup;
}

} // namespace charts
