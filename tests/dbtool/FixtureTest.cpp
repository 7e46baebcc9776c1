// The fixtures command: data files of older versions for the program's tests, as the build made them.
#include "DbToolTestSupport.h"

#include "dbtool/BuildError.h"
#include "dbtool/FixtureBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dbtool;
using namespace dbtool::test;

namespace {

class FixtureTest : public ::testing::Test {
protected:
    static QString file(const QString& version) { return fixture(FixtureBuilder::fileName(version)); }
    static QString fixture(const QString& name) { return QDir(QStringLiteral(TRIMLOG_TEST_FIXTURES_DIR)).filePath(name); }
    static bool hasColumn(SqliteDb& db, const QString& table, const QString& column)
    {
        for (const ColumnInfo& info : tableColumns(db, table)) {
            if (info.name == column)
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(FixtureTest, CurrentFileHasTheCurrentStructure)
{
    SqliteDb db(file("2.7"));
    EXPECT_EQ(real(db, "SELECT Version FROM version_info"), 2.7);
    EXPECT_EQ(integer(db, "SELECT count(*) FROM meal_types"), 9);
    EXPECT_EQ(integer(db, "SELECT max(NutrientID) FROM nutrients"), 35);
    EXPECT_TRUE(hasColumn(db, "people", "NutTargetID"));
    EXPECT_EQ(integer(db, "SELECT count(*) FROM nutrition_targets"), 12);
    EXPECT_EQ(integer(db, "SELECT count(*) FROM meals_list WHERE RecordTypeID = 3"), 3);
}

TEST_F(FixtureTest, OlderFileLacksWhatLaterVersionsAdded)
{
    SqliteDb db(file("2.6"));
    EXPECT_EQ(real(db, "SELECT Version FROM version_info"), 2.6);
    EXPECT_EQ(column(db, "SELECT MealTypeDesc FROM meal_types ORDER BY MealTypeID"),
              (QStringList{"Breakfast", "Lunch", "Dinner", "Snack"}));
    EXPECT_EQ(integer(db, "SELECT max(NutrientID) FROM nutrients"), 32);
    EXPECT_FALSE(hasColumn(db, "people", "NutTargetID"));
    EXPECT_EQ(integer(db, "SELECT count(*) FROM sqlite_schema WHERE name IN ('nutrition_targets', 'other_daily_data')"), 0);
    for (const char* table : {"meals_list", "meals", "meals_sample", "temp_meals_search", "temp_recipes"})
        EXPECT_FALSE(hasColumn(db, table, "NetCarbs")) << table;
    // Recipes are single rows of type 3, named by the journal; lunch is 2 and dinner 3.
    EXPECT_EQ(column(db, "SELECT MealID FROM meals_list WHERE RecordTypeID = 3 ORDER BY MealID"),
              (QStringList{"6", "7", "8"}));
    EXPECT_EQ(column(db, "SELECT MealTypeID || ':' || MealID FROM meals WHERE PersonID = 1 ORDER BY RecordID"),
              (QStringList{"1:1", "2:6", "3:3", "4:5", "3:7"}));
}

TEST_F(FixtureTest, OldestFileHasNoNutrientSelection)
{
    SqliteDb db(file("2.4"));
    EXPECT_EQ(real(db, "SELECT Version FROM version_info"), 2.4);
    EXPECT_EQ(integer(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'selected_nutrients'"), 0);
    EXPECT_EQ(text(db, "SELECT Duration FROM activities WHERE PersonID = 1"), "30.0 min");
}

TEST_F(FixtureTest, FoodUpdateFileHoldsTheBatchAndTheTargetSets)
{
    SqliteDb db(fixture("foodexer1.dat"));
    EXPECT_EQ(column(db, "SELECT USDANum FROM meals_list ORDER BY MealID"),
              (QStringList{"FX001", "FX002", "FF644", "16098B", "SD001"}));
    EXPECT_EQ(integer(db, "SELECT count(*) FROM meals_list_updates"), 3);
    EXPECT_EQ(integer(db, "SELECT count(*) FROM nutrition_targets"), 12);
    EXPECT_FALSE(hasColumn(db, "nutrition_targets", "NetCarbs"));
}

// `dbtool older` on a file of the current version: each older structure, the later kinds of meal
// as the one snack there was, and a recipe as the single row holding its serving's values.
TEST_F(FixtureTest, OlderBringsAnyCurrentFileDown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("current.dat"));
    ASSERT_TRUE(QFile::copy(file("2.7"), source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    {
        SqliteDb db(source);
        db.exec(QStringLiteral("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, IsPlanned) "
                               "VALUES (2, 11, '2004-03-05', 2, 1, 1, 0), (2, 12, '2004-03-05', 6, 1, 1, 0), "
                               "(2, 13, '2004-03-05', 7, 1, 1, 0), (2, 14, '2004-03-05', 8, 1, 1, 0), "
                               "(2, 15, '2004-03-05', 9, 1, 1, 0), (2, 16, '2004-03-05', 3, 1, 1, 0), "
                               "(2, 17, '2004-03-05', 5, 1, 1, 0)"));
    }
    for (const char* version : {"2.6", "2.5", "2.4"}) {
        SCOPED_TRACE(version);
        const QString out = dir.filePath(QStringLiteral("older-%1.dat").arg(QLatin1String(version)));
        FixtureBuilder::bringDown(source, out, QLatin1String(version));
        SqliteDb db(out);
        EXPECT_EQ(real(db, "SELECT Version FROM version_info"), QString::fromLatin1(version).toDouble());
        EXPECT_EQ(column(db, "SELECT MealTypeDesc FROM meal_types ORDER BY MealTypeID"),
                  (QStringList{"Breakfast", "Lunch", "Dinner", "Snack"}));
        EXPECT_EQ(column(db, "SELECT MealTypeID FROM meals WHERE PersonID = 2 AND RecordID > 10 ORDER BY RecordID"),
                  (QStringList{"4", "4", "4", "4", "4", "2", "3"}));
        // The chili's row holds what its serving row held.
        EXPECT_EQ(column(db, "SELECT RecordTypeID || ':' || Calories FROM meals_list WHERE MealID = 6"),
                  QStringList{"3:213.0"});
        EXPECT_EQ(integer(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'rewards'"),
                  QByteArrayView(version) == "2.6" ? 1 : 0);
        EXPECT_EQ(integer(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'selected_nutrients'"),
                  QByteArrayView(version) == "2.4" ? 0 : 1);
    }
    EXPECT_THROW(FixtureBuilder::bringDown(source, dir.filePath(QStringLiteral("x.dat")), QStringLiteral("2.3")),
                 BuildError);
}
