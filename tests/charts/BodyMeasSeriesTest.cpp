/*
 * Fills the shared chart state with a profile's body measurements and checks the records, date
 * range and per-kind extremes it then holds. Each filling test picks a profile with useProfile and
 * then calls FillBodyMeasArray, which leaves its result in chartState() instead of returning it.
 * Records are indexed from 0, while the extremes are indexed by kind from 1, so BodyMeasMax[8]
 * belongs to body fat. The last test needs no profile and checks the mapping between a stored
 * option and a chart kind.
 */
#include "ChartsWindowFixture.h"

#include "charts/BodyMeasSeries.h"

using charts::chartState;

namespace {

class BodyMeasSeriesTest : public ChartsDataTest {};

TEST_F(BodyMeasSeriesTest, SampleProfileTwoHasEightDaysWithExtremesPerKind)
{
    useProfile("-1");
    charts::FillBodyMeasArray();
    const auto& state = chartState();
    // A wrong count ends the test here, before BodyMeasArray[1] is read.
    ASSERT_EQ(state.BodyMeasCount, 8);
    EXPECT_EQ(state.MeasFirstDate, QDate(2026, 6, 1));
    EXPECT_EQ(state.MeasLastDate, QDate(2026, 8, 31));
    const charts::BodyMeasPoint& second = state.BodyMeasArray[1];
    EXPECT_EQ(second.ThisDate, QDate(2026, 6, 14));
    EXPECT_DOUBLE_EQ(second.Chest, 46.25);
    EXPECT_DOUBLE_EQ(second.Waist, 42.75);
    EXPECT_DOUBLE_EQ(second.Calf, 15.75);
    EXPECT_DOUBLE_EQ(second.BodyFat, 29.1);
    EXPECT_DOUBLE_EQ(state.BodyMeasMax[1], 46.5);  // chest
    EXPECT_DOUBLE_EQ(state.BodyMeasMin[1], 45);
    EXPECT_DOUBLE_EQ(state.BodyMeasMax[2], 43);    // waist
    EXPECT_DOUBLE_EQ(state.BodyMeasMin[2], 40.25);
    EXPECT_DOUBLE_EQ(state.BodyMeasMax[8], 29.5);  // body fat
    EXPECT_DOUBLE_EQ(state.BodyMeasMin[8], 26.8);
    EXPECT_DOUBLE_EQ(charts::bodyMeasValue(second, 4), 14.5); // biceps
}

TEST_F(BodyMeasSeriesTest, OneDayHasEqualDatesAndExtremes)
{
    addPerson(7);
    addMeasurement(7, QDate(2026, 3, 2), 41);
    useProfile("7");
    charts::FillBodyMeasArray();
    EXPECT_EQ(chartState().BodyMeasCount, 1);
    EXPECT_EQ(chartState().MeasFirstDate, chartState().MeasLastDate);
    for (int kind = 1; kind <= charts::BodyMeasKinds; ++kind)
        EXPECT_DOUBLE_EQ(chartState().BodyMeasMax[kind], chartState().BodyMeasMin[kind]);
}

// Profile -2 is filled first so that eight records are in the state. The fill for person 7, who
// has none, invalidates both dates but leaves those records, so the dates and not the count tell
// whether there is anything to chart.
TEST_F(BodyMeasSeriesTest, NoMeasurementsClearTheDatesAndKeepTheRecords)
{
    useProfile("-2");
    charts::FillBodyMeasArray();
    addPerson(7);
    useProfile("7");
    charts::FillBodyMeasArray();
    EXPECT_FALSE(chartState().MeasFirstDate.isValid());
    EXPECT_FALSE(chartState().MeasLastDate.isValid());
    EXPECT_EQ(chartState().BodyMeasCount, 8);
}

TEST_F(BodyMeasSeriesTest, AnEmptyValueIsMissingForItsKindOnly)
{
    addPerson(7);
    addMeasurement(7, QDate(2026, 3, 2), 41);
    addMeasurement(7, QDate(2026, 3, 9), 40.5, QVariant()); // body fat missing
    addMeasurement(7, QDate(2026, 3, 16), 40, 31);
    useProfile("7");
    charts::FillBodyMeasArray();
    const auto& state = chartState();
    ASSERT_EQ(state.BodyMeasCount, 3);
    EXPECT_EQ(state.MeasLastDate, QDate(2026, 3, 16));
    EXPECT_EQ(state.BodyMeasArray[2].ThisDate, QDate(2026, 3, 16));
    EXPECT_DOUBLE_EQ(state.BodyMeasArray[2].Chest, 40);
    EXPECT_TRUE(charts::hasBodyMeasValue(state.BodyMeasArray[1], 1));
    EXPECT_FALSE(charts::hasBodyMeasValue(state.BodyMeasArray[1], 8));
    EXPECT_TRUE(charts::hasBodyMeasValue(state.BodyMeasArray[2], 8));
    // The missing value takes no part in the extremes.
    EXPECT_DOUBLE_EQ(state.BodyMeasMin[8], 30);
    // The first row leaves body fat to the helper's default, so 30 and 31 are the two values that
    // count.
    EXPECT_DOUBLE_EQ(state.BodyMeasMax[8], 31);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(BodyMeasSeriesTest, StoredOptionAndChartKindConvert)
{
    // The option's order: Chest, Waist, Hips, Body Fat %, Bicep, Forearm, Thigh, Calf.
    const int kinds[] = {0, 1, 2, 3, 8, 4, 5, 6, 7};
    // Slot 0 only pads the table: option 4 maps to kind 8, and options 5 to 8 move down to kinds 4
    // to 7.
    for (int option = 1; option <= 8; ++option) {
        EXPECT_EQ(charts::kindFromBodyMeasDefault(option), kinds[option]) << option;
        EXPECT_EQ(charts::bodyMeasDefaultFromKind(kinds[option]), option) << option;
    }
    // Option 0 stands for no kind and falls back to kind 1, chest.
    EXPECT_EQ(charts::kindFromBodyMeasDefault(0), 1);
    EXPECT_STREQ(charts::bodyMeasKind(8)->caption, "Body Fat %");
    EXPECT_STREQ(charts::bodyMeasKind(3)->printTitle, "Your Hips/Buttocks Measurements");
    EXPECT_EQ(charts::bodyMeasKind(9), nullptr);
}

} // namespace
