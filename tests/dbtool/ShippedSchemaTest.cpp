// The structure of the shipped tlg2x.dat: relations, views, work tables and column types.
#include "DbToolTestSupport.h"

#include "dbtool/NutrientColumns.h"

#include <QMap>

#include <gtest/gtest.h>

#include <memory>

using namespace dbtool;
using namespace dbtool::test;

namespace {

const QStringList kPerProfileTables
    = {"weight_loss", "notes", "measurements", "meals", "activities", "rewards", "other_daily_data"};

class ShippedSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = std::make_unique<SqliteDb>(copyShipped(m_dir));
    }

    SqliteDb& db() { return *m_db; }

    // A food and an exercise of the test's own, so the checks do not rest on the shipped lists.
    qint64 addFood()
    {
        const qint64 id = integer(db(), "SELECT coalesce(max(MealID), 0) + 1 FROM meals_list");
        db().exec(QStringLiteral("INSERT INTO meals_list (MealID, MealDesc, RecordTypeID) VALUES (%1, 'Test food', 2)")
                      .arg(id));
        return id;
    }

    qint64 addExercise()
    {
        const qint64 id = integer(db(), "SELECT coalesce(max(ActivityID), 0) + 1 FROM activities_list");
        db().exec(
            QStringLiteral("INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
                           "VALUES (%1, 'Test exercise', 30, 100, 2)")
                .arg(id));
        return id;
    }

    // One row for the profile in every per-profile table; meals and activities on one day, one
    // of each planned.
    void addProfileRows(int personId, qint64 food, qint64 exercise)
    {
        db().exec(QStringLiteral(
                      "INSERT INTO people (PersonID, PersonName) VALUES (%1, 'Person %1');"
                      "INSERT INTO weight_loss VALUES (%1, '2024-03-01', 180, 0);"
                      "INSERT INTO notes VALUES (%1, 1, '2024-03-01', 'note');"
                      "INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist) VALUES (%1, 1, '2024-03-01', 34);"
                      "INSERT INTO meals (PersonID, RecordID, ThisDate, MealID, Calories, IsPlanned) "
                      "  VALUES (%1, 1, '2024-03-01', %2, 100, 0), (%1, 2, '2024-03-01', %2, 250, 0),"
                      "         (%1, 3, '2024-03-01', %2, 50, 1), (%1, 4, '2024-03-02', %2, 70, 1);"
                      "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Calories, IsPlanned) "
                      "  VALUES (%1, 1, '2024-03-01', %3, 120, 0), (%1, 2, '2024-03-01', %3, 40, 1);"
                      "INSERT INTO rewards VALUES (%1, 3, 0, 'Well done', 'WellDone.wav');"
                      "INSERT INTO other_daily_data VALUES (%1, 1, '2024-03-01', 8);")
                      .arg(personId)
                      .arg(food)
                      .arg(exercise));
    }

    QMap<QString, qint64> rowCounts()
    {
        QMap<QString, qint64> counts;
        for (const QString& table : column(db(), "SELECT name FROM sqlite_schema WHERE type = 'table'"))
            counts.insert(table, integer(db(), QStringLiteral("SELECT count(*) FROM %1").arg(table)));
        return counts;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SqliteDb> m_db;
};

} // namespace

TEST_F(ShippedSchema, DeletingAProfileRemovesItsRowsFromEveryPerProfileTableAndNothingElse)
{
    const qint64 food = addFood();
    const qint64 exercise = addExercise();
    addProfileRows(3, food, exercise);
    addProfileRows(4, food, exercise);
    QMap<QString, qint64> expected = rowCounts();
    for (const QString& table : kPerProfileTables)
        expected[table] -= integer(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE PersonID = 3").arg(table));
    expected["people"] -= 1;

    db().exec("DELETE FROM people WHERE PersonID = 3");

    EXPECT_EQ(rowCounts(), expected);
    for (const QString& table : kPerProfileTables) {
        EXPECT_EQ(integer(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE PersonID = 3").arg(table)), 0)
            << table.toStdString();
        EXPECT_GT(integer(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE PersonID = 4").arg(table)), 0)
            << table.toStdString();
    }
}

TEST_F(ShippedSchema, ChangingAProfileIdCarriesItsRowsAlong)
{
    addProfileRows(3, addFood(), addExercise());
    db().exec("UPDATE people SET PersonID = 7 WHERE PersonID = 3");
    for (const QString& table : kPerProfileTables)
        EXPECT_GT(integer(db(), QStringLiteral("SELECT count(*) FROM %1 WHERE PersonID = 7").arg(table)), 0)
            << table.toStdString();
}

TEST_F(ShippedSchema, DeletingAFoodOrExerciseRemovesTheJournalRowsThatUseIt)
{
    const qint64 food = addFood();
    const qint64 otherFood = addFood();
    const qint64 exercise = addExercise();
    const qint64 otherExercise = addExercise();
    addProfileRows(3, food, exercise);
    db().exec(QStringLiteral(
                  "INSERT INTO meals (PersonID, RecordID, ThisDate, MealID) VALUES (3, 10, '2024-03-05', %1);"
                  "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID) VALUES (3, 10, '2024-03-05', %2);")
                  .arg(otherFood)
                  .arg(otherExercise));

    db().exec(QStringLiteral("DELETE FROM meals_list WHERE MealID = %1").arg(food));
    EXPECT_EQ(column(db(), "SELECT RecordID FROM meals WHERE PersonID = 3"), QStringList {"10"});

    db().exec(QStringLiteral("DELETE FROM activities_list WHERE ActivityID = %1").arg(exercise));
    EXPECT_EQ(column(db(), "SELECT RecordID FROM activities WHERE PersonID = 3"), QStringList {"10"});
}

TEST_F(ShippedSchema, DeletingARecipeRemovesItsIngredientsButNotTheFoods)
{
    const qint64 recipe = addFood();
    const qint64 ingredient = addFood();
    const qint64 otherRecipe = addFood();
    db().exec(QStringLiteral("INSERT INTO recipe_detail VALUES (%1, %2, 2), (%3, %2, 1)")
                  .arg(recipe)
                  .arg(ingredient)
                  .arg(otherRecipe));

    db().exec(QStringLiteral("DELETE FROM meals_list WHERE MealID = %1").arg(recipe));

    EXPECT_EQ(column(db(), QStringLiteral("SELECT RecipeID FROM recipe_detail WHERE MealID = %1").arg(ingredient)),
              QStringList {QString::number(otherRecipe)});
    EXPECT_EQ(integer(db(), QStringLiteral("SELECT count(*) FROM meals_list WHERE MealID = %1").arg(ingredient)), 1);
}

TEST_F(ShippedSchema, JournalRowsMustNameAnExistingProfileAndFood)
{
    const qint64 food = addFood();
    EXPECT_THROW(
        db().exec(QStringLiteral("INSERT INTO meals (PersonID, RecordID, MealID) VALUES (98, 1, %1)").arg(food)),
        BuildError);
    db().exec("INSERT INTO people (PersonID) VALUES (98)");
    EXPECT_THROW(
        db().exec(QStringLiteral("INSERT INTO meals (PersonID, RecordID, MealID) VALUES (98, 1, %1)").arg(food + 1000)),
        BuildError);
    EXPECT_NO_THROW(
        db().exec(QStringLiteral("INSERT INTO meals (PersonID, RecordID, MealID) VALUES (98, 1, %1)").arg(food)));
    // A profile and day hold one weigh-in; a profile's record numbers are unique.
    db().exec("INSERT INTO weight_loss VALUES (98, '2024-01-01', 180, 0)");
    EXPECT_THROW(db().exec("INSERT INTO weight_loss VALUES (98, '2024-01-01', 181, 0)"), BuildError);
    EXPECT_THROW(
        db().exec(QStringLiteral("INSERT INTO meals (PersonID, RecordID, MealID) VALUES (98, 1, %1)").arg(food)),
        BuildError);
}

TEST_F(ShippedSchema, SampleTablesOutliveTheirProfilesRows)
{
    db().exec("INSERT OR IGNORE INTO people (PersonID) VALUES (-2);"
              "INSERT INTO weight_loss_sample VALUES (-2, '2030-01-01', 150, 0);"
              "DELETE FROM people WHERE PersonID = -2;");
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM weight_loss_sample WHERE ThisDate = '2030-01-01'"), 1);
    for (const char* table :
         {"weight_loss_sample", "notes_sample", "measurements_sample", "meals_sample", "activities_sample"})
        EXPECT_EQ(
            integer(db(),
                    QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list('%1')").arg(QLatin1String(table))),
            0)
            << table;
}

TEST_F(ShippedSchema, CalorieViewsCountOnlyJournalRows)
{
    addProfileRows(3, addFood(), addExercise());
    EXPECT_EQ(column(db(), "SELECT ThisDate || ' ' || CaloriesEaten FROM qryCalorieSumMeals WHERE PersonID = 3"),
              QStringList {"2024-03-01 350.0"});
    EXPECT_EQ(column(db(), "SELECT ThisDate || ' ' || CaloriesBurned FROM qryCalorieSumActivities WHERE PersonID = 3"),
              QStringList {"2024-03-01 120"});
    QStringList names;
    for (const auto& c : tableColumns(db(), "qryCalorieSumMeals"))
        names << c.name;
    for (const auto& c : tableColumns(db(), "qryCalorieSumActivities"))
        names << c.name;
    EXPECT_EQ(names, QStringList({"PersonID", "ThisDate", "CaloriesEaten", "PersonID", "ThisDate", "CaloriesBurned"}));
}

TEST_F(ShippedSchema, HasEveryTableOfTheCurrentStructureAndNoLumaraJournal)
{
    const QStringList tables = column(db(), "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    for (const char* name : {"people",
                             "rewards",
                             "weight_loss",
                             "notes",
                             "measurements",
                             "meals",
                             "activities",
                             "other_daily_data",
                             "meals_list",
                             "recipe_detail",
                             "activities_list",
                             "meal_groups",
                             "meal_types",
                             "nutrients",
                             "selected_nutrients",
                             "nutrition_targets",
                             "links",
                             "uom",
                             "genders",
                             "bmi",
                             "palm_selected_meals",
                             "version_info",
                             "weight_loss_sample",
                             "notes_sample",
                             "measurements_sample",
                             "meals_sample",
                             "activities_sample",
                             "temp_alldates",
                             "temp_graph1",
                             "temp_export",
                             "temp_meals_search",
                             "temp_recent_meals",
                             "temp_planned_meals",
                             "temp_planned_activities",
                             "temp_recipes"})
        EXPECT_TRUE(tables.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(tables.contains("lumara_journal"));
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM palm_selected_meals"), 0);
    EXPECT_EQ(text(db(), "SELECT typeof(Version) || ' ' || Version FROM version_info"), "real 2.7");
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM version_info"), 1);
}

// Recipe rows are written in group 24 and a new food starts in group 18; both must be listed.
TEST_F(ShippedSchema, ShipsEveryFoodGroupTheProgramWrites)
{
    EXPECT_EQ(text(db(), "SELECT MealGroupDescription FROM meal_groups WHERE MealGroupID = 24"), "Recipes");
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM meal_groups WHERE MealGroupID = 18"), 1);
}

TEST_F(ShippedSchema, TheSixNutrientTablesCarryAll35ColumnsWithNetCarbsWhole)
{
    for (const char* table : {"meals_list", "meals", "meals_sample", "temp_meals_search", "temp_recipes"}) {
        QMap<QString, QString> types;
        for (const auto& c : tableColumns(db(), QLatin1String(table)))
            types.insert(c.name, c.type);
        for (const QString& nutrient : nutrientColumns()) {
            const QString expected = nutrient == QLatin1String("NetCarbs") ? "INTEGER" : "REAL";
            EXPECT_EQ(types.value(nutrient), expected) << table << " " << nutrient.toStdString();
        }
    }
    // temp_meals_search has exactly the columns of meals_list.
    QStringList list, search;
    for (const auto& c : tableColumns(db(), "meals_list"))
        list << c.name + c.type;
    for (const auto& c : tableColumns(db(), "temp_meals_search"))
        search << c.name + c.type;
    EXPECT_EQ(search, list);
}

TEST_F(ShippedSchema, NutritionTargetsHasExactlyItsColumnsInOrder)
{
    QStringList actual;
    for (const auto& c : tableColumns(db(), "nutrition_targets"))
        actual << c.name + QLatin1Char(' ') + c.type;
    QStringList expected
        = {"TargetID INTEGER", "TargetDesc TEXT", "TargetType INTEGER", "Calories INTEGER", "CalFromFat INTEGER"};
    for (const char* single : {"Fat",   "SatFat",   "PolyFat",   "MonoFat",    "Cholesterol", "Sodium",   "Potassium",
                               "Carbs", "Fiber",    "Sugar",     "Protein",    "VitaminA",    "VitaminC", "Calcium",
                               "Iron",  "VitaminE", "VitaminB6", "VitaminB12", "Zinc",        "Alcohol"})
        expected << QLatin1String(single) + " REAL";
    expected << "CalFromCarb INTEGER"
             << "CalFromProtein INTEGER"
             << "CalFromFatPct INTEGER"
             << "CalFromCarbPct INTEGER"
             << "CalFromProteinPct INTEGER";
    for (int i = 1; i <= 5; ++i)
        expected << QStringLiteral("Custom%1 REAL").arg(i);
    expected << "NetCarbs INTEGER"
             << "SugarAlcohols REAL"
             << "TransFat REAL";
    EXPECT_EQ(actual, expected);
}

TEST_F(ShippedSchema, BytesAndYesNoValuesStayInTheirRange)
{
    EXPECT_THROW(db().exec("INSERT INTO nutrition_targets (TargetID) VALUES (256)"), BuildError);
    EXPECT_THROW(db().exec("INSERT INTO people (PersonID, NutTargetID) VALUES (90, -1)"), BuildError);
    EXPECT_THROW(db().exec("INSERT INTO meals_list (MealID, IsModified) VALUES (999999, -1)"), BuildError);
    EXPECT_THROW(db().exec("INSERT INTO nutrients (NutrientID) VALUES (36)"), BuildError);
    db().exec("INSERT INTO people (PersonID) VALUES (91)");
    EXPECT_EQ(scalar(db(), "SELECT NutTargetID FROM people WHERE PersonID = 91"), sqlNull());
    db().exec("INSERT INTO temp_planned_meals (PersonID) VALUES (1)");
    EXPECT_EQ(integer(db(), "SELECT IsSelected FROM temp_planned_meals"), 0);
}

TEST_F(ShippedSchema, TextComparesWithoutRegardToCase)
{
    const qint64 food = addFood();
    EXPECT_EQ(integer(db(), "SELECT MealID FROM meals_list WHERE MealDesc = 'TEST FOOD'"), food);
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM nutrients WHERE NutFieldName = 'netcarbs'"), 1);
}
