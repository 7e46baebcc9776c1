// Data files of older versions, made from one profile by `dbtool older`, brought in by every door
// a file comes in by: the start-up, each of the import window's choices and the restore. Every
// journal row must come out meaning what it meant in the old file: the same day, meal, food (with
// its quotes and commas), servings and nutrients; and every door must leave the same file, whose
// passwords (kept in the clear by the older versions) open their profiles as their users typed
// them.
#include "catalogue/RecipeOrder.h"
#include "catalogue/RecipeTotals.h"
#include "core/DataFileCheck.h"
#include "core/DbVersion.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "dbtool/FixtureBuilder.h"
#include "exchange/BackupArchive.h"
#include "exchange/ConvertData.h"
#include "core/Registry.h"
#include "exchange/ExchangeHooks.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ZipArchive.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfilePassword.h"
#include "profiles/ProfileRows.h"
#include "profiles/StoredPasswords.h"
#include "profiles/frmPassword.h"
#include "support/DataCheck.h"
#include "support/DatabaseDump.h"
#include "support/FixedClock.h"
#include "support/FixtureFiles.h"
#include "support/QStringPrint.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

// The nutrient columns every version of the file has.
constexpr int OldNutrientCount = 32;

QStringList oldNutrients()
{
    QStringList names;
    for (int id = 1; id <= OldNutrientCount; ++id)
        names << QString::fromLatin1(journal::nutrientColumn(id)->fieldName);
    return names;
}

// A journal row of each of the nine meal types (planned ones too), the user's own foods with
// quotes and commas, recipes of them eaten through their serving rows, an own exercise and body
// measurements. Each row's nutrients are its food's times its servings, the shares the food's,
// as the program writes them. Among the recipes, one holds another's serving (the pot pie holds
// the broth), one holds its own, two hold each other's and one holds a serving of a recipe that
// contains itself: the older form names the recipe's one row instead of its serving.
QString olderProfileRows()
{
    QStringList values;
    QStringList shares;
    for (const QString& name : oldNutrients()) {
        values << name;
        shares << (name.endsWith(QLatin1String("Pct")) ? QStringLiteral("f.%1").arg(name)
                                                       : QStringLiteral("round(f.%1 * v.column5, 3)").arg(name));
    }
    return QStringLiteral(R"sql(
DELETE FROM meals WHERE PersonID > 0;
INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Carbs, Fat, Protein, Fiber, Sodium,
    CalFromFat, CalFromFatPct, CalFromProtein, CalFromProteinPct, CalFromCarb, CalFromCarbPct, NetCarbs,
    SugarAlcohols, TransFat, RecordTypeID, IsModified) VALUES
  (20, 'Grandma''s "best" chili, thick', 14, '1 bowl', 310, 30.5, 12.5, 20, 6, 410, 110, 35, 80, 26, 122, 39, 25, 0, 0, 2, 0),
  (21, 'Tea, "green", no sugar', 14, '1 cup', 2, 0.5, 0, 0, 0, 1, 0, 0, 0, 0, 2, 100, 1, 0, 0, 2, 0),
  (22, '"Power" bar, oat, honey', 14, '1 bar', 190, 27.5, 6.5, 8, 3.2, 96, 58, 31, 32, 17, 110, 58, 25, 0, 0, 2, 0),
  (23, 'Stew, "hearty"', 24, '2', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (24, 'Stew, "hearty" (1 Serv)', 24, '23', 202.5, 22.19, 7.75, 12, 3.8, 228.75, 70, 35, 48, 24, 89, 44, 18, 0, 0, 3, 0),
  (25, 'Broth, "clear"', 24, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (26, 'Broth, "clear" (1 Serv)', 24, '25', 310, 30.5, 12.5, 20, 6, 410, 110, 35, 80, 26, 122, 39, 25, 0, 0, 3, 0),
  (27, 'Pot pie, "nested"', 24, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (28, 'Pot pie, "nested" (1 Serv)', 24, '27', 314, 31.5, 12.5, 20, 6, 412, 110, 35, 80, 25, 126, 40, 27, 0, 0, 3, 0),
  (29, 'Loop, "self"', 24, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (30, 'Loop, "self" (1 Serv)', 24, '29', 111.5, 12.25, 3.5, 4, 1.5, 55, 31, 28, 16, 14, 49, 44, 10, 0, 0, 3, 0),
  (31, 'Loop A', 24, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (32, 'Loop A (1 Serv)', 24, '31', 55.5, 6.5, 1.5, 2, 0.5, 20, 13, 23, 8, 14, 26, 47, 6, 0, 0, 3, 0),
  (33, 'Loop B', 24, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (34, 'Loop B (1 Serv)', 24, '33', 66.5, 8.5, 2, 3, 1, 25, 18, 27, 12, 18, 34, 51, 7, 0, 0, 3, 0),
  (35, 'Plate, over a loop', 24, '1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0),
  (36, 'Plate, over a loop (1 Serv)', 24, '35', 421.5, 42.75, 16, 24, 7.5, 465, 141, 33, 96, 23, 171, 41, 35, 0, 0, 3, 0);
INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (23, 20, 1), (23, 22, 0.5),
  (25, 20, 1), (27, 26, 1), (27, 21, 2), (29, 30, 1), (29, 22, 1), (31, 34, 1), (31, 21, 1), (33, 32, 1),
  (33, 22, 0.5), (35, 30, 1), (35, 20, 1);
INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, IsPlanned, Notes, %1)
  SELECT v.column1, v.column2, v.column3, v.column4, v.column6, v.column5, v.column7, v.column8, %2
  FROM (VALUES
    (1, 11, '2004-03-10', 1, 1, 1, 0, NULL),
    (1, 12, '2004-03-10', 2, 0.5, 22, 0, 'half, "just" half'),
    (1, 13, '2004-03-10', 3, 1, 24, 0, NULL),
    (1, 14, '2004-03-10', 4, 2, 21, 0, NULL),
    (1, 15, '2004-03-10', 5, 1.5, 20, 0, NULL),
    (1, 16, '2004-03-10', 6, 1, 22, 0, NULL),
    (1, 17, '2004-03-10', 7, 1, 21, 0, NULL),
    (1, 18, '2004-03-10', 8, 3, 21, 0, NULL),
    (1, 19, '2004-03-10', 9, 1, 1, 0, NULL),
    (1, 20, '2004-03-11', 3, 2, 3, 0, NULL),
    (1, 21, '2004-03-11', 5, 1, 24, 0, NULL),
    (1, 22, '2004-03-12', 5, 1, 20, 1, 'planned'),
    (1, 23, '2004-03-12', 3, 1, 22, 1, NULL),
    (2, 11, '2004-03-10', 3, 1, 20, 0, NULL),
    (2, 12, '2004-03-10', 5, 2, 24, 0, NULL),
    (2, 13, '2004-03-10', 2, 1, 4, 0, NULL),
    (1, 24, '2004-03-13', 3, 1, 28, 0, NULL),
    (1, 25, '2004-03-13', 5, 2, 30, 0, NULL),
    (2, 14, '2004-03-13', 1, 1, 36, 0, NULL)) AS v
  JOIN meals_list f ON f.MealID = v.column6;
INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Amount, Pace, Calories, RecordTypeID, IsModified) VALUES
  (2, 'Rowing, "easy", indoors', 20, '2 km', 'slow', 150, 2, 0);
INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Calories, IsPlanned) VALUES
  (1, 2, '2004-03-10', 2, 25, '2.5 km', 'slow', 190, 0),
  (1, 3, '2004-03-12', 1, 40, '3 miles', '4 mph', 210, 1),
  (2, 1, '2004-03-11', 2, 15, '1 km', 'fast', 120, 0);
INSERT INTO measurements (PersonID, RecordID, ThisDate, Biceps, Waist, Hips, BodyFat) VALUES
  (1, 2, '2004-03-15', 14, 39.5, 41, 24.5), (2, 1, '2004-03-15', 11, 29, 38, 27);
INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES
  (1, '2004-03-15', 197, 1), (2, '2004-03-01', 150, 0), (2, '2004-03-08', 149.5, 0.5);
)sql")
        .arg(values.join(QStringLiteral(", ")), shares.join(QStringLiteral(", ")));
}

// The rows of a file as the user knows them, each a line of text, in order.
QStringList rowsOf(const QString& path, const QString& sql)
{
    platform::Database db;
    QStringList rows;
    if (!db.open(path, platform::OpenMode::ReadOnlyFile).ok())
        return {QStringLiteral("cannot open ") + path};
    const auto result = db.query(sql);
    if (!result)
        return {db.lastError().text()};
    for (const QVariantList& row : result->rows) {
        QStringList fields;
        for (const QVariant& value : row)
            fields << (value.isNull() ? QStringLiteral("-") : value.toString());
        rows << fields.join(QLatin1Char('|'));
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows only one side has: "-" before each row the old file has and the result lacks, "+" before
// each the result has and the old file lacks.
QStringList difference(QStringList before, QStringList after)
{
    QStringList lines;
    for (const QString& row : std::as_const(before)) {
        if (!after.removeOne(row))
            lines << QStringLiteral("- ") + row;
    }
    for (const QString& row : std::as_const(after))
        lines << QStringLiteral("+ ") + row;
    return lines;
}

// The meal by its name: the old Snack is the afternoon snack, as the upgrade notice tells. The
// food by its code when it is a pre-loaded one (its name may be corrected), else by its name; a
// recipe of the old kind is eaten through its serving row once upgraded.
QString mealsByMeaning()
{
    QStringList nutrients;
    for (const QString& name : oldNutrients())
        nutrients << QStringLiteral("round(m.%1, 3)").arg(name);
    return QStringLiteral(
               "SELECT m.PersonID, m.ThisDate, CASE t.MealTypeDesc WHEN 'Snack' THEN 'Aft. Snack' ELSE t.MealTypeDesc END, "
               "CASE WHEN f.RecordTypeID = 1 THEN f.USDANum ELSE replace(f.MealDesc, ' (1 Serv)', '') END, "
               "m.Amount, m.IsPlanned, m.Notes, %1 FROM meals m LEFT JOIN meal_types t ON t.MealTypeID = m.MealTypeID "
               "LEFT JOIN meals_list f ON f.MealID = m.MealID WHERE m.PersonID > 0")
        .arg(nutrients.join(QStringLiteral(", ")));
}

// A recipe's ingredients by meaning: the recipe by its name, the food by its code or its name (a
// recipe through its serving row once upgraded), the servings.
const char IngredientsByMeaning[] =
    "SELECT r.MealDesc, CASE WHEN f.RecordTypeID = 1 THEN f.USDANum ELSE replace(f.MealDesc, ' (1 Serv)', '') END, "
    "d.Servings FROM recipe_detail d JOIN meals_list r ON r.MealID = d.RecipeID "
    "LEFT JOIN meals_list f ON f.MealID = d.MealID";

// The recipes of olderProfileRows that contain themselves, and their serving's calories as stored.
struct CycleRecipe {
    const char* name;
    double calories;
};
constexpr CycleRecipe kCycleRecipes[] = {{"Loop A", 55.5}, {"Loop B", 66.5}, {"Loop, \"self\"", 111.5}};

// Durations are free text below 2.511 and become minutes only once the user has reviewed them.
QString exercisesByMeaning(bool withDuration)
{
    return QStringLiteral("SELECT a.PersonID, a.ThisDate, l.ActivityDesc, %1, a.Amount, a.Pace, a.Calories, a.IsPlanned "
                          "FROM activities a JOIN activities_list l ON l.ActivityID = a.ActivityID WHERE a.PersonID > 0")
        .arg(withDuration ? QStringLiteral("a.Duration") : QStringLiteral("0"));
}

const char MeasurementsByMeaning[] = "SELECT PersonID, ThisDate, Biceps, Waist, Hips, BodyFat FROM measurements "
                                     "WHERE PersonID > 0";
const char WeightsByMeaning[] = "SELECT PersonID, ThisDate, ThisWeight FROM weight_loss WHERE PersonID > 0";

// Every door an old file comes in by.
enum class Door { StartUp, ImportTrial, ImportOtherEdition, ImportPrevious, ImportOtherTrial, Restore };

struct DoorCase {
    Door door;
    const char* name;
    int importMode;      // for the import's doors
    bool bringsJournal;  // the other edition's import takes profiles, weights, notes and links only
};

constexpr DoorCase kDoors[] = {
    {Door::StartUp, "start-up", 0, true},
    {Door::ImportTrial, "import, trial of this edition", exchange::TrialVexa, true},
    {Door::ImportOtherEdition, "import, other edition", exchange::Sarvo, false},
    {Door::ImportPrevious, "import, earlier version", exchange::PreviousVexa, true},
    {Door::ImportOtherTrial, "import, trial of the other edition", exchange::TrialSarvo, false},
    {Door::Restore, "restore", 0, true},
};

// The reward settings an installation before 2.6 kept outside its data file.
void storeOldRewardSettings()
{
    const QString key = QString::fromLatin1(platform::keys::ProgramKey);
    core::SaveSettingString(key, QString::fromLatin1(platform::keys::RewardType), QStringLiteral("1"));
    core::SaveSettingString(key, QString::fromLatin1(platform::keys::RewardWeight), QStringLiteral("3.5"));
    core::SaveSettingString(key, QString::fromLatin1(platform::keys::RewardMessage), QStringLiteral("Well \"done\", you"));
}

class OldFileTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetPendingHooks();
        core::installDbVersionHook();
        catalogue::installRecipeTotalsHook();
        exchange::installExchangeHooks();
        profiles::installPasswordHooks();
        core::mainState().ErrorLogPath = core::errorLogFile();
        core::options().UomID = 1;
        // The shipped empty file and food update file are the small test ones.
        QFile::copy(testsupport::fixtureFile(QStringLiteral("tlg-2.7.dat")),
                    QDir(folders.shippedDir()).filePath(QStringLiteral("tlg2x.dat")));
        testsupport::installFoodUpdateFixture(folders);
        m_work = QDir(folders.dataDir()).filePath(QStringLiteral("work"));
        QDir().mkpath(m_work);
        m_source = QDir(m_work).filePath(QStringLiteral("profile-2.7.dat"));
        QFile::copy(testsupport::fixtureFile(QStringLiteral("tlg-2.7.dat")), m_source);
        QFile::setPermissions(m_source, QFile::ReadOwner | QFile::WriteOwner);
        platform::Database db;
        ASSERT_TRUE(db.open(m_source, platform::OpenMode::DataFile).ok());
        ASSERT_TRUE(db.executeScript(olderProfileRows())) << db.lastError().text().toStdString();
        db.close();
    }
    void TearDown() override { core::resetPendingHooks(); }

    // The profile in the structure of that version, as `dbtool older` makes it.
    QString olderFile(const QString& version) const
    {
        const QString path = QDir(m_work).filePath(QStringLiteral("profile-%1.dat").arg(version));
        dbtool::FixtureBuilder::bringDown(m_source, path, version);
        return path;
    }

    // The data file the import's doors bring the old file into: a current one with its own rows.
    void installCurrentDataFile() const
    {
        const QString data = core::mainDbFile();
        QFile::remove(data);
        QFile::copy(testsupport::fixtureFile(QStringLiteral("tlg-2.7.dat")), data);
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    }

    void cleanDataFolder() const
    {
        QDir data(folders.dataDir());
        for (const QString& name : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (name == QLatin1String("work"))
                continue;
            if (QFileInfo(data.filePath(name)).isDir())
                QDir(data.filePath(name)).removeRecursively();
            else
                QFile::remove(data.filePath(name));
        }
    }

    // A start of the program on the data file as it now is: its check, then its upgrade.
    void start() const
    {
        ASSERT_TRUE(core::openMainDB().ok());
        ASSERT_TRUE(core::CheckDataFileAtStart());
        core::CheckDBVersionAndUpdate();
        ASSERT_TRUE(core::MainDB().isOpen());
        core::closeMainDB();
    }

    // Brings the old file in by the door; false (with the reason) when the door refused it.
    ::testing::AssertionResult bringIn(const DoorCase& door, const QString& oldFile) const
    {
        cleanDataFolder();
        if (m_oldRewardSettings)
            storeOldRewardSettings();
        switch (door.door) {
        case Door::StartUp:
            QFile::copy(oldFile, core::mainDbFile());
            start();
            break;
        case Door::Restore: {
            installCurrentDataFile();
            const QString folder = QDir(folders.dataDir()).filePath(QStringLiteral("Backup"));
            QDir().mkpath(folder);
            const platform::ZipResult zipped = platform::ZipArchive::create(
                exchange::backupArchivePath(folder), {{QStringLiteral("tlg.dat"), oldFile}});
            if (!zipped.ok())
                return ::testing::AssertionFailure() << "zip: " << zipped.message.toStdString();
            const platform::ZipResult restored = exchange::restoreDataFile(exchange::backupArchivePath(folder));
            if (!restored.ok())
                return ::testing::AssertionFailure()
                    << "restore refused it: " << restored.code << " " << exchange::restoreFailureReason(restored).toStdString();
            start();
            break;
        }
        default: {
            installCurrentDataFile();
            const QString folder = QDir(folders.dataDir()).filePath(QStringLiteral("old"));
            QDir().mkpath(folder);
            QFile::copy(oldFile, QDir(folder).filePath(QStringLiteral("tlg.dat")));
            const QByteArray before = testsupport::readFile(core::mainDbFile());
            const exchange::ImportOutcome outcome = exchange::ConvertData(door.importMode, folder, true);
            // A file of 2.6 needs no conversion, and only a trial's is taken whole: the others
            // bring nothing, and the data file must be exactly as it was.
            if (outcome == exchange::ImportOutcome::NoConversionNeeded) {
                if (testsupport::readFile(core::mainDbFile()) != before)
                    return ::testing::AssertionFailure() << "nothing imported, yet the data file changed";
                return ::testing::AssertionSuccess() << "nothing";
            }
            if (outcome != exchange::ImportOutcome::Imported)
                return ::testing::AssertionFailure() << "import outcome " << int(outcome);
            // The program starts again on the imported data.
            start();
            break;
        }
        }
        if (::testing::Test::HasFatalFailure())
            return ::testing::AssertionFailure() << "the start failed";
        return ::testing::AssertionSuccess();
    }

    testsupport::TempFolders folders{testsupport::TempFolders::Shipped::Temporary};
    QString m_work;
    QString m_source;
    bool m_oldRewardSettings = false; // the settings folder holds an earlier installation's rewards
};

TEST_F(OldFileTableTest, EveryRowKeepsItsMeaningThroughEveryDoor)
{
    int files = 0;
    int cases = 0;
    int rowsCompared = 0;
    int untouched = 0;
    for (const char* version : {"2.6", "2.5", "2.4"}) {
        const QString oldFile = olderFile(QLatin1String(version));
        ++files;
        const bool minutes = QByteArrayView(version) != "2.4";
        struct Table {
            QString sql;
            bool journal;
        };
        const Table tables[] = {{mealsByMeaning(), true},
                                {exercisesByMeaning(minutes), true},
                                {QLatin1String(MeasurementsByMeaning), true},
                                {QLatin1String(WeightsByMeaning), false}};
        for (const DoorCase& door : kDoors) {
            SCOPED_TRACE(QStringLiteral("%1 by %2").arg(QLatin1String(version), QLatin1String(door.name)).toStdString());
            const ::testing::AssertionResult brought = bringIn(door, oldFile);
            ASSERT_TRUE(brought);
            ++cases;
            if (QByteArrayView(brought.message()) == "nothing") {
                std::printf("  %s by %s: nothing brought, the data file unchanged\n", version, door.name);
                ++untouched;
                continue;
            }
            int caseRows = 0;
            for (const Table& table : tables) {
                if (table.journal && !door.bringsJournal)
                    continue;
                const QStringList before = rowsOf(oldFile, table.sql);
                ASSERT_FALSE(before.isEmpty()) << table.sql.toStdString();
                const QStringList differences = difference(before, rowsOf(core::mainDbFile(), table.sql));
                EXPECT_TRUE(differences.isEmpty()) << table.sql.left(60).toStdString() << "...\n"
                                                   << differences.join(u'\n').toStdString();
                rowsCompared += int(before.size());
                caseRows += int(before.size());
            }
            std::printf("  %s by %s: %d rows compared\n", version, door.name, caseRows);
        }
    }
    std::printf("old-file table: %d files x %d doors = %d cases (%d brought nothing, the data file unchanged), "
                "%d rows compared\n",
                files, int(std::size(kDoors)), cases, untouched, rowsCompared);
}

// A recipe's serving row by its recipe's name in the file MainDB holds: one column, or the row
// of its nutrient columns.
QVariant servingOf(const QString& recipe, const QString& column = QStringLiteral("Calories"))
{
    return core::MainDB().scalar(QStringLiteral("SELECT s.%1 FROM meals_list s JOIN meals_list m "
                                                "ON s.Amount = CAST(m.MealID AS TEXT) WHERE s.RecordTypeID = 3 "
                                                "AND m.RecordTypeID = 0 AND m.MealDesc = ?")
                                     .arg(column),
                                 {recipe});
}

// "Calories 111.5, Carbs 12.25, ..." of the recipe's master or serving row in MainDB.
QString nutrientsOf(const QString& recipe, bool serving)
{
    QStringList columns;
    for (int id = 1; id <= journal::NutrientCount; ++id) {
        const QString name = QString::fromLatin1(journal::nutrientColumn(id)->fieldName);
        columns << QStringLiteral("'%1 ' || ifnull(f.%1, '-')").arg(name);
    }
    const QString row = serving ? QStringLiteral("f.RecordTypeID = 3 AND f.Amount = CAST(m.MealID AS TEXT)")
                                : QStringLiteral("f.MealID = m.MealID");
    const auto result = core::MainDB().query(QStringLiteral("SELECT %1 FROM meals_list f JOIN meals_list m ON %2 "
                                                            "WHERE m.RecordTypeID = 0 AND m.MealDesc = ?")
                                                 .arg(columns.join(QStringLiteral(" || ', ' || ")), row),
                                             {recipe});
    return result && result->rows.size() == 1 ? result->rows.first().first().toString() : QStringLiteral("no row");
}

// An older file's recipe was one row, which another recipe named as its ingredient. By every door
// that brings such a file in, each such ingredient comes to name the recipe's serving row: a
// recipe holding another follows it when the inner one changes, and one that contains itself
// (directly or through another) is one the recipe order names, logged, its serving kept as the old
// file held it rather than worked out from itself.
TEST_F(OldFileTableTest, NestedRecipesAndRecipesContainingThemselvesThroughEveryDoor)
{
    int cases = 0;
    for (const char* version : {"2.6", "2.5", "2.4"}) {
        const QString oldFile = olderFile(QLatin1String(version));
        const QStringList ingredientsBefore = rowsOf(oldFile, QLatin1String(IngredientsByMeaning));
        ASSERT_EQ(ingredientsBefore.size(), 17);
        for (const DoorCase& door : kDoors) {
            if (!door.bringsJournal)
                continue;
            SCOPED_TRACE(QStringLiteral("%1 by %2").arg(QLatin1String(version), QLatin1String(door.name)).toStdString());
            const ::testing::AssertionResult brought = bringIn(door, oldFile);
            ASSERT_TRUE(brought);
            if (QByteArrayView(brought.message()) == "nothing")
                continue;
            ++cases;
            EXPECT_EQ(difference(ingredientsBefore, rowsOf(core::mainDbFile(), QLatin1String(IngredientsByMeaning))),
                      QStringList());
            const QStringList containing = QString::fromUtf8(testsupport::readFile(core::errorLogFile()))
                                               .split(QStringLiteral("\r\n"))
                                               .filter(QStringLiteral("contains itself"));
            EXPECT_EQ(containing.size(), int(std::size(kCycleRecipes))) << containing.join(u'\n').toStdString();

            ASSERT_TRUE(core::openMainDB().ok());
            EXPECT_EQ(testsupport::dataFileFindings(core::MainDB()), QStringList());
            const std::optional<QStringList> named = catalogue::recipesContainingThemselves(core::MainDB());
            ASSERT_TRUE(named.has_value());
            QStringList sorted = *named;
            sorted.sort();
            QStringList expected;
            for (const CycleRecipe& cycle : kCycleRecipes) {
                expected << QLatin1String(cycle.name);
                // kept as the old file held it: its master's values, never worked out from itself
                EXPECT_EQ(servingOf(QLatin1String(cycle.name)).toDouble(), cycle.calories) << cycle.name;
                // (the journal's Custom1 has no daily totals, which every serving row holds as 0)
                EXPECT_EQ(nutrientsOf(QLatin1String(cycle.name), true),
                          nutrientsOf(QLatin1String(cycle.name), false).replace(QStringLiteral("Custom1 -"),
                                                                              QStringLiteral("Custom1 0.0")));
            }
            EXPECT_EQ(sorted, expected);
            // A recipe holding a serving of one that contains itself is served from the kept serving.
            EXPECT_EQ(servingOf(QStringLiteral("Plate, over a loop")).toDouble(), 422); // 111.5 + 310, whole calories

            // The broth made twice as strong: the pot pie holding it follows.
            ASSERT_TRUE(core::MainDB().execute(
                QStringLiteral("UPDATE recipe_detail SET Servings = 2 WHERE RecipeID = "
                               "(SELECT MealID FROM meals_list WHERE RecordTypeID = 0 AND MealDesc = ?)"),
                {QStringLiteral("Broth, \"clear\"")}));
            ASSERT_TRUE(catalogue::RecalcRecipes());
            EXPECT_EQ(servingOf(QStringLiteral("Broth, \"clear\"")).toDouble(), 620);
            EXPECT_EQ(servingOf(QStringLiteral("Pot pie, \"nested\"")).toDouble(), 620 + 2 * 2);
            core::closeMainDB();
        }
    }
    // 2.6 by start-up, restore and trial import; 2.5 and 2.4 by those and by the earlier version's import
    EXPECT_EQ(cases, 11);
}

// The names the start-up's conversion and the import give the same old food are the same, and
// they are the user's own, double quotes and all.
TEST_F(OldFileTableTest, BothPathsKeepTheUsersDoubleQuotes)
{
    const char own[] = "SELECT MealDesc FROM meals_list WHERE RecordTypeID = 2 AND MealDesc LIKE '%\"%' ORDER BY 1";
    for (const char* version : {"2.5", "2.4"}) {
        SCOPED_TRACE(version);
        const QString oldFile = olderFile(QLatin1String(version));
        ASSERT_TRUE(bringIn(kDoors[0], oldFile));
        const QStringList started = rowsOf(core::mainDbFile(), QLatin1String(own));
        ASSERT_TRUE(bringIn(kDoors[3], oldFile));
        EXPECT_EQ(rowsOf(core::mainDbFile(), QLatin1String(own)), started);
        EXPECT_EQ(started, (QStringList{"\"Power\" bar, oat, honey", "Grandma's \"best\" chili, thick",
                                        "Tea, \"green\", no sugar"}));
    }
}

} // namespace

namespace {

// The passwords of the same-file table. The older versions kept them in the clear and compared
// them without regard to letter case (beyond ASCII too); Sam has none.
struct ProfilePassword {
    int personId;
    const char* stored; // UTF-8
    const char* typed;
};
constexpr ProfilePassword kPasswords[] = {{1, "pw", "pw"}, {2, "Robin \xc3\x84pfel", "rOBIN \xc3\xa4PFEL"}, {3, "", ""}};
// Dee's hash is damaged: it stays as it is and opens nothing, by every door.
constexpr int DamagedHashProfile = 4;

// A file's rows as text with every hash alike: each hash has salt of its own.
QString withoutSalt(QString text)
{
    static const QRegularExpression hash(QStringLiteral("pbkdf2-sha256\\$\\d+\\$[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=]+"));
    return text.replace(hash, QStringLiteral("<hash>"));
}

QStringList tableRows(const QString& path, const QString& table)
{
    QStringList rows = rowsOf(path, QStringLiteral("SELECT * FROM %1").arg(table));
    for (QString& row : rows)
        row = withoutSalt(row);
    return rows;
}

// Whether the data file holds the text anywhere, as UTF-8 or UTF-16, as typed or in lower case.
bool fileHolds(const QString& path, const QString& text)
{
    const QByteArray bytes = testsupport::readFile(path);
    for (const QString& form : {text, text.toLower()}) {
        if (bytes.contains(form.toUtf8())
            || bytes.contains(QByteArray(reinterpret_cast<const char*>(form.utf16()), form.size() * 2)))
            return true;
    }
    return false;
}

void enterAtPrompt(profiles::frmPassword& window, const QString& text)
{
    window.txtEnteredPassword->setText(text);
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
}

// At "Enter Password" each profile opens with the password its user always typed, which the file
// keeps only hashed; a wrong entry and the damaged hash open nothing.
void expectPasswordsOpen(const QString& damaged)
{
    ASSERT_TRUE(core::openMainDB().ok());
    tests::Responder responder;
    for (const ProfilePassword& profile : kPasswords) {
        const QString stored = profiles::storedPassword(profile.personId).value_or(QStringLiteral("unreadable"));
        const QString typed = QString::fromUtf8(profile.typed);
        EXPECT_EQ(profiles::isHashed(stored), *profile.stored != 0) << profile.personId;
        EXPECT_TRUE(*profile.stored || stored.isEmpty()) << "no password stays none";
        if (*profile.stored)
            responder.expectWindow<profiles::frmPassword>([typed](auto& w) { enterAtPrompt(w, typed); });
        profiles::CheckProfilePassword(QString::number(profile.personId), false);
        EXPECT_TRUE(core::mainState().PasswordAccepted) << profile.personId;
        EXPECT_EQ(profiles::storedPassword(profile.personId), stored) << "hashed before the prompt";
    }
    for (const auto& [personId, typed] : {std::pair{1, QStringLiteral("pw ")}, std::pair{DamagedHashProfile, damaged}}) {
        responder
            .expectWindow<profiles::frmPassword>([typed](auto& w) {
                enterAtPrompt(w, typed);
                QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
            })
            .expectBox("Invalid Password", platform::Answer::Ok);
        profiles::CheckProfilePassword(QString::number(personId), false);
        EXPECT_FALSE(core::mainState().PasswordAccepted) << personId;
    }
    EXPECT_EQ(profiles::storedPassword(DamagedHashProfile), damaged);
    core::closeMainDB();
    EXPECT_FALSE(fileHolds(core::mainDbFile(), QString::fromUtf8(kPasswords[1].stored)));
}

// The people of a file as their options say them: everything but the password, and the target
// set apart (below 2.7 the upgrade chooses it).
const char PeopleByMeaning[] = "SELECT PersonID, PersonName, Goal, TrackingMethodID, GoalMethodID, GoalMethodLbsWeek, "
                               "GoalMethodDate, BirthDate, HeightFeet, HeightInches, GenderID, UserID, BackColor "
                               "FROM people WHERE PersonID > 0";

} // namespace

// Every door into this version ends in the same file. A file of each structure (2.7 with the plain
// passwords the older versions kept, 2.6, 2.5, 2.4) with passwords, recipes, rewards and each
// profile's options is brought in by every door; each door's file is compared, field by field,
// with the one the import of the trial of this edition leaves (it takes every structure: a 2.6 or
// 2.7 file whole, an older one converted), and the passwords open at each. The other edition's
// import takes the profiles, weights, notes and links only; an earlier version's import of a
// 2.6 or 2.7 file has nothing to convert and leaves the data file as it was.
TEST_F(OldFileTableTest, EveryDoorLeavesTheSameFileAndItsPasswordsOpen)
{
    testsupport::FixedClock clock{QDate(2024, 3, 15)};
    m_oldRewardSettings = true;
    const QString damaged = profiles::hashPassword(QStringLiteral("Dee")).left(40);
    {
        platform::Database db;
        ASSERT_TRUE(db.open(m_source, platform::OpenMode::DataFile).ok());
        for (const ProfilePassword& profile : kPasswords)
            ASSERT_TRUE(db.execute(QStringLiteral("UPDATE people SET Password = ? WHERE PersonID = ?"),
                                   {QString::fromUtf8(profile.stored), profile.personId}));
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, GenderID, Password, "
                                              "BackColor, UserID, NutTargetID) VALUES (?, 'Dee', 140, 2, ?, 255, "
                                              "'dee', 21)"),
                               {DamagedHashProfile, damaged}));
        // a profile's own choices of the options window
        ASSERT_TRUE(db.execute(QStringLiteral("UPDATE people SET GoalMethodID = 2, GoalMethodLbsWeek = 1.5, "
                                              "UserID = 'robin', NutTargetID = 20 WHERE PersonID = 2")));
    }
    const QString oldEditionTables[] = {QStringLiteral("people"), QStringLiteral("weight_loss"),
                                        QStringLiteral("notes"), QStringLiteral("links")};
    int compared = 0;
    for (const char* version : {"2.7", "2.6", "2.5", "2.4"}) {
        const QString oldFile = QByteArrayView(version) == "2.7" ? m_source : olderFile(QLatin1String(version));
        const bool withTargetSets = QByteArrayView(version) == "2.7";
        SCOPED_TRACE(version);
        ASSERT_TRUE(bringIn(kDoors[1], oldFile));
        const QString imported = withoutSalt(testsupport::dumpDatabase(core::mainDbFile()));
        QStringList importedTables[std::size(oldEditionTables)];
        for (size_t t = 0; t < std::size(oldEditionTables); ++t)
            importedTables[t] = tableRows(core::mainDbFile(), oldEditionTables[t]);

        // what the import leaves means what the old file meant
        EXPECT_EQ(rowsOf(core::mainDbFile(), QLatin1String(PeopleByMeaning)),
                  rowsOf(oldFile, QLatin1String(PeopleByMeaning)));
        // the target set: the profile's own in a 2.7 file, else the upgrade's by sex and age
        EXPECT_EQ(rowsOf(core::mainDbFile(), QStringLiteral("SELECT PersonID, NutTargetID FROM people WHERE PersonID > 0")),
                  withTargetSets ? (QStringList{"1|13", "2|20", "3|23", "4|21"}) : (QStringList{"1|13", "2|23", "3|23", "4|23"}));
        const bool ownRewards = QByteArrayView(version) >= "2.6";
        EXPECT_EQ(rowsOf(core::mainDbFile(), QStringLiteral("SELECT PersonID, RewardType, RewardWeight, RewardMessage FROM rewards")),
                  ownRewards ? rowsOf(oldFile, QStringLiteral("SELECT PersonID, RewardType, RewardWeight, RewardMessage FROM rewards"))
                             : (QStringList{"1|1|3.5|Well \"done\", you", "2|1|3.5|Well \"done\", you",
                                            "3|1|3.5|Well \"done\", you", "4|1|3.5|Well \"done\", you"}));
        if (QByteArrayView(version) != "2.4") {
            EXPECT_EQ(rowsOf(core::mainDbFile(), QStringLiteral("SELECT * FROM selected_nutrients")),
                      rowsOf(oldFile, QStringLiteral("SELECT * FROM selected_nutrients")));
        }
        EXPECT_EQ(rowsOf(core::mainDbFile(), QLatin1String(IngredientsByMeaning)).size(), 17);

        for (const DoorCase& door : kDoors) {
            SCOPED_TRACE(door.name);
            const ::testing::AssertionResult brought = bringIn(door, oldFile);
            ASSERT_TRUE(brought);
            if (QByteArrayView(brought.message()) == "nothing") {
                std::printf("  %s by %s: nothing brought, the data file unchanged\n", version, door.name);
                continue;
            }
            if (door.bringsJournal) {
                const QStringList differences = difference(imported.split(u'\n'),
                                                           withoutSalt(testsupport::dumpDatabase(core::mainDbFile())).split(u'\n'));
                EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
            } else {
                for (size_t t = 0; t < std::size(oldEditionTables); ++t)
                    EXPECT_EQ(tableRows(core::mainDbFile(), oldEditionTables[t]), importedTables[t]) << qPrintable(oldEditionTables[t]);
            }
            expectPasswordsOpen(damaged);
            ++compared;
            std::printf("  %s by %s: compared with the import's file, its passwords tried at the prompt\n", version,
                        door.name);
        }
    }
    std::printf("same-file table: 4 structures x %d doors, %d files compared with the import's\n",
                int(std::size(kDoors)), compared);
    // 2.6 and 2.7 by the start, the trial's import and the restore; 2.5 and 2.4 by every door
    EXPECT_EQ(compared, 18);
}
