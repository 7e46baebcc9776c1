/*
 * Checks how the cells of a meal or exercise row get their values when a food or exercise is
 * picked, or when servings or minutes change. Two tests call the calculating functions directly
 * with tables of cases. The others put rows in the database, open a window, send key presses to
 * its grid and compare the cell texts with what was stored. Options and rows must be in place
 * before the key press that depends on them, and a meal row reaches the database once it is left
 * or update() is called. The fixture's question hook reads its answer from a member, so a test can
 * change the reply between two edits.
 */
#include "JournalFixture.h"

#include "journal/RowValues.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"

#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

using journal::JournalKind;
using journal::NutrientCell;

namespace {

// The parts that addFood stores give 20 carbs - 5 fiber - 3 sugar alcohols = 12. A stored net
// value of 12 therefore agrees with the parts, while the 10 of the next food does not.
constexpr int TestBar = 900001; // net carbohydrates follow its parts
constexpr int HandBar = 900002; // net carbohydrates set by hand
constexpr int TestWalk = 900;

class RowValuesTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        addFood(TestBar, "Test Bar", 12);
        addFood(HandBar, "Hand Bar", 10);
        // Record type 0 sets this food apart from the two above. The test of a food missing from
        // the list depends on it.
        addFood(900003, "Recipe Master", 12, 0);
        insert(QStringLiteral("activities_list"),
               {{"ActivityID", TestWalk}, {"ActivityDesc", "Test Walk"}, {"Duration", 30}, {"Pace", "3 mph"},
                {"Calories", 300}, {"Amount", "1.5 miles"}, {"Sets", "2"}, {"Reps", "10"}, {"RecordTypeID", 1}});
        // The hook counts the questions and returns the current answer, so tests can tell "asked
        // and refused" from "not asked". It captures this fixture and must not be called once the
        // fixture is gone.
        core::pendingHooks().AskMealUpdates = [this] {
            ++asked;
            return answer;
        };
    }

    // Foods added here differ in id, name, net carbs and record type but share the other amounts.
    // OneServing and the scaled results in the tests are worked out from these numbers, so a
    // change here means changing those too.
    void addFood(int id, const char* name, double netCarbs, int recordType = 1)
    {
        insert(QStringLiteral("meals_list"),
               {{"MealID", id},          {"MealDesc", name},   {"RecordTypeID", recordType}, {"Calories", 200},
                {"Fat", 8},              {"SatFat", 2.5},      {"Cholesterol", 10},          {"Sodium", 150},
                {"Carbs", 20},           {"Fiber", 5},         {"Sugar", 9},                 {"Protein", 6},
                {"NetCarbs", netCarbs},  {"SugarAlcohols", 3}, {"CalFromFatPct", 36},        {"GIValue", 40}});
    }

    // Opens the journal on its meals tab with record 1 as the row under test. The row gets
    // servings and perhaps a food but no nutrients, so its nutrient cells hold nothing until a
    // pick or a rescale fills them. With foodId 0 the MealID is left out altogether.
    tests::JournalHostWindow& mealsTab(int foodId = 0, double servings = 1)
    {
        QVariantMap row{{"Amount", servings}};
        if (foodId)
            row.insert(QStringLiteral("MealID"), foodId);
        addMeal(1, Day, 1, row);
        // The second row gives the Down key somewhere to go, and leaving the first row is what
        // stores it.
        addMeal(2, Day, 5);
        tests::JournalHostWindow& journal = openJournal();
        journal.SSTab1->setCurrentIndex(1);
        journal.grdMeals->setFocus();
        return journal;
    }

    // Drops the list of the current row's cell and picks the entry holding the value, as the user does.
    static void pick(platform::DataGrid& grid, int column, platform::DropDown& list, const QVariant& value)
    {
        // The column has to be current before F4 is sent, because the key carries no column of its
        // own. The grid should already have the focus.
        grid.setCol(column);
        QTest::keyClick(&grid, Qt::Key_F4);
        // A failed ASSERT returns from this helper but not from the calling test, so one failure
        // here can be followed by others in the caller.
        ASSERT_TRUE(list.isDroppedDown());
        const int row = list.rowOfValue(value);
        // A negative row means the value is not in the list, and the helper stops before using it
        // as a position.
        ASSERT_GE(row, 0);
        ASSERT_TRUE(list.list().setBookmark(list.list().addItemBookmark(row)));
        QTest::keyClick(&list.list(), Qt::Key_Return);
    }

    // Replaces the text of a cell without committing it. The edit takes effect when a later press
    // leaves the cell, or when the next call to type moves to another column.
    static void type(platform::DataGrid& grid, int column, const QString& text)
    {
        grid.setCol(column);
        QWidget* editor = grid.cellEditor();
        ASSERT_NE(editor, nullptr);
        // Selecting everything first makes the new text replace the old. Without it, typing 2 over
        // 1 could give 12 or 21.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        // Sending an empty string would press no key at all and leave the old text, so clearing
        // needs a Delete on the selection.
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
    }

    // The key goes to the open cell editor if there is one, because that widget holds the
    // uncommitted text, and otherwise to the grid itself.
    static void press(platform::DataGrid& grid, Qt::Key key)
    {
        QTest::keyClick(grid.cellEditor() ? grid.cellEditor() : static_cast<QWidget*>(&grid), key);
    }

    // Collects the texts of the ten nutrient columns, 4 to 13. Comparing text rather than values
    // also checks the number of decimals in each column.
    static QStringList nutrients(platform::DataGrid& grid)
    {
        QStringList cells;
        for (int k = 4; k <= 13; ++k)
            cells << grid.column(k).text();
        return cells;
    }

    // Reads record 1 from the database, not from the grid, so it shows whether an edit has been
    // saved. The field is put into the statement as text because a column name cannot be a bound
    // value.
    QVariant storedMeal(const char* field)
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM meals WHERE PersonID = 3 AND RecordID = 1").arg(QLatin1String(field)));
    }
    QVariant storedExercise(const char* field)
    {
        return scalar(
            QStringLiteral("SELECT %1 FROM activities WHERE PersonID = 3 AND RecordID = 1").arg(QLatin1String(field)));
    }

    int asked = 0;
    bool answer = true;

    // The amounts from addFood for one serving, in column order from 4 to 13 and in each column's
    // format: 2.5 of saturated fat reads 2.500. The closing 12 fits Test Bar; Hand Bar would end
    // in 10.
    static const inline QStringList OneServing{"200",    "8.00",  "2.500", "10.00", "150.00",
                                               "20.00",  "5.000", "9.000", "6.00",  "12"};
};

// A missing key becomes nullopt and not 0, which keeps "unknown" apart from a known zero.
// SugarAlcohols stored as 0 is a usable part of net carbs, while an absent one leaves the parts
// incomplete.
std::optional<double> fromMap(const QVariantMap& values, const QString& field)
{
    return values.contains(field) ? std::optional<double>(values.value(field).toDouble()) : std::nullopt;
}

} // namespace

TEST(RowValues, ANutrientCellForEachRule)
{
    // Net carbs agree with the parts here. At 1.5 servings the parts give 30 - 7.5 - 4.5 = 18, the
    // same as 12 x 1.5.
    const QVariantMap bar{{"Calories", 200}, {"Carbs", 20}, {"Fiber", 5}, {"SugarAlcohols", 3},
                          {"NetCarbs", 12},  {"CalFromFatPct", 36}};
    // The parts would give 12, but the stored value is 10. At 2 servings the expected text is 20,
    // not 24, so a value set by hand is scaled as it stands.
    const QVariantMap byHand{{"Carbs", 20}, {"Fiber", 5}, {"SugarAlcohols", 3}, {"NetCarbs", 10}};
    // The inner lambda holds its own copy of the map, since the reference parameter ends with the
    // outer call.
    const auto food = [](const QVariantMap& values) {
        return [values](const QString& field) { return fromMap(values, field); };
    };
    using O = NutrientCell::Outcome;
    const struct {
        const char* what;
        int id;
        bool total;
        const char* field;
        QVariantMap values;
        double servings;
        // True stands for a newly picked food, false for new servings. It decides what happens to
        // a cell that does not scale: with Calories not totalled at 2 servings, a pick writes the
        // food's own 200 and new servings leave the cell unchanged. For an unknown nutrient, a
        // pick clears the cell and new servings leave it.
        bool fillAll;
        O outcome;
        // nullptr means the text is not checked, as in the failing case. An empty string is still
        // compared.
        const char* text;
    } cases[] = {
        {"scaled", 1, true, "Calories", bar, 1.5, false, O::Write, "300"},
        {"net carbs follow the parts", 33, true, "NetCarbs", bar, 1.5, false, O::Write, "18"},
        {"net carbs set by hand", 33, true, "NetCarbs", byHand, 2, false, O::Write, "20"},
        {"a percentage is the food's own", 23, true, "CalFromFatPct", bar, 3, false, O::Write, "36"},
        {"not totalled: the food's own after a pick", 1, false, "Calories", bar, 2, true, O::Write, "200"},
        {"not totalled: unchanged by servings", 1, false, "Calories", bar, 2, false, O::Unchanged, ""},
        {"zero servings", 1, true, "Calories", bar, 0, false, O::Write, "0"},
        {"no field", 0, true, "", bar, 1, true, O::Failed, nullptr},
        {"unknown to the food: a new food clears it", 5, true, "Fiber", QVariantMap{}, 1, true, O::Clear, ""},
        {"unknown to the food: new servings leave it", 5, true, "Fiber", QVariantMap{}, 2, false, O::Unchanged, ""},
        {"net carbs unknown, after a pick", 33, true, "NetCarbs", QVariantMap{{"Carbs", 20}}, 1, true, O::Clear, ""},
        {"net carbs unknown, new servings", 33, true, "NetCarbs", QVariantMap{{"Carbs", 20}}, 2, false, O::Unchanged,
         ""},
        {"net carbs with parts unknown are scaled", 33, true, "NetCarbs", QVariantMap{{"Carbs", 20}, {"NetCarbs", 15}},
         2, false, O::Write, "30"},
        // the decimal product rounds: 25 x 1.333 = 33.325, 1.5 x 1.333 = 1.9995 (binary 33.3249..., 1.9994...)
        {"scaled as a decimal product", 19, true, "Cholesterol", QVariantMap{{"Cholesterol", 25}}, 1.333, false,
         O::Write, "33.33"},
        {"scaled as a decimal product, three places", 7, true, "Iron", QVariantMap{{"Iron", 1.5}}, 1.333, false,
         O::Write, "2.000"},
        {"net carbs of decimal products", 33, true, "NetCarbs",
         QVariantMap{{"Carbs", 10.5}, {"Fiber", 3}, {"SugarAlcohols", 0}, {"NetCarbs", 7.5}}, 0.5, false, O::Write, "4"},
    };
    for (const auto& c : cases) {
        const NutrientCell cell =
            journal::nutrientCellText(c.id, c.total, QLatin1String(c.field), food(c.values), c.servings, c.fillAll);
        EXPECT_EQ(cell.outcome, c.outcome) << c.what;
        if (c.text) {
            EXPECT_EQ(cell.text, QLatin1String(c.text)) << c.what;
        }
    }
}

// Read as pounds and as kilograms, 180 and 81.6 are nearly the same weight, so both raise 300 to
// 360, a factor of 1.2. Without a weight the list's calories are kept and just rounded to a whole
// number.
TEST(RowValues, ExerciseCaloriesFollowTheDaysWeight)
{
    EXPECT_EQ(journal::exerciseCaloriesFor(300, 180.0, 1), 360);
    EXPECT_EQ(journal::exerciseCaloriesFor(300, 81.6, 2), 360);
    EXPECT_EQ(journal::exerciseCaloriesFor(300, std::nullopt, 1), 300);
    EXPECT_EQ(journal::exerciseCaloriesFor(122.5, std::nullopt, 1), 122) << "halves to even";
}

TEST_F(RowValuesTest, APickedFoodFillsTheRowAndTheServingsCellComesNext)
{
    tests::JournalHostWindow& journal = mealsTab();
    platform::DataGrid& grid = *journal.grdMeals;
    pick(grid, 2, *journal.ddnMealsList, TestBar);
    EXPECT_EQ(grid.column(2).value().toInt(), TestBar);
    EXPECT_EQ(grid.column(2).text(), QStringLiteral("Test Bar"));
    EXPECT_EQ(nutrients(grid), OneServing);
    EXPECT_EQ(grid.col(), 3);
    // The day's total already includes the new calories, although the row has not been saved yet.
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("200"));
    EXPECT_TRUE(storedMeal("Calories").isNull()) << "the row is stored when it is left";
    // Saves the row without moving off it.
    journal.grdMeals->update();
    EXPECT_EQ(storedMeal("MealID").toInt(), TestBar);
    EXPECT_EQ(storedMeal("NetCarbs").toInt(), 12);
}

TEST_F(RowValuesTest, NewServingsRescaleTheNutrientsAfterTheQuestion)
{
    tests::JournalHostWindow& journal = mealsTab(TestBar);
    platform::DataGrid& grid = *journal.grdMeals;
    // The row already has this food but no nutrients, so picking it again fills the cells with one
    // serving as the starting point.
    pick(grid, 2, *journal.ddnMealsList, TestBar);
    type(grid, 3, QStringLiteral("1.5"));
    press(grid, Qt::Key_Tab);
    // One question in all, so the pick above asked nothing and only the change of servings did.
    EXPECT_EQ(asked, 1);
    // One serving times 1.5, for example 2.5 x 1.5 = 3.750. Net carbs come to 30 - 7.5 - 4.5 = 18.
    EXPECT_EQ(nutrients(grid), (QStringList{"300", "12.00", "3.750", "15.00", "225.00", "30.00", "7.500", "13.500",
                                            "9.00", "18"}));
    EXPECT_EQ(grid.col(), 4) << "the first nutrient cell comes next";
    press(grid, Qt::Key_Down);
    EXPECT_EQ(storedMeal("Amount").toDouble(), 1.5);
    EXPECT_EQ(storedMeal("Calories").toDouble(), 300);
    EXPECT_EQ(storedMeal("NetCarbs").toInt(), 18);
}

// Goes through a refused question, then option 0, which neither asks nor rescales, then option 1,
// which rescales without asking. The count in asked runs on through all three, so it has to stay
// at 1 after the first.
TEST_F(RowValuesTest, WhatTheServingsOptionDecides)
{
    tests::JournalHostWindow& journal = mealsTab(TestBar);
    platform::DataGrid& grid = *journal.grdMeals;
    pick(grid, 2, *journal.ddnMealsList, TestBar);

    answer = false;
    type(grid, 3, QStringLiteral("2"));
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(nutrients(grid), OneServing) << "No keeps the nutrients";

    core::options().ConfirmMealsUpdates = 0;
    type(grid, 3, QStringLiteral("3"));
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(asked, 1) << "never asked";
    EXPECT_EQ(nutrients(grid), OneServing);
    EXPECT_EQ(grid.col(), 4) << "the focus still moves on";

    core::options().ConfirmMealsUpdates = 1;
    // Zero is a valid number of servings: it is not turned into 1, and the nutrients become zeros
    // in their own formats.
    type(grid, 3, QStringLiteral("0"));
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(nutrients(grid),
              (QStringList{"0", "0.00", "0.000", "0.00", "0.00", "0.00", "0.000", "0.000", "0.00", "0"}));
}

TEST_F(RowValuesTest, ServingsThatAreNoNumberOfZeroOrMoreBecomeOne)
{
    // Option 1 rescales without a question, so the loop needs no answers.
    core::options().ConfirmMealsUpdates = 1;
    tests::JournalHostWindow& journal = mealsTab(HandBar, 2);
    platform::DataGrid& grid = *journal.grdMeals;
    for (const char* typed : {"", "lots", "-1"}) {
        type(grid, 3, QLatin1String(typed));
        press(grid, Qt::Key_Tab);
        EXPECT_EQ(grid.column(3).text(), QStringLiteral("1")) << typed;
        // The row was stored without nutrients, so 200 shows that the replacement value of 1 was
        // also used to work out the cells.
        EXPECT_EQ(grid.column(4).text(), QStringLiteral("200")) << typed;
    }
    type(grid, 3, QStringLiteral("2"));
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.column(13).text(), QStringLiteral("20")) << "net carbohydrates set by hand, times the servings";
}

TEST_F(RowValuesTest, NutrientCellsThatAreNoNumberBecomeZero)
{
    tests::JournalHostWindow& journal = mealsTab(TestBar);
    platform::DataGrid& grid = *journal.grdMeals;
    type(grid, 5, QStringLiteral("abc"));
    // Moving to column 6 commits the "abc" in column 5. The -5 typed here is kept, because a
    // negative amount counts as a number in a nutrient cell, unlike in the servings cell.
    type(grid, 6, QStringLiteral("-5"));
    type(grid, 7, QStringLiteral("7"));
    // Commits the 7 first, so that the clearing below removes a real value and the 0 cannot be
    // what was there before.
    press(grid, Qt::Key_Tab);
    type(grid, 7, QString());
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.column(5).text(), QStringLiteral("0"));
    EXPECT_EQ(grid.column(6).text(), QStringLiteral("-5"));
    EXPECT_EQ(grid.column(7).text(), QStringLiteral("0"));
    press(grid, Qt::Key_Down);
    EXPECT_EQ(storedMeal("SatFat").toDouble(), -5);
    EXPECT_EQ(storedMeal("Fat").toDouble(), 0);
}

TEST_F(RowValuesTest, PercentagesAndColumnsNotTotalledKeepTheFoodsOwnValue)
{
    // Slot n of selected_nutrients shows in grid column n + 3. Slot 10 is therefore column 13, now
    // holding the percentage, and slot 2 is column 5, fat, no longer totalled.
    exec(QStringLiteral("UPDATE selected_nutrients SET NutrientID10 = 23, NutTotal10 = 1, NutTotal2 = 0 "
                        "WHERE PersonID = 1"));
    // The array is filled from the table, so it must be reloaded after the UPDATE and before the
    // window opens.
    ASSERT_TRUE(journal::FillSelectedNutrientsArray());
    core::options().ConfirmMealsUpdates = 1;
    tests::JournalHostWindow& journal = mealsTab();
    platform::DataGrid& grid = *journal.grdMeals;
    pick(grid, 2, *journal.ddnMealsList, TestBar);
    type(grid, 3, QStringLiteral("2"));
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.column(4).text(), QStringLiteral("400"));
    EXPECT_EQ(grid.column(5).text(), QStringLiteral("8.00")) << "fat is not totalled here";
    // The percentage stays at 36 for 2 servings even though its slot is marked as totalled, while
    // the calories double to 400.
    EXPECT_EQ(grid.column(13).text(), QStringLiteral("36"));
}

TEST_F(RowValuesTest, AFoodMissingFromTheListLeavesTheRowAndIsLogged)
{
    core::options().ConfirmMealsUpdates = 1;
    // The row brings its own nutrients, 111 and 1, which differ from the food's 200 and 8.
    // Unchanged cells can thus be told from cells filled from the food.
    addMeal(1, Day, 1, {{"MealID", 900003}, {"Calories", 111}, {"Fat", 1}});
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(1);
    platform::DataGrid& grid = *journal.grdMeals;
    grid.setFocus();
    type(grid, 3, QStringLiteral("3"));
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.column(4).text(), QStringLiteral("111"));
    EXPECT_EQ(grid.column(5).text(), QStringLiteral("1.00")) << "unchanged, in fat's format";
    const QStringList log = errorLogLines();
    // Must hold before log[0] is read below.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("frmDiaryFunctions, AdjustNutrientValues, Food 900003")))
        << log[0].toStdString();
}

TEST_F(RowValuesTest, APickedExerciseTakesTheListsValuesAndTheDaysWeight)
{
    // The last case has a weight but recalculation switched off, so it expects the list's 300 just
    // like the case without a weight.
    const struct {
        int uom;
        std::optional<double> weight;
        bool recalc;
        int calories;
    } cases[] = {{1, 180, true, 360}, {2, 81.6, true, 360}, {1, std::nullopt, true, 300}, {1, 180, false, 300}};
    for (const auto& c : cases) {
        // Rows and weights of the previous case are removed, or its weight would still count in
        // the case that has none.
        exec(QStringLiteral("DELETE FROM activities"));
        exec(QStringLiteral("DELETE FROM weight_loss"));
        core::options().UomID = c.uom;
        core::options().RecalcCalories = c.recalc;
        if (c.weight)
            addWeight(Day, *c.weight);
        // Starts with 10 minutes and 10 calories, values that differ from the list's, so the
        // checks prove that they were replaced.
        addExercise(1, Day, 10, 10);
        tests::JournalHostWindow& journal = openJournal();
        journal.SSTab1->setCurrentIndex(2);
        journal.grdActivities->setFocus();
        pick(*journal.grdActivities, 1, *journal.ddnActivitiesList, TestWalk);
        // No key press or update() comes between the pick and this check: an exercise row is saved
        // by the pick itself, unlike a meal row.
        EXPECT_EQ(storedExercise("Calories").toInt(), c.calories) << c.uom << " stored at once";
        EXPECT_EQ(storedExercise("Duration").toDouble(), 30);
        EXPECT_EQ(storedExercise("Pace").toString(), QStringLiteral("3 mph"));
        EXPECT_EQ(storedExercise("Amount").toString(), QStringLiteral("1.5 miles"));
        EXPECT_EQ(storedExercise("Reps").toString(), QStringLiteral("10"));
        EXPECT_EQ(journal.grdActivities->col(), 2);
        EXPECT_FALSE(journal::journalState().ActivityUpdating);
        journal.close();
    }
}

TEST_F(RowValuesTest, NewMinutesRescaleTheCaloriesAfterTheQuestion)
{
    // 20 minutes with 123 calories become 123 x 25 / 20 = 153.75 for 25 minutes.
    addExercise(1, Day, 20, 123);
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(2);
    platform::DataGrid& grid = *journal.grdActivities;
    grid.setFocus();
    // The answer must be queued before the Tab that raises the box. This question does not go
    // through the fixture's hook, so asked plays no part.
    responder.expectBox(QStringLiteral("Adjust Calories Burned"), platform::Answer::Yes);
    type(grid, 2, QStringLiteral("25"));
    press(grid, Qt::Key_Tab);
    // 153.75 went into the cell and the row was stored at once; the whole-number field holds 154.
    EXPECT_EQ(storedExercise("Duration").toDouble(), 25);
    EXPECT_EQ(storedExercise("Calories").toInt(), 154);
    EXPECT_EQ(grid.column(4).text(), QStringLiteral("154"));
    EXPECT_EQ(journal.lblCaloriesActivities->text(), QStringLiteral("154 ")) << "the calories' save totals the day";

    responder.expectBox(QStringLiteral("Adjust Calories Burned"), platform::Answer::No);
    type(grid, 2, QStringLiteral("50"));
    press(grid, Qt::Key_Tab);
    // A Yes would have doubled the calories to 308 for 50 minutes instead of 25.
    EXPECT_EQ(grid.column(4).text(), QStringLiteral("154"));
}

// An emptied minutes cell gets the stored 30 back. Old and new minutes are then equal, so the
// calories stay at 200 even with a Yes waiting. The second half shows that text that is no number
// becomes 0 in columns 4 and 6.
TEST_F(RowValuesTest, ClearedMinutesComeBackAsStored)
{
    addExercise(1, Day, 30, 200);
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(2);
    platform::DataGrid& grid = *journal.grdActivities;
    grid.setFocus();
    responder.expectBox(QStringLiteral("Adjust Calories Burned"), platform::Answer::Yes);
    type(grid, 2, QString());
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.column(2).text(), QStringLiteral("30"));
    EXPECT_EQ(grid.column(4).text(), QStringLiteral("200"));

    core::options().ConfirmExerciseUpdates = 1;
    type(grid, 4, QStringLiteral("many"));
    type(grid, 6, QStringLiteral("x"));
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.column(4).text(), QStringLiteral("0"));
    EXPECT_EQ(grid.column(6).text(), QStringLiteral("0"));
}

// Rescaling divides by the stored minutes, and with 0 there is no ratio to apply. The calories
// stay at 200 while the new 40 minutes are still saved. Option 1 takes the place of the Yes.
TEST_F(RowValuesTest, WithoutStoredMinutesAYesLeavesTheCalories)
{
    core::options().ConfirmExerciseUpdates = 1;
    addExercise(1, Day, 0, 200);
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(2);
    platform::DataGrid& grid = *journal.grdActivities;
    grid.setFocus();
    type(grid, 2, QStringLiteral("40"));
    press(grid, Qt::Key_Tab);
    EXPECT_EQ(grid.column(4).text(), QStringLiteral("200"));
    EXPECT_EQ(storedExercise("Duration").toDouble(), 40);
}

namespace {

constexpr int Unknowns = 900004; // saturated fat, fibre, sugar and net carbohydrates unknown

// Each way a meal row's nutrients are worked out again, in each window that holds meal rows.
struct UnknownsCase {
    const char* what;
    JournalKind kind;
    // Passed to addMeal, so that the rows are of the sort the window in question shows.
    bool planned;
    int startFood;       // the food the row holds before the door
    const char* servings; // typed into the servings cell; nullptr: the food is picked
    // Not used when the food is picked; the loop then leaves the row with its own Down key.
    Qt::Key leave;       // how the servings cell is left
    double scale;        // the row's servings afterwards
};

} // namespace

// Runs the same checks over journal, planner and quick journal. Nutrients the food does not know
// must end up null in the database, and the known ones must equal the amount per serving times the
// servings.
TEST_F(RowValuesTest, AFoodsUnknownNutrientsStayUnknownThroughEveryRescale)
{
    core::options().ConfirmMealsUpdates = 1;
    core::options().LastPlannerView = 2;
    // The four unknown fields are simply left out of the row, which differs from storing them as
    // 0.
    insert(QStringLiteral("meals_list"),
           {{"MealID", Unknowns}, {"MealDesc", "Unknown Bar"}, {"RecordTypeID", 1}, {"Calories", 150},
            {"Fat", 4}, {"Cholesterol", 5}, {"Sodium", 90}, {"Carbs", 30}, {"Protein", 3}});
    const UnknownsCase cases[] = {
        {"journal row, servings then Tab", JournalKind::Journal, false, Unknowns, "2", Qt::Key_Tab, 2},
        {"journal row, servings then Enter", JournalKind::Journal, false, Unknowns, "3", Qt::Key_Return, 3},
        {"journal row, servings then the next row", JournalKind::Journal, false, Unknowns, "0.5", Qt::Key_Down, 0.5},
        {"journal row, the food picked over another", JournalKind::Journal, false, TestBar, nullptr, Qt::Key_Down, 1},
        {"planned row, Srv then Tab", JournalKind::Planner, true, Unknowns, "2", Qt::Key_Tab, 2},
        {"planned row, Srv then the next row", JournalKind::Planner, true, Unknowns, "1.5", Qt::Key_Down, 1.5},
        {"planned row, the food picked over another", JournalKind::Planner, true, TestBar, nullptr, Qt::Key_Down, 1},
        {"quick journal row, Srv then Tab", JournalKind::QuickJournal, false, Unknowns, "4", Qt::Key_Tab, 4},
        {"quick journal row, the food picked over another", JournalKind::QuickJournal, false, HandBar, nullptr,
         Qt::Key_Down, 1},
    };
    const char* unknown[] = {"SatFat", "Fiber", "Sugar", "NetCarbs"};
    const struct {
        const char* field;
        double perServing;
    } known[] = {{"Calories", 150}, {"Fat", 4}, {"Cholesterol", 5}, {"Sodium", 90}, {"Carbs", 30}, {"Protein", 3}};
    for (const UnknownsCase& c : cases) {
        exec(QStringLiteral("DELETE FROM meals"));
        // Removing the log file makes the check at the end of the loop cover just this case.
        QFile::remove(core::errorLogFile());
        QVariantMap row{{"MealID", c.startFood}, {"Amount", 1}};
        if (c.startFood == Unknowns) {
            for (const auto& k : known)
                row.insert(QLatin1String(k.field), k.perServing);
        } else {
            // A row that starts with another food gets 7 in the four fields, so finding null
            // afterwards proves that the pick cleared them and not that they had been empty from
            // the start.
            for (const char* field : unknown)
                row.insert(QLatin1String(field), 7);
        }
        addMeal(1, Day, 1, row, c.planned);
        addMeal(2, Day, 5, {}, c.planned);
        tests::JournalHostWindow& window = openWindow(c.kind);
        window.SSTab1->setCurrentIndex(c.kind == JournalKind::Planner ? 0 : 1);
        platform::DataGrid& grid = *window.grdMeals;
        grid.setFocus();
        // storedMeal reads record 1, so the edit has to be made on the first row.
        grid.moveFirst();
        if (c.servings) {
            type(grid, 3, QLatin1String(c.servings));
            press(grid, c.leave);
        } else {
            pick(grid, 2, *window.ddnMealsList, Unknowns);
        }
        // After a Tab, Enter or pick this leaves the row and so stores it. Where the case already
        // left with Down, the edit was stored then.
        press(grid, Qt::Key_Down);
        grid.update();
        EXPECT_EQ(storedMeal("MealID").toInt(), Unknowns) << c.what;
        // Null is checked for, not zero: a rescale that took unknown as 0 would store 0 x 2 = 0
        // and fail here.
        for (const char* field : unknown)
            EXPECT_TRUE(storedMeal(field).isNull()) << c.what << ": " << field << " is "
                                                   << storedMeal(field).toString().toStdString();
        // For example, 150 calories at 0.5 servings must be stored as 75, and 30 carbs at 1.5
        // servings as 45.
        for (const auto& k : known)
            EXPECT_DOUBLE_EQ(storedMeal(k.field).toDouble(), k.perServing * c.scale) << c.what << ": " << k.field;
        EXPECT_EQ(errorLogLines(), QStringList()) << c.what;
        window.close();
    }
}
