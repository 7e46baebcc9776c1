#include "EntryFixture.h"
#include "JournalWindow.h"
#include "Typing.h"
#include "Typing.h"

#include "core/Options.h"
#include "core/PendingHooks.h"
#include "catalogue/PickedFood.h"
#include "catalogue/frmAddMeal.h"
#include "catalogue/frmRecipes.h"
#include "core/MainDb.h"
#include "entry/AddRec.h"
#include "entry/frmAddRec.h"
#include "entry/AddRecMeal.h"
#include "entry/EntryState.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/DataCombo.h"
#include "platform/Database.h"
#include "support/DataChangeRecorder.h"
#include "support/EventBound.h"
#include "support/QStringPrint.h"
#include "support/Responder.h"
#include "support/ScopedLocale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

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
    EXPECT_EQ(scalar("SELECT count(*) FROM meals_list WHERE RecordTypeID = 3 AND Amount = ?", {QString::number(recipe)})
                  .toInt(),
              1)
        << "the recipe's serving row follows its first ingredient in the same transaction";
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

    const int other = scalar("SELECT Max(MealID) + 1 FROM meals_list").toInt();
    recipes.controlValues["cboRecipes"] = other;
    exec("INSERT INTO meals_list (MealID, MealDesc, RecordTypeID) VALUES (?, 'Stew', 0)", {other});
    AddRecMeal(recipes, "datRecipeDetail");
    EXPECT_EQ(scalar("SELECT Servings FROM recipe_detail WHERE RecipeID = ?", {other}).toDouble(), 2)
        << "another recipe takes it";
}

TEST_F(FoodRowsTest, ThePickerOpensOnTheCallersDayAndMealType)
{
    exec("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID) VALUES (5, 1, '2024-02-11', 2, ?)", {food});
    JournalWindow journal("frmDiary");
    JournalWindow planner("frmPlanner", true);
    JournalWindow quick("frmQuickDiary");
    quick.txtDate->setText("2/14/2024");
    Responder responder;
    responder
        .expectWindow<catalogue::frmAddMeal>(
            [](catalogue::frmAddMeal& w) {
                EXPECT_EQ(w.txtDate->text(), "2/11/2024") << "the current row's day";
                EXPECT_EQ(w.cboMealType->currentData().toInt(), 2);
                EXPECT_TRUE(w.txtDate->isEnabled());
                EXPECT_EQ(w.txtServ[0]->text(), "1");
            },
            Responder::Finish::Reject)
        .expectWindow<catalogue::frmAddMeal>(
            [](catalogue::frmAddMeal& w) {
                EXPECT_EQ(w.windowTitle(), "Add a Food or Meal to Your Planner");
                EXPECT_EQ(w.txtDate->text(), "3/3/2024") << "the planner shows no rows: today";
                EXPECT_EQ(w.cboMealType->currentData().toInt(), 1);
            },
            Responder::Finish::Reject)
        .expectWindow<catalogue::frmAddMeal>(
            [](catalogue::frmAddMeal& w) {
                EXPECT_EQ(w.txtDate->text(), "2/14/2024");
                EXPECT_FALSE(w.txtDate->isEnabled());
                EXPECT_FALSE(w.cmdDate->isEnabled());
            },
            Responder::Finish::Reject)
        .expectWindow<catalogue::frmAddMeal>(
            [](catalogue::frmAddMeal& w) {
                EXPECT_EQ(w.windowTitle(), "Add a Food to this Recipe");
                EXPECT_FALSE(w.txtDate->isVisibleTo(&w));
                EXPECT_EQ(w.cboRecordTypeMeals->currentData().toInt(), -1) << "a recipe holds no recipes";
            },
            Responder::Finish::Reject);
    entry::AddRec(&journal, "datMeals");
    entry::AddRec(&planner, "datMeals");
    entry::AddRec(&quick, "datMeals");
    core::options().LastRecordTypeMeals = 3;
    entry::AddRec(&journal, "datRecipeDetail");

    EXPECT_EQ(entry::entryState().AddMealCaller.data(), &journal);
    EXPECT_EQ(scalar("SELECT Count(*) FROM meals WHERE PersonID = 5").toInt(), 1) << "nothing picked";
}

TEST_F(FoodRowsTest, AFoodPickedInThePickerBecomesAJournalRow)
{
    const int bowl = scalar("SELECT Max(MealID) + 1 FROM meals_list").toInt();
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID) "
         "VALUES (?, 'Bean bowl', 5, '1 cup', 150, 2.5, 2)",
         {bowl});
    core::options().LastRecordTypeMeals = 2;
    JournalWindow journal("frmDiary");
    Responder responder;
    responder.expectWindow<catalogue::frmAddMeal>([](catalogue::frmAddMeal& w) {
        testentry::clickCell(*w.grdMealsList, 0, 2);
        w.txtServ[0]->setText("2");
        testentry::click(w.cmdSelectFood[0]);
        testentry::click(w.cmdOK);
    });
    entry::AddRec(&journal, "datMeals");

    const QVariantMap meal = row("SELECT * FROM meals WHERE PersonID = 5");
    EXPECT_EQ(meal["RecordID"].toInt(), 1);
    EXPECT_EQ(meal["MealID"].toInt(), bowl);
    EXPECT_EQ(meal["Amount"].toDouble(), 2);
    EXPECT_EQ(meal["ThisDate"].toDate(), QDate(2024, 3, 3));
    EXPECT_EQ(meal["MealTypeID"].toInt(), 1);
    EXPECT_EQ(meal["Calories"].toDouble(), 300);
    EXPECT_EQ(meal["Fat"].toDouble(), 5);
    EXPECT_EQ(journal.datMeals->recordset().field("RecordID").toInt(), 1);
    EXPECT_FALSE(entry::entryState().AddRecCancelled);
}

TEST_F(FoodRowsTest, NewFoodFromThePickerJoinsItsListSelected)
{
    tests::DataChangeRecorder announced;
    const int next = scalar("SELECT Max(MealID) + 1 FROM meals_list").toInt();
    core::options().LastRecordTypeMeals = 2;
    JournalWindow journal("frmDiary");
    Responder responder;
    responder
        .expectWindow<catalogue::frmAddMeal>(
            [&](catalogue::frmAddMeal& w) {
                testentry::click(w.cmdNewMeal);
                EXPECT_EQ(w.datMealsList->recordset().field("MealID").toInt(), next) << "the new food is current";
                EXPECT_TRUE(w.grdMealsList->selBookmarks().contains(w.grdMealsList->bookmark()));
            },
            Responder::Finish::Reject)
        .expectWindow<entry::frmAddRec>([](entry::frmAddRec& w) {
            EXPECT_EQ(w.cboMealGroups->currentData().toInt(), 18);
            testentry::typeInto(w.txtAddRec0[0], "Granola bar");
            testentry::click(w.cmdOK);
        });
    entry::AddRec(&journal, "datMeals");
    EXPECT_EQ(scalar("SELECT MealDesc FROM meals_list WHERE MealID = ?", {next}).toString(), "Granola bar");
    EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue}) << "the lists follow";
}

// The picker's door: a food whose values are partly unknown, scaled by its servings and written as
// a journal row. What the food does not know stays unknown in the row, shown column or not.
TEST_F(FoodRowsTest, APickedFoodsUnknownValuesStayUnknownInItsRow)
{
    const QVariantMap known{{"Calories", 150}, {"Fat", 4}, {"Carbs", 30}, {"Protein", 3}, {"CalFromFatPct", 24}};
    const catalogue::FoodField food = [&known](const QString& field) { return known.value(field); };
    journal::NutrientModel& model = journal::nutrientModel();
    std::array<QString, 11> cells;
    for (int slot = 1; slot <= 10; ++slot) {
        if (const auto* column = journal::nutrientColumn(model.SelectedNutrients[slot].NutrientID))
            cells[slot] = known.value(QLatin1String(column->fieldName)).toString();
    }
    pick(QDate(2024, 3, 2), 2);
    const std::array<QVariant, 11> amounts = catalogue::scalePickedFood(food, cells, 2, model);
    for (int slot = 1; slot <= 10; ++slot)
        entry::entryState().AddRecValues[slot] = amounts[slot];
    JournalWindow journal("frmDiary");
    AddRecMeal(&journal, "datMeals");

    const QVariantMap meal = row("SELECT * FROM meals WHERE PersonID = 5");
    for (int n = 1; n <= journal::NutrientCount; ++n) {
        const QString field = QLatin1String(journal::nutrientColumn(n)->fieldName);
        if (!known.contains(field)) {
            EXPECT_TRUE(meal[field].isNull()) << field.toStdString() << " is " << meal[field].toString().toStdString();
            continue;
        }
        const double perServing = known[field].toDouble();
        EXPECT_DOUBLE_EQ(meal[field].toDouble(), field == "CalFromFatPct" ? perServing : 2 * perServing)
            << field.toStdString();
    }
}

// A food picked at 1.333 servings: each amount is the decimal product rounded in its format (25 mg
// x 1.333 = 33.325 mg is 33.33, 1.5 mg x 1.333 = 1.9995 mg is 2.000), under a decimal point and a
// decimal comma alike (the picker's cells and the servings read in the locale).
TEST_F(FoodRowsTest, AmountsAtAFractionOfServingsAreTheDecimalProductsInEveryLocale)
{
    const int food = scalar("SELECT Max(MealID) + 1 FROM meals_list").toInt();
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, Cholesterol, Iron, "
         "RecordTypeID) VALUES (?, 'Aa test bar', 5, '1 bar', 150, 1.234, 25, 1.5, 2)",
         {food});
    core::options().LastRecordTypeMeals = 2;
    for (const QLocale& locale : {testsupport::englishUS(), testsupport::germanDE()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const testsupport::ScopedLocale inLocale(locale);
        exec("DELETE FROM meals WHERE PersonID = 5");
        JournalWindow journal("frmDiary");
        Responder responder;
        responder.expectWindow<catalogue::frmAddMeal>([&](catalogue::frmAddMeal& w) {
            testentry::clickCell(*w.grdMealsList, 0, 2);
            w.txtServ[0]->setText(locale.toString(1.333));
            testentry::click(w.cmdSelectFood[0]);
            testentry::click(w.cmdOK);
        });
        entry::AddRec(&journal, "datMeals");
        const QVariantMap meal = row("SELECT * FROM meals WHERE PersonID = 5");
        EXPECT_EQ(meal["MealID"].toInt(), food);
        EXPECT_EQ(meal["Amount"].toDouble(), 1.333);
        EXPECT_EQ(meal["Cholesterol"].toDouble(), 33.33);
        EXPECT_EQ(meal["Iron"].toDouble(), 2.0);
        EXPECT_EQ(meal["Fat"].toDouble(), 1.64) << "1.234 x 1.333 = 1.644922";
        EXPECT_EQ(meal["Calories"].toDouble(), 200) << "199.95";
    }
}

namespace {

// Another program removes the food while the picker lists it: every way of adding it (the "+"
// beside the row, Add + Close, a double click; on the food list and on the search's results), from
// every window that opens the picker, names the food and why, stores nothing and keeps the picker
// open. A journal row naming it the data file refuses too; an ingredient's row nothing would.
TEST_F(FoodRowsTest, AFoodAnotherProgramRemovedBehindThePickerIsNamedWithWhy)
{
    enum class Caller { Journal, Planner, QuickJournal, Recipe };
    enum class Door { Plus, AddAndClose, DoubleClick };
    struct Case {
        const char* name;
        Caller caller;
        int page; // 0 the food list, 1 the search's results
        Door door;
    };
    const Case cases[] = {
        {"journal, list, +", Caller::Journal, 0, Door::Plus},
        {"journal, list, Add + Close", Caller::Journal, 0, Door::AddAndClose},
        {"journal, list, double click", Caller::Journal, 0, Door::DoubleClick},
        {"journal, search, +", Caller::Journal, 1, Door::Plus},
        {"planner, list, Add + Close", Caller::Planner, 0, Door::AddAndClose},
        {"quick journal, search, double click", Caller::QuickJournal, 1, Door::DoubleClick},
        {"recipe, search, +", Caller::Recipe, 1, Door::Plus},
        {"recipe, search, Add + Close", Caller::Recipe, 1, Door::AddAndClose},
        {"recipe, search, double click", Caller::Recipe, 1, Door::DoubleClick},
    };
    const QString name = QStringLiteral("Aa bean bowl, \"big\"");
    const int bowl = scalar("SELECT Max(MealID) + 1 FROM meals_list").toInt();
    exec("DELETE FROM meals_list WHERE RecordTypeID IN (0, 3)");
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, RecordTypeID) VALUES (90010, 'Soup', 24, '1', 0)");
    core::pendingHooks().AddRec = [](QWidget* window, const QString& binding) { entry::AddRec(window, binding); };
    core::options().LastRecordTypeMeals = 2;
    platform::Database otherProgram;
    ASSERT_TRUE(otherProgram.open(core::MainDB().path(), platform::OpenMode::DataFile).ok());
    // it tries again while the picker runs, rather than waiting on a lock the picker cannot let go meanwhile
    ASSERT_TRUE(otherProgram.execute(QStringLiteral("PRAGMA busy_timeout = 0")));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
             "VALUES (?, ?, 5, '1 cup', 150, 2)",
             {bowl, name});
        const int meals = scalar("SELECT count(*) FROM meals").toInt();
        const int ingredients = scalar("SELECT count(*) FROM recipe_detail").toInt();
        QString day;
        bool stillOpen = false;
        Responder responder;
        responder
            .expectWindow<catalogue::frmAddMeal>(
                [&](catalogue::frmAddMeal& w) {
                    day = w.txtDate->text();
                    if (c.page == 1) {
                        w.SSTab1->setCurrentIndex(1);
                        w.txtFind->setText(QStringLiteral("bean bowl"));
                        testentry::click(w.cmdFindFirst);
                    }
                    platform::DataGrid& grid = *w.gridOf(c.page);
                    testentry::clickCell(grid, 0, 2);
                    ASSERT_EQ(w.bindingOf(c.page)->recordset().field("MealID").toInt(), bowl);
                    // once the idle picker has read its long list to the end and holds no lock
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] {
                            return otherProgram.execute(QStringLiteral("DELETE FROM meals_list WHERE MealID = ?"), {bowl});
                        },
                        testsupport::EventBoundMs));
                    switch (c.door) {
                    case Door::Plus: testentry::click(w.cmdSelectFood[c.page]); break;
                    case Door::AddAndClose: testentry::click(w.cmdSelectClose); break;
                    case Door::DoubleClick: testentry::doubleClickCell(grid, 0, 2); break;
                    }
                    stillOpen = w.isVisible();
                    testentry::click(w.cmdOK);
                },
                Responder::Finish::Reject)
            .expectBox("Error Saving Data", platform::Answer::Ok);
        JournalWindow journal(c.caller == Caller::Planner ? "frmPlanner" : c.caller == Caller::QuickJournal ? "frmQuickDiary" : "frmDiary",
                              c.caller == Caller::Planner);
        journal.txtDate->setText(QStringLiteral("3/3/2024")); // the quick journal's day
        std::unique_ptr<catalogue::frmRecipes> recipes;
        if (c.caller == Caller::Recipe) {
            recipes = std::make_unique<catalogue::frmRecipes>();
            recipes->show();
            testentry::click(recipes->cmdNewRecipeDetail);
        } else {
            entry::AddRec(&journal, "datMeals");
        }
        ASSERT_EQ(responder.records().size(), 2);
        const QString row = c.caller == Caller::Recipe ? QStringLiteral("The row \"%1\"").arg(name)
                                                       : QStringLiteral("The row of %1, \"%2\"").arg(day, name);
        EXPECT_EQ(responder.records()[1].text, "An error occurred while saving your data.\r\n\r\n" + row
                                                   + " was not accepted: its food is no longer in the food list.  "
                                                     "Nothing was saved.");
        EXPECT_TRUE(stillOpen) << "the picker stays, for another food";
        EXPECT_EQ(scalar("SELECT count(*) FROM meals").toInt(), meals);
        EXPECT_EQ(scalar("SELECT count(*) FROM recipe_detail").toInt(), ingredients);
        EXPECT_TRUE(errorLog().contains(QStringLiteral("AddRecMeal, Food %1 is no longer in meals_list").arg(bowl)))
            << errorLog().toStdString();
        if (recipes)
            recipes->close();
    }
}

} // namespace
