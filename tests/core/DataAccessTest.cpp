#include <gtest/gtest.h>

#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "platform/Database.h"
#include "support/MainDbCopy.h"
#include "support/TempFolders.h"

#include <QFile>

using core::LookupValue;
using core::MainDB;

namespace {

// MainDB on a copy of the shipped file, with a small table of every kind of value.
class LookupValueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        core::mainState().ErrorLogPath = core::errorLogFile();
        ASSERT_TRUE(MainDB().executeScript(
            "CREATE TABLE lookup_test (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, amount REAL,"
            " day DATE, done BOOLEAN NOT NULL DEFAULT 0);"
            "INSERT INTO lookup_test VALUES (7, 'Apple', 8.4, '2004-03-05', 1);"
            "INSERT INTO lookup_test VALUES (8, 'O''Brien \"50%\" off', 1234567.5, '2004-12-09', 0);"
            "INSERT INTO lookup_test VALUES (9, NULL, NULL, NULL, 0);"))
            << qPrintable(MainDB().lastError().text());
    }

    testsupport::TempFolders folders;
};

} // namespace

TEST(LookupStatement, KeepsTheShapeOfTheStatement)
{
    EXPECT_EQ(core::lookupStatement("PersonID", "people", ""), "SELECT PersonID FROM people ;");
    EXPECT_EQ(core::lookupStatement("BackColor", "people", "people.PersonID=1"),
              "SELECT BackColor FROM people WHERE people.PersonID=1;");
}

TEST_F(LookupValueTest, FirstRowOfAPlainColumn)
{
    EXPECT_EQ(LookupValue("id", "lookup_test", ""), "7");
    EXPECT_EQ(LookupValue("UomDisplay", "uom", "UomID=2"), "Kg");
    EXPECT_EQ(LookupValue("lookup_test.name", "lookup_test", "lookup_test.id=7", ""), "Apple");
    EXPECT_EQ(LookupValue("[name]", "lookup_test", "id=7"), "Apple");
}

TEST_F(LookupValueTest, ValuesComeAsTheirStandardText)
{
    EXPECT_EQ(LookupValue("amount", "lookup_test", "id=7"), "8.4");
    EXPECT_EQ(LookupValue("amount", "lookup_test", "id=8"), "1234567.5");
    EXPECT_EQ(LookupValue("day", "lookup_test", "id=7"), "3/5/2004");
    EXPECT_EQ(LookupValue("done", "lookup_test", "id=7"), "True");
    EXPECT_EQ(LookupValue("done", "lookup_test", "id=8"), "False");
    EXPECT_EQ(LookupValue("name", "lookup_test", "id=8"), "O'Brien \"50%\" off");
}

TEST_F(LookupValueTest, AggregatesNeedAnAliasAndTheFieldName)
{
    EXPECT_EQ(LookupValue("Max(lookup_test.day) AS LastDay", "lookup_test", "", "LastDay"), "12/9/2004");
    EXPECT_EQ(LookupValue("Count(*) AS N", "lookup_test", "id > 7", "N"), "2");
    EXPECT_EQ(LookupValue("Max([id])+1 AS NextID", "lookup_test", "", "NextID"), "10");
    EXPECT_EQ(LookupValue("Max(id)", "lookup_test", ""), "");
}

TEST_F(LookupValueTest, NoRowNullAndFailuresAllGiveEmptyTextAndLogNothing)
{
    EXPECT_EQ(LookupValue("name", "lookup_test", "id=99"), "");
    EXPECT_EQ(LookupValue("name", "lookup_test", "id=9"), "");
    EXPECT_EQ(LookupValue("name", "no_such_table", ""), "");
    EXPECT_EQ(LookupValue("no_such_field", "lookup_test", ""), "");
    EXPECT_EQ(LookupValue("name", "lookup_test", "id=7", "other"), "");
    EXPECT_EQ(LookupValue("name", "lookup_test", "id = = 7"), "");
    // A quoted text in double quotes is no literal on this engine: the caller must bind it.
    EXPECT_EQ(LookupValue("id", "lookup_test", "name = \"Apple\""), "");
    EXPECT_FALSE(QFile::exists(core::errorLogFile()));
}

TEST_F(LookupValueTest, LookupNeverRunsASecondStatementOrWrites)
{
    EXPECT_EQ(LookupValue("id", "lookup_test", "id=7; DELETE FROM lookup_test"), "");
    EXPECT_EQ(LookupValue("Count(*) AS N", "lookup_test", "", "N"), "3");
}

TEST_F(LookupValueTest, OutsideValuesGoInAsBoundParameters)
{
    const QString typed = "o'brien \"50%\" OFF"; // the column compares without regard to case
    EXPECT_EQ(core::LookupValueBound("id", "lookup_test", "name = ?", {typed}), "8");
    EXPECT_EQ(core::LookupValueBound("Count(*) AS N", "lookup_test", "name LIKE ? ESCAPE '\\'", {"%\\%%"}, "N"), "1");
    const platform::SqlParams day = platform::SqlParams().set("day", QDate(2004, 3, 5));
    EXPECT_EQ(core::LookupValueBound("id", "lookup_test", "day = :day", day), "7");
    EXPECT_EQ(core::LookupValueBound("id", "lookup_test", "name = ?", {"nobody"}), "");
    // A missing value is a failure like any other.
    EXPECT_EQ(core::LookupValueBound("id", "lookup_test", "name = ?", {}), "");
}

TEST_F(LookupValueTest, SqlDateLiteralFindsTheDay)
{
    const QString criteria = "day=" + core::SqlDate("12/9/2004");
    EXPECT_EQ(LookupValue("id", "lookup_test", criteria), "8");
    EXPECT_EQ(LookupValue("id", "lookup_test", "day=" + core::SqlDate(QDate(2004, 3, 5))), "7");
}

TEST_F(LookupValueTest, ClosedConnectionGivesEmptyText)
{
    core::closeMainDB();
    EXPECT_EQ(LookupValue("UomDisplay", "uom", "UomID=1"), "");
}

TEST_F(LookupValueTest, AnotherConnectionIsAskedWithLookupValueIn)
{
    platform::Database other;
    ASSERT_TRUE(other.open(folders.dataDir() + "/other.dat", platform::OpenMode::CreateIfMissing).ok());
    ASSERT_TRUE(other.executeScript("CREATE TABLE meals_list (MealID INTEGER, MealDesc TEXT);"
                                    "INSERT INTO meals_list VALUES (12581, 'Lentils, boiled');"));
    EXPECT_EQ(core::LookupValueIn("Max(MealID)+1 AS NextID", "meals_list", "", "NextID", other), "12582");
    EXPECT_EQ(core::LookupValueBoundIn("MealID", "meals_list", "MealDesc = ?", {"Lentils, boiled"}, "", other),
              "12581");
    EXPECT_EQ(core::LookupValueIn("MealDesc", "meals_list", "MealID = 12581", "", MainDB()), "");
}

TEST(SqlDate, GivesTheEnginesLiteralOrNothing)
{
    const QList<QPair<QVariant, QString>> cases{
        {QDate(2004, 12, 9), "'2004-12-09'"},
        {QDate(2004, 3, 5), "'2004-03-05'"},
        {QDateTime(QDate(2004, 3, 5), QTime(23, 59)), "'2004-03-05'"},
        {QString("12/9/2004"), "'2004-12-09'"},
        {QString("3/5/04"), "'2004-03-05'"},
        {QString("2004-03-05"), "'2004-03-05'"},
        {QString("not a date"), ""},
        {QString(""), ""},
        {QString("13/45/2004"), ""},
        {QVariant(), ""},
        {QDate(), ""},
        {QVariant(38000), ""},
    };
    for (const auto& [value, literal] : cases)
        EXPECT_EQ(core::SqlDate(value), literal) << qPrintable(value.toString());
}
