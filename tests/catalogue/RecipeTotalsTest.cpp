/*
 * Checks how RecalcRecipes turns recipe ingredients into figures for one serving, and tests
 * recipeDivisor and servingValues directly, without a data file. The rows of recipe_detail are
 * summed per recipe into temp_recipes; each sum is then divided by the servings the recipe makes
 * and written to a meals_list row with RecordTypeID 3, whose Amount holds the recipe's id as text.
 * Masters have RecordTypeID 0 and keep their servings in that same Amount column. The fixture
 * tests change the opened data file first, call RecalcRecipes once, then read back the rows and
 * the error log.
 */
#include <gtest/gtest.h>

#include "catalogue/RecipeTotals.h"
#include "core/MainDb.h"
#include "platform/Database.h"
#include "support/DataFileTest.h"
#include "support/DatabaseDump.h"

using catalogue::RecalcRecipes;
using core::MainDB;

namespace {

// The test data file holds recipes 6 Chili (rice x2, chicken x1.5, makes 4), 7 Oat bowl (apple,
// shake, makes 2) and 8 Soup (no ingredients) with their serving rows 9, 10 and 11; the journal's
// selection has Custom1 with daily totals off.
class RecipeTotalsTest : public testsupport::DataFileTest {
protected:
    void SetUp() override { openDataFile("2.7"); }

    // A failed ASSERT returns only from the function it stands in, so after a refused statement
    // the calling test still goes on, already marked as failed.
    void exec(const QString& sql) { ASSERT_TRUE(MainDB().execute(sql)) << MainDB().lastError().text().toStdString(); }

    // Reads columns of one meals_list row as text. A real number read alone comes back through
    // QVariant as "161", but joined with || SQLite itself makes the text, "161.0"; expected
    // strings must follow the form of the query. The column text is filled in before the id, so it
    // must not contain a numbered % marker of its own.
    QString serving(int mealId, const QString& columns)
    {
        return value(QStringLiteral("SELECT %1 FROM meals_list WHERE MealID = %2").arg(columns).arg(mealId)).toString();
    }

    // A new recipe: master id, name and servings, with its ingredients (food id, servings).
    void addRecipe(int id, const QString& name, const QString& servings, const QList<QPair<int, double>>& ingredients)
    {
        // The master goes in before its ingredients, because recipe_detail refers to it by foreign
        // key. Its Amount is the number of servings, passed as text so that a test can store what
        // a user might type.
        ASSERT_TRUE(MainDB().execute("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, RecordTypeID) "
                                     "VALUES (?, ?, 24, ?, 0)",
                                     {id, name, servings}));
        // The values are given by position: recipe id, food id, servings of that food.
        for (const auto& [food, amount] : ingredients)
            ASSERT_TRUE(MainDB().execute("INSERT INTO recipe_detail VALUES (?, ?, ?)", {id, food, amount}));
    }

    // A food whose calories from carbs and protein are 0, so that only the fat share of a recipe
    // made from it can differ from 0.
    void addFood(int id, double calories, double calFromFat, double fat)
    {
        ASSERT_TRUE(MainDB().execute("INSERT INTO meals_list (MealID, MealDesc, Calories, CalFromFat, Fat, "
                                     "CalFromCarb, CalFromProtein, RecordTypeID) VALUES (?, 'Food', ?, ?, ?, 0, 0, 2)",
                                     {id, calories, calFromFat, fat}));
    }
};

} // namespace

// Follows one recipe through both stages: whole-recipe sums in temp_recipes, then the divided and
// rounded figures in serving row 9. The row is found again by its Amount, 6, which is the Chili's
// id.
TEST_F(RecipeTotalsTest, ServingRowGetsTheRecipeTotalsPerServing)
{
    RecalcRecipes();

    // Chili: 2 x rice + 1.5 x chicken, divided by 4.
    EXPECT_EQ(value("SELECT count(*) FROM temp_recipes"), QVariant(2));
    // These sums are not yet divided or rounded: 432 kcal from the rice and 210 from the chicken.
    // Dividing them by 4 gives 160.5 kcal and 2.025 g of fat, both exact halves at the digit where
    // they are rounded for display.
    EXPECT_EQ(value("SELECT Calories || ' ' || Fat FROM temp_recipes WHERE RecipeID = 6"), QVariant("642.0 8.1"));
    EXPECT_EQ(serving(9, "MealDesc || '|' || Amount || '|' || RecordTypeID || '|' || MealGroupID"),
              "Chili (1 Serv)|6|3|24");
    // 160.5 kcal shown as 161; 8.1 g fat as 2.03; carbs only from the rice; net carbs 82 / 4 = 20.5.
    EXPECT_EQ(serving(9, "Calories || ' ' || Fat || ' ' || Carbs || ' ' || Protein || ' ' || Fiber || ' ' || NetCarbs"),
              "161.0 2.03 22.4 12.25 1.75 21");
    // Whole-number calories 160 (a half to even); fat 18, carbs 90, protein 49 of them.
    EXPECT_EQ(serving(9, "CalFromFat || ' ' || CalFromCarb || ' ' || CalFromProtein"), "18.0 90.0 49.0");
    // Each share is rounded by itself against 160 kcal: 18 / 160 is 11.25 %, 90 / 160 is 56.25 %
    // and 49 / 160 is 30.625 %. They add up to 98, so the three need not make 100.
    EXPECT_EQ(serving(9, "CalFromFatPct || ' ' || CalFromCarbPct || ' ' || CalFromProteinPct"), "11.0 56.0 31.0");
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

// Complements the Chili case: there the even neighbour of the half lies below, here it lies above,
// so both rules agree on 138. The fat share is 20 / 138, or 14.49 %, kept as 14.
TEST_F(RecipeTotalsTest, HalvesGoToEvenForSharesAndAwayFromZeroForValues)
{
    RecalcRecipes();
    // Oat bowl: 275 kcal over 2 is 137.5: shown as 138, and 138 (even) for the shares; fat
    // calories 19.5 are 20 both ways.
    EXPECT_EQ(serving(10, "Calories || ' ' || CalFromFat || ' ' || CalFromFatPct || ' ' || CalFromCarbPct || ' ' || "
                          "CalFromProteinPct"),
              "138.0 20.0 14.0 62.0 22.0");
}

// An ingredient at 1.333 servings counts as the decimal product: 25 g of fat make 33.325 g, shown
// as 33.33 (the binary product, 33.324999999999996, made 33.32).
TEST_F(RecipeTotalsTest, IngredientsCountAsTheirDecimalProducts)
{
    addFood(901, 25, 0, 25);
    // With one serving the sum is not divided, so the rounding alone decides the result.
    addRecipe(900, QStringLiteral("Bar"), QStringLiteral("1"), {{901, 1.333}});
    RecalcRecipes();
    // RecalcRecipes gives the new serving row its id, so the test looks the row up by the name
    // built from the master's.
    const QVariant id = value("SELECT MealID FROM meals_list WHERE MealDesc = 'Bar (1 Serv)' AND RecordTypeID = 3");
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(serving(id.toInt(), "Calories || ' ' || Fat"), "33.0 33.33");
}

TEST_F(RecipeTotalsTest, RecipeWithoutIngredientsKeepsItsServingButForTheZeroedColumns)
{
    RecalcRecipes();
    EXPECT_EQ(serving(11, "MealDesc || ' ' || Calories || ' ' || Carbs"), "Soup (1 Serv) 50.0 5.0");
    // Custom1 has its daily totals off: 0 in every serving row.
    EXPECT_EQ(column("SELECT Custom1 FROM meals_list WHERE RecordTypeID = 3 ORDER BY MealID"),
              (QVariantList{0.0, 0.0, 0.0}));
    // Zeroing is limited to serving rows: the food with id 5 keeps its own Custom1.
    EXPECT_EQ(value("SELECT Custom1 FROM meals_list WHERE MealID = 5"), QVariant(2.0));
}

TEST_F(RecipeTotalsTest, MissingServingRowIsCreated)
{
    exec("DELETE FROM meals_list WHERE MealID = 10");
    RecalcRecipes();
    // The new row gets id 12, one above 11, the highest id left after the delete. Its Amount is 7,
    // the id of the Oat bowl, which is the link later runs use to find it.
    EXPECT_EQ(serving(12, "MealDesc || '|' || Amount || '|' || RecordTypeID || '|' || MealGroupID || '|' || Calories"),
              "Oat bowl (1 Serv)|7|3|24|138.0");
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE RecordTypeID = 3"), QVariant(3));
}

TEST_F(RecipeTotalsTest, RenamedMasterRenamesItsServing)
{
    // Only the master is renamed. The serving row is matched by the id in its Amount, so the old
    // name on it does not matter and no second row is needed.
    exec("UPDATE meals_list SET MealDesc = 'Texas chili' WHERE MealID = 6");
    RecalcRecipes();
    EXPECT_EQ(serving(9, "MealDesc"), "Texas chili (1 Serv)");
}

TEST_F(RecipeTotalsTest, MasterIsNeverTakenForAServingRow)
{
    // The Oat bowl makes 6 servings: its Amount reads as the Chili's id.
    exec("UPDATE meals_list SET Amount = '6' WHERE MealID = 7");
    RecalcRecipes();
    // Amount means servings in a master and a recipe id in a serving row, so a lookup by Amount =
    // 6 must also test RecordTypeID. Without that, the Chili's figures would land in the Oat
    // bowl's master, whose Calories have to stay empty.
    EXPECT_EQ(serving(7, "MealDesc || '|' || RecordTypeID || '|' || Amount || '|' || ifnull(Calories, 'none')"),
              "Oat bowl|0|6|none");
    EXPECT_EQ(serving(9, "Calories"), "161");
    // 275 / 6 = 45.83
    EXPECT_EQ(serving(10, "Calories"), "46");
}

// Whole recipe: 200 + 2 x 100 = 400 kcal, 90 kcal from fat, 10 + 2 x 0.5 = 11 g of fat. Halved for
// two servings this gives 200, 45 and 5.5. The share 45 / 200 is 22.5 %, and the half goes to the
// even 22.
TEST_F(RecipeTotalsTest, WorkedExample)
{
    addFood(101, 200, 90, 10);
    addFood(102, 100, 0, 0.5);
    addRecipe(100, "Stew", "2", {{101, 1}, {102, 2}});
    RecalcRecipes();
    EXPECT_EQ(value("SELECT Calories || ' ' || CalFromFat || ' ' || Fat FROM temp_recipes WHERE RecipeID = 100"),
              QVariant("400.0 90.0 11.0"));
    const QString created = value("SELECT MealID FROM meals_list WHERE RecordTypeID = 3 AND Amount = '100'").toString();
    ASSERT_FALSE(created.isEmpty());
    EXPECT_EQ(serving(created.toInt(), "MealDesc || ' ' || Calories || ' ' || CalFromFat || ' ' || Fat || ' ' || "
                                       "CalFromFatPct"),
              "Stew (1 Serv) 200.0 45.0 5.5 22.0");
}

TEST_F(RecipeTotalsTest, TwoRoundingRulesSideBySide)
{
    addFood(101, 401, 100, 1);
    addRecipe(100, "Pie", "2", {{101, 1}});
    RecalcRecipes();
    // 200.5 is shown as 201; the shares take 200: 50 / 200 = 25 %.
    EXPECT_EQ(value("SELECT Calories || ' ' || CalFromFatPct FROM meals_list WHERE Amount = '100'"),
              QVariant("201.0 25.0"));
}

TEST_F(RecipeTotalsTest, HalfACalorieOrLessGivesNoShares)
{
    // One kcal over two servings is 0.5: shown as 1, but 0 for the shares, since the half goes to
    // the even neighbour. A share of 0 kcal would divide by zero, so all three shares are 0.
    addFood(101, 1, 9, 1);
    addRecipe(100, "Broth", "2", {{101, 1}});
    RecalcRecipes();
    EXPECT_EQ(value("SELECT Calories || ' ' || CalFromFatPct || ' ' || CalFromCarbPct || ' ' || CalFromProteinPct "
                    "FROM meals_list WHERE Amount = '100'"),
              QVariant("1.0 0.0 0.0 0.0"));
}

TEST_F(RecipeTotalsTest, IngredientsWithoutAMasterMakeANamelessWholeRecipeServing)
{
    // An ingredient row for recipe 50, which has no master, can be stored only while foreign keys
    // are off. They are switched on again so that RecalcRecipes runs under the usual setting.
    exec("PRAGMA foreign_keys = OFF");
    exec("INSERT INTO recipe_detail VALUES (50, 1, 2)");
    exec("PRAGMA foreign_keys = ON");
    RecalcRecipes();
    // Without a master there is no name and no serving count: the name is just the suffix, and the
    // sum of 2 x 95 kcal is divided by 1.
    EXPECT_EQ(value("SELECT MealDesc || '|' || Calories || '|' || MealID FROM meals_list WHERE Amount = '50'"),
              QVariant(" (1 Serv)|190.0|12"));
}

TEST_F(RecipeTotalsTest, NoIngredientsChangesNothing)
{
    // Ingredients of recipe 0 belong to no recipe (no master row can have that id).
    exec("DELETE FROM recipe_detail");
    exec("PRAGMA foreign_keys = OFF");
    exec("INSERT INTO recipe_detail VALUES (0, 1, 1), (0, 3, 2)");
    exec("PRAGMA foreign_keys = ON");
    // Taken after the changes above, so the comparison covers only what RecalcRecipes does. Equal
    // dumps also show that the zeroing of Custom1 is skipped when no recipe has sums.
    const QString before = testsupport::dumpDatabase(dataFile());
    RecalcRecipes();
    EXPECT_EQ(value("SELECT count(*) FROM temp_recipes"), QVariant(0));
    EXPECT_EQ(testsupport::dumpDatabase(dataFile()), before);
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

// The ingredients stay behind, so two recipes are still summed, but with no master or serving row
// left at all nothing is created from them. This differs from a single ingredient list without a
// master, which does get a nameless row while other recipes exist.
TEST_F(RecipeTotalsTest, NoRecipeRowsWritesNothingToTheFoods)
{
    exec("PRAGMA foreign_keys = OFF");
    exec("DELETE FROM meals_list WHERE RecordTypeID IN (0, 3)");
    exec("PRAGMA foreign_keys = ON");
    const QString before = testsupport::dumpDatabase(dataFile());
    RecalcRecipes();
    EXPECT_EQ(value("SELECT count(*) FROM temp_recipes"), QVariant(2));
    EXPECT_EQ(testsupport::dumpDatabase(dataFile()), before);
}

TEST_F(RecipeTotalsTest, EverySlotWithTotalsLeavesTheColumnsAlone)
{
    // Switches Custom1 to having daily totals, so it is treated like the other summed columns.
    exec("UPDATE selected_nutrients SET NutTotal9 = 1 WHERE PersonID = 1");
    RecalcRecipes();
    // Only the Oat bowl has an ingredient with a Custom1 value: 2.0 over 2 servings is 1.0. The
    // Chili's sum is empty and stays empty, and the Soup, having no ingredients, keeps what it
    // had.
    EXPECT_EQ(column("SELECT ifnull(Custom1, 'none') FROM meals_list WHERE RecordTypeID = 3 ORDER BY MealID"),
              (QVariantList{"none", 1.0, "none"}));
}

TEST_F(RecipeTotalsTest, EverySlotWithoutTotalsIsZeroed)
{
    // Slot 10 is empty: passed over whatever its flag.
    exec("UPDATE selected_nutrients SET NutrientID8 = 29, NutTotal8 = 0, NutTotal10 = 0 WHERE PersonID = 1");
    // A starting value other than 0 makes the zeroing of the second column visible.
    exec("UPDATE meals_list SET Custom2 = 7 WHERE RecordTypeID = 3");
    RecalcRecipes();
    EXPECT_EQ(column("SELECT Custom1 + Custom2 FROM meals_list WHERE RecordTypeID = 3"), (QVariantList{0.0, 0.0, 0.0}));
    // Guards the other columns: the empty slot 10 must not lead to a summed column being cleared
    // in any of the three rows.
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE RecordTypeID = 3 AND CalFromFat <> 0"), QVariant(3));
}

// An ingredient with empty calories or an empty part of them counts 0 toward the shares: no
// recipe is left without its serving row.
TEST_F(RecipeTotalsTest, EmptySumsCountAsZeroAndEveryRecipeIsServed)
{
    // The Oat bowl's ingredients have no calories; the Chili's no calories from protein.
    exec("UPDATE meals_list SET Calories = NULL WHERE MealID IN (1, 5)");
    exec("UPDATE meals_list SET CalFromProtein = NULL WHERE MealID IN (3, 4)");
    // With the old rows gone, each recipe with ingredients must get a newly made row; a recipe
    // dropped because of its empty sums would show in the count of 2 below.
    exec("DELETE FROM meals_list WHERE RecordTypeID = 3");
    RecalcRecipes();

    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE RecordTypeID = 3"), QVariant(2));
    // The empty calorie sum stays empty in the row itself; it becomes 0 only for working out the
    // shares, which are then 0 instead of empty.
    EXPECT_EQ(value("SELECT ifnull(Calories, 'empty') || ' ' || CalFromFatPct || ' ' || CalFromCarbPct FROM "
                    "meals_list WHERE RecordTypeID = 3 AND Amount = '7'"),
              QVariant("empty 0.0 0.0"));
    EXPECT_EQ(value("SELECT Calories || ' ' || ifnull(CalFromProtein, 'empty') || ' ' || CalFromFatPct || ' ' || "
                    "CalFromProteinPct FROM meals_list WHERE RecordTypeID = 3 AND Amount = '6'"),
              QVariant("161.0 empty 11.0 0.0"));
}

TEST_F(RecipeTotalsTest, WholeNumbersBeyondSixteenBitsAreServed)
{
    // 2 x 70000 + 210 over 4 is 35052.5 kcal a serving.
    exec("UPDATE meals_list SET Calories = 70000 WHERE MealID = 3");
    RecalcRecipes();
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
    EXPECT_EQ(serving(9, "Calories"), "35053");
    // 18 of 35052 kcal is about 0.05 % and 90 is about 0.26 %, so both shares round down to 0.
    EXPECT_EQ(serving(9, "CalFromFatPct || ' ' || CalFromCarbPct"), "0.0 0.0");
}

// A recipe beyond even the 64-bit range is logged and keeps its row; the recipes after it are
// still written, in the same run.
TEST_F(RecipeTotalsTest, OneRecipesFailureIsLoggedAndTheOthersAreWritten)
{
    exec("UPDATE meals_list SET Calories = 1e300 WHERE MealID = 3");
    // Recipe 7's row is spoiled beforehand, so correct figures in it afterwards can only come from
    // this run.
    exec("UPDATE meals_list SET Calories = NULL, Custom1 = 5 WHERE MealID = 10");
    RecalcRecipes();
    EXPECT_EQ(logLines("errorlog.txt"), QStringList{logLine("basMain, RecalcRecipes, Recipe 6: Overflow")});
    EXPECT_EQ(serving(9, "Calories"), "213") << "the failing recipe's row stays as it was";
    EXPECT_EQ(serving(10, "Calories || ' ' || Custom1"), "138.0 0.0") << "the next recipe is written";
}

TEST_F(RecipeTotalsTest, UnreadableSelectionIsLogged)
{
    // Without the selection it is unknown which columns have their totals off, so the run ends
    // with one logged error and row 9 keeps the 213 it held before.
    exec("DELETE FROM selected_nutrients");
    RecalcRecipes();
    const QStringList errors = logLines("errorlog.txt");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(logLine("basMain, RecalcRecipes, "))) << errors[0].toStdString();
    EXPECT_EQ(serving(9, "Calories"), "213");
}

TEST(RecipeDivisor, OnlyAPositiveNumberDivides)
{
    EXPECT_EQ(catalogue::recipeDivisor("4"), 4.0);
    EXPECT_EQ(catalogue::recipeDivisor("2.5"), 2.5);
    // Empty text, text that is no number, zero and negative numbers all fall back to 1, so a
    // recipe with an unusable serving count is treated as making a single serving.
    for (const char* amount : {"", "abc", "0", "-2"})
        EXPECT_EQ(catalogue::recipeDivisor(amount), 1.0) << amount;
}

TEST(ServingValues, EmptySumsStayEmpty)
{
    // Carbs is left out on purpose. Divided by 3 the parts are 30, 50 and 20 of 100 kcal, so the
    // shares can be read off directly.
    QHash<QString, std::optional<double>> sums{{"Calories", 300.0}, {"CalFromFat", 90.0}, {"CalFromCarb", 150.0},
                                               {"CalFromProtein", 60.0}, {"Iron", 1.2345}};
    const auto result = catalogue::servingValues(sums, 3);
    ASSERT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.values.value("Calories"), 100.0);
    EXPECT_EQ(result.values.value("Iron"), 0.412); // 0.4115 shown with three decimals
    // QHash gives an empty optional for a key it does not hold, so this passes whether Carbs is
    // stored empty or not stored.
    EXPECT_EQ(result.values.value("Carbs"), std::nullopt);
    EXPECT_EQ(result.values.value("CalFromFatPct"), 30.0);
    EXPECT_EQ(result.values.value("CalFromCarbPct"), 50.0);
    EXPECT_EQ(result.values.value("CalFromProteinPct"), 20.0);
}

TEST(ServingValues, MissingPartsOfTheSharesCountAsZero)
{
    const auto result = catalogue::servingValues({{"Calories", 300.0}, {"CalFromFat", 90.0}}, 1);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.values.value("CalFromFatPct"), 30.0);
    EXPECT_EQ(result.values.value("CalFromCarbPct"), 0.0);
    EXPECT_EQ(result.values.value("CalFromProteinPct"), 0.0);
    EXPECT_EQ(result.values.value("CalFromCarb"), std::nullopt) << "the empty value itself stays empty";
}

TEST(ServingValues, SharesAreWorkedOutInSixtyFourBits)
{
    // 5e9 lies beyond the range of 32 bits, yet the shares come out exactly: 2.5e9 is 50 % of it
    // and 1e9 is 20 %.
    const auto wide = catalogue::servingValues({{"Calories", 5e9}, {"CalFromFat", 2.5e9}, {"CalFromCarb", 1e9}}, 1);
    EXPECT_TRUE(wide.error.isEmpty());
    EXPECT_EQ(wide.values.value("CalFromFatPct"), 50.0);
    EXPECT_EQ(wide.values.value("CalFromCarbPct"), 20.0);
    // 1e19 is above the largest signed 64-bit number, about 9.22e18. The result then carries an
    // error and no values at all, so a caller cannot write a half-filled row.
    const auto beyond = catalogue::servingValues({{"Calories", 1e19}}, 1);
    EXPECT_EQ(beyond.error, "Overflow");
    EXPECT_TRUE(beyond.values.isEmpty());
}
