#include <gtest/gtest.h>

#include "catalogue/RecipeTotals.h"
#include "core/DbVersion.h"
#include "core/DurationReview.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "core/StructureChanges.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "support/DataFileTest.h"
#include "support/DatabaseDump.h"
#include "support/FixtureFiles.h"
#include "support/FullDisk.h"
#include "support/Responder.h"
#include "units/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using core::MainDB;
using platform::Paths;

namespace {

// A start as the program makes it: the data file opened into MainDB, then the version check.
class DbVersionTest : public testsupport::DataFileTest {
protected:
    void SetUp() override
    {
        core::installDbVersionHook();
        catalogue::installRecipeTotalsHook();
    }
    void TearDown() override { core::resetPendingHooks(); }

    QString start()
    {
        const platform::OpenResult opened = core::openMainDB();
        EXPECT_TRUE(opened.ok()) << opened.message.toStdString();
        return core::pendingHooks().CheckDBVersionAndUpdate();
    }

    // Everything a start could leave behind: the data file's content, the folders and the logs.
    QString traces() const
    {
        QStringList all{testsupport::dumpDatabase(dataFile())};
        all << QDir(folders.dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
        for (const char* log : {"errorlog.txt", "import_log.txt", "foodexer_log.txt"})
            all << logLines(QLatin1String(log));
        return all.join(u'\n');
    }

    static QString lastBakNum()
    {
        return core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                      QString::fromLatin1(platform::keys::LastBakNum));
    }
};

} // namespace

TEST_F(DbVersionTest, OlderFileIsUpgradedAtItsFirstStart)
{
    testsupport::installDataFixture(folders, "2.6");
    EXPECT_EQ(start(), "2.6");

    ASSERT_TRUE(MainDB().isOpen());
    EXPECT_EQ(value("SELECT Version FROM version_info"), QVariant(2.7));
    EXPECT_TRUE(core::StructureChanges::isComplete(MainDB()));
    EXPECT_EQ(value("SELECT count(*) FROM meal_types"), QVariant(9));
    EXPECT_EQ(column("SELECT MealTypeID FROM meals WHERE PersonID = 1 ORDER BY RecordID"),
              (QVariantList{1, 3, 5, 4, 5}));
    EXPECT_EQ(column("SELECT NetCarbs FROM meals_list WHERE MealID <= 5 ORDER BY MealID"),
              (QVariantList{21, 47, 41, {}, 17}));
    EXPECT_EQ(column("SELECT NutrientID FROM nutrients WHERE NutrientID > 32"), (QVariantList{33, 34, 35}));
    EXPECT_EQ(column("SELECT PersonID || ':' || NutTargetID FROM people ORDER BY PersonID"),
              (QVariantList{"-2:23", "-1:14", "1:13", "2:23", "3:23"}));
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

TEST_F(DbVersionTest, OldRecipesGetServingRowsAndTheJournalMovesToThem)
{
    testsupport::installDataFixture(folders, "2.6");
    start();

    // The old recipe rows are masters making one serving; their serving rows hold the whole recipe.
    EXPECT_EQ(column("SELECT MealID || ' ' || RecordTypeID || ' ' || Amount FROM meals_list "
                     "WHERE MealID BETWEEN 6 AND 10 ORDER BY MealID"),
              (QVariantList{"6 0 1", "7 0 1", "8 0 1", "9 3 6", "10 3 7"}));
    EXPECT_EQ(value("SELECT MealDesc || ' ' || Calories FROM meals_list WHERE MealID = 9"), QVariant("Chili (1 Serv) 642.0"));
    EXPECT_EQ(value("SELECT MealDesc || ' ' || Calories FROM meals_list WHERE MealID = 10"),
              QVariant("Oat bowl (1 Serv) 275.0"));
    // The soup has no ingredients, so no serving row.
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE RecordTypeID = 3"), QVariant(2));
    // Lunch named the chili and the planned dinner the oat bowl; the others keep their foods.
    EXPECT_EQ(column("SELECT MealID FROM meals WHERE PersonID = 1 ORDER BY RecordID"), (QVariantList{1, 9, 3, 5, 10}));
}

// A double quote in a name stays as the user (or the update file) wrote it, as the import keeps it.
TEST_F(DbVersionTest, DescriptionsAreCorrectedAndKeepTheirDoubleQuotes)
{
    testsupport::installDataFixture(folders, "2.6");
    start();
    EXPECT_EQ(column("SELECT MealDesc FROM meals_list WHERE MealID IN (2, 3) ORDER BY MealID"),
              (QVariantList{"Bagel, plain, 4\" across", "Rice, brown, long-grain, cooked"}));
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE instr(MealDesc, '''''') <> 0"), QVariant(0));
}

TEST_F(DbVersionTest, UpgradeIsBackedUpAndLogged)
{
    testsupport::installDataFixture(folders, "2.6");
    const QByteArray original = testsupport::readFile(dataFile());
    start();

    EXPECT_EQ(lastBakNum(), "1");
    EXPECT_EQ(testsupport::readFile(Paths::dataFile("Bak1/tlg.dat")), original);
    EXPECT_EQ(logLines("import_log.txt"),
              (QStringList{logLine("*** Beginning backup of critical files ***"),
                           logLine(dataFile() + " copied to " + Paths::dataFile("Bak1/tlg.dat") + "."),
                           logLine("*** Backup complete ***")}));
    // The new foods follow the two serving rows.
    EXPECT_EQ(logLines("foodexer_log.txt"),
              (QStringList{logLine("*** Beginning Import of New Foods ***"),
                           logLine("A new food was not found in the current database.  New foods will be imported."),
                           logLine("5 foods will be imported, starting at MealID: 11"),
                           logLine("*** New Foods Import Complete ***")}));
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE MealID BETWEEN 11 AND 15 AND RecordTypeID = 1"), QVariant(5));
    EXPECT_FALSE(QFileInfo::exists(Paths::dataFile("tlg.cmp")));
}

TEST_F(DbVersionTest, SecondStartChangesNothing)
{
    testsupport::installDataFixture(folders, "2.6");
    start();
    core::closeMainDB();
    const QString before = traces();

    EXPECT_EQ(start(), "2.7");

    core::closeMainDB();
    EXPECT_EQ(traces(), before);
    EXPECT_EQ(lastBakNum(), "1");
}

TEST_F(DbVersionTest, CurrentFileIsLeftAsItIs)
{
    testsupport::installDataFixture(folders, "2.7");
    const QByteArray bytes = testsupport::readFile(dataFile());
    const QString before = traces();

    EXPECT_EQ(start(), "2.7");

    EXPECT_TRUE(MainDB().isOpen());
    core::closeMainDB();
    EXPECT_EQ(traces(), before);
    EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
}

TEST_F(DbVersionTest, FileWithoutProfileOneIsStillUpgraded)
{
    testsupport::installDataFixture(folders, "2.6");
    {
        platform::Database db;
        ASSERT_TRUE(db.open(dataFile()).ok());
        ASSERT_TRUE(db.execute("DELETE FROM people WHERE PersonID > 0"));
    }
    start();
    EXPECT_TRUE(core::StructureChanges::isComplete(MainDB()));
    EXPECT_EQ(value("SELECT Version FROM version_info"), QVariant(2.7));
    EXPECT_EQ(column("SELECT NutTargetID FROM people ORDER BY PersonID"), (QVariantList{23, 14}));
}

TEST_F(DbVersionTest, TooOldFileIsRefusedAndLeftExactlyAsItWas)
{
    testsupport::installDataFixture(folders, "2.4");
    const QByteArray bytes = testsupport::readFile(dataFile());
    const QStringList entries = QDir(folders.dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    tests::Responder responder;
    responder.expectBox("Data File Too Old", platform::Answer::Ok);

    EXPECT_EQ(start(), "2.4");

    EXPECT_FALSE(MainDB().isOpen());
    EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
    EXPECT_EQ(QDir(folders.dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    ASSERT_EQ(responder.records().size(), 1);
    const tests::ModalRecord& box = responder.records().first();
    EXPECT_EQ(box.icon, platform::Icon::Critical);
    EXPECT_EQ(box.buttons, platform::Buttons::Ok);
    EXPECT_TRUE(box.text.contains("version 2.4")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("cannot convert")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("The file was not changed.")) << box.text.toStdString();
}

TEST_F(DbVersionTest, UnreadableVersionCountsAsTooOld)
{
    testsupport::installDataFixture(folders, "2.6");
    {
        platform::Database db;
        ASSERT_TRUE(db.open(dataFile()).ok());
        ASSERT_TRUE(db.execute("DELETE FROM version_info"));
    }
    const QByteArray bytes = testsupport::readFile(dataFile());
    tests::Responder responder;
    responder.expectBox("Error 13", platform::Answer::Ok).expectBox("Data File Too Old", platform::Answer::Ok);

    EXPECT_EQ(start(), "");

    EXPECT_EQ(responder.records().first().text, "Type mismatch in basMain.Main");
    EXPECT_EQ(logLines("errorlog.txt"), QStringList{logLine("basMain, CheckDBVersionAndUpdate, Type mismatch")});
    EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
    EXPECT_FALSE(MainDB().isOpen());
}

TEST_F(DbVersionTest, ErrorsAreShownAndTheUpgradeGoesOn)
{
    testsupport::installDataFixture(folders, "2.6");
    const QString updates = Paths::shippedFile("foodexer1.dat");
    ASSERT_TRUE(QFile::rename(updates, updates + ".away"));
    {
        tests::Responder responder;
        responder.expectBox("Error 14", platform::Answer::Ok);
        EXPECT_EQ(start(), "2.6");
        EXPECT_TRUE(responder.records().first().text.endsWith(" in basMain.Main"));
    }
    // The structure changes stop at the target sets (twice: below 2.7 and below 2.75), so the
    // recipe totals find no net carbs in their work table; every other step ran. Without the
    // target sets the file is not marked.
    EXPECT_TRUE(MainDB().isOpen());
    EXPECT_EQ(value("SELECT Version FROM version_info"), QVariant(2.6));
    EXPECT_EQ(value("SELECT count(*) FROM meal_types"), QVariant(9));
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE instr(MealDesc, '\"') <> 0"), QVariant(1));
    const QStringList errors = logLines("errorlog.txt");
    ASSERT_EQ(errors.size(), 5);
    EXPECT_TRUE(errors[0].startsWith(logLine("basMain, MakeDatabaseChanges, ")));
    EXPECT_TRUE(errors[1].startsWith(logLine("basMain, RecalcRecipes, ")));
    EXPECT_TRUE(errors[2].startsWith(logLine("basMain, CheckDBVersionAndUpdate, ")));
    EXPECT_TRUE(errors[3].startsWith(logLine("basMain, AddNewFoodData, ")));
    EXPECT_TRUE(errors[4].startsWith(logLine("basMain, MakeDatabaseChanges, ")));

    // The next start finishes the work in a new backup folder.
    ASSERT_TRUE(QFile::rename(updates + ".away", updates));
    core::closeMainDB();
    EXPECT_EQ(start(), "2.6");
    EXPECT_EQ(value("SELECT Version FROM version_info"), QVariant(2.7));
    EXPECT_EQ(lastBakNum(), "2");
    EXPECT_EQ(value("SELECT count(*) FROM nutrition_targets"), QVariant(12));
    EXPECT_EQ(column("SELECT MealID FROM meals WHERE PersonID = 1 ORDER BY RecordID"), (QVariantList{1, 9, 3, 5, 10}));
    EXPECT_EQ(logLines("errorlog.txt").size(), 5);
}

// The review of a converted file's durations follows the upgrade at every start until accepted.
TEST_F(DbVersionTest, MarkedDurationsAreReviewedAtEveryStartInProfileOnesColours)
{
    testsupport::installDataFixture(folders, "2.7");
    int reviews = 0;
    core::pendingHooks().ReviewExerciseDurations = [&reviews] { ++reviews; };
    start();
    EXPECT_EQ(reviews, 0) << "nothing marked";
    core::markDurationsToConvert();
    core::mainState().BackColor = 0;
    core::closeMainDB();
    start();
    EXPECT_EQ(reviews, 1);
    EXPECT_EQ(QString::number(core::mainState().BackColor),
              value("SELECT BackColor FROM people WHERE PersonID = 1").toString());
    core::closeMainDB();
    start();
    EXPECT_EQ(reviews, 2) << "not accepted yet: offered again";
    core::clearDurationsToConvert();
    core::closeMainDB();
    start();
    EXPECT_EQ(reviews, 2);
}

TEST_F(DbVersionTest, HookIsInstalled)
{
    EXPECT_FALSE(core::pendingHookNames().contains("CheckDBVersionAndUpdate"));
    EXPECT_FALSE(core::pendingHookNames().contains("RecalcRecipes"));
}

TEST_F(DbVersionTest, StructureChangesRunBelow275Only)
{
    testsupport::installDataFixture(folders, "2.7");
    {
        platform::Database db;
        ASSERT_TRUE(db.open(dataFile()).ok());
        ASSERT_TRUE(db.execute("DELETE FROM nutrients WHERE NutrientID = 35"));
    }
    EXPECT_EQ(start(), "2.7");
    EXPECT_EQ(value("SELECT NutFieldName FROM nutrients WHERE NutrientID = 35"), QVariant("TransFat"));

    ASSERT_TRUE(MainDB().execute("DELETE FROM nutrients WHERE NutrientID = 35"));
    ASSERT_TRUE(MainDB().execute("UPDATE version_info SET Version = 2.75"));
    core::closeMainDB();
    EXPECT_EQ(start(), "2.75");
    EXPECT_EQ(value("SELECT count(*) FROM nutrients WHERE NutrientID = 35"), QVariant(0));
}

TEST_F(DbVersionTest, VersionIsReadInTheUsersLocale)
{
    struct LocaleGuard {
        LocaleGuard() { units::setLocale(QLocale(QLocale::German, QLocale::Germany)); }
        ~LocaleGuard() { units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    } german;
    testsupport::installDataFixture(folders, "2.7");
    const QString before = traces();
    EXPECT_EQ(start(), "2,7");
    core::closeMainDB();
    EXPECT_EQ(traces(), before);
}

TEST_F(DbVersionTest, OlderFileWithTheShippedFoodUpdates)
{
    const QString shipped = QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR "/foodexer1.dat");
    ASSERT_TRUE(QFile::remove(Paths::shippedFile("foodexer1.dat")));
    ASSERT_TRUE(QFile::copy(shipped, Paths::shippedFile("foodexer1.dat")));
    testsupport::installDataFixture(folders, "2.6");

    EXPECT_EQ(start(), "2.6");

    EXPECT_EQ(value("SELECT Version FROM version_info"), QVariant(2.7));
    EXPECT_EQ(value("SELECT count(*) FROM nutrition_targets WHERE TargetID = 1"), QVariant(1));
    EXPECT_EQ(logLines("foodexer_log.txt").last(), logLine("*** New Foods Import Complete ***"));
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

// A full disk: the copy before the upgrade cannot be written, so no upgrade runs, the log does not
// claim a backup, and the box says the disk may be full and nothing was changed.
TEST_F(DbVersionTest, NoUpgradeWithoutItsBackup)
{
    testsupport::installDataFixture(folders, "2.6");
    const QByteArray bytes = testsupport::readFile(dataFile());
    tests::Responder responder;
    responder.expectBox("Upgrade Not Made", platform::Answer::Ok);
    platform::ScopedFileFailure full([](platform::FileOps::Op op, const QString& path) {
        return op == platform::FileOps::Op::Copy && path.contains(QStringLiteral("/Bak"));
    });

    EXPECT_EQ(start(), "2.6");

    EXPECT_FALSE(MainDB().isOpen());
    EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_TRUE(responder.records().first().text.contains("The disk may be full."));
    EXPECT_TRUE(responder.records().first().text.contains("Nothing was changed."));
    const QStringList log = logLines("import_log.txt");
    EXPECT_FALSE(log.contains(logLine("*** Backup complete ***")));
    EXPECT_TRUE(log.contains(logLine("*** Backup failed ***")));
}

// The disk fills during the upgrade, after a good backup: the upgrade stops, the copy made before it
// goes back, and one box says the disk is full and nothing was changed. With room again, the next
// start upgrades the file.
TEST_F(DbVersionTest, DiskFullDuringTheUpgradeChangesNothing)
{
    testsupport::installDataFixture(folders, "2.6");
    const QByteArray bytes = testsupport::readFile(dataFile());
    {
        tests::Responder responder;
        responder.expectBox("Upgrade Not Made", platform::Answer::Ok);
        testsupport::ScopedFullDisk full;

        EXPECT_EQ(start(), "2.6");

        EXPECT_FALSE(MainDB().isOpen());
        EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
        ASSERT_EQ(responder.records().size(), 1);
        EXPECT_TRUE(responder.records().first().text.contains("could not be upgraded, because the disk is full."));
        EXPECT_TRUE(responder.records().first().text.contains("Nothing was changed."));
    }
    EXPECT_TRUE(logLines("import_log.txt").contains(logLine("*** Backup complete ***")));
    EXPECT_TRUE(logLines("errorlog.txt").join(u'\n').contains("The disk is full: the upgrade was undone"));

    EXPECT_EQ(start(), "2.6");
    EXPECT_EQ(value("SELECT Version FROM version_info"), QVariant(2.7));
}
