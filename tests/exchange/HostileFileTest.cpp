// Files from outside that are not the program's own, through every door a whole data file comes in
// by (the restore, the import window, the import driver): each refused with its reason, the data
// file byte for byte as it was, nothing written anywhere else. Beside them, the program's own files
// of every version pass the same check, and the working files of a killed save go at the next start.
#include "core/DataFileCheck.h"
#include "core/DataFileSchema.h"
#include "core/DbVersion.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "exchange/BackupArchive.h"
#include "exchange/ConvertData.h"
#include "exchange/ExchangeHooks.h"
#include "exchange/WorkFileLeftovers.h"
#include "exchange/frmImport.h"
#include "exchange/frmRestore.h"
#include "lumara/LumaraTable.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ZipArchive.h"
#include "RawArchive.h"
#include "support/FixtureFiles.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

using platform::Answer;

namespace {

const QString Trigger = QStringLiteral("CREATE TRIGGER wipe_meals AFTER INSERT ON weight_loss BEGIN DELETE FROM meals; END");

// A data file spoilt by statements, and the reason the refusal must give. A broken relation is
// found only once the import has the file (the window's own look is the quick one of every
// start), so that box points to the import log, which gives the reason.
struct SchemaCase {
    const char* name;
    QStringList statements;
    QString reason;
    bool importWindowSaysWhy = true;
};

const QList<SchemaCase>& schemaCases()
{
    static const QList<SchemaCase> cases{
        {"trigger", {Trigger}, "(it holds a trigger, \"wipe_meals\", of its own)"},
        {"view", {"CREATE VIEW peek AS SELECT PersonName, Password FROM people"}, "(it holds a view, \"peek\", of its own)"},
        {"own view changed",
         {"DROP VIEW qryCalorieSumMeals",
          "CREATE VIEW qryCalorieSumMeals AS SELECT PersonID, ThisDate, 0 AS CaloriesEaten FROM meals"},
         "(it holds a view, \"qryCalorieSumMeals\", of its own)"},
        {"extra table", {"CREATE TABLE stash (Secret TEXT)"}, "(it holds a table, \"stash\", of its own)"},
        {"extra index", {"CREATE INDEX people_by_name ON people (PersonName)"},
         "(it holds an index, \"people_by_name\", of its own)"},
        {"extra column", {"ALTER TABLE people ADD COLUMN Nickname TEXT"},
         "(it holds a column, \"people.Nickname\", of its own)"},
        {"rule of its own",
         {"DROP TABLE palm_selected_meals", "CREATE TABLE palm_selected_meals (MealID INTEGER CHECK (MealID > 0))"},
         "(the table \"palm_selected_meals\" holds a rule (CHECK) of its own)"},
        {"relation of its own",
         {"DROP TABLE palm_selected_meals",
          "CREATE TABLE palm_selected_meals (MealID INTEGER REFERENCES meals_list (MealID) ON DELETE CASCADE)"},
         "(the table \"palm_selected_meals\" holds a relation of its own)"},
        {"broken relation",
         {"PRAGMA foreign_keys = OFF",
          "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (99, '2024-01-01', 150)"},
         "(a row of \"weight_loss\" names a row of \"people\" that is not there)", false},
    };
    return cases;
}

// The archive's bytes with every header naming from named to instead (same length), so that two
// entries can share a name, which the library will not write.
void renameEntries(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QByteArray bytes = testsupport::readFile(path);
    bytes.replace(from, to);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The entry's uncompressed size as both its headers declare it, set to size.
void declareSize(const QString& path, const QByteArray& name, quint32 size)
{
    QByteArray bytes = testsupport::readFile(path);
    const QByteArray central("PK\x01\x02", 4);
    for (qsizetype at = bytes.indexOf(central); at >= 0; at = bytes.indexOf(central, at + 4)) {
        const quint16 nameLength = qFromLittleEndian<quint16>(bytes.constData() + at + 28);
        if (bytes.mid(at + 46, nameLength) != name)
            continue;
        qToLittleEndian<quint32>(size, bytes.data() + at + 24);
        const quint32 local = qFromLittleEndian<quint32>(bytes.constData() + at + 42);
        qToLittleEndian<quint32>(size, bytes.data() + local + 22);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class HostileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        core::mainState().ErrorLogPath = core::errorLogFile();
        core::resetPendingHooks();
        core::pendingHooks().Main = [this] {
            ++restarts;
            EXPECT_TRUE(core::openMainDB().ok());
        };
        ASSERT_TRUE(QDir(folders.dataDir()).mkpath(QStringLiteral("media/inner")));
        ASSERT_TRUE(core::MainDB().execute(QStringLiteral("INSERT INTO people (PersonID, PersonName) VALUES (7, 'Ann')")));
        ASSERT_TRUE(core::MainDB().execute(
            QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (7, '2024-03-01', 180)")));
    }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        core::resetPendingHooks();
    }

    // The restore reads from media/inner, so that "../" in the archive would reach media.
    QString media() const { return QDir(folders.dataDir()).filePath(QStringLiteral("media/inner")); }
    QString archive() const { return QDir(media()).filePath(QStringLiteral("tlgbak.zip")); }

    // A copy of the data file as it is, spoilt by the statements; its path.
    QString spoiltCopy(const QString& name, const QStringList& statements)
    {
        const QString copy = QDir(folders.dataDir()).filePath(QStringLiteral("media/") + name);
        core::closeMainDB();
        platform::FileOps::remove(copy);
        EXPECT_TRUE(platform::FileOps::copy(core::mainDbFile(), copy));
        EXPECT_TRUE(core::openMainDB().ok());
        platform::Database db;
        EXPECT_TRUE(db.open(copy, platform::OpenMode::DataFile).ok());
        for (const QString& statement : statements)
            EXPECT_TRUE(db.execute(statement)) << statement.toStdString();
        return copy;
    }

    QByteArray liveBytes()
    {
        core::closeMainDB();
        const QByteArray bytes = testsupport::readFile(core::mainDbFile());
        EXPECT_TRUE(core::openMainDB().ok());
        return bytes;
    }

    // Restore Now on the archive, answered up to the box of that title; the text of the last box.
    QString restoreAnswering(const QString& lastBox)
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok).expectBox(lastBox, Answer::Ok);
        exchange::frmRestore window;
        window.show();
        window.txtDirectory->setText(media());
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        return responder.records().isEmpty() ? QString() : responder.records().last().text;
    }

    // A restore that fails: the error box's text; the data file as it was, nothing left behind.
    QString refusedRestore()
    {
        const QByteArray before = liveBytes();
        const QString text = restoreAnswering(QStringLiteral("Error During Restore"));
        EXPECT_EQ(liveBytes(), before);
        EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QString::fromLatin1(exchange::RestoreTempName))));
        return text;
    }

    // The import window, trial option, on a folder holding the file as its tlg.dat.
    QString refusedImport(const QString& file)
    {
        const QString folder = QDir(folders.dataDir()).filePath(QStringLiteral("trial"));
        QDir().mkpath(folder);
        platform::FileOps::remove(folder + QStringLiteral("/tlg.dat"));
        EXPECT_TRUE(platform::FileOps::copy(file, folder + QStringLiteral("/tlg.dat")));
        const QByteArray before = liveBytes();
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Continue with Import?"), Answer::Yes)
            .expectBox(QStringLiteral("Import Not Completed"), Answer::Ok);
        exchange::frmImport window;
        window.show();
        QTest::mouseClick(window.optImportTrialVexa, Qt::LeftButton);
        window.txtImportFolder->setText(folder);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(liveBytes(), before);
        return responder.records().isEmpty() ? QString() : responder.records().last().text;
    }

    // The import driver itself, as the start-up and the window call it: nothing replaced.
    void refusedByTheDriver(const QString& file, const QString& reason)
    {
        const QString folder = QDir(folders.dataDir()).filePath(QStringLiteral("trial"));
        platform::FileOps::remove(folder + QStringLiteral("/tlg.dat"));
        ASSERT_TRUE(platform::FileOps::copy(file, folder + QStringLiteral("/tlg.dat")));
        const QByteArray before = liveBytes();
        EXPECT_NE(exchange::ConvertData(exchange::TrialVexa, folder, true), exchange::ImportOutcome::Imported);
        EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
        EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QString::fromLatin1(exchange::ImportWorkFileName))));
        EXPECT_TRUE(testsupport::readFile(platform::Paths::dataFile(QString::fromLatin1(core::ImportLogName))).contains(reason.toUtf8()))
            << reason.toStdString();
        ASSERT_TRUE(core::openMainDB().ok());
    }

    QByteArray soundDataFile() { return testsupport::readFile(spoiltCopy(QStringLiteral("sound.dat"), {})); }

    testsupport::TempFolders folders;
    int restarts = 0;
};

TEST_F(HostileFileTest, ADataFileWithStructureOfItsOwnIsRefusedByEveryDoor)
{
    for (const SchemaCase& c : schemaCases()) {
        SCOPED_TRACE(c.name);
        const QString file = spoiltCopy(QStringLiteral("spoilt.dat"), c.statements);
        ASSERT_TRUE(platform::ZipArchive::create(archive(), {{QStringLiteral("tlg.dat"), file}}).ok());

        const QString restore = refusedRestore();
        EXPECT_TRUE(restore.contains(c.reason)) << restore.toStdString();
        EXPECT_TRUE(restore.contains(QStringLiteral("Nothing was changed"))) << restore.toStdString();

        const QString import = refusedImport(file);
        EXPECT_TRUE(import.contains(c.importWindowSaysWhy ? c.reason : QStringLiteral("The import log"))) << import.toStdString();
        EXPECT_TRUE(import.contains(QStringLiteral("your data were not changed"))) << import.toStdString();

        refusedByTheDriver(file, c.reason.mid(1, c.reason.size() - 2));
    }
    EXPECT_EQ(core::MainDB().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')")).toInt(), 2);
}

TEST_F(HostileFileTest, AnArchiveTheBackupDidNotWriteIsRefusedWhateverDataFileItHolds)
{
    const QByteArray sound = soundDataFile();
    QByteArray padded = sound;
    padded.append(QByteArray(8 << 20, '\0'));
    struct ArchiveCase {
        const char* name;
        QList<RawEntry> entries;
        std::function<void()> afterwards;
        int code;
        QString reason;
    };
    const QList<ArchiveCase> cases{
        {"../ name", {{"tlg.dat", sound}, {"../tlg.dat", sound}}, {}, exchange::RestoreForeignArchive,
         "not made by Trimlog Vexa: the entry \"../tlg.dat\" names a place outside its folder"},
        {"absolute name", {{"/tmp/tlg.dat", sound}, {"tlg.dat", sound}}, {}, exchange::RestoreForeignArchive,
         "the entry \"/tmp/tlg.dat\" names a place outside its folder"},
        {"symlink", {{"tlg.dat", sound}, {"tlgcopy.dat", "/etc/passwd", true}}, {}, exchange::RestoreForeignArchive,
         "the entry \"tlgcopy.dat\" is a link or a folder, not a file"},
        {"symlink as tlg.dat", {{"tlg.dat", "/etc/passwd", true}}, {}, exchange::RestoreForeignArchive,
         "the entry \"tlg.dat\" is a link or a folder, not a file"},
        {"second tlg.dat", {{"tlg.dat", sound}, {"tlg.daX", sound}},
         [this] { renameEntries(archive(), "tlg.daX", "tlg.dat"); }, exchange::RestoreForeignArchive,
         "not made by Trimlog Vexa: two entries share a name"},
        {"TLG.DAT beside it", {{"TLG.DAT", sound}, {"tlg.dat", sound}}, {}, exchange::RestoreForeignArchive,
         "not made by Trimlog Vexa: the entry \"TLG.DAT\" is not one of its files"},
        {"a program beside it", {{"tlg.dat", sound}, {"trimlog", "#!/bin/sh\nexit 0\n", false, 0100755}}, {},
         exchange::RestoreForeignArchive, "the entry \"trimlog\" is not one of its files"},
        {"a plain file beside it", {{"tlg.dat", sound}, {"notes.txt", "notes"}}, {}, exchange::RestoreForeignArchive,
         "the entry \"notes.txt\" is not one of its files"},
        {"TLG.DAT alone", {{"TLG.DAT", sound}}, {}, exchange::RestoreEntryMissing,
         "The backup file holds no data file (tlg.dat)."},
        {"bomb: huge declared size", {{"tlg.dat", sound}},
         [this] { declareSize(archive(), "tlg.dat", 0xFFFFFFF0u); }, exchange::RestoreTooLarge,
         "the entry \"tlg.dat\" declares 4294967280 bytes"},
        {"bomb: more than declared", {{"tlg.dat", padded}},
         [this, &sound] { declareSize(archive(), "tlg.dat", quint32(sound.size())); }, exchange::RestoreTooLarge,
         "more bytes than the archive declares"},
    };
    for (const ArchiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeRawArchive(archive(), c.entries);
        if (c.afterwards)
            c.afterwards();
        const QString text = refusedRestore();
        EXPECT_TRUE(text.contains(QStringLiteral("Error Number: %1").arg(c.code))) << text.toStdString();
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(folders.dataDir()).filePath(QStringLiteral("media/tlg.dat"))));
    }
}

// The same archive without what made it hostile restores, so the refusals above are for that alone.
TEST_F(HostileFileTest, TheSameDataFileInAnArchiveOfOursRestores)
{
    writeRawArchive(archive(), {{"tlg.dat", soundDataFile()}});
    restoreAnswering(QStringLiteral("Restore Complete"));
    EXPECT_EQ(restarts, 1);
}

// An older file's own structure never comes along in an import: its rows are copied into the
// program's own file, so a trigger it carries is left behind.
TEST_F(HostileFileTest, AnOlderFilesTriggerStaysBehindWhenOnlyItsRowsAreImported)
{
    const QString folder = QDir(folders.dataDir()).filePath(QStringLiteral("old"));
    QDir().mkpath(folder);
    ASSERT_TRUE(platform::FileOps::copy(testsupport::fixtureFile(QStringLiteral("tlg-2.5.dat")), folder + "/tlg.dat"));
    {
        platform::Database old;
        ASSERT_TRUE(old.open(folder + "/tlg.dat").ok());
        ASSERT_TRUE(old.execute(Trigger));
    }
    EXPECT_EQ(exchange::ConvertData(exchange::PreviousVexa, folder, true), exchange::ImportOutcome::Imported);
    ASSERT_TRUE(core::openMainDB().ok());
    EXPECT_EQ(core::MainDB().scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")).toInt(), 0);
    EXPECT_TRUE(core::foreignStructureFinding(core::MainDB()).isEmpty());
}

// The program's own files of every version, and one with the mood programme's table, pass.
TEST_F(HostileFileTest, TheProgramsOwnFilesOfEveryVersionPass)
{
    core::addOwnTable(lumara::lumaraJournalTable());
    for (const char* version : {"2.4", "2.5", "2.6", "2.7"}) {
        SCOPED_TRACE(version);
        platform::Database db;
        ASSERT_TRUE(db.open(testsupport::fixtureFile(QStringLiteral("tlg-%1.dat").arg(QLatin1String(version))),
                            platform::OpenMode::ReadOnlyFile)
                        .ok());
        EXPECT_EQ(core::foreignStructureFinding(db), QString());
        EXPECT_EQ(core::brokenRelationFinding(db), QString());
    }
    ASSERT_TRUE(core::MainDB().createTable(lumara::lumaraJournalTable()));
    EXPECT_EQ(core::foreignStructureFinding(core::MainDB()), QString());
    EXPECT_EQ(core::judgeDataFile(core::MainDB(), core::DataFileCheck::Replacement).detail, QString());
}

TEST_F(HostileFileTest, AKilledSavesWorkingFilesGoAtTheNextStartAndNothingElse)
{
    const QString data = folders.dataDir();
    const QString backup = QDir(data).filePath(QStringLiteral("Backup"));
    const QString last = QDir(data).filePath(QStringLiteral("media"));
    QDir().mkpath(backup);
    core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                            QString::fromLatin1(platform::keys::LastBackupDir), last);
    // Each save's working files in its folder, with the journal SQLite writes beside a file it changes;
    // the in-place conversion's tlg2x.dat goes only with the journal that shows it was ended.
    const QStringList ours{data + "/tlgimport.tmp", data + "/tlgimport.tmp-journal", data + "/tlgrestore.tmp",
                           data + "/tlgrestore.tmp-journal", data + "/tlg.cmp", data + "/tlg.cmp-journal",
                           data + "/tlg.dat.part", data + "/tlg2x.dat", data + "/tlg2x.dat-journal",
                           backup + "/tlgbak.zip.part", backup + "/tlgbak.zip.part.Xq3Zr9",
                           last + "/tlgbak.zip.part.a1B2c3"};
    // The data file's own journal (SQLite rolls it back), kept copies, near names, other folders.
    const QStringList others{data + "/tlg.dat-journal", data + "/tlgimport.tmp.mine", data + "/other.tmp",
                             data + "/tlg.cmp.old", data + "/TLG.CMP", data + "/tlg.cmp-journal2",
                             backup + "/tlgbak.zip.part.keep-me", backup + "/tlgbak.zip", backup + "/tlg.cmp",
                             last + "/tlgbak.zip.part.abcdefg", last + "/tlgimport.tmp-journal",
                             data + "/media/inner/tlgrestore.tmp", data + "/tlgcopy.dat", data + "/tlgold.dat"};
    for (const QString& path : ours + others) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("x");
    }
    const QString elsewhere = data + "/media/inner/target.txt";
    QFile::link(elsewhere, backup + "/tlgbak.zip.part.L1nk00");
    {
        QFile target(elsewhere);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    }

    QStringList removed = exchange::RemoveWorkFileLeftovers();
    removed.sort();
    QStringList expected = ours;
    expected.sort();
    EXPECT_EQ(removed, expected);
    for (const QString& path : ours)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString& path : others)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(elsewhere));

    // A converted tlg2x.dat without a journal is the conversion's result, kept, also beside a journal
    // that is a link: a link is no file a save wrote, so it is set aside and what it points at kept.
    const QString converted = data + "/tlg2x.dat";
    QFile(converted).open(QIODevice::WriteOnly);
    QFile::link(elsewhere, converted + "-journal");
    QFile::link(elsewhere, data + "/tlg.cmp");
    EXPECT_EQ(exchange::RemoveWorkFileLeftovers(), QStringList{});
    EXPECT_TRUE(QFileInfo::exists(converted));
    EXPECT_FALSE(QFileInfo::exists(data + "/tlg.cmp") || QFileInfo(data + "/tlg.cmp").isSymLink());
    EXPECT_EQ(QDir(data).entryList({"tlg.cmp.set-aside-*", "tlg2x.dat-journal.set-aside-*"}, QDir::AllEntries | QDir::System).size(), 2);
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    QFile::remove(data + "/tlg.dat-journal"); // not a journal the open data file could read
}

// The start-up's conversion and upgrade of each older version make a file of nothing but the
// program's own structure, judged against the shipped file as after every upgrade.
TEST(UpgradedDataFiles, EveryOlderVersionUpgradesIntoTheProgramsOwnStructure)
{
    for (const char* version : {"2.4", "2.5", "2.6"}) {
        SCOPED_TRACE(version);
        testsupport::TempFolders folders;
        core::mainState().ErrorLogPath = core::errorLogFile();
        core::resetPendingHooks();
        exchange::installExchangeHooks();
        testsupport::installDataFixture(folders, QString::fromLatin1(version));
        ASSERT_TRUE(core::openMainDB().ok());
        tests::Responder responder;
        core::CheckDBVersionAndUpdate();
        ASSERT_TRUE(core::MainDB().isOpen());
        EXPECT_EQ(core::foreignStructureFinding(core::MainDB()), QString());
        EXPECT_EQ(core::judgeDataFile(core::MainDB(), core::DataFileCheck::Whole).detail, QString());
        core::closeMainDB();
        core::resetPendingHooks();
    }
}

// An upgrade whose result the check refuses (here a row whose profile is gone, which the quick
// look of every start does not see) is undone from the copy made before it, and the start ends.
TEST_F(HostileFileTest, AnUpgradedFileWithABrokenRelationIsPutBackAsItWas)
{
    core::closeMainDB();
    testsupport::installDataFixture(folders, QStringLiteral("2.6"));
    {
        platform::Database db;
        ASSERT_TRUE(db.open(core::mainDbFile()).ok());
        ASSERT_TRUE(db.execute(QStringLiteral("PRAGMA foreign_keys = OFF")));
        ASSERT_TRUE(db.execute(
            QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (99, '2024-01-01', 150)")));
    }
    const QByteArray before = testsupport::readFile(core::mainDbFile());
    ASSERT_TRUE(core::openMainDB().ok());
    ASSERT_TRUE(core::CheckDataFileAtStart());
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Upgrade Not Made"), Answer::Ok);
    core::CheckDBVersionAndUpdate();
    EXPECT_FALSE(core::MainDB().isOpen());
    EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
    ASSERT_FALSE(responder.records().isEmpty());
    EXPECT_TRUE(responder.records().last().text.contains(
        QStringLiteral("a row of \"weight_loss\" names a row of \"people\" that is not there")))
        << responder.records().last().text.toStdString();
    EXPECT_TRUE(responder.records().last().text.contains(QStringLiteral("Nothing was changed.")));
}

} // namespace
