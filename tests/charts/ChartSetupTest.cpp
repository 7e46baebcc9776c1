#include "ChartsWindowFixture.h"

#include "charts/ChartSetup.h"
#include "charts/WeightSeries.h"

#include <cmath>

using charts::ChartSetup;
using charts::ChartState;

namespace {

// Weigh-ins of a series of our own, each day's weight given; changes and labels as the fill makes them.
ChartState weightSeries(const QList<std::pair<QDate, double>>& weighins)
{
    QList<QVariantList> rows;
    for (const auto& [day, weight] : weighins)
        rows.append({day, weight});
    ChartState state;
    QString error;
    EXPECT_TRUE(charts::fillWeightSeries(rows, state, error));
    return state;
}

// Three weeks: Sun 1 - Sat 7 March 2026, 8 - 14, 15 - 21.
ChartState threeWeeks()
{
    return weightSeries({{QDate(2026, 3, 2), 200},
                         {QDate(2026, 3, 5), 199},
                         {QDate(2026, 3, 9), 198.5},
                         {QDate(2026, 3, 13), 197},
                         {QDate(2026, 3, 18), 197.5}});
}

TEST(ChartTicks, VerticalAndHorizontalSteps)
{
    EXPECT_EQ(charts::verticalTickInterval(0, 15), 1);
    EXPECT_EQ(charts::verticalTickInterval(0, 15.5), 2);
    EXPECT_EQ(charts::verticalTickInterval(145, 195), 4);
    EXPECT_EQ(charts::horizontalTickFrequency(15), 1);
    EXPECT_EQ(charts::horizontalTickFrequency(16), 2);
    EXPECT_EQ(charts::horizontalTickFrequency(30), 3);
}

TEST(Graph1Setup, WeeksStartFromAnUnlabelledZero)
{
    const ChartState series = threeWeeks();
    const ChartSetup setup = charts::graph1Setup(series.WeightArray, QDate(2026, 3, 1), QDate(2026, 3, 21), "1.5", 1);
    ASSERT_TRUE(setup.ok());
    EXPECT_EQ(setup.data.labels, (QStringList{"", "3/1/2026", "3/8/2026", "3/15/2026"}));
    ASSERT_EQ(setup.data.values.size(), 4);
    EXPECT_DOUBLE_EQ(setup.data.values[0], 0);
    EXPECT_DOUBLE_EQ(setup.data.values[1], 1);   // 200 -> 199
    EXPECT_DOUBLE_EQ(setup.data.values[2], 2);   // 199 -> 197, counted from the week before
    EXPECT_DOUBLE_EQ(setup.data.values[3], -0.5);
    EXPECT_TRUE(setup.data.hasTarget);
    EXPECT_DOUBLE_EQ(setup.data.target, 1.5);
    EXPECT_EQ(setup.targetCaption, "[Pace = 1.5]");
    // All weeks between -0.5 and 2: the scale spans 0 with a margin of 1.
    EXPECT_DOUBLE_EQ(setup.LowScale, -1.5);
    EXPECT_DOUBLE_EQ(setup.HighScale, 3);
    EXPECT_EQ(setup.VerticalTickInterval, 1);
    EXPECT_EQ(setup.legend, "Lbs/Week");
}

TEST(Graph1Setup, NoPaceOrTooFewWeeksMeansNoTarget)
{
    const ChartState series = threeWeeks();
    for (const char* pace : {"", "---", "0"}) {
        EXPECT_FALSE(charts::graph1Setup(series.WeightArray, QDate(2026, 3, 1), QDate(2026, 3, 21), pace, 1)
                         .data.hasTarget)
            << pace;
    }
    const ChartState twoWeeks = weightSeries({{QDate(2026, 3, 2), 200}, {QDate(2026, 3, 9), 199}});
    EXPECT_FALSE(charts::graph1Setup(twoWeeks.WeightArray, QDate(2026, 3, 1), QDate(2026, 3, 14), "1", 1)
                     .data.hasTarget);
}

TEST(Graph1Setup, LossFactorTurnsSumsAndPace)
{
    const ChartState series = threeWeeks();
    const ChartSetup setup = charts::graph1Setup(series.WeightArray, QDate(2026, 3, 1), QDate(2026, 3, 21), "1.5", -1);
    EXPECT_DOUBLE_EQ(setup.data.values[2], -2);
    EXPECT_DOUBLE_EQ(setup.data.target, -1.5);
    EXPECT_DOUBLE_EQ(setup.LowScale, -3);
    EXPECT_DOUBLE_EQ(setup.HighScale, 1.5);
}

TEST(Graph1Setup, OneWeekRange)
{
    const ChartState series = threeWeeks();
    // The second week only: its first day to six days after.
    const ChartSetup setup = charts::graph1Setup(series.WeightArray, QDate(2026, 3, 8), QDate(2026, 3, 14), "1", 1);
    EXPECT_EQ(setup.data.labels, (QStringList{"", "3/8/2026"}));
    EXPECT_DOUBLE_EQ(setup.data.values[1], 2);
}

TEST(Graph2Setup, WholeHistoryScaleTakesTheGoalBelow)
{
    const ChartState series = weightSeries({{QDate(2026, 3, 2), 190},
                                            {QDate(2026, 3, 3), 180},
                                            {QDate(2026, 3, 4), 170},
                                            {QDate(2026, 3, 5), 160}});
    const QDate first(2026, 3, 2), last(2026, 3, 5);
    ChartSetup setup = charts::graph2Setup(series, first, last, first, last, "150");
    ASSERT_TRUE(setup.ok());
    EXPECT_DOUBLE_EQ(setup.LowScale, 145);
    EXPECT_DOUBLE_EQ(setup.HighScale, 195);
    EXPECT_EQ(setup.VerticalTickInterval, 4);
    EXPECT_TRUE(setup.data.hasTarget);
    EXPECT_EQ(setup.targetCaption, "[Goal = 150]");
    EXPECT_EQ(setup.data.labels, (QStringList{"3/2/2026", "3/3/2026", "3/4/2026", "3/5/2026"}));

    setup = charts::graph2Setup(series, first, last, first, last, "170");
    EXPECT_DOUBLE_EQ(setup.LowScale, 159);

    // A range inside the history: exactly its lowest and highest weights, ends included.
    setup = charts::graph2Setup(series, QDate(2026, 3, 3), QDate(2026, 3, 4), first, last, "150");
    EXPECT_DOUBLE_EQ(setup.LowScale, 170);
    EXPECT_DOUBLE_EQ(setup.HighScale, 180);
    EXPECT_EQ(setup.data.values, (QList<double>{180, 170}));
}

TEST(Graph2Setup, ThreeWeighinsHaveNoGoalLineAndAGoalMustBeANumber)
{
    const ChartState series = weightSeries({{QDate(2026, 3, 2), 190}, {QDate(2026, 3, 3), 180}, {QDate(2026, 3, 4), 170}});
    const QDate first(2026, 3, 2), last(2026, 3, 4);
    EXPECT_FALSE(charts::graph2Setup(series, first, last, first, last, "150").data.hasTarget);
    EXPECT_FALSE(charts::graph2Setup(series, first, last, first, last, "abc").ok());
}

TEST(Graph2Setup, WithoutAGoalEveryWeighinIsDrawnWithoutAGoalRow)
{
    const ChartState series = weightSeries({{QDate(2026, 3, 2), 190},
                                            {QDate(2026, 3, 3), 180},
                                            {QDate(2026, 3, 4), 170},
                                            {QDate(2026, 3, 5), 160}});
    const QDate first(2026, 3, 2), last(2026, 3, 5);
    for (const QString& noGoal : {QString(), QStringLiteral("  ")}) {
        const ChartSetup setup = charts::graph2Setup(series, first, last, first, last, noGoal);
        ASSERT_TRUE(setup.ok()) << setup.error.toStdString();
        EXPECT_FALSE(setup.data.hasTarget);
        EXPECT_EQ(setup.data.values, (QList<double>{190, 180, 170, 160}));
        EXPECT_DOUBLE_EQ(setup.LowScale, 159);
        EXPECT_DOUBLE_EQ(setup.HighScale, 195);
    }
}

ChartState nutrientSeries(const QList<std::pair<QDate, double>>& days)
{
    ChartState state;
    for (const auto& [day, value] : days)
        state.NutrientArray.append({day, value});
    state.NutrientCount = int(days.size());
    state.NutrientFirstDate = days.first().first;
    state.NutrientLastDate = days.last().first;
    state.NutrientMax = state.NutrientMin = days.first().second;
    for (const auto& day : days) {
        state.NutrientMax = std::max(state.NutrientMax, day.second);
        state.NutrientMin = std::min(state.NutrientMin, day.second);
    }
    return state;
}

TEST(Graph3Setup, WholeRangeTakesTheTargetAndFifteenPercent)
{
    const ChartState series = nutrientSeries({{QDate(2026, 3, 2), 1800}, {QDate(2026, 3, 3), 2200}});
    charts::Graph3Target target{1, 30, 2000, "Calories"};
    ChartSetup setup = charts::graph3Setup(series, QDate(2026, 3, 2), QDate(2026, 3, 3), target);
    EXPECT_TRUE(setup.data.hasTarget);
    EXPECT_DOUBLE_EQ(setup.HighScale, 2200 + 0.15 * 400);
    EXPECT_DOUBLE_EQ(setup.LowScale, 1800 - 0.15 * 400);
    EXPECT_EQ(setup.targetCaption, "[Target = 2000]");
    EXPECT_EQ(setup.legend, "Calories");

    // A target above the data raises the scale to it.
    target.value = 3000;
    setup = charts::graph3Setup(series, QDate(2026, 3, 2), QDate(2026, 3, 3), target);
    EXPECT_DOUBLE_EQ(setup.HighScale, 3000 + 0.15 * 400);

    // Calories burned, net calories and a profile without a target set have no target.
    for (const charts::Graph3Target& none : {charts::Graph3Target{101, 30, -1, ""}, charts::Graph3Target{102, 30, -1, ""},
                                            charts::Graph3Target{1, 0, 2000, "Calories"}})
        EXPECT_FALSE(charts::graph3Setup(series, QDate(2026, 3, 2), QDate(2026, 3, 3), none).data.hasTarget);
}

TEST(Graph3Setup, RangeOfNegativeNetCaloriesKeepsZeroOnTop)
{
    const ChartState series = nutrientSeries(
        {{QDate(2026, 3, 1), 500}, {QDate(2026, 3, 2), -400}, {QDate(2026, 3, 3), -200}, {QDate(2026, 3, 4), 100}});
    const ChartSetup setup =
        charts::graph3Setup(series, QDate(2026, 3, 2), QDate(2026, 3, 3), charts::Graph3Target{102, 30, -1, ""});
    EXPECT_EQ(setup.data.values, (QList<double>{-400, -200}));
    EXPECT_DOUBLE_EQ(setup.HighScale, 0.15 * 400);
    EXPECT_DOUBLE_EQ(setup.LowScale, -400 - 0.15 * 400);
}

TEST(Graph4Setup, BodyFatTakesItsOwnMargins)
{
    ChartState series;
    series.BodyMeasArray = {{QDate(2026, 3, 2), 0, 0, 0, 0, 40, 0, 0, 25},
                            {QDate(2026, 3, 9), 0, 0, 0, 0, 39, 0, 0, 22},
                            {QDate(2026, 3, 16), 0, 0, 0, 0, 38.5, 0, 0, 20}};
    series.BodyMeasCount = 3;
    series.MeasFirstDate = QDate(2026, 3, 2);
    series.MeasLastDate = QDate(2026, 3, 16);
    series.BodyMeasMax[8] = 25;
    series.BodyMeasMin[8] = 20;
    series.BodyMeasMax[1] = 40;
    series.BodyMeasMin[1] = 38.5;
    ChartSetup setup = charts::graph4Setup(series, series.MeasFirstDate, series.MeasLastDate, 8);
    EXPECT_DOUBLE_EQ(setup.LowScale, 19);
    EXPECT_DOUBLE_EQ(setup.HighScale, 27);
    EXPECT_EQ(setup.data.values, (QList<double>{25, 22, 20}));
    EXPECT_FALSE(setup.data.hasTarget);
    EXPECT_EQ(setup.legend, "Body Measurements");

    setup = charts::graph4Setup(series, series.MeasFirstDate, series.MeasLastDate, 1);
    EXPECT_DOUBLE_EQ(setup.LowScale, 38);
    EXPECT_DOUBLE_EQ(setup.HighScale, 40.5);
    // A range: the highest in range plus the margin, the lowest as it is.
    setup = charts::graph4Setup(series, QDate(2026, 3, 9), QDate(2026, 3, 16), 8);
    EXPECT_DOUBLE_EQ(setup.HighScale, 24);
    EXPECT_DOUBLE_EQ(setup.LowScale, 20);
}

class SampleChartSetupTest : public ChartsDataTest {};

TEST_F(SampleChartSetupTest, SampleProfileTwoLosesWeekByWeek)
{
    useProfile("-1");
    charts::FillWeightArray();
    const auto& weights = charts::chartState().WeightArray;
    const ChartSetup setup = charts::graph1Setup(weights, QDate(2026, 6, 1), QDate(2026, 8, 31), "1.5", 1);
    // Fourteen weeks from Sunday 31 May to Sunday 30 August, after the start column.
    ASSERT_EQ(setup.data.labels.size(), 15);
    EXPECT_EQ(setup.data.labels[1], "5/31/2026");
    EXPECT_EQ(setup.data.labels[14], "8/30/2026");
    const double weekly[] = {2.5, 2.6, 0, 1.7, 0.8, 1.1, 0.3, 1.9, -0.1, 1.9, -0.2, 2.6, 1.7, -2.3};
    for (int week = 0; week < 14; ++week)
        EXPECT_NEAR(setup.data.values[week + 1], weekly[week], 1e-9) << week;
    EXPECT_NEAR(setup.HighScale, 3.6, 1e-9);
    EXPECT_NEAR(setup.LowScale, -3.3, 1e-9);
    EXPECT_EQ(setup.HorizontalTickFrequency, 1);
}

} // namespace
