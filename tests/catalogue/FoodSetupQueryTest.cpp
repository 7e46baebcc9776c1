/*
 * Runs the catalogue's list, search, copy, delete and nutrient panel functions against a database
 * holding a few known rows and compares results with values worked out by hand or counted in the
 * same tables. The list and search tests build an SqlQuery, run it through descriptions() and
 * compare names in order. The copy and delete tests call the function on core::MainDB() and read
 * the tables back with value() and count(). They all rely on the rows and the current profile put
 * in place by SetUp, so changing an amount or date there changes expected results in several
 * tests.
 */
#include "CatalogueFixture.h"

#include "catalogue/FoodCopy.h"
#include "catalogue/FoodListQuery.h"
#include "catalogue/FoodSearch.h"
#include "catalogue/RecipeSetup.h"
#include "platform/Recordset.h"

using namespace catalogue;

namespace {

// Foods of the user's own, a pre-loaded one, a recipe (master 90010, serving row 90011) and a
// journal of a profile of the user's own that ate some of them.
class FoodSetupQueryTest : public CatalogueTest {
protected:
    // Totals of recipe 90010 follow from these rows: calories are 2 * 80 + 1.5 * 120 = 340 and fat
    // is 2 * 1.5 + 1.5 * 4 = 9. The tests divide by the 4 servings held in the master's Amount.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // setupList() hands this id to the query, so it must match the PersonID of the journal
        // rows below.
        core::mainState().CurrentPersonID = QStringLiteral("7");
        exec("INSERT INTO people (PersonID, PersonName) VALUES (7, 'Tester')");
        // RecordTypeID tells the rows apart: 2 is an own food, 0 a recipe's master and 3 its
        // serving row. The serving row points back to its master through Amount, here '90010',
        // while the master's Amount is its number of servings.
        exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, CalFromFat, RecordTypeID) "
             "VALUES (90001, 'Zz rye crisp', 3, '2 pieces', 80, 1.5, 13, 2), "
             "(90002, 'Zz oat cake', 4, '1 cake', 120, 4, 36, 2), "
             "(90010, 'Zz stew', 24, '4', NULL, NULL, NULL, 0), "
             "(90011, 'Zz stew (1 Serv)', 24, '90010', 100, 2, 18, 3)");
        exec("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 2), (90010, 90002, 1.5)");
        // The rows differ in one respect at a time for the recent list: inside the window, planned
        // ahead, too old, a recipe's serving row, and another profile's. Oat cake is eaten in the
        // too old row and by the other profile, so its appearance would reveal a missing date or
        // profile filter.
        exec("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, IsPlanned) VALUES "
             "(7, 9001, '2026-03-01', 1, 90001, 1, 0), (7, 9002, '2026-03-20', 1, 2801, 1, 1), "
             "(7, 9003, '2026-02-20', 1, 90002, 1, 0), (7, 9004, '2026-03-05', 1, 90011, 1, 0), "
             "(-1, 9005, '2026-03-05', 1, 90002, 1, 0)");
    }

    // Keeps the order of the query's rows, so comparing the result with a list checks the sorting
    // as well as the content. A query that fails to open is reported with its database error, and
    // the test goes on.
    QStringList descriptions(const SqlQuery& query)
    {
        QStringList found;
        platform::Recordset rs(core::MainDB(), query.text, query.params, platform::Recordset::Type::Snapshot);
        EXPECT_TRUE(rs.isOpen()) << rs.lastError().text().toStdString();
        for (int row = 0; row < rs.recordCount(); ++row)
            found.append(rs.valueAt(row, rs.fieldIndex(QStringLiteral("MealDesc"))).toString());
        return found;
    }

    // The date is fixed at 2026-03-09 so that the window of recent foods does not move with the
    // day the tests run.
    SqlQuery setupList(int kind, int group, const QString& sort = SortByDescription)
    {
        FoodListChoice choice;
        choice.listKind = kind;
        choice.mealGroup = group;
        choice.sortKey = sort;
        choice.setupWindow = true;
        return foodListQuery(choice, QDate(2026, 3, 9), core::mainState().CurrentPersonID);
    }

    // The condition is pasted into the SQL as it stands, so pass complete SQL with literal values.
    int count(const QString& where) { return value("SELECT count(*) FROM meals_list WHERE " + where).toInt(); }
};

} // namespace

TEST_F(FoodSetupQueryTest, TheListsHoldFoodsOnlyNeverARecipeRow)
{
    const QStringList all = descriptions(setupList(AllFoodLists, AllFoodGroups));
    // Expected sizes are counted in the table because the catalogue also holds pre-loaded foods,
    // whose number is not fixed here.
    EXPECT_EQ(all.size(), count("RecordTypeID IN (1, 2)"));
    EXPECT_FALSE(all.contains("Zz stew"));
    EXPECT_FALSE(all.contains("Zz stew (1 Serv)"));
    EXPECT_EQ(descriptions(setupList(MyFoods, AllFoodGroups)), (QStringList{"Zz oat cake", "Zz rye crisp"}));
    EXPECT_EQ(descriptions(setupList(PreLoadedFoods, 3)).size(), count("RecordTypeID = 1 AND MealGroupID = 3"));
    EXPECT_EQ(descriptions(setupList(AllFoodLists, 3)).size(), count("RecordTypeID IN (1, 2) AND MealGroupID = 3"));
    EXPECT_EQ(descriptions(setupList(MyFoods, 4)), QStringList{"Zz oat cake"});
}

TEST_F(FoodSetupQueryTest, OwnAndPreLoadedFoodsMixByDescription)
{
    // Group 3 holds both pre-loaded foods and the own rye crisp, so a list that put one kind ahead
    // of the other would differ from the sorted copy.
    const QStringList group3 = descriptions(setupList(AllFoodLists, 3));
    QStringList sorted = group3;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(group3, sorted);
    EXPECT_EQ(group3.last(), "Zz rye crisp");
}

TEST_F(FoodSetupQueryTest, RecentFoodsAreTheProfilesFromThirteenDaysAgoOnWithoutRecipes)
{
    // 2026-03-09 less 13 days is 2026-02-24: the planned row ahead counts, the February one not,
    // the recipe's serving row is no food of this window, another profile's row is not ours.
    EXPECT_EQ(descriptions(setupList(RecentFoods, 4)),
              (QStringList{value("SELECT MealDesc FROM meals_list WHERE MealID = 2801").toString(), "Zz rye crisp"}));
}

TEST_F(FoodSetupQueryTest, ANutrientSortOrdersByItThenByDescription)
{
    // Both own foods now have 120 calories, so the order in the next check comes from the
    // description alone.
    exec("UPDATE meals_list SET Calories = 120 WHERE MealID = 90001");
    EXPECT_EQ(descriptions(setupList(MyFoods, AllFoodGroups, "-Calories")), (QStringList{"Zz oat cake", "Zz rye crisp"}));
    // Fat is now 9 for rye crisp and 4 for oat cake. The leading minus in the sort key means
    // largest first, and without it the order turns round.
    exec("UPDATE meals_list SET Fat = 9 WHERE MealID = 90001");
    EXPECT_EQ(descriptions(setupList(MyFoods, AllFoodGroups, "-Fat")), (QStringList{"Zz rye crisp", "Zz oat cake"}));
    EXPECT_EQ(descriptions(setupList(MyFoods, AllFoodGroups, "Fat")), (QStringList{"Zz oat cake", "Zz rye crisp"}));
}

TEST_F(FoodSetupQueryTest, TheCaptionCarriesTheCountAfterItsPadding)
{
    // The flag selects the padding between title and count: 24 spaces when true, 85 when false.
    EXPECT_EQ(setupListCaption(12, true), QString("Food Description") + QString(24, ' ') + "12 Foods Displayed");
    EXPECT_EQ(setupListCaption(3, false), QString("Food Description") + QString(85, ' ') + "3 Foods Displayed");
}

TEST_F(FoodSetupQueryTest, SearchFindsEveryWordInAnyOrderAndCaseAmongFoodsOnly)
{
    exec("INSERT INTO meals_list (MealID, MealDesc, RecordTypeID) VALUES (90020, 'Crisp RYE zz 100% \"dark\"', 2)");
    // Follows the typed text through cleaning, splitting into words and the query, so a check can
    // fail because of any of the three steps.
    const auto search = [&](const QString& typed) {
        return descriptions(foodSetupSearchQuery(searchWords(cleanSearchText(typed))));
    };
    EXPECT_EQ(search("zz  rye"), (QStringList{"Crisp RYE zz 100% \"dark\"", "Zz rye crisp"}));
    EXPECT_EQ(search("STEW zz"), QStringList{}) << "recipe rows are not listed";
    EXPECT_EQ(search("100%"), QStringList{"Crisp RYE zz 100% \"dark\""});
    EXPECT_EQ(search("\"dark\" zz"), QStringList{"Crisp RYE zz 100% \"dark\""}) << "quotes are dropped";
    // If the underscore stood for any one character, as it does in LIKE, this would find the "100"
    // in the row added above.
    EXPECT_EQ(search("1_0"), QStringList{}) << "a wildcard character finds itself only";
}

TEST_F(FoodSetupQueryTest, CopyingAFoodMakesAnOwnFoodWithItsValuesButNotItsServingOrMarks)
{
    // Gives the source food a mark and a GI value first, so that their absence from the copy shows
    // they were left out and not merely empty in the source.
    exec("UPDATE meals_list SET IsModified = 1, GIValue = 40 WHERE MealID = 2801");
    // Read before copying, since the new food is expected to take the highest id plus one.
    const qint64 next = value("SELECT max(MealID) + 1 FROM meals_list").toLongLong();
    platform::DbError error;
    EXPECT_EQ(copyToMyFoods(core::MainDB(), 2801, "Apple \"Gala\"", &error), next) << error.text().toStdString();
    // In SQL, joining NULL with || makes the whole text NULL, so columns that may be empty go
    // through ifnull to stay visible as '-' or 0.
    const QString columns = "MealDesc || '|' || MealGroupID || '|' || RecordTypeID || '|' || ifnull(Amount, '-') || "
                            "'|' || ifnull(GIValue, '-') || '|' || ifnull(USDANum, '-') || '|' || ifnull(IsModified, 0)";
    EXPECT_EQ(value("SELECT " + columns + " FROM meals_list WHERE MealID = ?", {next}).toString(),
              "Apple \"Gala\"|8|2|-|-|-|0");
    const QString nutrients = "Calories || Carbs || Fat || Fiber || Sugar || ifnull(TransFat, 'null') || Iron";
    EXPECT_EQ(value("SELECT " + nutrients + " FROM meals_list WHERE MealID = ?", {next}),
              value("SELECT " + nutrients + " FROM meals_list WHERE MealID = 2801"));
    EXPECT_FALSE(copyToMyFoods(core::MainDB(), 123456789, "Nothing", &error)) << "no such food";
}

TEST_F(FoodSetupQueryTest, CopyingARecipeCopiesItsMasterAndIngredients)
{
    const qint64 next = value("SELECT max(MealID) + 1 FROM meals_list").toLongLong();
    EXPECT_EQ(copyRecipe(core::MainDB(), 90010), next);
    // The copy keeps the servings, group and record type of the master. Its calories stay NULL,
    // shown as '-', because a master row carries no nutrient values.
    EXPECT_EQ(value("SELECT MealDesc || '|' || Amount || '|' || MealGroupID || '|' || RecordTypeID || '|' || "
                    "ifnull(Calories, '-') FROM meals_list WHERE MealID = ?",
                    {next})
                  .toString(),
              "Copy of Zz stew|4|24|0|-");
    // The inner query sorts by MealID so that the joined text has a fixed order to compare with.
    EXPECT_EQ(value("SELECT group_concat(MealID || 'x' || Servings, ' ') FROM (SELECT * FROM recipe_detail "
                    "WHERE RecipeID = ? ORDER BY MealID)",
                    {next})
                  .toString(),
              "90001x2.0 90002x1.5");
}

TEST_F(FoodSetupQueryTest, DeletingARecipeTakesItsServingRowIngredientsAndJournalRowsOnly)
{
    // This own food has the same Amount as the recipe's serving row, so a deletion that matched on
    // Amount without the record type would remove it too.
    exec("INSERT INTO meals_list (MealID, MealDesc, Amount, RecordTypeID) VALUES (90030, 'Zz odd', '90010', 2)");
    ASSERT_TRUE(deleteRecipe(core::MainDB(), 90010));
    EXPECT_EQ(count("MealID IN (90010, 90011)"), 0);
    EXPECT_EQ(count("MealID = 90030"), 1) << "a food whose Amount reads as the recipe's id stays";
    EXPECT_EQ(value("SELECT count(*) FROM recipe_detail WHERE RecipeID = 90010").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM meals WHERE MealID = 90011").toInt(), 0);
    EXPECT_EQ(count("MealID IN (90001, 90002)"), 2) << "the ingredients' foods stay";
}

// No ingredient row may name the deleted recipe's rows: a later food would take their ids.
TEST_F(FoodSetupQueryTest, DeletingARecipeTakesItOutOfOtherRecipes)
{
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, RecordTypeID) VALUES (90040, 'Zz feast', 24, '1', 0)");
    // The other recipe uses the serving row 90011 as an ingredient, next to a plain food that has
    // to remain.
    exec("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90040, 90011, 1), (90040, 90001, 1)");
    ASSERT_TRUE(deleteRecipe(core::MainDB(), 90010));
    EXPECT_EQ(value("SELECT group_concat(MealID) FROM recipe_detail WHERE RecipeID = 90040").toString(), "90001");
    EXPECT_EQ(value("SELECT count(*) FROM recipe_detail d WHERE NOT EXISTS "
                    "(SELECT 1 FROM meals_list f WHERE f.MealID = d.MealID)")
                  .toInt(),
              0);
}

TEST_F(FoodSetupQueryTest, PanelsShowOneServingOfEachDisplayedNutrient)
{
    // The sums are for the whole recipe, with each ingredient's value multiplied by its servings.
    // Dividing by the number of servings happens later, in recipePanelTexts().
    const std::optional<RecipeSums> sums = recipeSums(core::MainDB(), 90010);
    ASSERT_TRUE(sums);
    EXPECT_DOUBLE_EQ(*(*sums)[1], 2 * 80 + 1.5 * 120);
    // Slots: Calories, Fat, Sat Fat, Chol, Sodium, Carbs, Fiber, Sugar, Protein, N Carb.
    std::array<QString, 11> texts = recipePanelTexts(sums, "4", journal::nutrientModel());
    // 340 / 4 = 85 calories, and for the next slot 9 / 4 = 2.25 fat. Slots are numbered from 1.
    EXPECT_EQ(texts[1], "85");
    EXPECT_EQ(texts[2], "2.25");
    EXPECT_EQ(texts[3], "---") << "no ingredient has a value";
    texts = recipePanelTexts(sums, "0", journal::nutrientModel());
    EXPECT_EQ(texts[1], "340") << "no positive servings: the whole recipe";
    // Text that is not a number is treated like zero servings, so nothing is divided.
    EXPECT_EQ(recipePanelTexts(sums, "abc", journal::nutrientModel())[1], "340");
    EXPECT_FALSE(recipeSums(core::MainDB(), 90001)) << "a recipe without ingredients";
}

TEST_F(FoodSetupQueryTest, PanelsOfEmptySlotsAndSlotsWithoutTotals)
{
    // Works on a copy, so the changed slots do not reach the model other tests get from
    // journal::nutrientModel().
    journal::NutrientModel model = journal::nutrientModel();
    model.SelectedNutrients[2].NutTotal = false;
    model.SelectedNutrients[3].NutrientID = 0;
    const std::array<QString, 11> none = recipePanelTexts(std::nullopt, "4", model);
    // Without sums, a slot in use shows dashes even if its nutrient has no total. "N/A" appears
    // once there are sums, and a slot with nutrient 0 stays blank in both cases.
    EXPECT_EQ(none[1], "---");
    EXPECT_EQ(none[2], "---");
    EXPECT_EQ(none[3], "");
    const std::array<QString, 11> some = recipePanelTexts(recipeSums(core::MainDB(), 90010), "4", model);
    EXPECT_EQ(some[2], "N/A");
    EXPECT_EQ(some[3], "");
}

TEST_F(FoodSetupQueryTest, CalorieSharesComeFromTheWholeRecipeWhateverItsServings)
{
    // 300 kcal of which 90 from fat: 30 %, for any number of servings; no calories: no share.
    exec("UPDATE meals_list SET Calories = 150, CalFromFat = 45 WHERE MealID = 90001");
    // Leaves two servings of rye crisp as the recipe: 2 * 150 = 300 calories, 2 * 45 = 90 of them
    // from fat.
    exec("DELETE FROM recipe_detail WHERE MealID = 90002");
    journal::NutrientModel model = journal::nutrientModel();
    model.SelectedNutrients[4].NutrientID = 23;
    model.SelectedNutrients[4].NutTotal = true;
    const std::optional<RecipeSums> sums = recipeSums(core::MainDB(), 90010);
    // Dividing the share by the servings as well would give 7.5 here instead of 30.
    EXPECT_EQ(recipePanelTexts(sums, "4", model)[4], "30");
    EXPECT_EQ(recipePanelTexts(sums, "7", model)[4], "30");
    // With zero calories the share would be a division by zero, so dashes are expected.
    exec("UPDATE meals_list SET Calories = 0 WHERE MealID = 90001");
    EXPECT_EQ(recipePanelTexts(recipeSums(core::MainDB(), 90010), "4", model)[4], "---");
}

TEST_F(FoodSetupQueryTest, ServingsTextAndNote)
{
    // Empty, non-numeric and negative entries fall back to "1", but "0" is kept, and
    // recipePanelTexts() then shows the whole recipe.
    const QList<QPair<QString, QString>> kept{{"", "1"}, {"abc", "1"}, {"-2", "1"}, {"0", "0"}, {"2.5", "2.5"},
                                              {"4", "4"}};
    for (const auto& [typed, expected] : kept)
        EXPECT_EQ(keptServings(typed), expected) << typed.toStdString();
    EXPECT_EQ(servingsNote("1"), "(out of 1 serving)");
    // The singular depends on the text being exactly "1", so "1.0" takes the plural although its
    // value is the same.
    EXPECT_EQ(servingsNote("1.0"), "(out of 1.0 servings)");
    EXPECT_EQ(servingsNote("0"), "(out of 0 servings)");
}
