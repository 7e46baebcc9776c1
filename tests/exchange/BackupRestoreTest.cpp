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
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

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
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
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

    // A restore expected to fail with the given box: the data file stays byte for byte.
    void expectRestoreRefused(const QString& boxTitle)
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
    EXPECT_EQ(steps, (QStringList{QStringLiteral("unload"), QStringLiteral("main")}));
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
    EXPECT_EQ(steps, (QStringList{QStringLiteral("unload"), QStringLiteral("main")}));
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
              QStringLiteral("The backup could not be completed due to an error.  Error Number: %1")
                  .arg(exchange::BackupFolderNotMade));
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

    EXPECT_EQ(steps, (QStringList{QStringLiteral("unload"), QStringLiteral("main")}));
    EXPECT_EQ(weightRows(), 1);
    EXPECT_FALSE(window.isVisible());
    platform::Database copy;
    ASSERT_TRUE(copy.open(platform::Paths::dataFile(QStringLiteral("tlgcopy.dat")), platform::OpenMode::DataFile).ok());
    EXPECT_EQ(copy.scalar(QStringLiteral("SELECT count(*) FROM weight_loss WHERE PersonID = 7;")).toInt(), 2);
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
    EXPECT_EQ(steps, (QStringList{QStringLiteral("unload"), QStringLiteral("main")}));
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
              QStringLiteral("The backup could not be completed due to an error.  Error Number: %1")
                  .arg(exchange::BackupFolderNotMade));
    EXPECT_EQ(responder.records().last().icon, platform::Icon::Critical);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                     QString::fromLatin1(platform::keys::LastBackupDir)),
              lastFolder);
    EXPECT_EQ(steps, (QStringList{QStringLiteral("unload"), QStringLiteral("main")}));
    EXPECT_TRUE(core::MainDB().isOpen());
}
