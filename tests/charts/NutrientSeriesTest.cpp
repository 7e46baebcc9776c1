#include "ChartsWindowFixture.h"

#include "charts/Graph3Query.h"
#include "charts/NutrientSeries.h"

using charts::chartState;

namespace {

QList<platform::ColumnInfo> netCalorieColumns()
{
    QList<platform::ColumnInfo> columns;
    for (const char* name : {"ThisDate", "CaloriesBurned", "CaloriesEaten"}) {
        platform::ColumnInfo column;
        column.name = QString::fromLatin1(name);
        columns << column;
    }
    return columns;
}

class NutrientSeriesTest : public ChartsDataTest {
protected:
    // Profile 7 weighs 220.46 lb (100 kg) from 3 March 2026: at 70 inches and 50 years of age
    // its rate is 66.5 + 13.75 x 100 + 5.003 x 177.8 - 6.775 x 50 = 1992.28, counted as 1992.
    void addJournal()
    {
        addPerson(7);
        addWeight(7, QDate(2026, 3, 3), 220.46);
        addMeal(7, QDate(2026, 3, 2), 1000);
        addMeal(7, QDate(2026, 3, 2), 800);
        addMeal(7, QDate(2026, 3, 2), 500, true); // planned: not counted
        addExercise(7, QDate(2026, 3, 3), 300);
        addMeal(7, QDate(2026, 3, 4), 1800);
        addExercise(7, QDate(2026, 3, 4), 300);
        addExercise(7, QDate(2026, 3, 5), 200, true); // planned only: an empty day
        addMeal(7, QDate(2026, 3, 6), 1200);
        useProfile("7");
    }

    void fillFor(int nutrientId)
    {
        core::options().NutrientID = nutrientId;
        ASSERT_TRUE(charts::prepareGraph3Query(nutrientId).has_value());
        charts::FillNutrientArray();
    }

    QList<double> values() const
    {
        QList<double> list;
        for (const charts::NutrientPoint& point : chartState().NutrientArray)
            list << point.Value;
        return list;
    }
};

TEST_F(NutrientSeriesTest, NetCaloriesSubtractBurnedAndTheDaysRate)
{
    addJournal();
    fillFor(102);
    const auto& state = chartState();
    // Five days in the day table, 2 to 6 March; the 5th holds nothing.
    EXPECT_EQ(state.NutrientCount, 5);
    EXPECT_EQ(state.NutrientFirstDate, QDate(2026, 3, 2));
    EXPECT_EQ(state.NutrientLastDate, QDate(2026, 3, 6));
    ASSERT_EQ(state.NutrientArray.size(), 5);
    // Before the first weigh-in the rate is 0.
    EXPECT_EQ(values(), (QList<double>{1800, -300 - 1992, 1800 - 300 - 1992, 1200 - 1992, 0}));
    EXPECT_EQ(state.NutrientArray[3].ThisDate, QDate(2026, 3, 6));
    EXPECT_FALSE(state.NutrientArray[4].ThisDate.isValid());
    EXPECT_DOUBLE_EQ(state.NutrientMax, 1800);
    EXPECT_DOUBLE_EQ(state.NutrientMin, -2292);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

// The series read with the profile's weighings at once is the one the rate read day by day gives,
// also where a second weighing changes the rate halfway.
TEST_F(NutrientSeriesTest, NetCaloriesMatchTheRateReadDayByDay)
{
    addJournal();
    addWeight(7, QDate(2026, 3, 5), 200);
    fillFor(102);
    const QList<charts::NutrientPoint> drawn = chartState().NutrientArray;

    platform::SqlParams params;
    params.set(QStringLiteral("PersonID"), 7);
    const auto rows = core::MainDB().query(chartState().Graph3SQL, params);
    ASSERT_TRUE(rows);
    charts::NutrientFillOptions dayByDay;
    dayByDay.bmrOnDay = [](const QDate& day) { return core::CalcBMR({}, day, true); };
    charts::ChartState expected;
    QString error;
    ASSERT_TRUE(charts::fillNutrientSeries(*rows, dayByDay, expected, error)) << error.toStdString();
    ASSERT_EQ(drawn.size(), expected.NutrientArray.size());
    for (int i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].ThisDate, expected.NutrientArray[i].ThisDate) << i;
        EXPECT_EQ(drawn[i].Value, expected.NutrientArray[i].Value) << i;
    }
    EXPECT_NE(drawn[3].Value, 1200 - 1992) << "the later weighing counts on 6 March";
}

TEST_F(NutrientSeriesTest, NetCaloriesWithoutTheRateAreEatenLessBurned)
{
    addJournal();
    core::options().NetCaloriesBMR = false;
    fillFor(102);
    EXPECT_EQ(values(), (QList<double>{1800, -300, 1500, 1200, 0}));
}

// Another profile's meals and exercises on the same days count for that profile only.
TEST_F(NutrientSeriesTest, NetCaloriesSumOnlyTheProfilesOwnRows)
{
    addPerson(8);
    addMeal(8, QDate(2026, 3, 4), 700);
    addExercise(8, QDate(2026, 3, 4), 90);
    addMeal(8, QDate(2026, 3, 5), 400);
    addJournal();
    core::options().NetCaloriesBMR = false;
    fillFor(102);
    EXPECT_EQ(values(), (QList<double>{1800, -300, 1500, 1200, 0}));
}

TEST_F(NutrientSeriesTest, TheDayTableRunsFromTheFirstToTheLastJournalDay)
{
    addPerson(7);
    addMeal(7, QDate(2026, 3, 1), 100);
    addMeal(7, QDate(2026, 3, 10), 100);
    addExercise(7, QDate(2026, 3, 5), 100);
    addExercise(7, QDate(2026, 3, 20), 100);
    useProfile("7");
    ASSERT_TRUE(charts::prepareGraph3Query(102));
    EXPECT_EQ(db.scalar("SELECT Count(*) FROM temp_alldates WHERE PersonID = 7").toInt(), 20);
    EXPECT_EQ(db.scalar("SELECT Max(ThisDate) FROM temp_alldates").toDate(), QDate(2026, 3, 20));

    // Without any journal row the table is only emptied.
    exec("DELETE FROM meals WHERE PersonID = 7");
    exec("DELETE FROM activities WHERE PersonID = 7");
    ASSERT_TRUE(charts::prepareGraph3Query(102));
    EXPECT_EQ(db.scalar("SELECT Count(*) FROM temp_alldates").toInt(), 0);
}

TEST_F(NutrientSeriesTest, CaloriesEatenAndBurnedAreTheDaysSums)
{
    addJournal();
    fillFor(1);
    EXPECT_EQ(chartState().NutrientCount, 3);
    EXPECT_EQ(values(), (QList<double>{1800, 1800, 1200}));
    fillFor(101);
    EXPECT_EQ(chartState().NutrientCount, 2);
    EXPECT_EQ(values(), (QList<double>{300, 300}));
    EXPECT_EQ(chartState().NutrientFirstDate, QDate(2026, 3, 3));
    EXPECT_EQ(chartState().NutrientLastDate, QDate(2026, 3, 4));
}

TEST_F(NutrientSeriesTest, ShareOfCaloriesFromFatRoundsHalvesToEven)
{
    addPerson(7);
    addMeal(7, QDate(2026, 3, 2), 200, false, 25);  // 12.5 %
    addMeal(7, QDate(2026, 3, 3), 200, false, 27);  // 13.5 %
    addMeal(7, QDate(2026, 3, 4), 0, false, 0);     // no calories: 0
    addMeal(7, QDate(2026, 3, 5), 150, false, 50);  // 33.3 %
    useProfile("7");
    fillFor(23);
    EXPECT_EQ(values(), (QList<double>{12, 14, 0, 33}));
}

TEST_F(NutrientSeriesTest, ANutrientIsTheSumOfItsColumn)
{
    addPerson(7);
    addMeal(7, QDate(2026, 3, 2), 200, false, 2.5);
    addMeal(7, QDate(2026, 3, 2), 200, false, 4.25);
    addMeal(7, QDate(2026, 3, 3), 200, false, 0);
    useProfile("7");
    fillFor(3); // Fat
    EXPECT_EQ(values(), (QList<double>{6.75, 0}));
    EXPECT_DOUBLE_EQ(chartState().NutrientMin, 0);
}

TEST_F(NutrientSeriesTest, WorkedExampleWithAHalfRate)
{
    platform::QueryResult result;
    result.columns = netCalorieColumns();
    result.rows = {{QDate(2026, 1, 1), 300, 1800},
                   {QDate(2026, 1, 2), QVariant(), 1800},
                   {QDate(2026, 1, 3), 300, QVariant()},
                   {QDate(2026, 1, 4), QVariant(), QVariant()}};
    charts::NutrientFillOptions options;
    options.bmrOnDay = [](const QDate&) { return core::BmrResult{1450.5, {}, {}}; };
    charts::ChartState state;
    QString error;
    ASSERT_TRUE(charts::fillNutrientSeries(result, options, state, error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(state.NutrientArray[0].Value, 50);
    EXPECT_DOUBLE_EQ(state.NutrientArray[1].Value, 350);
    EXPECT_DOUBLE_EQ(state.NutrientArray[2].Value, -1750);
    EXPECT_FALSE(state.NutrientArray[3].ThisDate.isValid());
    EXPECT_EQ(state.NutrientLastDate, QDate(2026, 1, 4));

    options.bmrOnDay = [](const QDate&) { return core::BmrResult{1501.5, {}, {}}; };
    ASSERT_TRUE(charts::fillNutrientSeries(result, options, state, error));
    EXPECT_DOUBLE_EQ(state.NutrientArray[0].Value, 1800 - 300 - 1502);
}

TEST_F(NutrientSeriesTest, DaysWithoutValuesMakeNoEntryAndLeaveTheExtremes)
{
    platform::QueryResult result;
    result.columns = netCalorieColumns();
    result.rows = {{QDate(2026, 1, 1), QVariant(), QVariant()}, {QDate(2026, 1, 2), QVariant(), QVariant()}};
    charts::NutrientFillOptions options;
    options.NetCaloriesBMR = false;
    charts::ChartState state;
    state.NutrientMax = 99;
    state.NutrientMin = -99;
    QString error;
    ASSERT_TRUE(charts::fillNutrientSeries(result, options, state, error));
    EXPECT_EQ(state.NutrientCount, 2);
    EXPECT_EQ(state.NutrientFirstDate, QDate(2026, 1, 1));
    EXPECT_EQ(state.NutrientLastDate, QDate(2026, 1, 2));
    EXPECT_DOUBLE_EQ(state.NutrientMax, 99);
    EXPECT_DOUBLE_EQ(state.NutrientMin, -99);
}

TEST_F(NutrientSeriesTest, AQueryWithoutRowsLeavesNoSeries)
{
    addJournal();
    fillFor(1);
    fillFor(101);
    ASSERT_EQ(chartState().NutrientCount, 2);
    exec("DELETE FROM activities WHERE PersonID = 7");
    // Nothing of the quantity before stays to be drawn under the new one's title.
    fillFor(101);
    EXPECT_EQ(chartState().NutrientCount, 0);
    EXPECT_TRUE(chartState().NutrientArray.isEmpty());
    EXPECT_FALSE(chartState().NutrientFirstDate.isValid());
    EXPECT_FALSE(chartState().NutrientLastDate.isValid());
}

TEST_F(NutrientSeriesTest, AnEmptyDailySumCountsAsZero)
{
    addPerson(7);
    addMeal(7, QDate(2026, 3, 2), 200);
    addMeal(7, QDate(2026, 3, 3), QVariant());
    addMeal(7, QDate(2026, 3, 4), 300);
    useProfile("7");
    for (int quantity : {1, 23}) {
        fillFor(quantity);
        EXPECT_EQ(chartState().NutrientCount, 3) << quantity;
        EXPECT_EQ(chartState().NutrientLastDate, QDate(2026, 3, 4)) << quantity;
    }
    fillFor(1);
    EXPECT_EQ(values(), (QList<double>{200, 0, 300}));
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString();
}

TEST_F(NutrientSeriesTest, SampleProfilesHaveTheirJournalDays)
{
    useProfile("-2");
    fillFor(1);
    EXPECT_EQ(chartState().NutrientCount, 89);
    EXPECT_EQ(chartState().NutrientFirstDate, QDate(2026, 6, 1));
    EXPECT_EQ(chartState().NutrientLastDate, QDate(2026, 8, 31));
    fillFor(101);
    EXPECT_EQ(chartState().NutrientCount, 71);
    // Net calories cover every day from 1 June to 31 August.
    fillFor(102);
    EXPECT_EQ(chartState().NutrientCount, 92);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(NutrientSeriesTest, QueryAndTitleByQuantity)
{
    journal::NutrientModel model;
    model.NutrientInfo[4].NutDescription = "Protein";
    model.NutrientInfo[28].NutDescription = "Custom 1";
    model.NutrientInfo[29].NutDescription = "Custom 2";
    model.SelectedNutrients[3] = {28, "Steps", true, "Custom 1"};
    EXPECT_EQ(charts::graph3Title(101, model), "Calories Burned by Day");
    EXPECT_EQ(charts::graph3Title(102, model), "Net Calories by Day");
    EXPECT_EQ(charts::graph3Title(1, model), "Total Calories Consumed by Day");
    EXPECT_EQ(charts::graph3Title(3, model), "Total Fat by Day");
    EXPECT_EQ(charts::graph3Title(4, model), "Total Protein by Day");
    EXPECT_EQ(charts::graph3Title(28, model), "Total Steps by Day");
    EXPECT_EQ(charts::graph3Title(29, model), "Total Custom 2 by Day");
    EXPECT_FALSE(charts::graph3Title(0, model));
    EXPECT_FALSE(charts::graph3Title(103, model));
    EXPECT_FALSE(charts::prepareGraph3Query(36));
    EXPECT_TRUE(charts::graph3Sql(4)->contains("Total(meals.Protein) AS NutrientSum"));
    EXPECT_EQ(charts::graph3ListSource(102, "x"), "temp_alldates");
    EXPECT_EQ(charts::graph3ListSource(1, "x"), "x");
}

} // namespace
