// The import and conversion of earlier data files, run the way start-up runs it (no restart).
#include "ImportTestSupport.h"

#include "calendar/RewardState.h"
#include "core/DesktopHelpers.h"
#include "core/Logs.h"
#include "core/DurationReview.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "exchange/ConversionVerdict.h"
#include "exchange/ConvertData.h"
#include "exchange/WholeTableCopy.h"
#include "exchange/TableConversion.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "support/FullDisk.h"
#include "support/QStringPrint.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

#include <gtest/gtest.h>

using exchange::ConvertData;
using exchange::ImportOutcome;

namespace {

QString programKey() { return QString::fromLatin1(platform::keys::ProgramKey); }

class ImportTest : public ::testing::Test, public importtest::ImportFolders {
protected:
    void SetUp() override { core::resetPendingHooks(); }
    void TearDown() override { core::resetPendingHooks(); }

    QByteArray dataBytes() const { return testsupport::readFile(core::mainDbFile()); }
    QString keptOld() const { return platform::Paths::dataFile(QStringLiteral("tlgold.dat")); }
    bool linesInOrder(const QStringList& wanted) const
    {
        const QStringList log = importLog();
        int from = 0;
        for (const QString& line : wanted) {
            from = int(log.indexOf(line, from));
            if (from < 0)
                return false;
            ++from;
        }
        return true;
    }
};

QVariantList ints(std::initializer_list<int> values)
{
    QVariantList list;
    for (int v : values)
        list << v;
    return list;
}

TEST_F(ImportTest, AVersionTwoPointFiveInstallationIsCarriedIntoTheDataFile)
{
    const QString folder = sourceFolder(QStringLiteral("2.5"));

    EXPECT_EQ(ConvertData(exchange::PreviousVexa, folder, true), ImportOutcome::Imported);

    // Profiles keep their ids; the sample profiles stay.
    EXPECT_EQ(column("SELECT PersonID FROM people ORDER BY PersonID"), ints({-2, -1, 1, 2, 3}));
    // Own foods and recipes take the place of the data file's own (their masters too) with ids
    // above the new catalogue's; ingredients and journal rows find their foods again: pre-loaded
    // ones by USDANum (brown rice was 30), the others by name.
    EXPECT_EQ(column("SELECT MealDesc FROM meals_list WHERE MealID > 4 ORDER BY MealID"),
              (QVariantList{"My shake", "Chili", "Oat bowl", "Soup", "Old cracker", "Old biscuit"}));
    EXPECT_EQ(column("SELECT RecipeID || ':' || MealID || ':' || Servings FROM recipe_detail ORDER BY rowid"),
              (QVariantList{"6:3:2.0", "6:4:1.5", "7:1:1.0", "7:5:1.0"}));
    EXPECT_EQ(column("SELECT MealID FROM meals WHERE PersonID = 1 ORDER BY RecordID"), ints({1, 6, 3, 5, 7}));
    // Numbered on from the sample rows' highest RecordID (2).
    EXPECT_EQ(column("SELECT RecordID FROM meals WHERE PersonID > 0 ORDER BY RecordID"), ints({3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(column("SELECT IsPlanned FROM meals WHERE PersonID = 1 AND RecordID = 7"), QVariantList{true});
    // A pre-loaded food the new catalogue lacks comes along with the row that names it.
    EXPECT_EQ(column("SELECT MealID || ' ' || Amount || ' ' || Carbs FROM meals WHERE PersonID = 2 "
                     "AND Calories = 70"),
              QVariantList{"10 1.0 9.456"});

    // The apple the user had changed is restored over the new catalogue's apple.
    EXPECT_EQ(column("SELECT MealDesc || '|' || Calories || '|' || Fiber || '|' || Amount || '|' || IsModified "
                     "FROM meals_list WHERE USDANum = '09003'"),
              QVariantList{"Apple, as I like it|99.0|5.5|1 medium|1"});
    // So does a changed one.
    EXPECT_EQ(column("SELECT MealDesc || '|' || RecordTypeID || '|' || IsModified FROM meals_list WHERE USDANum = 'ZZ999'"),
              QVariantList{"Old cracker|1|1"});

    // Rewards came from the settings: the defaults for every profile.
    EXPECT_EQ(column("SELECT PersonID FROM rewards ORDER BY PersonID"), ints({1, 2, 3}));
    EXPECT_EQ(column("SELECT DISTINCT RewardType || '|' || RewardWeight || '|' || RewardMessage FROM rewards"),
              QVariantList{"3|2.0|Great job!  You're one step closer to that ideal weight!"});
    EXPECT_EQ(value("SELECT RewardSound FROM rewards WHERE PersonID = 1").toString(),
              platform::Paths::shippedFile(QStringLiteral("WellDone.wav")));
    EXPECT_EQ(calendar::rewardState().RewardType, 3);

    // The sample profile's exercise is put back; copied exercises are numbered from 0.
    EXPECT_EQ(column("SELECT PersonID || ':' || RecordID FROM activities ORDER BY PersonID"),
              (QVariantList{"-2:1", "1:0"}));
    EXPECT_EQ(column("SELECT RecordID FROM measurements WHERE PersonID = 1"), ints({1}));
    EXPECT_EQ(column("SELECT NutDescription1 FROM selected_nutrients"), QVariantList{"Cals"});

    EXPECT_TRUE(linesInOrder({"Table 'version_info' found.  Old version = 2.5", "New version = 2.7.  Conversion is needed.",
                              "*** Beginning of Data Import/Conversion ***",
                              "Deleting existing data for Table: 'people'...",
                              "Converting data for Table: 'people'...", "Table: 'people' complete.",
                              "Restoring Modified Pre-Loaded Foods for Table: 'meals_list'...",
                              "Table: 'meals_list' complete.", "Table: 'rewards' complete."}))
        << importLog().join('\n').toStdString();
    EXPECT_FALSE(importLog().join('\n').contains("Error with table")) << importLog().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(keptOld()));
    EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QString::fromLatin1(exchange::ImportWorkFileName))));
}

TEST_F(ImportTest, AnOldFormatFileFallsBackWhereItsStructureHasNothing)
{
    core::SaveSettingString(programKey(), QString::fromLatin1(platform::keys::RewardType), QStringLiteral("5"));
    core::SaveSettingString(programKey(), QString::fromLatin1(platform::keys::RewardMessage), QStringLiteral("Say \"yes\""));
    const QString folder = sourceFolder(QStringLiteral("0"));

    EXPECT_EQ(ConvertData(exchange::PreviousVexa, folder, true), ImportOutcome::Imported);

    const int back = core::GetNumColors() > 256 ? 0xE0FFFF : 0xC0FFFF;
    EXPECT_EQ(column("SELECT DISTINCT BackColor || '|' || UserID FROM people WHERE PersonID > 0"),
              QVariantList{QStringLiteral("%1|").arg(back)});
    EXPECT_EQ(column("SELECT RecordID || ' ' || Notes FROM notes WHERE PersonID = 1 ORDER BY RecordID"),
              (QVariantList{"1 Started today", "2 Two pounds down"}));
    // The link with neither text nor address is left out; the others are ranked in order.
    EXPECT_EQ(column("SELECT LinkID || ':' || Rank FROM links ORDER BY LinkID"), (QVariantList{"1:1", "3:2"}));
    // Own foods of such a file are plain foods without nutrients beyond the first three; those its
    // ingredient rows name as recipes become masters, whose serving rows the next start makes.
    EXPECT_EQ(column("SELECT DISTINCT RecordTypeID || '|' || MealGroupID || '|' || Protein || '|' || Custom5 "
                     "FROM meals_list WHERE MealID > 4 AND RecordTypeID <> 0"),
              QVariantList{"2|24|0.0|0.0"});
    EXPECT_EQ(column("SELECT MealDesc || '|' || Amount FROM meals_list WHERE MealID > 4 AND RecordTypeID = 0 "
                     "ORDER BY MealID"),
              (QVariantList{"Chili|1", "Oat bowl|1"}));
    EXPECT_EQ(value("SELECT Version FROM version_info"), QVariant(2.6)) << "the next start upgrades it";
    // Meals are worked out again from their food and servings (2 cups of brown rice).
    EXPECT_EQ(column("SELECT MealID || '|' || Calories || '|' || Carbs || '|' || Protein || '|' || Fiber || '|' || "
                     "CalFromFat || '|' || CalFromFatPct FROM meals WHERE PersonID = 1 AND Amount = 2"),
              QVariantList{"3|432.0|89.6|10.0|7.0|32.0|7.0"});
    EXPECT_EQ(value("SELECT count(*) FROM meals WHERE IsPlanned <> 0").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM activities_list WHERE IsModified <> 0").toInt(), 0);
    // No nutrient selection before 2.5: the data file's own stays.
    EXPECT_EQ(column("SELECT NutDescription1 FROM selected_nutrients"), QVariantList{"Cals"});
    EXPECT_TRUE(linesInOrder({"Deleting existing data for Table: 'selected_nutrients'...",
                              "Version less than 2.5 -- data for selected_nutrients not imported.",
                              "Deleting existing data for Table: 'rewards'..."}));
    // A type of 5 means the weekly reward; a message with quotes is stored as typed.
    EXPECT_EQ(column("SELECT DISTINCT RewardType || '|' || RewardMessage FROM rewards"),
              QVariantList{"3|Say \"yes\""});
    EXPECT_TRUE(importLog().contains(QStringLiteral("Datafile: ") + folder
                                     + "/tlg.dat found.  Table 'version_info' not found.  Conversion needed."));
}

TEST_F(ImportTest, TheOtherEditionBringsProfilesWeightsNotesLinksAndItsOldSettings)
{
    core::SaveSettingString(QString::fromLatin1(platform::keys::OldVersionKey), "LossFactor", "2");
    core::SaveSettingString(QString::fromLatin1(platform::keys::OldVersionKey), "ColorCoding", "-1");
    core::options().LossFactor = 1;
    const QString folder = sourceFolder(QStringLiteral("0"));

    EXPECT_EQ(ConvertData(exchange::Sarvo, folder, true), ImportOutcome::Imported);

    const core::Options& o = core::options();
    EXPECT_TRUE(o.ShowLoss);
    EXPECT_EQ(o.LossFactor, 1); // "2" is not a loss factor
    EXPECT_TRUE(o.ColorCoding);
    for (int chart = 1; chart <= 4; ++chart) {
        EXPECT_EQ(o.LineWidth[chart], 3);
        EXPECT_EQ(o.LineColor[chart], 255);
        EXPECT_EQ(o.PointColor[chart], 65280);
        EXPECT_FALSE(o.ShowGridlines[chart]);
        EXPECT_FALSE(o.PlotPoints[chart]);
        EXPECT_TRUE(o.ShowDataLabels[chart]);
    }
    EXPECT_EQ(core::GetSettingString(programKey(), "LineWidth4"), "3");
    EXPECT_EQ(column("SELECT count(*) FROM weight_loss WHERE PersonID = 1"), ints({2}));
    EXPECT_TRUE(linesInOrder({"Table: 'links' complete.", "*** Data Import Complete ***"}));
    EXPECT_FALSE(importLog().join('\n').contains("meals_list"));
}

TEST_F(ImportTest, TheOtherEditionFromTwoPointFiveCarriesNoSettingsButSavesThem)
{
    core::options().LineWidth = {0, 2, 2, 2, 2};
    const QString folder = sourceFolder(QStringLiteral("2.5"));

    EXPECT_EQ(ConvertData(exchange::TrialSarvo, folder, true), ImportOutcome::Imported);

    EXPECT_EQ(core::options().LineWidth[1], 2);
    EXPECT_EQ(core::GetSettingString(programKey(), "LineWidth1"), "2");
    EXPECT_TRUE(importLog().contains("*** Data Import Complete ***"));
}

TEST_F(ImportTest, ATrialOfTheSameVersionBecomesTheDataFileAndTheOldOneIsKept)
{
    const QString folder = sourceFolder(QStringLiteral("2.7"));
    const QByteArray before = dataBytes();
    {
        platform::Database trial;
        ASSERT_TRUE(trial.open(folder + "/tlg.dat").ok());
        ASSERT_TRUE(trial.execute("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (2, '2004-04-01', 128)"));
    }
    const QByteArray trialBytes = testsupport::readFile(folder + "/tlg.dat");

    EXPECT_EQ(ConvertData(exchange::TrialVexa, folder, true), ImportOutcome::Imported);

    EXPECT_EQ(dataBytes(), trialBytes);
    EXPECT_EQ(testsupport::readFile(keptOld()), before);
    EXPECT_TRUE(importLog().contains("New version same as old.  No conversion necessary."));
    EXPECT_FALSE(importLog().contains("*** Beginning of Data Import/Conversion ***"));
}

// Durations of a file older than 2.511 are free text: the start that follows offers their review.
TEST_F(ImportTest, OnlyAFileOlderThanMinuteDurationsLeavesThemForReview)
{
    EXPECT_EQ(ConvertData(exchange::PreviousVexa, sourceFolder(QStringLiteral("2.6")), true),
              ImportOutcome::NoConversionNeeded);
    EXPECT_FALSE(core::durationsToConvert());
    EXPECT_EQ(ConvertData(exchange::PreviousVexa, sourceFolder(QStringLiteral("2.5")), true), ImportOutcome::Imported);
    EXPECT_TRUE(core::durationsToConvert());
}

TEST_F(ImportTest, NothingIsCopiedWhenNoConversionIsNeededOrThereIsNoDataFile)
{
    const QByteArray before = dataBytes();
    EXPECT_EQ(ConvertData(exchange::PreviousVexa, sourceFolder(QStringLiteral("2.6")), true),
              ImportOutcome::NoConversionNeeded);
    EXPECT_TRUE(importLog().contains("Old version is 2.6 or higher.  No conversion necessary."));
    const QString empty = platform::Paths::dataFile(QStringLiteral("empty"));
    QDir().mkpath(empty);
    EXPECT_EQ(ConvertData(exchange::Sarvo, empty, true), ImportOutcome::NoDataFile);
    EXPECT_TRUE(importLog().contains("Datafile: " + empty + "/tlg.dat was not found.  Nothing was imported."));
    EXPECT_EQ(dataBytes(), before);
    EXPECT_FALSE(importLog().contains("*** Beginning of Data Import/Conversion ***"));
}

// With nothing to import the log says why, and no safety copy is made.
TEST_F(ImportTest, AFolderWithNothingToImportIsLoggedAsSuchAndMakesNoSafetyCopy)
{
    const QString missing = platform::Paths::dataFile(QStringLiteral("no/such/folder"));
    const QString empty = platform::Paths::dataFile(QStringLiteral("empty"));
    const QString notData = platform::Paths::dataFile(QStringLiteral("notdata"));
    QDir().mkpath(empty);
    QDir().mkpath(notData);
    folders.writeDataFile(QStringLiteral("notdata/tlg.dat"), "not a database");
    const struct {
        QString folder;
        QString line;
    } cases[] = {
        {missing, "Datafile: " + missing + "/tlg.dat was not found.  Nothing was imported."},
        {empty, "Datafile: " + empty + "/tlg.dat was not found.  Nothing was imported."},
        {notData, "Datafile: " + notData + "/tlg.dat could not be read.  Nothing was imported."},
    };
    const QByteArray before = dataBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        QFile::remove(platform::Paths::dataFile(QStringLiteral("import_log.txt")));
        EXPECT_EQ(ConvertData(exchange::PreviousVexa, c.folder, true), ImportOutcome::NoDataFile);
        const QStringList log = importLog();
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log.first().endsWith(c.line)) << log.first().toStdString();
        EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QStringLiteral("Bak1"))));
        EXPECT_EQ(dataBytes(), before);
    }
    // A folder with something to import still gets its safety copy first.
    ConvertData(exchange::PreviousVexa, sourceFolder(QStringLiteral("2.5")), true);
    EXPECT_TRUE(QFileInfo::exists(platform::Paths::dataFile(QStringLiteral("Bak1"))));
    EXPECT_TRUE(linesInOrder({"*** Beginning backup of critical files ***", "*** Backup complete ***",
                              "*** Beginning of Data Import/Conversion ***"}));
}

TEST_F(ImportTest, NoModeDoesNothingAtAll)
{
    EXPECT_EQ(ConvertData(exchange::NoImportMode, sourceFolder(QStringLiteral("2.5")), false),
              ImportOutcome::NothingChosen);
    EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QStringLiteral("import_log.txt"))));
    EXPECT_FALSE(core::mainState().Restarting);
}

// The data file is replaced by one rename, never moved aside first: when that rename fails (or the
// program is ended just before it), the data file is still in place as it was. A converted file
// and a trial of this version's whole file take the two ways of replacing it.
TEST_F(ImportTest, ADataFileThatCannotBeReplacedStaysAsItWas)
{
    struct Case {
        int mode;
        const char* version;
        const char* logLine; // nullptr: the whole file's way logs nothing of it
    };
    const Case cases[] = {
        {exchange::PreviousVexa, "2.5", "The converted data could not replace the data file.  The data file was not changed."},
        {exchange::TrialVexa, "2.7", nullptr},
    };
    platform::ScopedFileFailure noRename([](platform::FileOps::Op op, const QString& path) {
        return op == platform::FileOps::Op::Rename && path == core::mainDbFile();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QString folder = sourceFolder(QString::fromLatin1(c.version));
        const QByteArray before = dataBytes();

        EXPECT_EQ(ConvertData(c.mode, folder, true), ImportOutcome::NotReplaced);

        EXPECT_EQ(dataBytes(), before);
        EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QString::fromLatin1(exchange::ImportWorkFileName))));
        if (c.logLine) {
            EXPECT_TRUE(importLog().contains(QString::fromLatin1(c.logLine)));
        }
    }
}

// The verdict by the two versions; a file without a readable version counts as old format.
TEST_F(ImportTest, TheVerdictComparesTheTwoVersions)
{
    struct Case {
        const char* oldVersion; // nullptr: no version_info
        double newVersion;
        bool needed;
        double readVersion;
        const char* lastLine;
    };
    const Case cases[] = {
        {"2.5", 2.75, true, 2.5, "New version = 2.75.  Conversion is needed."},
        {"2.511", 2.75, true, 2.511, "New version = 2.75.  Conversion is needed."},
        {"2.6", 2.75, false, 2.6, "Old version is 2.6 or higher.  No conversion necessary."},
        {"2.75", 2.75, false, 2.75, "New version same as old.  No conversion necessary."},
        {"2.75", 2.7, false, 2.75, "New version older than current one.  No conversion necessary."},
        {nullptr, 2.75, true, 0, nullptr},
    };
    const QString dir = folders.dataDir();
    const QString log = dir + "/verdict.txt";
    const auto makeFile = [](const QString& path, const char* version) {
        platform::Database db;
        ASSERT_TRUE(db.open(path, platform::OpenMode::CreateIfMissing).ok());
        ASSERT_TRUE(db.execute("CREATE TABLE people (PersonID INTEGER)"));
        if (version) {
            ASSERT_TRUE(db.execute("CREATE TABLE version_info (Version REAL)"));
            ASSERT_TRUE(db.execute("INSERT INTO version_info VALUES (?)", {QString::fromLatin1(version).toDouble()}));
        }
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString oldPath = QStringLiteral("%1/old%2.dat").arg(dir).arg(n);
        const QString newPath = QStringLiteral("%1/new%2.dat").arg(dir).arg(n++);
        makeFile(oldPath, c.oldVersion);
        makeFile(newPath, QString::number(c.newVersion).toLatin1().constData());
        QFile::remove(log);
        double version = -1;
        EXPECT_EQ(exchange::CheckConversionNeeded(oldPath, newPath, log, version), c.needed) << n;
        EXPECT_DOUBLE_EQ(version, c.readVersion) << n;
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        if (c.lastLine) {
            EXPECT_TRUE(text.contains("Table 'version_info' found.  Old version = " + QString::fromLatin1(c.oldVersion)));
            EXPECT_TRUE(text.trimmed().endsWith(QString::fromLatin1(c.lastLine))) << text.toStdString();
        } else {
            EXPECT_EQ(text.count('\n'), 1);
            EXPECT_TRUE(text.contains("Datafile: " + oldPath + " found.  Table 'version_info' not found.  Conversion needed."));
        }
    }
    double version = -1;
    EXPECT_TRUE(exchange::CheckConversionNeeded(dir + "/none.dat", dir + "/new0.dat", log, version));
    EXPECT_EQ(version, 0);
    // a new file that cannot be read counts as this version's: an older file still needs converting
    QFile::remove(log);
    EXPECT_TRUE(exchange::CheckConversionNeeded(dir + "/old0.dat", dir + "/unreadable.dat", log, version));
    EXPECT_DOUBLE_EQ(version, 2.5);
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Datafile: " + dir + "/unreadable.dat could not be read.")) << text.toStdString();
    EXPECT_TRUE(text.trimmed().endsWith("New version = 2.75.  Conversion is needed.")) << text.toStdString();
}

// A row the data file refuses is named and left out, the rest of its table comes; an empty table
// has nothing to copy; only a table that cannot be read at all fails.
TEST_F(ImportTest, ARefusedRowIsSkippedAndNamedAndAnEmptyTableIsNothingToCopy)
{
    platform::Database source;
    platform::Database target;
    ASSERT_TRUE(source.open(sourceFolder(QStringLiteral("2.5")) + "/tlg.dat").ok());
    ASSERT_TRUE(target.open(core::mainDbFile()).ok());
    ASSERT_TRUE(source.execute("DELETE FROM measurements"));
    ASSERT_TRUE(source.execute("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (2, '2004-03-01', 130), "
                               "(3, '2004-03-01', 150)"));
    // Robin's weight cannot be stored: the data file has no such profile. Sam's comes after it.
    ASSERT_TRUE(target.execute("DELETE FROM people WHERE PersonID = 2"));
    const QString log = platform::Paths::dataFile(QStringLiteral("import_log.txt"));

    const exchange::TableResult measurements = exchange::ConvertDataInTable(source, target, "measurements", 2.5, log);
    const exchange::TableResult weights = exchange::ConvertDataInTable(source, target, "weight_loss", 2.5, log);
    const exchange::TableResult unknown = exchange::ConvertDataInTable(source, target, "no_such_table", 2.5, log);
    target.close();

    EXPECT_TRUE(measurements.completed);
    EXPECT_EQ(measurements.unplaced, 0);
    EXPECT_TRUE(weights.completed);
    EXPECT_EQ(weights.unplaced, 1);
    EXPECT_FALSE(unknown.completed);
    EXPECT_EQ(importLog(), (QStringList{"Deleting existing data for Table: 'measurements'...",
                                        "Converting data for Table: 'measurements'...",
                                        "Table: 'measurements' complete.",
                                        "Deleting existing data for Table: 'weight_loss'...",
                                        "Converting data for Table: 'weight_loss'...",
                                        "Row of table 'weight_loss' not imported (PersonID 2, ThisDate 2004-03-01): "
                                        "FOREIGN KEY constraint failed",
                                        "Table: 'weight_loss' complete.",
                                        "Deleting existing data for Table: 'no_such_table'...",
                                        "Error with table: 'no_such_table'.  Conversion aborted for this table."}));
    ASSERT_EQ(errorLog().size(), 1);
    EXPECT_TRUE(errorLog().first().startsWith("basMain, ConvertDataInTable, ")) << errorLog().first().toStdString();
    EXPECT_EQ(column("SELECT PersonID || ':' || ThisWeight FROM weight_loss WHERE PersonID > 0 ORDER BY PersonID, ThisDate"),
              (QVariantList{"1:200.0", "1:198.0", "3:150.0"}));
    EXPECT_EQ(column("SELECT PersonID FROM measurements WHERE PersonID > 0"), QVariantList{});
}

// The import of a file with a weight of a profile it does not have: every other row comes, and
// the log names the one left out.
TEST_F(ImportTest, AnImportWithARefusedRowBringsEveryOtherRow)
{
    const QString folder = sourceFolder(QStringLiteral("2.5"));
    {
        platform::Database source;
        ASSERT_TRUE(source.open(folder + "/tlg.dat").ok());
        ASSERT_TRUE(source.execute("PRAGMA foreign_keys = OFF"));
        ASSERT_TRUE(source.execute("DELETE FROM weight_loss WHERE PersonID > 0"));
        ASSERT_TRUE(source.execute("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES "
                                   "(1, '2004-01-05', 200), (7, '2004-01-06', 150), (1, '2004-01-12', 199), "
                                   "(2, '2004-01-12', 130)"));
    }
    int unplaced = -1;

    EXPECT_EQ(ConvertData(exchange::PreviousVexa, folder, true, &unplaced), ImportOutcome::Imported);

    EXPECT_EQ(column("SELECT PersonID || ' ' || ThisDate FROM weight_loss WHERE PersonID > 0 ORDER BY ThisDate, PersonID"),
              (QVariantList{"1 2004-01-05", "1 2004-01-12", "2 2004-01-12"}));
    EXPECT_EQ(unplaced, 1);
    EXPECT_TRUE(importLog().contains("Row of table 'weight_loss' not imported (PersonID 7, ThisDate 2004-01-06): "
                                     "FOREIGN KEY constraint failed"))
        << importLog().join('\n').toStdString();
    EXPECT_TRUE(importLog().contains("1 row(s) could not be placed as they were; each is named above."));
    // The tables after it came too.
    EXPECT_EQ(column("SELECT count(*) FROM meals WHERE PersonID > 0"), ints({7}));
    EXPECT_EQ(column("SELECT count(*) FROM measurements WHERE PersonID > 0"), ints({1}));
}

// A meal that named no food has lost nothing: it comes without one and is neither logged nor
// counted, unlike a meal whose food is gone.
TEST_F(ImportTest, AMealWithoutAFoodIsNoRowLeftOutOfPlace)
{
    const QString folder = sourceFolder(QStringLiteral("2.5"));
    {
        platform::Database source;
        ASSERT_TRUE(source.open(folder + "/tlg.dat").ok());
        ASSERT_TRUE(source.execute("PRAGMA foreign_keys = OFF"));
        ASSERT_TRUE(source.execute("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, "
                                   "Calories) VALUES (1, 9001, '2004-02-01', 1, NULL, 1, 250), "
                                   "(1, 9002, '2004-02-02', 1, 99999, 1, 300)"));
    }
    int unplaced = -1;

    EXPECT_EQ(ConvertData(exchange::PreviousVexa, folder, true, &unplaced), ImportOutcome::Imported);

    EXPECT_EQ(column("SELECT ThisDate || ' ' || quote(MealID) || ' ' || Calories FROM meals "
                     "WHERE ThisDate IN ('2004-02-01', '2004-02-02') ORDER BY ThisDate"),
              (QVariantList{"2004-02-01 NULL 250.0", "2004-02-02 NULL 300.0"}));
    EXPECT_EQ(unplaced, 1);
    const QString log = importLog().join('\n');
    EXPECT_TRUE(log.contains("Meal (PersonID 1, ThisDate 2004-02-02, MealID 99999) imported without its food"))
        << log.toStdString();
    EXPECT_FALSE(log.contains("ThisDate 2004-02-01")) << log.toStdString();
}

// Meals of an older file take turns between values worked out from their food and values of
// their own: each row keeps what is its own, nothing of the row before it.
TEST_F(ImportTest, MealsWorkedOutAndMealsKeptAsTheyWereDoNotMix)
{
    const QString folder = sourceFolder(QStringLiteral("0"));
    {
        platform::Database source;
        ASSERT_TRUE(source.open(folder + "/tlg.dat", platform::OpenMode::ExistingFile).ok());
        ASSERT_TRUE(source.execute("PRAGMA foreign_keys = OFF"));
        ASSERT_TRUE(source.execute(
            "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, Carbs, Protein, "
            "Fiber, Notes) VALUES (1, 9001, '2004-04-01', 1, 3, 2, 432, 89.6, NULL, NULL, 'rice'), "
            "(1, 9002, '2004-04-02', 1, NULL, 1, 70, 9, 4.5, NULL, 'own'), "
            "(1, 9003, '2004-04-03', 1, 3, 1, 216, 44.8, 1, 1, NULL), "
            "(1, 9004, '2004-04-04', 1, NULL, NULL, 30, NULL, NULL, 2, 'own too')"));
    }

    EXPECT_EQ(ConvertData(exchange::PreviousVexa, folder, true), ImportOutcome::Imported);

    EXPECT_EQ(column("SELECT ThisDate || '|' || quote(MealID) || '|' || Amount || '|' || Calories || '|' || "
                     "quote(Carbs) || '|' || quote(Protein) || '|' || quote(Fiber) || '|' || quote(Notes) FROM meals "
                     "WHERE ThisDate >= '2004-04-01' ORDER BY ThisDate"),
                     (QVariantList{"2004-04-01|3|2.0|432.0|89.6|10.0|7.0|'rice'",
                                   "2004-04-02|NULL|1.0|70.0|9.0|4.5|NULL|'own'",
                                   "2004-04-03|3|1.0|216.0|44.8|5.0|3.5|NULL",
                                   "2004-04-04|NULL|1.0|30.0|NULL|NULL|2.0|'own too'"}));
}

// A table that cannot be converted at all undoes the whole import.
TEST_F(ImportTest, AnImportWithATableThatFailsChangesNothing)
{
    const QString folder = sourceFolder(QStringLiteral("2.5"));
    {
        platform::Database source;
        ASSERT_TRUE(source.open(folder + "/tlg.dat").ok());
        ASSERT_TRUE(source.execute("DROP TABLE measurements"));
    }
    const QByteArray before = dataBytes();

    EXPECT_EQ(ConvertData(exchange::PreviousVexa, folder, true), ImportOutcome::NotConverted);

    EXPECT_EQ(dataBytes(), before);
    EXPECT_TRUE(linesInOrder({"Table: 'activities' complete.", "Error with table: 'measurements'.  Conversion aborted for "
                                                               "this table.",
                              "The data could not be converted, so nothing was imported.  The data file was not "
                              "changed."}))
        << importLog().join('\n').toStdString();
    EXPECT_FALSE(importLog().join('\n').contains("'selected_nutrients'"));
    EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QString::fromLatin1(exchange::ImportWorkFileName))));
}

// A source without foods of the user's own still brings the pre-loaded foods the user changed.
TEST_F(ImportTest, NoOwnFoodsIsNothingToCopyAndTheChangedFoodsStillCome)
{
    const QString folder = sourceFolder(QStringLiteral("2.5"));
    {
        platform::Database source;
        ASSERT_TRUE(source.open(folder + "/tlg.dat").ok());
        ASSERT_TRUE(source.execute("DELETE FROM meals_list WHERE RecordTypeID >= 2"));
    }

    EXPECT_EQ(ConvertData(exchange::PreviousVexa, folder, true), ImportOutcome::Imported);

    EXPECT_EQ(column("SELECT MealDesc || '|' || IsModified FROM meals_list WHERE USDANum = '09003'"),
              QVariantList{"Apple, as I like it|1"});
    EXPECT_TRUE(linesInOrder({"Converting data for Table: 'meals_list'...",
                              "Restoring Modified Pre-Loaded Foods for Table: 'meals_list'...",
                              "Table: 'meals_list' complete."}))
        << importLog().join('\n').toStdString();
    EXPECT_FALSE(importLog().join('\n').contains("Error with table")) << importLog().join('\n').toStdString();
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(ImportTest, ARewardWeightThatIsNoNumberLeavesTheRewardsAlone)
{
    core::SaveSettingString(programKey(), QString::fromLatin1(platform::keys::RewardWeight), "lots");
    core::SaveSettingString(programKey(), QString::fromLatin1(platform::keys::RewardType), "2");
    platform::Database source;
    platform::Database target;
    ASSERT_TRUE(source.open(sourceFolder(QStringLiteral("2.5")) + "/tlg.dat", platform::OpenMode::ExistingFile).ok());
    ASSERT_TRUE(target.open(core::mainDbFile()).ok());
    exchange::ConvertDataInTable(source, target, "rewards", 2.5, platform::Paths::dataFile("import_log.txt"));
    target.close();
    EXPECT_EQ(column("SELECT PersonID FROM rewards"), ints({1}));
    EXPECT_TRUE(importLog().contains("Error with table: 'rewards'.  Conversion aborted for this table."));
}

} // namespace

namespace {

// Every column of every meal of the data file, in key order; text as its bytes. No part may be
// NULL, or the whole line would be.
QVariantList everyMealColumn(const importtest::ImportFolders& folders)
{
    return folders.column("SELECT quote(PersonID) || '|' || quote(RecordID) || '|' || quote(ThisDate) || '|' || "
                          "quote(MealTypeID) || '|' || quote((SELECT MealDesc || RecordTypeID FROM meals_list AS l WHERE "
                          "l.MealID = meals.MealID)) || '|' || quote(Amount) || '|' || "
                          "quote(GIValue) || '|' || quote(Calories) || '|' || quote(Carbs) || '|' || quote(Fat) || "
                          "'|' || quote(Protein) || '|' || quote(Fiber) || '|' || quote(Custom5) || '|' || "
                          "quote(CalFromCarbPct) || '|' || quote(NetCarbs) || '|' || typeof(Notes) || hex(Notes) || "
                          "'|' || quote(IsPlanned) || '|' || typeof(Amount) || typeof(IsPlanned) "
                          "FROM meals ORDER BY PersonID, RecordID");
}

// Every column of every row of a table of the data file, with its rowid, in the order stored;
// each value as its type and bytes, a food as its description and kind (two imports number the
// user's foods on from different places).
std::string everyRow(const importtest::ImportFolders& folders, const QString& table)
{
    QStringList values = {"quote(rowid)"};
    for (const QVariant& column : folders.column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))) {
        const QString name = column.toString();
        const QString value = name == QLatin1String("MealID") || name == QLatin1String("RecipeID")
            ? QStringLiteral("(SELECT MealDesc || RecordTypeID FROM meals_list AS l WHERE l.MealID = %1.%2)").arg(table, name)
            : name;
        values << QStringLiteral("typeof(%1) || ':' || hex(%1)").arg(value);
    }
    QStringList rows;
    for (const QVariant& row : folders.column(
             QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(values.join(QStringLiteral(" || '|' || ")), table)))
        rows << row.toString();
    return rows.join('\n').toStdString();
}

// The lines of the last copy of a table in an import log.
QStringList tableLines(const QStringList& log, const QString& table)
{
    const qsizetype from = log.lastIndexOf(QStringLiteral("Converting data for Table: '%1'...").arg(table));
    if (from < 0)
        return {};
    QStringList lines;
    for (qsizetype i = from; i < log.size() && !log[i].startsWith("Deleting existing data for Table:"); ++i)
        lines << log[i];
    return lines;
}

QStringList mealsLines(const QStringList& log) { return tableLines(log, QStringLiteral("meals")); }

// The old file, open for rows its structure would refuse.
void openUnchecked(platform::Database& source, const QString& folder)
{
    ASSERT_TRUE(source.open(folder + "/tlg.dat").ok());
    ASSERT_TRUE(source.execute("PRAGMA foreign_keys = OFF"));
    ASSERT_TRUE(source.execute("PRAGMA ignore_check_constraints = ON"));
}

// Weights, exercises and measurements that meet each rule, put in the old file out of the order
// they are read in: a plan flag of -1, 0, 1 and 2, days and plans read before rows stored earlier,
// text outside ASCII; with invalidText an exercise note that is no valid UTF-8. Ingredients too: a
// recipe and a food found by description and kind or by USDANum, a food the file lacks, none at
// all, a recipe the file lacks, none at all, servings missing and in words; with invalidText a
// recipe named by text.
void addRuleRowsOfOtherTables(const QString& folder, bool invalidText)
{
    platform::Database source;
    ASSERT_NO_FATAL_FAILURE(openUnchecked(source, folder));
    ASSERT_TRUE(source.execute("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES "
                               "(2, '2004-05-03', 180.5, NULL), (1, '2004-05-02', 'heavy', 0.5), "
                               "(1, '2004-05-01', 182, -1)"));
    ASSERT_TRUE(source.execute(
        "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Calories, Notes, "
        "IsPlanned) VALUES (1, 9101, '2004-05-03', 1, 30, 'brisk', 150, 'Caf' || char(233), 1), "
        "(1, 9102, '2004-05-03', 1, 20, NULL, 100, NULL, 0), (1, 9103, '2004-05-01', 1, 45.5, '3 km', NULL, "
        "'x', -1), (2, 9104, '2004-05-02', 1, NULL, NULL, 80, NULL, 2), (1, 9105, '2004-05-01', 1, 10, NULL, 50, "
        "NULL, 0), (3, 9106, NULL, NULL, 5, NULL, 20, 'no day', 0)"));
    ASSERT_TRUE(source.execute("INSERT INTO measurements (PersonID, RecordID, ThisDate, Waist, BodyFat) VALUES "
                               "(1, 9201, '2004-05-09', 34.5, NULL), (2, 9202, '2004-05-02', NULL, 21), "
                               "(1, 9203, '2004-05-02', 35, 22.25), (1, 9204, '2004-05-09', 'wide', NULL)"));
    ASSERT_TRUE(source.execute("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (7, 99999, 0.5), "
                               "(99999, 5, 1), (NULL, 4, 1), (8, NULL, NULL), (8, 12, 'half'), (12, 1, 3), "
                               "(6, 99999, 2)"));
    if (invalidText) {
        ASSERT_TRUE(source.execute("INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Notes, IsPlanned) "
                                   "VALUES (2, 9107, '2004-05-07', 1, CAST(X'636166E9' AS TEXT), 0)"));
        ASSERT_TRUE(source.execute("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES ('seven', 4, 1)"));
    }
}

// Meals that meet each rule: a plan flag of -1, 0 and 1, servings missing, whole and odd, a food
// found by its USDANum, one by its description and kind, one the file lacks, none at all; notes
// outside ASCII, and with invalidText a note that is no valid UTF-8.
void addRuleMeals(const QString& folder, bool withRefusedRow, bool invalidText = false)
{
    platform::Database source;
    ASSERT_NO_FATAL_FAILURE(openUnchecked(source, folder));
    ASSERT_TRUE(source.execute(
        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, GIValue, Calories, Carbs, "
        "Custom5, Notes, IsPlanned) VALUES (1, 9001, '2004-05-01', 1, 1, NULL, 40, 95, 25.1, NULL, 'by code', -1), "
        "(1, 9002, '2004-05-02', 2, 5, 2.5, NULL, 300, NULL, 1.5, NULL, 0), "
        "(2, 9003, '2004-05-03', 3, 99999, 3, 10, 120, 7.25, NULL, 'lost', 1), "
        "(2, 9004, NULL, NULL, NULL, 0.333, NULL, NULL, NULL, NULL, 'no food', 0), "
        "(3, 9005, '2004-05-05', 1, 6, 1, NULL, 410, 33.333, 2, 'Caf' || char(233) || ' ' || char(8364), 0)"));
    if (withRefusedRow) {
        ASSERT_TRUE(source.execute("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount) "
                                   "VALUES (7, 9006, '2004-05-06', 1, 1, 1)"));
    }
    if (invalidText) {
        ASSERT_TRUE(source.execute("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, Amount, Notes) "
                                   "VALUES (3, 9007, '2004-05-07', 1, 1, CAST(X'636166E9' AS TEXT))"));
    }
}

} // namespace

// The meals, ingredients, weights, exercises and measurements of a 2.5 file come out alike whether
// each table is copied by one statement or row by row: every column of every row, and the log. A
// note that is no valid UTF-8, or an id in text, sends its table row by row.
TEST_F(ImportTest, MealsCopiedWholeEqualMealsCopiedRowByRow)
{
    const QStringList tables = {"weight_loss", "recipe_detail", "meals", "activities", "measurements"};
    const QVariantList ruleRows = {"'Apple, as I like it' 1.0 1", "'My shake' 2.5 0", "NULL 3.0 1", "NULL 0.333 0",
                                   "'Chili' 1.0 0"};
    const struct {
        const char* name;
        bool invalidText;
        int wholeCopies;
        QVariantList rows;
    } cases[] = {{"valid text", false, 5, ruleRows}, {"a note that is no UTF-8", true, 2, ruleRows + QVariantList{"NULL 1.0 0"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = sourceFolder(QStringLiteral("2.5"));
        addRuleMeals(folder, false, c.invalidText);
        addRuleRowsOfOtherTables(folder, c.invalidText);
        int unplacedWhole = -1;
        int unplacedRows = -1;
        const int wholeBefore = exchange::wholeTableCopiesMade();

        ASSERT_EQ(ConvertData(exchange::PreviousVexa, folder, true, &unplacedWhole), ImportOutcome::Imported);
        EXPECT_EQ(exchange::wholeTableCopiesMade() - wholeBefore, c.wholeCopies);
        const QVariantList whole = everyMealColumn(*this);
        const QStringList wholeLog = mealsLines(importLog());
        std::vector<std::string> wholeTables;
        QList<QStringList> wholeTableLogs;
        for (const QString& table : tables) {
            wholeTables.push_back(everyRow(*this, table));
            wholeTableLogs << tableLines(importLog(), table);
        }
        exchange::setWholeTableCopies(false);
        const ImportOutcome rowsOutcome = ConvertData(exchange::PreviousVexa, folder, true, &unplacedRows);
        exchange::setWholeTableCopies(true);

        ASSERT_EQ(rowsOutcome, ImportOutcome::Imported);
        EXPECT_EQ(whole, everyMealColumn(*this));
        EXPECT_EQ(unplacedWhole, unplacedRows);
        EXPECT_EQ(mealsLines(importLog()), wholeLog);
        for (int i = 0; i < tables.size(); ++i) {
            SCOPED_TRACE(tables[i].toStdString());
            EXPECT_EQ(everyRow(*this, tables[i]), wholeTables[size_t(i)]);
            EXPECT_EQ(tableLines(importLog(), tables[i]), wholeTableLogs[i]);
        }
        // Exercises and measurements numbered as the old file's index by person, plan and day reads them.
        EXPECT_EQ(column("SELECT quote(Notes) || ':' || IsPlanned FROM activities WHERE PersonID = 1 AND ThisDate >= "
                         "'2004-05-01' ORDER BY RecordID"),
                  (QVariantList{"'x':1", "NULL:0", "NULL:0", "'Caf\u00e9':1"}));
        EXPECT_EQ(column("SELECT quote(Waist) FROM measurements WHERE PersonID = 1 AND ThisDate >= '2004-05-01' "
                         "ORDER BY RecordID"),
                  (QVariantList{"35.0", "34.5", "'wide'"}));
        EXPECT_TRUE(wholeLog.join('\n').contains("Meal (PersonID 2, ThisDate 2004-05-03, MealID 99999) imported without"))
            << wholeLog.join('\n').toStdString();
        QStringList ingredientLines = {
            "Ingredient (RecipeID 7, MealID 99999) imported without its food: that food is not in the food list.",
            "Ingredient (RecipeID 99999, MealID 5) not imported: its recipe is not in the food list.",
            "Ingredient (RecipeID , MealID 4) not imported: its recipe is not in the food list.",
            "Ingredient (RecipeID 6, MealID 99999) imported without its food: that food is not in the food list."};
        if (c.invalidText)
            ingredientLines << "Ingredient (RecipeID seven, MealID 4) not imported: its recipe is not in the food list.";
        EXPECT_EQ(wholeTableLogs[1].filter("Ingredient").join('\n').toStdString(), ingredientLines.join('\n').toStdString());
        EXPECT_EQ(column("SELECT quote((SELECT MealDesc FROM meals_list AS l WHERE l.MealID = meals.MealID)) || ' ' || "
                         "Amount || ' ' || IsPlanned FROM meals WHERE ThisDate >= '2004-05-01' OR ThisDate IS NULL "
                         "ORDER BY RecordID"),
                  c.rows);
    }
}

// A meal the data file refuses sends the table row by row, so the row is named as before and
// every other meal comes.
TEST_F(ImportTest, ARefusedMealIsNamedAndTheOtherMealsCome)
{
    const QString folder = sourceFolder(QStringLiteral("2.5"));
    addRuleMeals(folder, true);
    int unplaced = -1;

    ASSERT_EQ(ConvertData(exchange::PreviousVexa, folder, true, &unplaced), ImportOutcome::Imported);

    EXPECT_TRUE(importLog().contains("Row of table 'meals' not imported (PersonID 7, ThisDate 2004-05-06, RecordID "
                                     "9006, MealID 1): FOREIGN KEY constraint failed"))
        << importLog().join('\n').toStdString();
    EXPECT_EQ(unplaced, 2);
    EXPECT_EQ(column("SELECT count(*) FROM meals WHERE ThisDate >= '2004-05-01' OR ThisDate IS NULL"), ints({5}));
}

// Every copy the import makes names its reason in the import log when it fails, whether the copy
// is refused or the disk fills part way through it; an import whose copy of the file to replace
// the data file fails leaves the data file as it was.
TEST_F(ImportTest, EveryCopyThatFailsIsLoggedWithItsReason)
{
    const QString data = core::mainDbFile();
    const QString work = platform::Paths::dataFile(QString::fromLatin1(exchange::ImportWorkFileName));
    struct Case {
        const char* name;
        int mode;
        const char* version;
        QString from; // empty: the source folder's data file
        QString to;
        bool fullDisk;
        ImportOutcome outcome;
    };
    const QList<Case> cases = {
        {"the copy of the data file before the import", exchange::PreviousVexa, "2.5", data,
         platform::Paths::dataFile(QStringLiteral("Bak1/tlg.dat")), false, ImportOutcome::Imported},
        {"the same on a full disk", exchange::PreviousVexa, "2.5", data,
         platform::Paths::dataFile(QStringLiteral("Bak2/tlg.dat")), true, ImportOutcome::Imported},
        {"the file the old data is converted into", exchange::PreviousVexa, "2.5", data, work, false,
         ImportOutcome::NotReplaced},
        {"a trial's data file", exchange::TrialVexa, "2.7", QString(), work, false, ImportOutcome::NotReplaced},
        {"the copy of the data file kept as the old one", exchange::TrialVexa, "2.7", data, keptOld(), false,
         ImportOutcome::NotReplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = sourceFolder(QString::fromLatin1(c.version));
        const QString from = c.from.isEmpty() ? QDir(folder).filePath(QStringLiteral("tlg.dat")) : c.from;
        QFile::remove(platform::Paths::dataFile(QString::fromLatin1(core::ImportLogName)));
        const QByteArray before = dataBytes();
        ImportOutcome outcome;
        {
            std::optional<platform::ScopedFileFailure> refused;
            std::optional<testsupport::ScopedFileSizeLimit> full;
            if (c.fullDisk)
                full.emplace(QFileInfo(data).size() / 2);
            else
                refused.emplace([&c](platform::FileOps::Op op, const QString& path) {
                    return op == platform::FileOps::Op::Copy && path == c.to;
                });
            outcome = ConvertData(c.mode, folder, true);
        }
        const QString reason = c.fullDisk ? c.to + QStringLiteral(": ") + platform::FileOps::errorText(EFBIG)
                                          : QStringLiteral("Simulated failure on ") + c.to;
        EXPECT_TRUE(importLog().contains(QStringLiteral("%1 could not be copied to %2: %3.").arg(from, c.to, reason)))
            << importLog().join('\n').toStdString();
        if (!c.fullDisk) {
            EXPECT_EQ(outcome, c.outcome);
        }
        if (outcome != ImportOutcome::Imported) {
            EXPECT_EQ(dataBytes(), before);
        }
        QFile::remove(keptOld());
    }
}

// An import that converts an older file replaces the user's own foods and recipes with the
// file's: a recipe the data file holds under the same name leaves no master of its own beside
// the one imported (one with neither ingredients nor a serving), by either choice that converts.
TEST(ImportRecipes, ARecipeOfTheSameNameLeavesNoEmptyMasterBesideTheImportedOne)
{
    const struct {
        int mode;
        const char* version;
    } cases[] = {{exchange::PreviousVexa, "2.5"}, {exchange::PreviousVexa, "2.4"}, {exchange::PreviousVexa, "0"},
                 {exchange::TrialVexa, "2.5"},    {exchange::TrialVexa, "2.4"},    {exchange::TrialVexa, "2.6"}};
    for (const auto& [mode, version] : cases) {
        {
            SCOPED_TRACE(std::string(version) + (mode == exchange::TrialVexa ? " as a trial" : " as before"));
            importtest::ImportFolders files;
            core::resetPendingHooks();
            ASSERT_EQ(files.value("SELECT count(*) FROM meals_list WHERE RecordTypeID = 0 AND MealDesc = 'Chili'").toInt(), 1);
            EXPECT_EQ(ConvertData(mode, files.sourceFolder(QString::fromLatin1(version)), true), ImportOutcome::Imported);
            EXPECT_EQ(files.column("SELECT MealDesc FROM meals_list WHERE RecordTypeID = 0 GROUP BY MealDesc "
                                   "HAVING count(*) > 1"),
                      QVariantList());
            // The one left is the imported recipe, with its ingredients.
            EXPECT_EQ(files.value("SELECT count(*) FROM recipe_detail d INNER JOIN meals_list m ON m.MealID = d.RecipeID "
                                  "WHERE m.MealDesc = 'Chili'")
                          .toInt(),
                      2);
            core::resetPendingHooks();
        }
    }
}
