#include "core/DataFileCheck.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "exchange/BackupArchive.h"
#include "exchange/frmBackup.h"
#include "exchange/frmRestore.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/ZipArchive.h"
#include "support/FullDisk.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

using platform::Answer;

namespace {

class BackupRestoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        core::mainState().ErrorLogPath = core::errorLogFile();
        core::mainState().ActiveDate = QDate(2024, 3, 1);
        core::resetPendingHooks();
        core::pendingHooks().FreezeMainWindow = [this] {
            steps << QStringLiteral("freeze");
            EXPECT_TRUE(core::MainDB().isOpen()) << "what is typed is written before the file is let go";
        };
        core::pendingHooks().UnloadMainWindow = [this] {
            steps << QStringLiteral("unload");
            EXPECT_TRUE(core::mainState().Restarting);
        };
        core::pendingHooks().Main = [this] {
            steps << QStringLiteral("main");
            EXPECT_FALSE(core::MainDB().isOpen());
            EXPECT_TRUE(core::openMainDB().ok());
        };
        ASSERT_TRUE(QDir(folders.dataDir()).mkdir(QStringLiteral("media")));
        ASSERT_TRUE(core::MainDB().execute(QStringLiteral("INSERT INTO people (PersonID, PersonName) VALUES (7, 'Ann');")));
        addWeight("2024-03-01");
    }
    void TearDown() override { core::resetPendingHooks(); }

    void addWeight(const char* date)
    {
        ASSERT_TRUE(core::MainDB().execute(
            QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (7, ?, 180);"),
            {QString::fromLatin1(date)}));
    }
    int weightRows() { return core::MainDB().scalar(QStringLiteral("SELECT count(*) FROM weight_loss WHERE PersonID = 7;")).toInt(); }
    QString media() const { return QDir(folders.dataDir()).filePath(QStringLiteral("media")); }
    QString archive() const { return QDir(media()).filePath(QStringLiteral("tlgbak.zip")); }
    QString dataFile() const { return core::mainDbFile(); }

    template <class Window>
    void runNow(Window& window, const QString& folder)
    {
        window.show();
        window.txtDirectory->setText(folder);
        const qsizetype started = steps.count(QStringLiteral("main"));
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        EXPECT_EQ(steps.count(QStringLiteral("main")), started) << "the restart waits for the click's handler to return";
        QCoreApplication::processEvents();
    }

    // A backup made through the window, answered all the way.
    void backUpThroughWindow()
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
            .expectBox(QStringLiteral("Backup Complete"), Answer::Ok);
        exchange::frmBackup window;
        runNow(window, media() + QStringLiteral("/"));
        ASSERT_TRUE(QFileInfo::exists(archive()));
    }

    // A restore expected to fail with the given box: the data file stays byte for byte. The box's
    // text goes to text when asked.
    void expectRestoreRefused(const QString& boxTitle, QString* text = nullptr)
    {
        core::closeMainDB();
        const QByteArray before = testsupport::readFile(dataFile());
        ASSERT_TRUE(core::openMainDB().ok());
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok).expectBox(boxTitle, Answer::Ok);
        exchange::frmRestore window;
        runNow(window, media());
        EXPECT_TRUE(window.isVisible()); // it stays open over the restarted program
        core::closeMainDB();
        EXPECT_EQ(testsupport::readFile(dataFile()), before);
        EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QString::fromLatin1(exchange::RestoreTempName))));
        EXPECT_EQ(steps.count(QStringLiteral("main")), 1);
        if (text && !responder.records().isEmpty())
            *text = responder.records().last().text;
    }

    // An archive whose tlg.dat is a copy of the data file spoilt by the statements, and with 40
    // pages damaged when asked.
    void archiveSpoiltCopy(const QStringList& statements, bool damaged = false)
    {
        const QString copy = QDir(media()).filePath(QStringLiteral("spoilt.dat"));
        core::closeMainDB();
        platform::FileOps::remove(copy);
        ASSERT_TRUE(platform::FileOps::copy(dataFile(), copy));
        ASSERT_TRUE(core::openMainDB().ok());
        {
            platform::Database db;
            ASSERT_TRUE(db.open(copy, platform::OpenMode::DataFile).ok());
            for (const QString& statement : statements)
                ASSERT_TRUE(db.execute(statement)) << statement.toStdString();
        }
        if (damaged) {
            ASSERT_TRUE(testsupport::damagePages(copy, 20, 40));
        }
        platform::FileOps::remove(archive());
        ASSERT_TRUE(platform::ZipArchive::create(archive(), {{QStringLiteral("tlg.dat"), copy}}).ok());
    }

    testsupport::TempFolders folders;
    QStringList steps;
};

} // namespace

TEST_F(BackupRestoreTest, TheWindowOpensOnTheDefaultFolderThenOnTheLastBackupsFolder)
{
    {
        exchange::frmBackup window;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Trimlog Vexa Backup"));
        EXPECT_EQ(window.txtDirectory->text(), QDir(folders.dataDir()).filePath(QStringLiteral("Backup")));
        EXPECT_EQ(window.cmdOK->text(), QStringLiteral("Backup &Now"));
    }
    backUpThroughWindow();
    EXPECT_EQ(core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                     QString::fromLatin1(platform::keys::LastBackupDir)),
              media());
    exchange::frmRestore restore;
    EXPECT_EQ(restore.txtDirectory->text(), media());
}

TEST_F(BackupRestoreTest, BackupWritesTheArchiveWithTheDataFileAndRestarts)
{
    backUpThroughWindow();
    EXPECT_EQ(platform::ZipArchive::entries(archive()), QStringList{QStringLiteral("tlg.dat")});
    EXPECT_EQ(steps, (QStringList{QStringLiteral("freeze"), QStringLiteral("unload"), QStringLiteral("main")}));
    EXPECT_FALSE(core::mainState().ActiveDate.isValid());
    EXPECT_TRUE(core::MainDB().isOpen());
}

TEST_F(BackupRestoreTest, KeepingThePreviousBackupCancelsAndStillRestarts)
{
    folders.writeDataFile(QStringLiteral("media/tlgbak.zip"), "old");
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
        .expectBox(QStringLiteral("Previous Backup Exists"), Answer::No);
    exchange::frmBackup window;
    runNow(window, media());
    EXPECT_EQ(window.pnlStatus->text(), QStringLiteral("Backup cancelled."));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(testsupport::readFile(archive()), QByteArray("old"));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("freeze"), QStringLiteral("unload"), QStringLiteral("main")}));
}

TEST_F(BackupRestoreTest, TheReplaceBoxReplacesWithoutAQuestion)
{
    folders.writeDataFile(QStringLiteral("media/tlgbak.zip"), "old");
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
        .expectBox(QStringLiteral("Backup Complete"), Answer::Ok);
    exchange::frmBackup window;
    window.chkReplaceBackup2->setChecked(true);
    runNow(window, media());
    EXPECT_EQ(platform::ZipArchive::entries(archive()), QStringList{QStringLiteral("tlg.dat")});
}

TEST_F(BackupRestoreTest, ASecondBackupReplacesTheFirstOnceItIsComplete)
{
    backUpThroughWindow();
    addWeight("2024-03-02");
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
        .expectBox(QStringLiteral("Previous Backup Exists"), Answer::Yes)
        .expectBox(QStringLiteral("Backup Complete"), Answer::Ok);
    exchange::frmBackup window;
    runNow(window, media());
    EXPECT_EQ(QDir(media()).entryList(QDir::Files), QStringList{QStringLiteral("tlgbak.zip")});
    const QString extracted = QDir(folders.dataDir()).filePath(QStringLiteral("check"));
    ASSERT_TRUE(QDir().mkpath(extracted));
    ASSERT_TRUE(platform::ZipArchive::extract(archive(), QStringLiteral("tlg.dat"), extracted, QStringLiteral("tlg.dat")).ok());
    platform::Database backedUp;
    ASSERT_TRUE(backedUp.open(extracted + QStringLiteral("/tlg.dat"), platform::OpenMode::DataFile).ok());
    EXPECT_EQ(backedUp.scalar(QStringLiteral("SELECT count(*) FROM weight_loss WHERE PersonID = 7;")).toInt(), 2);
}

// A new archive that cannot be completed leaves the previous one byte for byte and nothing beside
// it, and the box says why in words (the disk's own reason for a full disk) and that the previous
// backup was kept.
TEST_F(BackupRestoreTest, AFailedBackupKeepsThePreviousArchiveAsItWasAndSaysWhy)
{
    backUpThroughWindow();
    const QByteArray previous = testsupport::readFile(archive());
    addWeight("2024-03-02");
    using Op = platform::FileOps::Op;
    struct Failure {
        const char* name;
        std::optional<Op> op; // none: the archive's write runs out of room part way
        QString reason;
    };
    const QString part = archive() + QStringLiteral(".part");
    const Failure failures[] = {
        {"the archive's write runs out of room", std::nullopt,
         QStringLiteral("The backup file could not be written (%1: ").arg(part)},
        {"the new archive cannot be flushed", Op::SyncFile,
         QStringLiteral("The new backup file could not take its place in the folder (Simulated failure on %1).").arg(part)},
        {"the new archive cannot be renamed over the old one", Op::Rename,
         QStringLiteral("The new backup file could not take its place in the folder (Simulated failure on %1).")
             .arg(archive())}};
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        std::optional<testsupport::ScopedFileSizeLimit> limit;
        const auto main = core::pendingHooks().Main;
        core::pendingHooks().Main = [&limit, main] {
            limit.reset();
            main();
        };
        platform::ScopedFileFailure failing([&](Op op, const QString& path) {
            if (!failure.op) {
                if (op == Op::Rename && path == dataFile())
                    limit.emplace(16 * 1024); // the compaction's file goes into place; the archive comes next
                return false;
            }
            return op == *failure.op && path.startsWith(archive());
        });
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
            .expectBox(QStringLiteral("Previous Backup Exists"), Answer::Yes)
            .expectBox(QStringLiteral("Error During Backup"), Answer::Ok);
        exchange::frmBackup window;
        runNow(window, media());
        core::pendingHooks().Main = main;
        EXPECT_EQ(testsupport::readFile(archive()), previous);
        EXPECT_EQ(QDir(media()).entryList(QDir::Files), QStringList{QStringLiteral("tlgbak.zip")});
        ASSERT_FALSE(responder.records().isEmpty());
        const QString text = responder.records().last().text;
        EXPECT_TRUE(text.endsWith(QStringLiteral("The previous backup in this location was kept as it was.")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(failure.reason)) << text.toStdString();
        if (!failure.op) {
            EXPECT_TRUE(text.contains(platform::FileOps::errorText(EFBIG))) << "the disk's own reason: " << text.toStdString();
        }
        EXPECT_TRUE(window.isVisible());
    }
}

TEST_F(BackupRestoreTest, AnArchiveThatCannotBeWrittenIsReportedWithItsNumber)
{
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
        .expectBox(QStringLiteral("Error During Backup"), Answer::Ok);
    exchange::frmBackup window;
    platform::ScopedFileFailure noFolder(
        [](platform::FileOps::Op op, const QString&) { return op == platform::FileOps::Op::MakePath; });
    runNow(window, QDir(folders.dataDir()).filePath(QStringLiteral("Backup")));
    EXPECT_EQ(responder.records().last().text,
              QStringLiteral("The backup could not be completed due to an error.  Error Number: %1\n\nThe backup folder "
                             "could not be used (Simulated failure on %2).")
                  .arg(exchange::BackupFolderNotMade)
                  .arg(QDir(folders.dataDir()).filePath(QStringLiteral("Backup"))));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                     QString::fromLatin1(platform::keys::LastBackupDir)),
              QString());
    EXPECT_EQ(steps.count(QStringLiteral("main")), 1);
}

TEST_F(BackupRestoreTest, RestoreBringsBackTheBackedUpRowsAndKeepsASafetyCopy)
{
    backUpThroughWindow();
    addWeight("2024-03-02");
    ASSERT_EQ(weightRows(), 2);
    steps.clear();

    tests::Responder responder;
    responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok)
        .expectBox(QStringLiteral("Restore Complete"), Answer::Ok);
    exchange::frmRestore window;
    runNow(window, media());

    EXPECT_EQ(steps, (QStringList{QStringLiteral("freeze"), QStringLiteral("unload"), QStringLiteral("main")}));
    EXPECT_EQ(weightRows(), 1);
    EXPECT_FALSE(window.isVisible());
    platform::Database copy;
    ASSERT_TRUE(copy.open(platform::Paths::dataFile(QStringLiteral("tlgcopy.dat")), platform::OpenMode::DataFile).ok());
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT count(*) FROM weight_loss WHERE PersonID = 7;")).toInt(), 2);
}

// A safety copy that cannot be made is logged with its reason; the restore goes on.
TEST_F(BackupRestoreTest, ASafetyCopyThatCannotBeMadeIsLoggedWithItsReason)
{
    backUpThroughWindow();
    const QString safetyCopy = platform::Paths::dataFile(QStringLiteral("tlgcopy.dat"));
    platform::ScopedFileFailure noCopy([&safetyCopy](platform::FileOps::Op op, const QString& path) {
        return op == platform::FileOps::Op::Copy && path == safetyCopy;
    });
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok)
        .expectBox(QStringLiteral("Restore Complete"), Answer::Ok);
    exchange::frmRestore window;
    runNow(window, media());
    EXPECT_FALSE(QFileInfo::exists(safetyCopy));
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(core::errorLogFile()))
                    .contains(QStringLiteral("frmRestore, cmdOK_Click, The safety copy could not be made: Simulated "
                                             "failure on %1\r\n")
                                  .arg(safetyCopy)))
        << testsupport::readFile(core::errorLogFile()).toStdString();
}

// The start after a restore spares its check only on the file the restore judged: one changed
// before the start (here damaged where only the check finds it) is checked and refused.
TEST_F(BackupRestoreTest, TheStartAfterARestoreChecksADataFileChangedMeanwhile)
{
    backUpThroughWindow();
    steps.clear();
    core::pendingHooks().UnloadMainWindow = [this] {
        steps << QStringLiteral("unload");
        ASSERT_TRUE(testsupport::damagePages(dataFile(), 400, 40));
        QFile file(dataFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QFileInfo(file).lastModified().addSecs(1), QFileDevice::FileModificationTime));
    };
    bool started = true;
    core::pendingHooks().Main = [this, &started] {
        steps << QStringLiteral("main");
        ASSERT_TRUE(core::openMainDB().ok());
        started = core::CheckDataFileAtStart();
    };

    tests::Responder responder;
    responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok)
        .expectBox(QStringLiteral("Restore Complete"), Answer::Ok)
        .expectBox(QStringLiteral("Data File Damaged"), Answer::No);
    exchange::frmRestore window;
    runNow(window, media());

    EXPECT_EQ(steps, (QStringList{QStringLiteral("freeze"), QStringLiteral("unload"), QStringLiteral("main")}));
    EXPECT_FALSE(started);
    EXPECT_FALSE(core::MainDB().isOpen());
}

TEST_F(BackupRestoreTest, CancelAtTheQuestionChangesNothing)
{
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Cancel);
    exchange::frmRestore window;
    runNow(window, media());
    EXPECT_EQ(window.pnlStatus->text(), QStringLiteral("Restore Canceled."));
    EXPECT_FALSE(QFileInfo::exists(platform::Paths::dataFile(QStringLiteral("tlgcopy.dat"))));
    EXPECT_EQ(weightRows(), 1);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("freeze"), QStringLiteral("unload"), QStringLiteral("main")}));
}

TEST_F(BackupRestoreTest, AMissingArchiveIsReportedAfterTheSafetyCopy)
{
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok)
        .expectBox(QStringLiteral("Restore Cancelled"), Answer::Ok);
    exchange::frmRestore window;
    runNow(window, media());
    EXPECT_EQ(window.pnlStatus->text(), QStringLiteral("Error restoring backup file.  Restore Canceled."));
    EXPECT_TRUE(QFileInfo::exists(platform::Paths::dataFile(QStringLiteral("tlgcopy.dat"))));
    EXPECT_EQ(weightRows(), 1);
}

TEST_F(BackupRestoreTest, ACorruptArchiveLeavesTheDataFileAsItWas)
{
    folders.writeDataFile(QStringLiteral("media/tlgbak.zip"), "not an archive at all");
    expectRestoreRefused(QStringLiteral("Error During Restore"));
}

TEST_F(BackupRestoreTest, AnArchiveWhoseDataFileIsNoDatabaseLeavesTheDataFileAsItWas)
{
    const QString fake = folders.writeDataFile(QStringLiteral("fake.dat"), "plain text, no database");
    ASSERT_TRUE(platform::ZipArchive::create(archive(), {{QStringLiteral("tlg.dat"), fake}}).ok());
    expectRestoreRefused(QStringLiteral("Error During Restore"));
}

TEST_F(BackupRestoreTest, AFailedRenameLeavesTheDataFileAsItWas)
{
    backUpThroughWindow();
    steps.clear();
    addWeight("2024-03-02");
    platform::ScopedFileFailure failure([](platform::FileOps::Op op, const QString& path) {
        return op == platform::FileOps::Op::Rename && path.endsWith(QStringLiteral("/tlg.dat"));
    });
    expectRestoreRefused(QStringLiteral("Error During Restore"));
    ASSERT_TRUE(core::openMainDB().ok());
    EXPECT_EQ(weightRows(), 2);
}

// The disk fills while the backup's data file is written out (the file size limit stands for it,
// the safety copy still fitting): the log names the disk's reason and the box says the file could
// not be written, wherever the limit falls in the pieces written, every time.
TEST_F(BackupRestoreTest, AFullDiskDuringTheRestoreIsLoggedWithItsReason)
{
    archiveSpoiltCopy({QStringLiteral("CREATE TABLE grown (b BLOB)"),
                       QStringLiteral("INSERT INTO grown SELECT randomblob(1048576) FROM (VALUES (1), (2))")});
    const long long room = (QFileInfo(dataFile()).size() / 65536 + 2) * 65536;
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString written = platform::Paths::dataFile(QString::fromLatin1(exchange::RestoreTempName));
    for (const long long limit : {room, room + 4096, room + 16 * 1024 + 100, room + 65536 - 4096}) {
        SCOPED_TRACE(limit);
        steps.clear();
        QFile::remove(core::errorLogFile());
        QString text;
        {
            const testsupport::ScopedFileSizeLimit full(limit);
            expectRestoreRefused(QStringLiteral("Error During Restore"), &text);
        }
        const QString log = QString::fromUtf8(testsupport::readFile(core::errorLogFile()));
        EXPECT_TRUE(log.endsWith(QStringLiteral("frmRestore, cmdOK_Click, %1: %2\r\n").arg(written, reason)))
            << log.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("The backup's data file could not be written into the data folder (%1: %2).")
                                      .arg(written, reason)))
            << text.toStdString();
        ASSERT_TRUE(core::openMainDB().ok());
    }
}

TEST_F(BackupRestoreTest, OnlyTheDefaultFolderIsMadeWhenItIsMissing)
{
    backUpThroughWindow(); // media becomes the last backup's folder
    const QString defaultFolder = QDir(folders.dataDir()).filePath(QStringLiteral("Backup"));
    ASSERT_FALSE(QFileInfo::exists(defaultFolder));
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
            .expectBox(QStringLiteral("Backup Complete"), Answer::Ok);
        exchange::frmBackup window;
        runNow(window, defaultFolder);
        EXPECT_TRUE(QFileInfo::exists(defaultFolder + QStringLiteral("/tlgbak.zip")));
    }
    const QString lastFolder = core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                                      QString::fromLatin1(platform::keys::LastBackupDir));
    EXPECT_EQ(lastFolder, defaultFolder);
    steps.clear();

    // A mistyped folder: nothing is made, the user hears of it and the program starts again.
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
        .expectBox(QStringLiteral("Error During Backup"), Answer::Ok);
    exchange::frmBackup window;
    runNow(window, media() + QStringLiteral("/new/folder"));
    EXPECT_FALSE(QFileInfo::exists(media() + QStringLiteral("/new")));
    EXPECT_EQ(responder.records().last().text,
              QStringLiteral("The backup could not be completed due to an error.  Error Number: %1\n\nThe backup folder "
                             "could not be used (%2 does not exist).")
                  .arg(exchange::BackupFolderNotMade)
                  .arg(media() + QStringLiteral("/new/folder")));
    EXPECT_EQ(responder.records().last().icon, platform::Icon::Critical);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                     QString::fromLatin1(platform::keys::LastBackupDir)),
              lastFolder);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("freeze"), QStringLiteral("unload"), QStringLiteral("main")}));
    EXPECT_TRUE(core::MainDB().isOpen());
}

// A backup whose data file is damaged, of a newer version, of another structure or missing is
// refused before anything is replaced, and the box says why and that nothing changed.
TEST_F(BackupRestoreTest, AnUnsoundBackupIsRefusedWithItsReasonAndNothingChanges)
{
    struct Case {
        const char* name;
        QStringList statements;
        bool damaged;
        QString reason;
    };
    const QList<Case> cases{
        {"damaged pages", {}, true, QStringLiteral("The backup's data file is damaged")},
        {"text weights",
         {QStringLiteral("ALTER TABLE weight_loss RENAME TO weight_old"),
          QStringLiteral("CREATE TABLE weight_loss (PersonID INTEGER, ThisDate DATE, ThisWeight TEXT, ThisLoss REAL)"),
          QStringLiteral("INSERT INTO weight_loss SELECT * FROM weight_old"), QStringLiteral("DROP TABLE weight_old")},
         false,
         QStringLiteral("The backup's data file is not of the structure Trimlog Vexa uses (weight_loss.ThisWeight")},
        {"a missing structure", {QStringLiteral("DROP TABLE other_daily_data")}, false,
         QStringLiteral("The backup's data file is not of the structure Trimlog Vexa uses")},
        {"no version table", {QStringLiteral("DROP TABLE version_info")}, false,
         QStringLiteral("The backup's data file is not a Trimlog Vexa data file.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.clear();
        archiveSpoiltCopy(c.statements, c.damaged);
        QString text;
        expectRestoreRefused(QStringLiteral("Error During Restore"), &text);
        EXPECT_TRUE(text.startsWith(QStringLiteral("The restore could not be completed due to an error.  Error Number: ")));
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Nothing was changed")));
        EXPECT_TRUE(text.contains(QStringLiteral("tlgcopy.dat")));
        ASSERT_TRUE(core::openMainDB().ok());
        EXPECT_EQ(weightRows(), 1);
    }
}

TEST_F(BackupRestoreTest, ABackupOfANewerVersionIsRefusedAsTooNew)
{
    archiveSpoiltCopy({QStringLiteral("UPDATE version_info SET Version = 99.0")});
    QString text;
    expectRestoreRefused(QStringLiteral("Data File Too New"), &text);
    EXPECT_EQ(text, QStringLiteral("This data file was made by a newer version of Trimlog Vexa (version 99). "
                                   "It has not been changed."));
}

TEST_F(BackupRestoreTest, AnArchiveWithoutADataFileSaysSo)
{
    const QString other = folders.writeDataFile(QStringLiteral("notes.txt"), "notes");
    ASSERT_TRUE(platform::ZipArchive::create(archive(), {{QStringLiteral("notes.txt"), other}}).ok());
    QString text;
    expectRestoreRefused(QStringLiteral("Error During Restore"), &text);
    EXPECT_TRUE(text.contains(QStringLiteral("The backup file holds no data file (tlg.dat).")));
}
