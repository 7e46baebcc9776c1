#include "ChartsWindowFixture.h"

#include "charts/WeightSeries.h"

using charts::chartState;

namespace {

class WeightSeriesTest : public ChartsDataTest {};

TEST_F(WeightSeriesTest, WeekStartsOnTheSundayOnOrBefore)
{
    struct Case {
        QDate day;
        QDate sunday;
    };
    const Case cases[] = {
        {QDate(2006, 3, 5), QDate(2006, 3, 5)},    // a Sunday is its own week
        {QDate(2006, 3, 11), QDate(2006, 3, 5)},   // Saturday: six days back
        {QDate(2006, 3, 8), QDate(2006, 3, 5)},    // Wednesday
        {QDate(2005, 1, 1), QDate(2004, 12, 26)},  // into the year before
    };
    for (const Case& c : cases)
        EXPECT_EQ(charts::GetWeekOf(c.day), c.sunday) << c.day.toString(Qt::ISODate).toStdString();
}

TEST_F(WeightSeriesTest, NoDateGivesNoWeekAndALogLine)
{
    EXPECT_FALSE(charts::GetWeekOf(QDate()).isValid());
    ASSERT_EQ(errorLogLines().size(), 1);
    EXPECT_TRUE(errorLogLines().first().endsWith("basMain, GetWeekOf, Type mismatch"));
}

TEST_F(WeightSeriesTest, SampleProfileTwoHasEveryWeighinWithItsChangeAndWeek)
{
    useProfile("-1");
    charts::FillWeightArray();
    const auto& state = chartState();
    ASSERT_EQ(state.WeightCount, 71);
    ASSERT_EQ(state.WeightArray.size(), 71);
    EXPECT_DOUBLE_EQ(state.MaxWeight, 233.3);
    EXPECT_DOUBLE_EQ(state.MinWeight, 216.5);

    // 1 June 2026 is a Monday: its week starts on Sunday 31 May.
    const charts::WeightPoint& first = state.WeightArray.first();
    EXPECT_EQ(first.ThisDate, QDate(2026, 6, 1));
    EXPECT_DOUBLE_EQ(first.ThisWeight, 233.3);
    EXPECT_DOUBLE_EQ(first.Change, 0);
    EXPECT_EQ(first.DateLabel, "5/31/2026");
    // 3 June: 233.3 - 231.8; 7 June (a Sunday, a gain of 0.1) starts its own week.
    EXPECT_NEAR(state.WeightArray[1].Change, 1.5, 1e-9);
    EXPECT_EQ(state.WeightArray[1].DateLabel, "5/31/2026");
    EXPECT_EQ(state.WeightArray[5].ThisDate, QDate(2026, 6, 7));
    EXPECT_NEAR(state.WeightArray[5].Change, -0.1, 1e-9);
    EXPECT_EQ(state.WeightArray[5].DateLabel, "6/7/2026");
    EXPECT_EQ(state.WeightArray.last().ThisDate, QDate(2026, 8, 31));
    EXPECT_EQ(state.WeightArray.last().DateLabel, "8/30/2026");
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(WeightSeriesTest, OneWeighinHasNoChangeAndEqualExtremes)
{
    addPerson(7);
    addWeight(7, QDate(2026, 3, 4), 180.5);
    useProfile("7");
    charts::FillWeightArray();
    const auto& state = chartState();
    ASSERT_EQ(state.WeightCount, 1);
    EXPECT_DOUBLE_EQ(state.WeightArray[0].Change, 0);
    EXPECT_DOUBLE_EQ(state.MaxWeight, 180.5);
    EXPECT_DOUBLE_EQ(state.MinWeight, 180.5);
    EXPECT_EQ(state.WeightArray[0].DateLabel, "3/1/2026");
}

TEST_F(WeightSeriesTest, AProfileWithoutWeighinsKeepsThePreviousSeries)
{
    useProfile("-2");
    charts::FillWeightArray();
    addPerson(7);
    useProfile("7");
    charts::FillWeightArray();
    EXPECT_EQ(chartState().WeightCount, 69);
    EXPECT_DOUBLE_EQ(chartState().MaxWeight, 172.4);
    EXPECT_DOUBLE_EQ(chartState().MinWeight, 161.1);
}

TEST_F(WeightSeriesTest, GainsAreNegativeAndEqualExtremesStay)
{
    addPerson(7);
    addWeight(7, QDate(2026, 3, 2), 180);
    addWeight(7, QDate(2026, 3, 3), 181);
    addWeight(7, QDate(2026, 3, 4), 181);
    addWeight(7, QDate(2026, 5, 20), 170); // weeks later: the whole change since 4 March
    useProfile("7");
    charts::FillWeightArray();
    const auto& points = chartState().WeightArray;
    ASSERT_EQ(points.size(), 4);
    EXPECT_DOUBLE_EQ(points[1].Change, -1);
    EXPECT_DOUBLE_EQ(points[2].Change, 0);
    EXPECT_DOUBLE_EQ(points[3].Change, 11);
    EXPECT_EQ(points[3].DateLabel, "5/17/2026");
    EXPECT_DOUBLE_EQ(chartState().MaxWeight, 181);
    EXPECT_DOUBLE_EQ(chartState().MinWeight, 170);
}

TEST_F(WeightSeriesTest, AWeightThatIsNoNumberStopsTheFillWithALogLine)
{
    addPerson(7);
    addWeight(7, QDate(2026, 3, 2), 180);
    addWeight(7, QDate(2026, 3, 3), 179);
    addWeight(7, QDate(2026, 3, 4), QVariant());
    addWeight(7, QDate(2026, 3, 5), 177);
    useProfile("7");
    charts::FillWeightArray();
    const auto& state = chartState();
    EXPECT_EQ(state.WeightCount, 4);
    ASSERT_EQ(state.WeightArray.size(), 4);
    EXPECT_EQ(state.WeightArray[1].ThisDate, QDate(2026, 3, 3));
    EXPECT_FALSE(state.WeightArray[2].ThisDate.isValid());
    EXPECT_FALSE(state.WeightArray[3].ThisDate.isValid());
    EXPECT_DOUBLE_EQ(state.MinWeight, 179);
    ASSERT_EQ(errorLogLines().size(), 1);
    EXPECT_TRUE(errorLogLines().first().endsWith("basMain, FillWeightArray, Invalid use of Null"));
}

} // namespace
