#include "EntryFixture.h"
#include "JournalWindow.h"
#include "Typing.h"

#include "core/Options.h"
#include "core/PendingHooks.h"
#include "entry/AddRec.h"
#include "entry/AddRecMeal.h"
#include "entry/EntryState.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/DataCombo.h"
#include "support/Responder.h"

#include <QComboBox>

using entry::AddRecMeal;
using testentry::EntryTest;
using testentry::FakeCaller;
using testentry::JournalWindow;
using tests::Responder;

namespace {

class FoodRowsTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        food = scalar("SELECT Min(MealID) FROM meals_list WHERE RecordTypeID = 1").toInt();
    }

    // A picked food as the picker leaves it: every nutrient's amount in the model, the ten
    // journal columns, the date, meal type, food and servings in the buffer.
    void pick(const QDate& day, double servings)
    {
        journal::NutrientModel& model = journal::nutrientModel();
        for (int n = 1; n <= journal::NutrientCount; ++n)
            model.NutrientInfo[n].Value = n + 0.123456;
        entry::AddRecBuffer& v = entry::entryState().AddRecValues;
        v[0] = day;
        for (int slot = 1; slot <= 10; ++slot)
            v[slot] = 1000 + slot + 0.5;
        v[11] = 3;
        v[12] = food;
        v[13] = servings;
    }

    int food = 0;
};

} // namespace

TEST_F(FoodRowsTest, AMealsRowTakesTheModelThenTheJournalColumns)
{
    JournalWindow journal("frmDiary");
    pick(QDate(2024, 3, 2), 1.5);
    AddRecMeal(&journal, "datMeals");

    const QVariantMap meal = row("SELECT * FROM meals WHERE PersonID = 5");
    EXPECT_EQ(meal["RecordID"].toInt(), 1);
    EXPECT_EQ(meal["ThisDate"].toDate(), QDate(2024, 3, 2));
    EXPECT_EQ(meal["MealTypeID"].toInt(), 3);
    EXPECT_EQ(meal["MealID"].toInt(), food);
    EXPECT_EQ(meal["Amount"].toDouble(), 1.5);
    EXPECT_FALSE(meal["IsPlanned"].toBool());
    const journal::NutrientModel& model = journal::nutrientModel();
    QSet<int> columns;
    for (int slot = 1; slot <= 10; ++slot) {
        const int id = model.SelectedNutrients[slot].NutrientID;
        if (id == 0)
            continue;
        columns << id;
        const char* field = journal::nutrientColumn(id)->fieldName;
        const double expected = QString(journal::formatNutrient(1000 + slot + 0.5, field)).toDouble();
        EXPECT_DOUBLE_EQ(meal[field].toDouble(), expected) << field << ": the buffer's value of its column";
    }
    ASSERT_FALSE(columns.isEmpty());
    for (int n = 1; n <= journal::NutrientCount; ++n) {
        if (columns.contains(n))
            continue;
        const char* field = journal::nutrientColumn(n)->fieldName;
        EXPECT_DOUBLE_EQ(meal[field].toDouble(), journal::formatNutrient(n + 0.123456, field).toDouble()) << field;
    }
    EXPECT_EQ(meal["Calories"].toDouble(), 1002) << "calories are in column 1: 1001.5 in the pattern 0";
    EXPECT_EQ(journal.datMeals->recordset().field("RecordID").toInt(), 1) << "the journal moved onto the row";
    EXPECT_EQ(journal.grdMeals->col(), 1);
}

TEST_F(FoodRowsTest, ThePlannersSingleDayFollowsTheNewEntry)
{
    core::options().LastPlannerView = 2;
    QList<QWidget*> rebound;
    core::pendingHooks().SetDiaryRecordSources = [&](QWidget* window) { rebound << window; };
    JournalWindow planner("frmPlanner", true);
    planner.txtDate->setText("3/3/2024");
    pick(QDate(2024, 3, 9), 1);
    AddRecMeal(&planner, "datMeals");
    EXPECT_TRUE(scalar("SELECT IsPlanned FROM meals WHERE PersonID = 5").toBool());
    EXPECT_EQ(planner.txtDate->text(), "3/9/2024");
    EXPECT_EQ(rebound, QList<QWidget*>{&planner});
}

TEST_F(FoodRowsTest, ARecipeRefusesAFoodItHoldsAlready)
{
    const int recipe = scalar("SELECT Max(MealID) + 1 FROM meals_list").toInt();
    exec("INSERT INTO meals_list (MealID, MealDesc, RecordTypeID, MealGroupID) VALUES (?, 'Soup', 0, 24)", {recipe});
    FakeCaller recipes("frmRecipes");
    recipes.controlValues["cboRecipes"] = recipe;
    recipes.bind("datRecipeDetail", "SELECT * FROM recipe_detail WHERE RecipeID = ?", {recipe});
    pick(QDate(), 2);
    AddRecMeal(recipes, "datRecipeDetail");
    ASSERT_EQ(rows("SELECT Servings FROM recipe_detail WHERE RecipeID = ? AND MealID = ?", {recipe, food}).size(), 1);
    EXPECT_EQ(recipes.shown.value(0).control, "grdRecipeDetail");
    EXPECT_EQ(recipes.shown.value(0).column, 1);
    EXPECT_TRUE(recipes.shown.value(0).selectText);

    const QString name = scalar("SELECT MealDesc FROM meals_list WHERE MealID = ?", {food}).toString();
    Responder responder;
    responder.expectBox("Food Already in Recipe", platform::Answer::Ok);
    AddRecMeal(recipes, "datRecipeDetail");
    EXPECT_EQ(responder.records().value(0).text,
              QString("The food: \"%1\" is already part of your current recipe.  If you need more of this food in this "
                      "recipe, then try adjusting the serving size.")
                  .arg(name));
    EXPECT_EQ(scalar("SELECT Count(*) FROM recipe_detail WHERE RecipeID = ?", {recipe}).toInt(), 1);

    recipes.controlValues["cboRecipes"] = recipe + 1;
    exec("INSERT INTO meals_list (MealID, MealDesc, RecordTypeID) VALUES (?, 'Stew', 0)", {recipe + 1});
    AddRecMeal(recipes, "datRecipeDetail");
    EXPECT_EQ(scalar("SELECT Servings FROM recipe_detail WHERE RecipeID = ?", {recipe + 1}).toDouble(), 2)
        << "another recipe takes it";
}

TEST_F(FoodRowsTest, FoodsEatenOnlyOpenThePicker)
{
    QList<core::FoodPickerSetup> setups;
    core::pendingHooks().ShowFoodPicker = [&](QWidget*, const core::FoodPickerSetup& setup) { setups << setup; };
    exec("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID) VALUES (5, 1, '2024-02-11', 2, ?)", {food});
    JournalWindow journal("frmDiary");
    JournalWindow planner("frmPlanner", true);
    JournalWindow quick("frmQuickDiary");
    quick.txtDate->setText("2/14/2024");
    entry::AddRec(&journal, "datMeals");
    entry::AddRec(&planner, "datMeals");
    entry::AddRec(&quick, "datMeals");
    core::options().LastRecordTypeMeals = 3;
    entry::AddRec(&journal, "datRecipeDetail");

    ASSERT_EQ(setups.size(), 4);
    EXPECT_EQ(setups[0].date, QDate(2024, 2, 11)) << "the current row's day";
    EXPECT_EQ(setups[0].mealTypeID, 2);
    EXPECT_TRUE(setups[0].caption.isEmpty()) << "the picker's own caption";
    EXPECT_EQ(setups[1].date, QDate(2024, 3, 3)) << "the planner shows no rows: today";
    EXPECT_EQ(setups[1].mealTypeID, 1);
    EXPECT_EQ(setups[1].caption, "Add a Food or Meal to Your Planner");
    EXPECT_EQ(setups[2].date, QDate(2024, 2, 14));
    EXPECT_FALSE(setups[2].dateEnabled);
    EXPECT_EQ(setups[2].servings, "1");
    EXPECT_TRUE(setups[3].forRecipe);
    EXPECT_EQ(setups[3].caption, "Add a Food to this Recipe");
    EXPECT_EQ(setups[3].bindingName, "datRecipeDetail");
    EXPECT_EQ(core::options().LastRecordTypeMeals, -1);
    EXPECT_EQ(entry::entryState().AddMealCaller.data(), &journal);
    EXPECT_EQ(scalar("SELECT Count(*) FROM meals WHERE PersonID = 5").toInt(), 1) << "nothing stored here";
}
