#include "JournalFixture.h"

#include "core/HealthCalcs.h"
#include "journal/DayTotals.h"
#include "journal/JournalViews.h"
#include "journal/TotalsText.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "units/Rounding.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using journal::JournalKind;

namespace {

// The shipped selection: Calories, Fat, SatFat, Cholesterol, Sodium, Carbs, Fiber, Sugar,
// Protein, NetCarbs; set 200 has no target for Cholesterol, Sugar and NetCarbs.
class DayTotalsTest : public JournalTest {
protected:
    void writeDay()
    {
        addMeal(1, Day, 1, meal(300, 10, 3, 20, 400, 40, 5, 10, 15, 35));
        addMeal(2, Day, 3, meal(550.5, 20.25, 12.5, 80, 1100, 60, 8, 12, 30, 52));
        addMeal(3, Day, 5, meal(700, 11, 10, 0, 900.5, 100, 12, 40, 5, 88));
        addMeal(4, Day.addDays(-1), 1, meal(420, 1, 1, 1, 1, 1, 1, 1, 1, 1));
        addMeal(5, Day.addDays(1), 1, meal(10, 1, 1, 1, 1, 1, 1, 1, 1, 1));
        addExercise(1, Day, 30, 200);
        addExercise(2, Day, 45, 310);
        addExercise(3, Day.addDays(-1), 60, 500);
        addExercise(4, Day, 99, 999, true);
    }

    static QVariantMap meal(double calories, double fat, double satFat, double cholesterol, double sodium,
                            double carbs, double fiber, double sugar, double protein, double netCarbs)
    {
        return {{"Calories", calories}, {"Fat", fat},       {"SatFat", satFat}, {"Cholesterol", cholesterol},
                {"Sodium", sodium},     {"Carbs", carbs},   {"Fiber", fiber},   {"Sugar", sugar},
                {"Protein", protein},   {"NetCarbs", netCarbs}};
    }

    static QStringList row(platform::DataGrid* grid)
    {
        QStringList cells;
        for (int k = 1; k <= 10; ++k)
            cells << grid->column(QStringLiteral("Total%1").arg(k)).text();
        return cells;
    }

    static double bmrOn(const QDate& day) { return units::roundHalfEven(core::CalcBMR({}, day, true).bmr); }

    static const inline QStringList DayTotals{"1551",    "41.25",  "25.500", "100.00", "2400.50",
                                              "200.00",  "25.000", "62.000", "50.00",  "175"};
    static const inline QStringList DayTargets{"-449",    "-23.75", "+5.500", "",      "+0.50",
                                               "-100.00", "-0.000", "",       "-0.00", ""};
};

} // namespace

// A day of meal rows (values by NutrientID) and exercises (calories, minutes).
journal::DaySums dayOf(std::initializer_list<QMap<int, double>> meals,
                       std::initializer_list<std::pair<double, double>> exercises = {})
{
    journal::DaySums day;
    for (const QMap<int, double>& meal : meals) {
        journal::MealRowValues row;
        for (auto it = meal.begin(); it != meal.end(); ++it)
            row[std::size_t(it.key())] = it.value();
        day.addMeal(row);
    }
    for (const auto& [calories, minutes] : exercises)
        day.addExercise(calories, minutes);
    return day;
}

// The one rule of a day's figures: each row as its cell shows it, added as decimals; calories
// burned and the basal rate whole, so the net figure is what its parts shown make.
TEST(DaySums, EachFigureAddsTheRowsAsShown)
{
    const journal::DaySums day = dayOf({{{1, 100.5}, {3, 0.1}, {7, 1.9995}, {22, 12.5}},
                                        {{1, 100.5}, {3, 0.2}, {7, 1.0004}, {22, 12.4}}},
                                       {{100.25, 20.5}, {53.25, 10}});
    EXPECT_EQ(journal::caloriesIn(day), 202) << "101 and 101 as the cells show them, not 201";
    EXPECT_EQ(journal::formatNutrient(journal::nutrientTotal(day, 3), "Fat"), QStringLiteral("0.30"));
    EXPECT_EQ(journal::nutrientTotal(day, 7), 3.0) << "2.000 and 1.000";
    EXPECT_EQ(journal::nutrientTotal(day, 22), 25) << "13 and 12";
    EXPECT_EQ(journal::caloriePercent(day, 23), 12) << "25 of 202 is 12.38 %";
    EXPECT_EQ(journal::caloriesBurned(day), 154) << "153.5, halves away from zero";
    EXPECT_EQ(day.minutes, 30.5);
    EXPECT_EQ(journal::netCalories(day, 1500.5), 202 - 154 - 1500) << "the rate whole, halves to even";
    EXPECT_EQ(journal::netCalories(day, std::nullopt), 48);
    EXPECT_EQ(journal::caloriePercent(dayOf({{{1, 8}, {22, 1}}}), 23), 12) << "12.5 goes to the even neighbour";
    EXPECT_EQ(journal::caloriePercent(dayOf({{{1, 8}, {22, 3}}}), 23), 38) << "37.5 goes to the even neighbour";
    EXPECT_EQ(journal::caloriePercent(dayOf({{{22, 50}}}), 23), 0) << "no calories";
    const journal::DaySums empty = dayOf({{{3, 2}}});
    EXPECT_FALSE(empty.known[1]);
    EXPECT_TRUE(empty.known[3]);
}

TEST(TotalsText, CellsOfTheTotalsAndTargetsRows)
{
    const journal::SelectedNutrient totalled{3, "Fat", true, {}};
    const journal::SelectedNutrient notTotalled{3, "Fat", false, {}};
    const journal::SelectedNutrient none{0, {}, true, {}};
    EXPECT_EQ(journal::mealTotalText(totalled, "Fat", dayOf({{{3, 41.255}}})), QStringLiteral("41.26"));
    EXPECT_EQ(journal::mealTotalText(notTotalled, "Fat", dayOf({{{3, 41.25}}})), QString());
    EXPECT_EQ(journal::mealTotalText(none, "", dayOf({{{3, 5}}})), QString());
    const journal::DaySums shares = dayOf({{{1, 1000}, {22, 240}}});
    EXPECT_EQ(journal::mealTotalText({23, "% Fat", true, {}}, "CalFromFatPct", shares), QStringLiteral("24"));
    EXPECT_EQ(journal::mealTotalText({23, "% Fat", false, {}}, "CalFromFatPct", shares), QString());

    const struct {
        const char* total;
        double target;
        std::optional<QString> expected;
    } targets[] = {
        {"41.25", 65, QStringLiteral("-23.75")}, {"70.5", 65, QStringLiteral("+5.50")},
        {"65.00", 65, QStringLiteral("-0.00")},  {"12", -1, QString()},
        {"", 65, std::nullopt},
    };
    for (const auto& t : targets)
        EXPECT_EQ(journal::mealTargetText(totalled, "Fat", QLatin1String(t.total), t.target), t.expected) << t.total;
    EXPECT_EQ(journal::mealTargetText(none, "", "", 10), QString()) << "no nutrient: emptied even without a total";
}

TEST(TotalsText, TheNetCalorieLineAndTheDayLabels)
{
    EXPECT_EQ(journal::netCaloriesText(dayOf({{{1, 1550.5}}}, {{510, 30}}), 1750.0),
              QStringLiteral("-709 Net Calories       Net Cal = 1551 (Consumed) - 510 (Burned) - 1750 (BMR)"));
    EXPECT_EQ(journal::netCaloriesText(dayOf({{{1, 1200}}}, {{299.5, 30}}), std::nullopt),
              QStringLiteral("900 Net Calories       Net Cal = 1200 (Consumed) - 300 (Burned)"));
    EXPECT_EQ(journal::burnedText(dayOf({}, {{153.75, 20}})), QStringLiteral("154"));
    EXPECT_EQ(journal::minutesText(dayOf({}, {{153.75, 20.25}, {1, 10}})), QStringLiteral("30.25"));
    EXPECT_EQ(journal::dayTotalsLabel(false, QStringLiteral("3/5/26")), QStringLiteral("Daily Totals  "));
    EXPECT_EQ(journal::dayTotalsLabel(true, QStringLiteral("3/5/26")), QStringLiteral("Daily Totals (3/5/26)  "));
    EXPECT_EQ(journal::bodyTotalText(36, 40), QStringLiteral("4.00 "));
}

TEST_F(DayTotalsTest, TheDaysMealsAreTotalledAgainstTheTargetsWithTheNetCalories)
{
    writeDay();
    addWeight(Day.addDays(-2), 180);
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(row(journal.grdMealTotals), DayTotals);
    EXPECT_EQ(row(journal.grdMealTargets), DayTargets);
    EXPECT_EQ(journal.lblTotalsMeals->text(), QStringLiteral("Daily Totals  "));
    const double bmr = bmrOn(Day);
    ASSERT_GT(bmr, 1000);
    // 550.5 calories, as typed into a cell, shows and counts as its format rounds it: 551
    const QString net = QStringLiteral("%1 Net Calories       Net Cal = 1551 (Consumed) - 510 (Burned) - %2 (BMR)")
                            .arg(1551 - 510 - bmr)
                            .arg(bmr);
    EXPECT_EQ(journal.lblTotalsMeals2->text(), net);
    EXPECT_TRUE(journal.lblTotalsMeals2->text().endsWith(QStringLiteral(" (BMR)")));
    EXPECT_FALSE(journal.pnlLearnMore->isHidden());

    EXPECT_EQ(journal.lblCaloriesActivities->text(), QStringLiteral("510 "));
    EXPECT_EQ(journal.lblMinutes->text(), QStringLiteral("75"));
    EXPECT_EQ(journal.lblTotalsActivities->text(), QStringLiteral("Daily Totals  "));
    EXPECT_EQ(journal.lblTotalsActivities2->text(), net);
}

// Every nutrient cell shows its value in its nutrient's format, whoever wrote it, and the totals
// and the net-calorie lines add what the cells show.
TEST_F(DayTotalsTest, AValueTypedIntoANutrientCellShowsAndCountsInItsFormat)
{
    addMeal(1, Day, 1, meal(224.5, 10.125, 3.0004, 20, 400, 40, 5, 10, 15, 35));
    addMeal(2, Day, 3, meal(450.25, 1, 1, 1, 1, 1, 1, 1, 1, 1));
    addExercise(1, Day, 30, 200);
    core::options().NetCaloriesBMR = false;
    tests::JournalHostWindow& journal = openJournal();
    platform::DataGrid& meals = *journal.grdMeals;
    meals.moveFirst();
    QStringList shown;
    for (int k = 1; k <= 3; ++k)
        shown << meals.column(QStringLiteral("Nut%1").arg(k)).text();
    EXPECT_EQ(shown, (QStringList{"225", "10.13", "3.000"}));
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("675"));
    const QString net = QStringLiteral("475 Net Calories       Net Cal = 675 (Consumed) - 200 (Burned)");
    EXPECT_EQ(journal.lblTotalsMeals2->text(), net);
    EXPECT_EQ(journal.lblTotalsActivities2->text(), net);
}

TEST_F(DayTotalsTest, EveryRowOfTheDayCountsWhateverTheGridsOrder)
{
    writeDay();
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    ASSERT_TRUE(journal.grdMeals->sortBy(QStringLiteral("Calories"), true, QStringLiteral("meals")));
    // By calories the day's rows are 300, 550.5 and 700, with 420 (the day before) between them.
    ASSERT_TRUE(journal.datMeals->recordset().findFirst(QStringLiteral("RecordID = ?"), {2}));
    journal::UpdateDiaryTotals(journal::MealTotals, journal);
    EXPECT_EQ(row(journal.grdMealTotals), DayTotals);
    EXPECT_EQ(journal.lblTotalsMeals->text(), QStringLiteral("Daily Totals (3/5/26)  ")) << "as the date cell shows it";

    ASSERT_TRUE(journal.grdActivities->sortBy(QStringLiteral("Calories"), false, QStringLiteral("activities")));
    ASSERT_TRUE(journal.datActivities->recordset().findFirst(QStringLiteral("RecordID = ?"), {2}));
    EXPECT_EQ(journal.lblCaloriesActivities->text(), QStringLiteral("510 ")) << "the row change totalled the day";
    EXPECT_EQ(journal.lblMinutes->text(), QStringLiteral("75"));
    EXPECT_EQ(journal.lblTotalsActivities->text(), QStringLiteral("Daily Totals (3/5/26)  "));
}

TEST_F(DayTotalsTest, ACurrentRowsEditsCountBeforeTheyAreStored)
{
    writeDay();
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(1);
    journal.grdMeals->setFocus();
    journal.grdMeals->setCol(4);
    QTest::keyClicks(journal.grdMeals->cellEditor(), QStringLiteral("1000"));
    journal::UpdateDiaryTotals(journal::MealTotals, journal);
    // The first row (breakfast, 300) now holds 1000 in the editor.
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("2251"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Calories FROM meals WHERE PersonID = 3 AND RecordID = 1")).toDouble(), 300)
        << "not written before the row is left";
}

TEST_F(DayTotalsTest, ADayWithoutRowsShowsZerosAndTheWholeTargets)
{
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(row(journal.grdMealTotals),
              (QStringList{"0", "0.00", "0.000", "0.00", "0.00", "0.00", "0.000", "0.000", "0.00", "0"}));
    EXPECT_EQ(row(journal.grdMealTargets),
              (QStringList{"-2000", "-65.00", "-20.000", "", "-2400.00", "-300.00", "-25.000", "", "-50.00", ""}));
    EXPECT_EQ(journal.lblCaloriesActivities->text(), QStringLiteral("0 "));
}

TEST_F(DayTotalsTest, PercentagesOfTheCaloriesComeFromTheDaysRowsOfTheWindowsKind)
{
    exec(QStringLiteral("UPDATE selected_nutrients SET NutrientID10 = 23, NutDescription10 = '% Fat', NutTotal10 = 1, "
                        "NutrientID9 = 25, NutDescription9 = '% Prot', NutTotal9 = 0 WHERE PersonID = 1"));
    ASSERT_TRUE(journal::FillSelectedNutrientsArray());
    addMeal(1, Day, 1, {{"Calories", 1000}, {"CalFromFat", 250}, {"CalFromProtein", 100}});
    addMeal(2, Day, 3, {{"Calories", 600}, {"CalFromFat", 150}});
    addMeal(3, Day, 3, {{"Calories", 400}, {"CalFromFat", 40}}, true);
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total10")).text(), QStringLiteral("25")) << "400 of 1600";
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total9")).text(), QString()) << "not totalled";
    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    EXPECT_EQ(planner.grdMealTotals->column(QStringLiteral("Total10")).text(), QStringLiteral("10")) << "40 of 400";

    journal.showDateBoxDay(Day.addDays(3));
    journal::SetDiaryRecordSources(journal);
    journal::UpdateDiaryTotals(journal::MealTotals, journal);
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total10")).text(), QStringLiteral("0"));
}

TEST_F(DayTotalsTest, WithoutCaloriesAmongTheColumnsTheNetCalorieLinesHide)
{
    exec(QStringLiteral("UPDATE selected_nutrients SET NutrientID1 = 4 WHERE PersonID = 1"));
    ASSERT_TRUE(journal::FillSelectedNutrientsArray());
    writeDay();
    core::options().NetCaloriesBMR = false;
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_TRUE(journal.lblTotalsMeals2->isHidden());
    EXPECT_TRUE(journal.pnlLearnMore->isHidden());
    EXPECT_TRUE(journal.lblTotalsActivities2->isHidden());
    // The exercises' line is rewritten all the same, without the basal rate.
    EXPECT_EQ(journal.lblTotalsActivities2->text(),
              QStringLiteral("1041 Net Calories       Net Cal = 1551 (Consumed) - 510 (Burned)"));
}

TEST_F(DayTotalsTest, TheQuickJournalRefreshesTheCalendarAndWritesNoLabel)
{
    writeDay();
    int calendarRefreshes = 0;
    core::pendingHooks().FillCalendarTotals = [&] { ++calendarRefreshes; };
    tests::JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    EXPECT_EQ(row(quick.grdMealTotals), DayTotals);
    EXPECT_EQ(quick.lblTotalsMeals->text(), QStringLiteral("Daily Totals  ")) << "its design caption stays";
    calendarRefreshes = 0;
    quick.lblTotalsMeals->setText(QStringLiteral("unchanged"));
    journal::UpdateDiaryTotals(journal::MealTotals, quick);
    journal::UpdateDiaryTotals(journal::ExerciseTotals, quick);
    EXPECT_EQ(calendarRefreshes, 2);
    EXPECT_EQ(quick.lblTotalsMeals->text(), QStringLiteral("unchanged"));
    EXPECT_EQ(quick.lblCaloriesActivities->text(), QStringLiteral("510 "));
}

TEST_F(DayTotalsTest, MeasurementTotalsShowTheEarliestSetMinusTheLatest)
{
    auto set = [&](int id, const QDate& day, const QVariant& waist) {
        insert(QStringLiteral("measurements"),
               {{"PersonID", Person}, {"RecordID", id}, {"ThisDate", day}, {"Chest", 40}, {"Waist", waist},
                {"Hips", 42}, {"Biceps", 12}, {"Forearm", 10}, {"Thigh", 22}, {"Calf", 15}, {"BodyFat", 30}});
    };
    set(1, Day.addDays(-20), 40);
    set(2, Day.addDays(-10), 38);
    set(3, Day, 36);
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    EXPECT_EQ(journal.lblBodyTotals[2]->text(), QStringLiteral("4.00 "));
    EXPECT_EQ(journal.lblBodyTotals[1]->text(), QStringLiteral("0.00 "));

    exec(QStringLiteral("UPDATE measurements SET Waist = NULL WHERE RecordID = 1"));
    journal.datMeasurements->refresh();
    journal::UpdateDiaryTotals(journal::MeasurementTotals, journal);
    EXPECT_EQ(journal.lblBodyTotals[2]->text(), QStringLiteral("4.00 ")) << "a blank leaves all eight";

    // The planner has no measurement totals, and no other kind writes any.
    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    journal::UpdateDiaryTotals(journal::MeasurementTotals, planner);
    journal.lblBodyTotals[2]->setText(QStringLiteral("kept"));
    journal::UpdateDiaryTotals(7, journal);
    EXPECT_EQ(journal.lblBodyTotals[2]->text(), QStringLiteral("kept"));
}
