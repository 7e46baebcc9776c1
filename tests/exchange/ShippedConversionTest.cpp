// The conversion of older data files against the food and exercise lists the program ships,
// whose ids have nothing in common with the old files' ids.
#include "catalogue/RecipeTotals.h"
#include "core/DbVersion.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "exchange/ConvertData.h"
#include "exchange/ExchangeHooks.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "support/FixtureFiles.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each meal row as the user knows it: profile, day, calories and the food it names.
const char MealsByFood[] = "SELECT m.PersonID || '|' || m.ThisDate || '|' || m.Calories || '|' || "
                           "coalesce(f.MealDesc, '(no food)') FROM meals m LEFT JOIN meals_list f ON f.MealID = m.MealID "
                           "WHERE m.PersonID > 0 ORDER BY 1";
const char IngredientsByFood[] = "SELECT r.MealDesc || ':' || coalesce(f.MealDesc, '(no food)') || ':' || d.Servings "
                                 "FROM recipe_detail d JOIN meals_list r ON r.MealID = d.RecipeID "
                                 "LEFT JOIN meals_list f ON f.MealID = d.MealID ORDER BY 1";

// The users' journal of the 2.5 file once converted and upgraded (recipes through their serving rows).
QVariantList upgradedJournalFoods()
{
    return {"1|2004-03-01|180.0|My shake",          "1|2004-03-01|213.0|Chili (1 Serv)",
            "1|2004-03-01|432.0|Brown rice",        "1|2004-03-01|95.0|Apple, as I like it",
            "1|2004-03-02|138.0|Oat bowl (1 Serv)", "2|2004-03-01|250.0|Bagel 4\" round",
            "2|2004-03-02|70.0|Old biscuit"};
}

QVariantList columnOf(const QString& path, const QString& sql)
{
    platform::Database db;
    QVariantList values;
    if (!db.open(path, platform::OpenMode::ReadOnlyFile).ok())
        return values;
    if (const auto rows = db.query(sql)) {
        for (const QVariantList& row : rows->rows)
            values << row.value(0);
    }
    return values;
}

class ShippedConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetPendingHooks();
        core::mainState().ErrorLogPath = core::errorLogFile();
        core::options().UomID = 1;
    }
    void TearDown() override { core::resetPendingHooks(); }

    // The old file of that version becomes the data file, as a user's file that was never converted.
    QString installOldFile(const QString& version)
    {
        const QString data = testsupport::installDataFixture(folders, version);
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
        m_old = QDir(folders.dataDir()).filePath(QStringLiteral("old-original.dat"));
        QFile::remove(m_old);
        QFile::copy(data, m_old);
        return data;
    }
    QVariantList before(const QString& sql) const { return columnOf(m_old, sql); }
    QVariantList after(const QString& sql) const { return columnOf(core::mainDbFile(), sql); }
    QVariantList shipped(const QString& sql) const
    {
        return columnOf(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), sql);
    }
    QString log(const char* name) const
    {
        return QString::fromUtf8(testsupport::readFile(platform::Paths::dataFile(QLatin1String(name))));
    }

    testsupport::TempFolders folders{testsupport::TempFolders::Shipped::Build};
    QString m_old;
};

// Every journal row keeps its own food; a food the shipped list lacks comes along with it.
TEST_F(ShippedConversionTest, EveryMealKeepsItsOwnFood)
{
    for (const char* version : {"2.5", "2.4", "0"}) {
        SCOPED_TRACE(version);
        installOldFile(QLatin1String(version));
        ASSERT_EQ(exchange::ConvertData(exchange::PreviousVexa, folders.dataDir(), true), exchange::ImportOutcome::Imported);
        EXPECT_EQ(after(QLatin1String(MealsByFood)), before(QLatin1String(MealsByFood)));
        EXPECT_EQ(after(QLatin1String(IngredientsByFood)), before(QLatin1String(IngredientsByFood)));
        EXPECT_FALSE(log("import_log.txt").contains("Error with table")) << log("import_log.txt").toStdString();
        EXPECT_EQ(log("errorlog.txt"), QString());
        QFile::remove(platform::Paths::dataFile(QStringLiteral("import_log.txt")));
        QFile::remove(platform::Paths::dataFile(QStringLiteral("tlgold.dat")));
    }
}

TEST_F(ShippedConversionTest, FoodsTheUserChangedAreKept)
{
    installOldFile(QStringLiteral("2.5"));
    ASSERT_EQ(exchange::ConvertData(exchange::PreviousVexa, folders.dataDir(), true), exchange::ImportOutcome::Imported);
    const char changed[] = "SELECT MealDesc || '|' || Calories || '|' || Amount || '|' || USDANum || '|' || IsModified "
                           "FROM meals_list WHERE IsModified <> 0 ORDER BY MealDesc";
    EXPECT_EQ(after(QLatin1String(changed)),
              (QVariantList{"Apple, as I like it|99.0|1 medium|09003|1", "Old cracker|50.0|2 crackers|ZZ999|1"}));
    // The shipped list itself is all there.
    EXPECT_EQ(after("SELECT count(*) FROM meals_list WHERE USDANum IN (SELECT USDANum FROM meals_list WHERE MealID < 9000)")
                  .value(0)
                  .toInt(),
              shipped("SELECT count(*) FROM meals_list WHERE MealID < 9000").value(0).toInt());
}

// The user's exercises arrive, and the sample profiles keep theirs.
TEST_F(ShippedConversionTest, ExerciseRowsAreKept)
{
    for (const char* version : {"2.5", "2.4"}) {
        SCOPED_TRACE(version);
        installOldFile(QLatin1String(version));
        ASSERT_EQ(exchange::ConvertData(exchange::PreviousVexa, folders.dataDir(), true), exchange::ImportOutcome::Imported);
        const char users[] = "SELECT a.PersonID || '|' || a.ThisDate || '|' || a.Calories || '|' || l.ActivityDesc "
                             "FROM activities a JOIN activities_list l USING (ActivityID) WHERE a.PersonID > 0";
        EXPECT_EQ(after(QLatin1String(users)), before(QLatin1String(users)));
        const char samples[] = "SELECT PersonID || ':' || count(*) FROM activities WHERE PersonID < 0 GROUP BY PersonID";
        EXPECT_EQ(after(QLatin1String(samples)), shipped(QLatin1String(samples)));
        QFile::remove(platform::Paths::dataFile(QStringLiteral("tlgold.dat")));
    }
}

// The program's own start: the file below 2.6 is converted, then upgraded; the journal still
// names the same foods (recipes now through their serving rows).
TEST_F(ShippedConversionTest, AStartOnAnOldFileKeepsTheJournalsFoods)
{
    installOldFile(QStringLiteral("2.5"));
    core::installDbVersionHook();
    catalogue::installRecipeTotalsHook();
    exchange::installExchangeHooks();
    ASSERT_TRUE(core::openMainDB().ok());

    EXPECT_EQ(core::CheckDBVersionAndUpdate(), "2.5");

    ASSERT_TRUE(core::MainDB().isOpen());
    core::closeMainDB();
    EXPECT_EQ(after("SELECT Version FROM version_info").value(0).toDouble(), 2.7);
    EXPECT_EQ(after(QLatin1String(MealsByFood)), upgradedJournalFoods());
    EXPECT_FALSE(log("errorlog.txt").contains("FOREIGN KEY")) << log("errorlog.txt").toStdString();
}

// A start ended right after the conversion (the program killed) leaves a file whose upgrade steps
// the next start runs: the journal then names the same foods as after one whole start.
TEST_F(ShippedConversionTest, AStartEndedAfterTheConversionIsFinishedByTheNext)
{
    installOldFile(QStringLiteral("2.5"));
    core::installDbVersionHook();
    catalogue::installRecipeTotalsHook();
    exchange::installExchangeHooks();
    ASSERT_EQ(exchange::ConvertData(exchange::PreviousVexa, folders.dataDir(), true), exchange::ImportOutcome::Imported);
    ASSERT_TRUE(core::openMainDB().ok());

    EXPECT_EQ(core::CheckDBVersionAndUpdate(), "2.6");

    core::closeMainDB();
    EXPECT_EQ(after("SELECT Version FROM version_info").value(0).toDouble(), 2.7);
    EXPECT_EQ(after(QLatin1String(MealsByFood)), upgradedJournalFoods());
}

// A row whose food the old file itself no longer has keeps its values without a food, and the
// start says that the log names it.
TEST_F(ShippedConversionTest, ARowThatCannotBePlacedIsToldOfAtTheStart)
{
    const QString data = installOldFile(QStringLiteral("2.5"));
    {
        platform::Database db;
        ASSERT_TRUE(db.open(data).ok());
        ASSERT_TRUE(db.execute("PRAGMA foreign_keys = OFF"));
        ASSERT_TRUE(db.execute("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, "
                               "Carbs, IsPlanned) VALUES (1, 9, '2004-03-09', 1, 99999, 2, 321, 12.5, 0)"));
    }
    core::installDbVersionHook();
    catalogue::installRecipeTotalsHook();
    exchange::installExchangeHooks();
    tests::Responder responder;
    responder.expectBox("Data File Converted", platform::Answer::Ok);
    ASSERT_TRUE(core::openMainDB().ok());

    EXPECT_EQ(core::CheckDBVersionAndUpdate(), "2.5");

    core::closeMainDB();
    EXPECT_EQ(responder.records().last().text,
              "Your data file was converted for this version of Trimlog Vexa.  1 row(s) of the earlier data could not "
              "be placed as they were.  The import log ("
                  + platform::Paths::dataFile("import_log.txt") + ") names each of them.");
    EXPECT_EQ(after("SELECT quote(MealID) || ' ' || Amount || ' ' || Calories || ' ' || Carbs FROM meals "
                    "WHERE ThisDate = '2004-03-09'"),
              QVariantList{"NULL 2.0 321.0 12.5"});
    EXPECT_TRUE(log("import_log.txt")
                    .contains("Meal (PersonID 1, ThisDate 2004-03-09, MealID 99999) imported without its food: that "
                              "food is not in the food list."))
        << log("import_log.txt").toStdString();
}

} // namespace
