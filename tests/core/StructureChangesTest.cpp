/*
 * Checks the changes that bring an older data file up to the current structure: new meal types and
 * numbers, new nutrient columns, nutrition target sets and a table for other daily data. Tests
 * open a 2.6 or 2.7 file and then either run StructureChanges directly, to see its result and
 * error, or call core::MakeDatabaseChanges(), which reports a failure in errorlog.txt. The changes
 * are made in steps: a failing step leaves nothing of itself behind, earlier steps stay, and a
 * later run finishes the rest. The last tests cover the choice of a target set by gender and age,
 * and the behaviour while another connection holds the write lock.
 */
#include <gtest/gtest.h>

#include "core/MainDb.h"
#include "core/StructureChanges.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "support/DataFileTest.h"
#include "support/DatabaseDump.h"
#include "support/FixtureFiles.h"

#include <QFile>

using core::MainDB;
using core::StructureChanges;

namespace {

// Runs the changes on the open main database with a fixed date, because profiles get a target set
// by their age and the expected sets would otherwise shift as time passes.
class StructureChangesTest : public testsupport::DataFileTest {
protected:
    bool runChanges()
    {
        StructureChanges changes(MainDB(), platform::Paths::shippedFile("foodexer1.dat"), QDate(2024, 6, 1));
        const bool ok = changes.run();
        // Copied out because the object holding the message ends with this function, while the
        // tests print it afterwards.
        error = changes.error();
        return ok;
    }

    QString error;
};

} // namespace

TEST_F(StructureChangesTest, OlderFileGetsEveryStructure)
{
    openDataFile("2.6");
    // Makes sure the 2.6 file really lacks something; otherwise the checks after the run would
    // prove nothing.
    ASSERT_FALSE(StructureChanges::isComplete(MainDB()));

    ASSERT_TRUE(runChanges()) << error.toStdString();

    EXPECT_TRUE(StructureChanges::isComplete(MainDB()));
    EXPECT_EQ(column("SELECT MealTypeDesc FROM meal_types ORDER BY MealTypeID"),
              (QVariantList{"Breakfast", "Morn. Snack", "Lunch", "Aft. Snack", "Dinner", "Dessert", "Late Snack",
                            "Drink", "Supplement"}));
    // In SQLite, joining with a null gives null, so these rows also show that none of the four
    // fields was left empty.
    EXPECT_EQ(column("SELECT NutFieldName || ' ' || NutFormat || ' ' || NutSortOrder || ' ' || NutDescPlusUoM "
                     "FROM nutrients WHERE NutrientID > 32 ORDER BY NutrientID"),
              (QVariantList{"NetCarbs 0 15 Net Carbs (Atkins) (g)", "SugarAlcohols 0.000 22 Sugar Alcohols (g)",
                            "TransFat 0.000 24 Trans Fat (g)"}));
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

TEST_F(StructureChangesTest, ProfilesGetTheTargetSetOfTheirGenderAndAge)
{
    openDataFile("2.6");
    ASSERT_TRUE(runChanges()) << error.toStdString();
    // Pat: man of 44; Robin: woman of 33; Sam: no gender, no birth date; the samples: a woman of 48
    // and a man of 64.
    EXPECT_EQ(column("SELECT PersonID || ':' || NutTargetID FROM people ORDER BY PersonID"),
              (QVariantList{"-2:23", "-1:14", "1:13", "2:23", "3:23"}));
}

// Meals of profile 1 start as 1, 2, 3, 4, 3. Dinner has to leave 3 before lunch arrives there, or
// move in the same statement: changing 2 to 3 first and then 3 to 5 would turn lunches into
// dinners.
TEST_F(StructureChangesTest, OldMealNumbersMoveAndOldRecipesBecomeMasters)
{
    openDataFile("2.6");
    ASSERT_TRUE(runChanges()) << error.toStdString();
    // Breakfast 1 stays, lunch 2 becomes 3, dinner 3 becomes 5, snack 4 stays.
    EXPECT_EQ(column("SELECT MealTypeID FROM meals WHERE PersonID = 1 ORDER BY RecordID"),
              (QVariantList{1, 3, 5, 4, 5}));
    // The sample meals are renumbered by the same rule, so they keep matching the new meal types.
    EXPECT_EQ(column("SELECT MealTypeID FROM meals_sample ORDER BY RecordID"), (QVariantList{5, 3}));
    EXPECT_EQ(column("SELECT MealID || ' ' || RecordTypeID || ' ' || Amount FROM meals_list "
                     "WHERE MealID >= 5 ORDER BY MealID"),
              (QVariantList{"5 2 1 glass", "6 0 1", "7 0 1", "8 0 1"}));
}

// Where the amounts to calculate from are missing, NetCarbs stays null rather than becoming 0, as
// the fourth row shows.
TEST_F(StructureChangesTest, NewNutrientColumnsAreFilled)
{
    openDataFile("2.6");
    ASSERT_TRUE(runChanges()) << error.toStdString();
    // Carbs less fibre, rounded as whole numbers are (20.7, 46.8, 41.3, none, 17).
    EXPECT_EQ(column("SELECT NetCarbs FROM meals_list ORDER BY MealID LIMIT 5"), (QVariantList{21, 47, 41, {}, 17}));
    // A null does not equal 0 and would not be counted, so equal counts mean that both new columns
    // are filled in every row.
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE SugarAlcohols = 0 AND TransFat = 0"),
              value("SELECT count(*) FROM meals_list"));
    EXPECT_EQ(column("SELECT NetCarbs FROM meals WHERE PersonID = 1 ORDER BY RecordID"),
              (QVariantList{21, 21, 83, 17, 19}));
    EXPECT_EQ(column("SELECT NetCarbs FROM meals_sample ORDER BY RecordID"), (QVariantList{{}, 21}));
    // Twelve is the full number of target sets, so none has a null or another value in the new
    // columns.
    EXPECT_EQ(value("SELECT count(*) FROM nutrition_targets WHERE NetCarbs = 0 AND SugarAlcohols = 0 AND TransFat = 0"),
              QVariant(12));
    // These two tables are checked only for having the column, not for what it holds.
    for (const char* table : {"temp_meals_search", "temp_recipes"})
        EXPECT_TRUE(MainDB().fieldExists(table, "TransFat")) << table;
}

TEST_F(StructureChangesTest, TargetSetsAndDailyDataTablesAreCreated)
{
    openDataFile("2.6");
    ASSERT_TRUE(runChanges()) << error.toStdString();
    // Besides the general set 1 and set 30, the tens digit stands for the gender and the last
    // digit for the age band, as the cases of TargetSetTest show.
    EXPECT_EQ(column("SELECT TargetID FROM nutrition_targets ORDER BY TargetID"),
              (QVariantList{1, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30}));
    EXPECT_EQ(value("SELECT TargetDesc || ' ' || Calories FROM nutrition_targets WHERE TargetID = 1"),
              QVariant("Daily Values 2000"));
    EXPECT_EQ(MainDB().keyFields("nutrition_targets"), QStringList{"TargetID"});

    // Records are numbered within a profile, so RecordID alone does not identify a row.
    EXPECT_EQ(MainDB().keyFields("other_daily_data"), (QStringList{"PersonID", "RecordID"}));
    // Gives the index's columns in their order, with the person before the date.
    EXPECT_EQ(value("SELECT group_concat(name) FROM pragma_index_info('PersonDate')"), QVariant("PersonID,ThisDate"));
    // The water rows go with their profile.
    ASSERT_TRUE(MainDB().execute("INSERT INTO other_daily_data VALUES (2, 1, '2024-06-01', 8)"));
    ASSERT_TRUE(MainDB().execute("DELETE FROM people WHERE PersonID = 2"));
    EXPECT_EQ(value("SELECT count(*) FROM other_daily_data WHERE PersonID = 2"), QVariant(0));
}

// The renumbering is the risky part of a repeat: lunch is 3 after the first run, and moving 3 to 5
// again would make it a dinner. Each change must therefore recognise that it is already done.
TEST_F(StructureChangesTest, SecondRunChangesNothing)
{
    openDataFile("2.6");
    ASSERT_TRUE(runChanges()) << error.toStdString();
    const QString before = testsupport::dumpDatabase(dataFile());
    ASSERT_TRUE(runChanges()) << error.toStdString();
    core::MakeDatabaseChanges();
    EXPECT_EQ(testsupport::dumpDatabase(dataFile()), before);
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

TEST_F(StructureChangesTest, CurrentFileIsLeftAsItIs)
{
    openDataFile("2.7");
    const QString before = testsupport::dumpDatabase(dataFile());
    // The bytes are a stricter test than the dump, because a write that leaves the same rows can
    // still alter the file.
    const QByteArray bytes = testsupport::readFile(dataFile());
    core::MakeDatabaseChanges();
    EXPECT_EQ(testsupport::dumpDatabase(dataFile()), before);
    EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

TEST_F(StructureChangesTest, FileWithoutProfileOneOrBirthDatesGetsEveryStructure)
{
    openDataFile("2.6");
    // No step may rely on profile 1 being there.
    ASSERT_TRUE(MainDB().execute("DELETE FROM people WHERE PersonID = 1"));
    ASSERT_TRUE(MainDB().execute("UPDATE people SET BirthDate = NULL, GenderID = 1"));
    ASSERT_TRUE(runChanges()) << error.toStdString();
    EXPECT_TRUE(StructureChanges::isComplete(MainDB()));
    // With no birth date the age is unknown, and gender 1 then gets set 13. One distinct value
    // means that no profile was left without a set.
    EXPECT_EQ(column("SELECT DISTINCT NutTargetID FROM people"), QVariantList{13});
}

TEST_F(StructureChangesTest, MissingFoodUpdateFileEndsTheRunAndTheNextRunFinishes)
{
    openDataFile("2.6");
    const QString updates = platform::Paths::shippedFile("foodexer1.dat");
    // The target sets' rows come from this shipped file, so the run cannot get past that step
    // without it.
    ASSERT_TRUE(QFile::rename(updates, updates + ".away"));

    core::MakeDatabaseChanges();
    const QStringList errors = logLines("errorlog.txt");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(logLine("basMain, MakeDatabaseChanges, "))) << errors[0].toStdString();
    // Changes made before the failing step are kept.
    EXPECT_TRUE(MainDB().fieldExists("people", "NutTargetID"));
    EXPECT_EQ(value("SELECT count(*) FROM meal_types"), QVariant(9));
    // Nothing half-made: the target sets' table waits for its rows.
    EXPECT_FALSE(MainDB().tableExists("nutrition_targets"));
    // The run ends at the failing step, so the later table is not created either.
    EXPECT_FALSE(MainDB().tableExists("other_daily_data"));

    ASSERT_TRUE(QFile::rename(updates + ".away", updates));
    core::MakeDatabaseChanges();
    EXPECT_TRUE(StructureChanges::isComplete(MainDB()));
    EXPECT_EQ(value("SELECT count(*) FROM nutrition_targets"), QVariant(12));
    // Still the one line of the first attempt: the second run picked up where that one stopped and
    // logged nothing.
    EXPECT_EQ(logLines("errorlog.txt").size(), 1);
}

// An earlier attempt may have added one column and not the others, so each column has to be
// checked by itself. The value 1 differs from the 0 given to new columns, which shows whether it
// was overwritten.
TEST_F(StructureChangesTest, HalfAddedColumnsAreCompleted)
{
    openDataFile("2.6");
    ASSERT_TRUE(MainDB().execute("ALTER TABLE meals_list ADD COLUMN SugarAlcohols REAL"));
    ASSERT_TRUE(MainDB().execute("UPDATE meals_list SET SugarAlcohols = 1"));
    ASSERT_TRUE(runChanges()) << error.toStdString();
    EXPECT_TRUE(StructureChanges::isComplete(MainDB()));
    // The sugar alcohols already there count: 25.1 - 4.4 - 1 = 19.7.
    EXPECT_EQ(value("SELECT NetCarbs FROM meals_list WHERE MealID = 1"), QVariant(20));
    // The default of 0 is only for a column the run adds itself; amounts already present stay.
    EXPECT_EQ(value("SELECT SugarAlcohols FROM meals_list WHERE MealID = 1"), QVariant(1.0));
}

TEST_F(StructureChangesTest, FailingStatementRollsItsChangeBack)
{
    openDataFile("2.6");
    // A meal type 6 of the user's own is kept; the rest of the change still happens.
    ASSERT_TRUE(MainDB().execute("INSERT INTO meal_types VALUES (6, 'Brunch')"));
    // Makes any update of a meals_list row fail, and so stops the change partway through.
    ASSERT_TRUE(MainDB().execute("CREATE TRIGGER refuse BEFORE UPDATE ON meals_list BEGIN "
                                 "SELECT raise(ABORT, 'refused'); END"));
    EXPECT_FALSE(runChanges());
    EXPECT_TRUE(error.contains("refused")) << error.toStdString();
    // The four old types and Brunch: the types added before the failure were rolled back with it.
    EXPECT_EQ(value("SELECT count(*) FROM meal_types"), QVariant(5));
    // The old numbers are back too, so new meal types are never left beside meals still numbered
    // the old way, or the reverse.
    EXPECT_EQ(column("SELECT MealTypeID FROM meals WHERE PersonID = 1 ORDER BY RecordID"),
              (QVariantList{1, 2, 3, 4, 3}));

    ASSERT_TRUE(MainDB().execute("DROP TRIGGER refuse"));
    ASSERT_TRUE(runChanges()) << error.toStdString();
    // Brunch keeps number 6, where an untouched file gets Dessert, and the other new types are
    // added around it.
    EXPECT_EQ(column("SELECT MealTypeDesc FROM meal_types ORDER BY MealTypeID"),
              (QVariantList{"Breakfast", "Morn. Snack", "Lunch", "Aft. Snack", "Dinner", "Brunch", "Late Snack",
                            "Drink", "Supplement"}));
}

// The target set by gender and age band, and the age it is chosen by.
struct TargetCase {
    const char* what;
    QDate birthDate;
    // A variant rather than a number, so that a missing gender can be given as null.
    QVariant genderId;
    // Gender 1 gives 10 to 14; gender 2, any other gender and none give 20 to 24.
    int expected;
};

class TargetSetTest : public ::testing::TestWithParam<TargetCase> {};

// The age is worked out first and may be absent; the choice of set has to accept that as well as a
// null gender.
TEST_P(TargetSetTest, ChoosesBand)
{
    const TargetCase& c = GetParam();
    const QDate today(2024, 6, 1);
    EXPECT_EQ(core::targetSetFor(c.genderId, core::targetSetAge(c.birthDate, today)), c.expected) << c.what;
}

// The cases sit on the edges of the bands: 11 to 14 years end in 0, 15 to 18 in 1, 19 to 24 in 2,
// up to 50 in 3, and from 51 in 4. A man born on 2 June 1973 is still 50 on 1 June 2024 and gets
// 13, while one born a day earlier is 51 and gets 14. Ages below 11, unknown ages and birth dates
// in the future also get the set ending in 3.
INSTANTIATE_TEST_SUITE_P(
    Bands, TargetSetTest,
    ::testing::Values(TargetCase{"30th birthday today, man", QDate(1994, 6, 1), 1, 13},
                      TargetCase{"30th birthday today, woman", QDate(1994, 6, 1), 2, 23},
                      TargetCase{"14 years 11 months, man", QDate(2009, 7, 1), 1, 10},
                      TargetCase{"14 years 11 months, woman", QDate(2009, 7, 1), 2, 20},
                      TargetCase{"15 today", QDate(2009, 6, 1), 1, 11},
                      TargetCase{"18", QDate(2005, 12, 31), 2, 21},
                      TargetCase{"19", QDate(2005, 6, 1), 1, 12},
                      TargetCase{"24", QDate(1999, 6, 2), 2, 22},
                      TargetCase{"50", QDate(1973, 6, 2), 1, 13},
                      TargetCase{"exactly 51, man", QDate(1973, 6, 1), 1, 14},
                      TargetCase{"exactly 51, woman", QDate(1973, 6, 1), 2, 24},
                      TargetCase{"11", QDate(2013, 1, 1), 1, 10},
                      TargetCase{"child of 8", QDate(2016, 1, 1), 1, 13},
                      TargetCase{"under a year, same calendar year", QDate(2024, 2, 1), 2, 23},
                      TargetCase{"eleven months, previous calendar year", QDate(2023, 7, 1), 1, 13},
                      TargetCase{"no birth date, man", QDate(), 1, 13},
                      TargetCase{"no birth date, no gender", QDate(), QVariant(), 23},
                      TargetCase{"gender 3", QDate(1980, 1, 1), 3, 23},
                      TargetCase{"gender unknown", QDate(2009, 7, 1), QVariant(), 20},
                      TargetCase{"born in the future", QDate(2030, 1, 1), 1, 13}));

TEST(TargetSetAge, CalendarYearsStandInBelowOneYear)
{
    const QDate today(2024, 6, 1);
    // Eleven months old is no full year, so the difference of the calendar years is used: 2024
    // less 2023 gives 1.
    EXPECT_EQ(core::targetSetAge(QDate(2023, 7, 1), today), 1);
    EXPECT_EQ(core::targetSetAge(QDate(2024, 2, 1), today), 0);
    // From one full year on, the birthday decides: the 30th is a day away, so the age is 29,
    // although the calendar years differ by 30.
    EXPECT_EQ(core::targetSetAge(QDate(1994, 6, 2), today), 29);
    EXPECT_EQ(core::targetSetAge(QDate(), today), std::nullopt);
}

namespace {

// Another program in the middle of a write: it holds the data file's write lock.
class WriteLockHolder {
public:
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, while others can
    // still read. The checks are EXPECT because ASSERT cannot be used in a constructor.
    explicit WriteLockHolder(const QString& path)
    {
        EXPECT_TRUE(m_db.open(path, platform::OpenMode::ExistingFile).ok());
        EXPECT_TRUE(m_db.execute("BEGIN IMMEDIATE"));
    }
    // Gives the lock back without having changed anything, so the block around the holder sets how
    // long the file is locked.
    ~WriteLockHolder() { m_db.execute("ROLLBACK"); }

private:
    // A connection of its own, since a lock taken through the main database's connection would not
    // stand in its way.
    platform::Database m_db;
};

} // namespace

// Every start of a current file runs the changes: they must not need the write lock.
TEST_F(StructureChangesTest, ACurrentFileIsOnlyReadWhileAnotherProgramWrites)
{
    openDataFile("2.7");
    const QByteArray bytes = testsupport::readFile(dataFile());
    {
        WriteLockHolder other(dataFile());
        core::MakeDatabaseChanges();
    }
    // Read after the holder is gone. The holder rolls back, so a difference could only come from
    // the changes.
    EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty()) << logLines("errorlog.txt").join('\n').toStdString();
}

// A file that does need the changes logs why they could not be made.
TEST_F(StructureChangesTest, ChangesRefusedByAnotherProgramsLockAreLoggedWithTheReason)
{
    openDataFile("2.6");
    {
        WriteLockHolder other(dataFile());
        core::MakeDatabaseChanges();
    }
    const QStringList errors = logLines("errorlog.txt");
    ASSERT_EQ(errors.size(), 1);
    // The logged line carries SQLite's own message after the place where the run failed.
    EXPECT_TRUE(errors[0].startsWith(logLine("basMain, MakeDatabaseChanges, database is locked")))
        << errors[0].toStdString();
    EXPECT_FALSE(StructureChanges::isComplete(MainDB()));

    // Runs outside the block, when the lock has been released, and needs nothing repaired first.
    core::MakeDatabaseChanges();
    EXPECT_TRUE(StructureChanges::isComplete(MainDB())) << "the next start makes them";
}
