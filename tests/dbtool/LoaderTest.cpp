// Each loader on the small fixture data folder.
#include "DbToolTestSupport.h"

#include "dbtool/ShippedBuilder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace dbtool;
using namespace dbtool::test;

namespace {

class Loaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString out = m_dir.filePath("out");
        ShippedBuilder(makeFixtureData(m_dir.path()), out).run();
        m_main = std::make_unique<SqliteDb>(QDir(out).filePath("tlg2x.dat"));
        m_foodexer = std::make_unique<SqliteDb>(QDir(out).filePath("foodexer1.dat"));
    }

    SqliteDb& db() { return *m_main; }
    SqliteDb& foodexer() { return *m_foodexer; }

    // A column of one row, NULL as an empty optional.
    std::optional<double> value(const QString& table, const QString& where, const QString& column)
    {
        const SqlValue v = scalar(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, where));
        if (const auto* whole = std::get_if<qint64>(&v))
            return double(*whole);
        if (const auto* decimal = std::get_if<double>(&v))
            return *decimal;
        return std::nullopt;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SqliteDb> m_main;
    std::unique_ptr<SqliteDb> m_foodexer;
};

struct Expected {
    const char* column;
    std::optional<double> value;
};

} // namespace

TEST_F(Loaders, FoodsAreScaledToOneServingWithTheDerivedColumns)
{
    // 200 g of a food given per 100 g: every value doubled, rounded half to even to 2 decimals.
    const Expected apple[] = {
        {"Calories", 100},
        {"Carbs", 28.4},
        {"Fat", 3},
        {"Protein", 1},
        {"Fiber", 4},
        {"Sugar", 20},
        {"SatFat", std::nullopt},
        {"TransFat", 0},
        {"Iron", 0.24},
        {"Potassium", 214},
        {"VitaminB6", 0.08},
        {"VitaminC", 9.2},
        {"SugarAlcohols", std::nullopt},
        {"CalFromFat", 27},
        {"CalFromProtein", 4},
        {"CalFromCarb", 113.6},
        {"CalFromFatPct", 27},
        {"CalFromProteinPct", 4},
        {"CalFromCarbPct", 114},
        {"NetCarbs", 24},
        {"Custom1", 0},
        {"Custom5", 0},
        {"GIValue", 36},
        {"MealID", 1},
        {"MealGroupID", 8},
        {"RecordTypeID", 1},
        {"IsModified", 0},
    };
    for (const auto& e : apple)
        EXPECT_EQ(value("meals_list", "USDANum = 'FR001'", QLatin1String(e.column)), e.value) << e.column;
    EXPECT_EQ(text(db(), "SELECT MealDesc || ' / ' || Amount FROM meals_list WHERE USDANum = 'FR001'"),
              "Apple, raw, with skin / 1 medium (200 g)");
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM meals_list"), 4);
}

TEST_F(Loaders, NetCarbsAndSharesAreRoundedHalfToEven)
{
    // 8.4 is stored as the whole number 8; 8.5 as 8; 9.52 (fibre unknown) as 10.
    EXPECT_EQ(text(db(), "SELECT typeof(NetCarbs) || ' ' || NetCarbs FROM meals_list WHERE USDANum = '16098B'"),
              "integer 8");
    EXPECT_EQ(value("meals_list", "USDANum = 'SD001'", "NetCarbs"), 8);
    EXPECT_EQ(value("meals_list", "USDANum = 'FF644'", "NetCarbs"), 10);
    // 6.35 g per 100 g in 150 g is 9.525: half to even gives 9.52.
    EXPECT_EQ(value("meals_list", "USDANum = 'FF644'", "Carbs"), 9.52);
    // 202.5 of 450 calories from fat is 45 %; 38.08 from carbohydrates is 8.46 %, so 8.
    EXPECT_EQ(value("meals_list", "USDANum = 'FF644'", "CalFromFatPct"), 45);
    EXPECT_EQ(value("meals_list", "USDANum = 'FF644'", "CalFromCarbPct"), 8);
    // No calories: every share is 0.
    for (const char* share : {"CalFromFatPct", "CalFromProteinPct", "CalFromCarbPct"})
        EXPECT_EQ(value("meals_list", "USDANum = 'SD001'", QLatin1String(share)), 0) << share;
    EXPECT_EQ(value("meals_list", "USDANum = 'SD001'", "GIValue"), std::nullopt);
}

TEST_F(Loaders, ExerciseCaloriesAreThoseOf68KgOverTheMinutes)
{
    EXPECT_EQ(column(db(),
                     "SELECT ActivityID || ' ' || Calories || ' ' || Duration || ' ' || RecordTypeID "
                     "FROM activities_list ORDER BY ActivityID"),
              QStringList({"1 119 30.0 1", "2 204 60.0 1",
                           // 2.5 MET x 68 kg x 15 / 60 = 42.5, half to even
                           "3 42 15.0 1"}));
    EXPECT_EQ(text(db(),
                   "SELECT ActivityDesc || '|' || Amount || '|' || Pace || '|' || typeof(Sets) "
                   "FROM activities_list WHERE ActivityID = 1"),
              "Walking, 3 mph|1.5 miles|3 mph|null");
}

TEST_F(Loaders, SampleWeightsLoseAgainstThePreviousWeighInByDate)
{
    for (const char* table : {"weight_loss", "weight_loss_sample"}) {
        EXPECT_EQ(column(db(),
                         QStringLiteral("SELECT PersonID || ' ' || ThisDate || ' ' || ThisWeight || ' ' || ThisLoss "
                                        "FROM %1 ORDER BY PersonID, ThisDate")
                             .arg(QLatin1String(table))),
                  QStringList({"-2 2024-01-01 180.0 0.0", "-2 2024-01-02 179.25 0.75", "-2 2024-01-03 178.5 0.75",
                               "-1 2024-01-01 200.0 0.0",
                               // 198.125 written through "Standard": 198.13
                               "-1 2024-01-02 198.13 1.87"}))
            << table;
    }
}

TEST_F(Loaders, SampleMealsTakeTheFoodTimesTheServings)
{
    const QString firstMeal = "PersonID = -2 AND RecordID = 1";
    const Expected meal[] = {
        {"MealID", 1},         {"Amount", 1.5},     {"GIValue", 36},          {"Calories", 150},    {"Carbs", 42.6},
        {"Fiber", 6},          {"VitaminB6", 0.12}, {"SatFat", std::nullopt}, {"CalFromCarb", 170}, // 170.4 through the
                                                                                                    // format "0"
        {"CalFromFatPct", 27}, // shares are not multiplied
        {"NetCarbs", 37}, // from the entry's own parts: 42.6 - 6 = 36.6
    };
    for (const char* table : {"meals", "meals_sample"}) {
        for (const auto& e : meal)
            EXPECT_EQ(value(QLatin1String(table), firstMeal, QLatin1String(e.column)), e.value)
                << table << " " << e.column;
    }
    EXPECT_EQ(value("meals", firstMeal, "IsPlanned"), 0);
    EXPECT_EQ(text(db(), QStringLiteral("SELECT Notes FROM meals_sample WHERE %1").arg(firstMeal)), "Crisp");
    // 8 net carbohydrates a serving, twice: 20.8 - 4 = 16.8, so 17.
    EXPECT_EQ(value("meals", "RecordID = 2", "NetCarbs"), 17);
    EXPECT_EQ(scalar(db(), "SELECT Notes FROM meals WHERE RecordID = 2"), sqlNull());
}

TEST_F(Loaders, SampleExerciseCaloriesFollowTheDaysWeightAndTheMinutes)
{
    for (const char* table : {"activities", "activities_sample"}) {
        EXPECT_EQ(
            column(db(),
                   QStringLiteral(
                       "SELECT PersonID || ' ' || RecordID || ' ' || Calories FROM %1 ORDER BY PersonID, RecordID")
                       .arg(QLatin1String(table))),
            QStringList({// 119 x 179.25 / 150 = 142.2 -> 142, for 45 of 30 minutes: 213
                         "-2 1 213",
                         // no weigh-in that day: the list's 119
                         "-2 2 119",
                         // 204 x 200 / 150 = 272, for 30 of 60 minutes: 136
                         "-1 1 136"}))
            << table;
    }
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM activities WHERE IsPlanned = 0"), 3);
    EXPECT_EQ(text(db(), "SELECT Amount || '|' || Notes FROM activities WHERE PersonID = -2 AND RecordID = 1"),
              "2 miles|weighed in that day");
}

TEST_F(Loaders, SampleNotesAndMeasurementsGoToBothTables)
{
    for (const char* table : {"notes", "notes_sample"})
        EXPECT_EQ(text(db(), QStringLiteral("SELECT Notes FROM %1 WHERE PersonID = -2").arg(QLatin1String(table))),
                  "First day, feeling \"great\"\nand ready");
    for (const char* table : {"measurements", "measurements_sample"})
        EXPECT_EQ(real(db(), QStringLiteral("SELECT BodyFat FROM %1 WHERE PersonID = -2").arg(QLatin1String(table))),
                  24.5);
}

TEST_F(Loaders, ReferenceRowsLoadByColumnName)
{
    EXPECT_EQ(text(db(), "SELECT MealGroupDescription FROM meal_groups WHERE MealGroupID = 10"),
              "Legumes, Nuts & Seeds");
    EXPECT_EQ(text(db(), "SELECT PersonName || ' ' || BirthDate || ' ' || NutTargetID FROM people WHERE PersonID = -1"),
              "Sample Profile 2 1965-02-03 13");
    EXPECT_EQ(scalar(db(), "SELECT TrackingMethodID FROM people WHERE PersonID = -1"), sqlNull());
    EXPECT_EQ(scalar(db(), "SELECT NetCarbs FROM nutrition_targets WHERE TargetID = 1"), sqlNull());
    EXPECT_EQ(scalar(db(), "SELECT NetCarbs FROM nutrition_targets WHERE TargetID = 13"), SqlValue(qint64(0)));
}

TEST_F(Loaders, FoodexerHoldsMainFoodsUnderItsOwnIds)
{
    EXPECT_EQ(column(foodexer(), "SELECT MealID || ' ' || USDANum FROM meals_list ORDER BY MealID"),
              QStringList({"7000 SD001", "12581 FR001"}));
    // Every other column is the main list's food.
    QStringList columns;
    for (const auto& c : tableColumns(db(), "meals_list"))
        columns << c.name + c.type;
    QStringList updateColumns;
    for (const auto& c : tableColumns(foodexer(), "meals_list"))
        updateColumns << c.name + c.type;
    EXPECT_EQ(updateColumns, columns);
    for (const char* column : {"MealDesc", "Amount", "Carbs", "NetCarbs", "CalFromCarbPct", "GIValue", "RecordTypeID"})
        EXPECT_EQ(text(foodexer(),
                       QStringLiteral("SELECT %1 FROM meals_list WHERE MealID = 12581").arg(QLatin1String(column))),
                  text(db(), QStringLiteral("SELECT %1 FROM meals_list WHERE MealID = 1").arg(QLatin1String(column))))
            << column;

    EXPECT_EQ(text(foodexer(), "SELECT USDANum || ' ' || MealDesc FROM meals_list_updates"),
              "FR001 Apple, raw, with skin (corrected)");
}

TEST_F(Loaders, FoodexerTargetsLackTheThreeLaterColumns)
{
    QStringList main, update;
    for (const auto& c : tableColumns(db(), "nutrition_targets"))
        main << c.name + QLatin1Char(' ') + c.type;
    for (const auto& c : tableColumns(foodexer(), "nutrition_targets"))
        update << c.name + QLatin1Char(' ') + c.type;
    EXPECT_EQ(update + QStringList({"NetCarbs INTEGER", "SugarAlcohols REAL", "TransFat REAL"}), main);
    EXPECT_EQ(
        column(foodexer(),
               "SELECT TargetID || ' ' || TargetDesc || ' ' || Calories FROM nutrition_targets ORDER BY TargetID"),
        QStringList({"1 Daily Values 2000", "13 Men, 25 to 50 2700"}));
    // A copy into a current file by column name works: every column exists there.
    foodexer().exec(QStringLiteral("ATTACH DATABASE '%1' AS cur").arg(m_dir.filePath("out/tlg2x.dat")));
    foodexer().exec("DELETE FROM cur.nutrition_targets");
    foodexer().exec(
        QStringLiteral("INSERT INTO cur.nutrition_targets (%1) SELECT * FROM main.nutrition_targets")
            .arg(column(foodexer(), "SELECT name FROM pragma_table_info('nutrition_targets')").join(QLatin1Char(','))));
    EXPECT_EQ(integer(foodexer(), "SELECT count(*) FROM cur.nutrition_targets"), 2);
}
