#include <gtest/gtest.h>

#include "core/MainDb.h"
#include "core/Meter.h"
#include "core/NewFoods.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "support/DataFileTest.h"
#include "support/DatabaseDump.h"

#include <QFile>

using core::MainDB;

namespace {

const QString kBegin = QStringLiteral("*** Beginning Import of New Foods ***");
const QString kFound = QStringLiteral(
    "A new food was found in the current database.  No import will be performed.  Exiting procedure.");
const QString kNotFound =
    QStringLiteral("A new food was not found in the current database.  New foods will be imported.");
const QString kComplete = QStringLiteral("*** New Foods Import Complete ***");

class NewFoodsTest : public testsupport::DataFileTest {
protected:
    void SetUp() override
    {
        openDataFile("2.7");
    }

    static QString updates() { return platform::Paths::shippedFile("foodexer1.dat"); }

    // Changes the small food update file.
    static void changeUpdates(const QString& sql)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(updates(), platform::OpenMode::ExistingFile).ok());
        ASSERT_TRUE(db.execute(sql)) << db.lastError().text().toStdString();
    }
};

} // namespace

TEST_F(NewFoodsTest, BatchIsAddedAfterTheLargestId)
{
    core::AddNewFoodData(updates(), "2.7");

    // The 2.7 batch is every food of the update file, in its id order (1, 2, 3, 7000, 12581).
    EXPECT_EQ(column("SELECT MealID || ' ' || MealDesc || ' ' || USDANum FROM meals_list WHERE MealID > 11 "
                     "ORDER BY MealID"),
              (QVariantList{"12 Kiwi FX001", "13 Lentil soup FX002", "14 Veggie burger FF644", "15 Pear 16098B",
                            "16 Plum SD001"}));
    EXPECT_EQ(logLines("foodexer_log.txt"),
              (QStringList{logLine(kBegin), logLine(kNotFound),
                           logLine("5 foods will be imported, starting at MealID: 12"), logLine(kComplete)}));
    EXPECT_EQ(meter.shown, 1);
    EXPECT_EQ(core::meterWindow(), nullptr);
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

TEST_F(NewFoodsTest, NewFoodsArePreloadedWithTheirValues)
{
    core::AddNewFoodData(updates(), "2.7");

    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE MealID > 11 AND RecordTypeID = 1 AND IsModified = 0 "
                    "AND Custom1 = 0 AND Custom2 = 0 AND Custom3 = 0 AND Custom4 = 0 AND Custom5 = 0 "
                    "AND SugarAlcohols = 0 AND TransFat = 0"),
              QVariant(5));
    EXPECT_EQ(value("SELECT Amount || ' ' || MealGroupID || ' ' || Calories || ' ' || Carbs || ' ' || Fiber || ' ' "
                    "|| GIValue || ' ' || CalFromFatPct FROM meals_list WHERE USDANum = 'FX001'"),
              QVariant("1 fruit 9 42.0 10.1 2.1 52.0 7.0"));
    // Carbs less fibre as a whole number (8.0, 21.75), 0 where fibre is unknown.
    EXPECT_EQ(column("SELECT NetCarbs FROM meals_list WHERE MealID BETWEEN 12 AND 14 ORDER BY MealID"),
              (QVariantList{8, 22, 0}));
}

TEST_F(NewFoodsTest, SecondCallFindsTheMarkerAndChangesNothing)
{
    core::AddNewFoodData(updates(), "2.7");
    const QString before = testsupport::dumpDatabase(dataFile());
    meter.shown = 0;

    core::AddNewFoodData(updates(), "2.7");

    EXPECT_EQ(testsupport::dumpDatabase(dataFile()), before);
    const QStringList lines = logLines("foodexer_log.txt");
    EXPECT_EQ(lines.mid(4), (QStringList{logLine(kBegin), logLine(kFound)}));
    EXPECT_EQ(meter.shown, 0);
}

TEST_F(NewFoodsTest, EachMarkerChoosesItsBatch)
{
    core::AddNewFoodData(updates(), "");
    EXPECT_EQ(column("SELECT USDANum FROM meals_list WHERE MealID > 11 ORDER BY MealID"),
              (QVariantList{"16098B", "SD001"}));
    core::AddNewFoodData(updates(), "");
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE MealID > 11"), QVariant(2));

    ASSERT_TRUE(MainDB().execute("DELETE FROM meals_list WHERE MealID > 11"));
    core::AddNewFoodData(updates(), "2.6");
    EXPECT_EQ(column("SELECT USDANum FROM meals_list WHERE MealID > 11"), QVariantList{"SD001"});
}

TEST_F(NewFoodsTest, EmptySelectionLogsAnErrorAndShowsNoProgress)
{
    changeUpdates("DELETE FROM meals_list WHERE MealID >= 7000");
    const QString before = testsupport::dumpDatabase(dataFile());

    core::AddNewFoodData(updates(), "");

    EXPECT_EQ(testsupport::dumpDatabase(dataFile()), before);
    EXPECT_EQ(logLines("foodexer_log.txt"), (QStringList{logLine(kBegin), logLine(kNotFound)}));
    const QStringList errors = logLines("errorlog.txt");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(logLine("basMain, AddNewFoodData, "))) << errors[0].toStdString();
    EXPECT_EQ(meter.shown, 0);
}

TEST_F(NewFoodsTest, PresenceCheckThatCannotRunIsAnError)
{
    core::closeMainDB();
    core::AddNewFoodData(updates(), "2.7");

    EXPECT_EQ(logLines("foodexer_log.txt"), QStringList{logLine(kBegin)});
    EXPECT_EQ(logLines("errorlog.txt").size(), 1);
    ASSERT_TRUE(core::openMainDB().ok());
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE MealID > 11"), QVariant(0));
}

TEST_F(NewFoodsTest, FailureInsideTheBatchAddsNothing)
{
    ASSERT_TRUE(MainDB().execute("CREATE TRIGGER refuse BEFORE INSERT ON meals_list WHEN NEW.USDANum = 'SD001' "
                                 "BEGIN SELECT raise(ABORT, 'refused'); END"));
    core::AddNewFoodData(updates(), "2.7");

    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE MealID > 11"), QVariant(0));
    EXPECT_EQ(logLines("foodexer_log.txt"),
              (QStringList{logLine(kBegin), logLine(kNotFound),
                           logLine("5 foods will be imported, starting at MealID: 12")}));
    const QStringList errors = logLines("errorlog.txt");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("refused")) << errors[0].toStdString();
    EXPECT_EQ(core::meterWindow(), nullptr);
}

TEST_F(NewFoodsTest, MissingUpdateFileIsLoggedAndChangesNothing)
{
    const QString before = testsupport::dumpDatabase(dataFile());
    core::AddNewFoodData(platform::Paths::shippedFile("nothing-here.dat"), "2.7");
    EXPECT_EQ(testsupport::dumpDatabase(dataFile()), before);
    EXPECT_EQ(logLines("foodexer_log.txt"), (QStringList{logLine(kBegin), logLine(kNotFound)}));
    EXPECT_EQ(logLines("errorlog.txt").size(), 1);
}

// The food update file that ships with the program, whatever its content.
TEST_F(NewFoodsTest, ShippedUpdateFile)
{
    const QString shipped = QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR "/foodexer1.dat");
    platform::Database source;
    ASSERT_TRUE(source.open(shipped, platform::OpenMode::ReadOnlyFile).ok());
    const qint64 foods = source.scalar("SELECT count(*) FROM meals_list").toLongLong();
    const bool hasMarker = source.scalar("SELECT count(*) FROM meals_list WHERE USDANum = 'FF644'").toLongLong() > 0;
    source.close();
    const QVariant nextId = value("SELECT max(MealID) + 1 FROM meals_list");

    core::AddNewFoodData(shipped, "2.7");

    const QStringList lines = logLines("foodexer_log.txt");
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{logLine(kBegin), logLine(kNotFound)}));
    if (foods == 0) {
        EXPECT_EQ(lines.size(), 2);
        EXPECT_EQ(logLines("errorlog.txt").size(), 1);
        return;
    }
    EXPECT_EQ(lines.mid(2), (QStringList{logLine(QStringLiteral("%1 foods will be imported, starting at MealID: %2")
                                                     .arg(foods)
                                                     .arg(nextId.toLongLong())),
                                         logLine(kComplete)}));
    EXPECT_EQ(value("SELECT count(*) FROM meals_list WHERE RecordTypeID = 1 AND MealID >= " + nextId.toString()),
              QVariant(foods));
    core::AddNewFoodData(shipped, "2.7");
    EXPECT_EQ(logLines("foodexer_log.txt").size(), hasMarker ? 6 : 8);
}
