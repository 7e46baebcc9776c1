#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "exchange/frmBackup.h"
#include "exchange/frmImport.h"
#include "exchange/frmRestore.h"
#include "platform/ZipArchive.h"
#include "support/EventBound.h"
#include "support/TempFolders.h"
#include "platform/Database.h"
#include "profiles/ProfileSwitch.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Answer;
using tests::Responder;

namespace shelltest {
namespace {

class ProgramRestart : public ShellFixture {
protected:
    // The whole program on a data file with two profiles, the first one stored as the last used.
    QPointer<shell::frmMDI> startWithTwoProfiles()
    {
        // Profile 1 has a goal and a weight, so no configuration wizard is offered.
        changeDataFile({"INSERT INTO people (PersonID, PersonName, Goal) VALUES (1, 'Ann', 150)",
                        "INSERT INTO people (PersonID, PersonName) VALUES (2, 'Bob')",
                        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-01', 180)"});
        installProgramHooks();
        return runMain();
    }

    // The default backup folder, the only one a backup makes when it is missing.
    QString media() const { return folders->dataDir() + QStringLiteral("/Backup"); }

    // The answers of File > Backup Now into the media folder.
    void scriptBackup(const std::function<void()>& afterClick = {})
    {
        responder.expectWindow<exchange::frmBackup>(
            [this, afterClick](exchange::frmBackup& window) {
                window.txtDirectory->setText(media());
                window.chkReplaceBackup2->setChecked(true);
                QTest::mouseClick(window.cmdOK, Qt::LeftButton);
                if (afterClick)
                    afterClick();
            },
            Responder::Finish::Accept);
        responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
            .expectBox(QStringLiteral("Backup Complete"), Answer::Ok);
    }

    // The answers of File > Restore Now from the media folder.
    void scriptRestore()
    {
        responder.expectWindow<exchange::frmRestore>(
            [this](exchange::frmRestore& window) {
                window.txtDirectory->setText(media());
                QTest::mouseClick(window.cmdOK, Qt::LeftButton);
            },
            Responder::Finish::Accept);
        responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok)
            .expectBox(QStringLiteral("Restore Complete"), Answer::Ok);
    }

    static int count(const QString& sql)
    {
        return core::MainDB().scalar(sql).toInt();
    }
};

// The program's own loop runs until the restart has brought a new main window, or 5 s passed.
void runLoopUntilRestarted(const QPointer<shell::frmMDI>& old, const std::function<void()>& start)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, start);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (old.isNull() && shell::shellState().MainWindow)
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(testsupport::EventBoundMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// The whole program's wiring: File > Backup takes the main window down, writes the archive (into
// the default folder, made on the first backup) and starts the program again on the same data file.
TEST_F(ShellFixture, BackupFromTheFileMenuRestartsTheProgram)
{
    installProgramHooks();
    // A fresh data file has no profile yet: the first start offers the configuration wizard.
    responder.expectWindow(QStringLiteral("frmWizard"), [](QDialog&) {}, Responder::Finish::Reject)
        .expectBox(QStringLiteral("Skipping the Configuration Wizard..."), Answer::Ok);
    QPointer<shell::frmMDI> first = runMain();
    ASSERT_TRUE(first);
    const QString media = folders->dataDir() + QStringLiteral("/Backup/");

    responder.expectWindow<exchange::frmBackup>(
        [&](exchange::frmBackup& window) {
            EXPECT_EQ(window.txtDirectory->text() + QStringLiteral("/"), media);
            QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        },
        Responder::Finish::Accept);
    responder.expectBox(QStringLiteral("Begin Backup"), Answer::Ok)
        .expectBox(QStringLiteral("Backup Complete"), Answer::Ok);
    first->mnuFileBackup->trigger();
    settle();

    EXPECT_TRUE(QFileInfo::exists(media + QStringLiteral("tlgbak.zip")));
    EXPECT_TRUE(first.isNull()) << "the first main window is gone";
    ASSERT_NE(shell::shellState().MainWindow, nullptr);
    EXPECT_TRUE(shell::shellState().MainWindow->isVisible());
    EXPECT_FALSE(core::mainState().Restarting);
    EXPECT_TRUE(core::MainDB().isOpen());
}

// The menu's own handlers go on after the command returns: the window that owns the menu must
// still be there, frozen, and go only once control is back in the event loop.
TEST_F(ProgramRestart, TheOldMainWindowOutlivesTheMenuCommandThatRestartsIt)
{
    QPointer<shell::frmMDI> first = startWithTwoProfiles();
    ASSERT_TRUE(first);
    scriptBackup();
    bool aliveAfterCommand = false;
    bool frozenAfterCommand = false;
    QObject::connect(first->mnuFileBackup, &QAction::triggered, first->mnuFileBackup, [&] {
        aliveAfterCommand = !first.isNull();
        frozenAfterCommand = aliveAfterCommand && !first->isEnabled();
    });
    first->mnuFileBackup->trigger();
    EXPECT_TRUE(aliveAfterCommand) << "deleted under the menu's handler";
    EXPECT_TRUE(frozenAfterCommand);
    settle();
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(shell::shellState().MainWindow);
    EXPECT_TRUE(shell::shellState().MainWindow->isEnabled());
    EXPECT_TRUE(core::MainDB().isOpen());
}

// With the program's loop running, the restart waits while a dialog's own loop runs (as a box
// after the backup would) and comes once the menu command has returned.
TEST_F(ProgramRestart, TheRestartWaitsUntilEveryNestedLoopHasEnded)
{
    QPointer<shell::frmMDI> first = startWithTwoProfiles();
    ASSERT_TRUE(first);
    bool aliveInNestedLoop = false;
    bool aliveAfterCommand = false;
    scriptBackup([&] {
        QEventLoop nested;
        QTimer::singleShot(60, &nested, &QEventLoop::quit);
        nested.exec();
        aliveInNestedLoop = !first.isNull();
    });
    runLoopUntilRestarted(first, [&] {
        first->mnuFileBackup->trigger();
        aliveAfterCommand = !first.isNull();
    });
    EXPECT_TRUE(aliveInNestedLoop);
    EXPECT_TRUE(aliveAfterCommand);
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(shell::shellState().MainWindow);
    EXPECT_TRUE(shell::shellState().MainWindow->isVisible());
    EXPECT_FALSE(core::mainState().Restarting);
}

// The restart comes back on the profile in use (not the one stored at the last exit), and the
// weight being typed when the menu was opened is in the backup and in the restarted program.
TEST_F(ProgramRestart, ARestartKeepsTheCurrentProfileAndTheWeightBeingTyped)
{
    QPointer<shell::frmMDI> first = startWithTwoProfiles();
    ASSERT_TRUE(first);
    ASSERT_EQ(core::mainState().CurrentPersonID, QStringLiteral("1"));
    profiles::LoadData(QStringLiteral("2"));
    settle();
    ASSERT_EQ(core::mainState().CurrentPersonID, QStringLiteral("2"));
    auto* calendar = qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
    ASSERT_NE(calendar, nullptr);
    const int today = calendar->txtCurrentIndex->text().toInt();
    ASSERT_GT(today, 0);
    QApplication::setActiveWindow(first);
    calendar->txtData[today]->setFocus();
    QTest::keyClicks(calendar->txtData[today], "182.4");

    scriptBackup();
    first->mnuFileBackup->trigger();
    settle();

    ASSERT_TRUE(shell::shellState().MainWindow);
    EXPECT_EQ(core::mainState().CurrentPersonID, QStringLiteral("2"));
    EXPECT_EQ(count("SELECT count(*) FROM weight_loss WHERE PersonID = 2 AND ThisDate = '2024-03-15' "
                    "AND ThisWeight = 182.4"),
              1);
}

// Backups and restores from the menu, one after another: the program comes back every time on
// the same profile, with the data it had.
TEST_F(ProgramRestart, RestartsInARowAlwaysBringTheProgramBack)
{
    QPointer<shell::frmMDI> window = startWithTwoProfiles();
    ASSERT_TRUE(window);
    profiles::LoadData(QStringLiteral("2"));
    settle();
    ASSERT_TRUE(core::MainDB().execute(
        QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (2, '2024-03-01', 190)")));
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const bool restore = round % 2 == 1;
        if (restore)
            scriptRestore();
        else
            scriptBackup();
        (restore ? window->mnuFileRestore : window->mnuFileBackup)->trigger();
        settle();
        ASSERT_TRUE(window.isNull());
        window = shell::shellState().MainWindow;
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isEnabled());
        EXPECT_FALSE(core::mainState().Restarting);
        ASSERT_TRUE(core::MainDB().isOpen());
        EXPECT_EQ(core::mainState().CurrentPersonID, QStringLiteral("2"));
        EXPECT_EQ(count("SELECT count(*) FROM weight_loss WHERE PersonID = 2"), 1);
    }
}

// A refused import or restore leaves the data file as it was to the byte, also once the program has
// started again after it: the start writes nothing that the file holds already.
TEST_F(ProgramRestart, ARefusedImportOrRestoreLeavesTheDataFileByteForByte)
{
    QPointer<shell::frmMDI> window = startWithTwoProfiles();
    ASSERT_TRUE(window);
    const QString linked = folders->dataDir() + QStringLiteral("/linked");
    ASSERT_TRUE(QDir().mkpath(linked));
    ASSERT_TRUE(QFile::link(core::mainDbFile(), linked + QStringLiteral("/tlg.dat")));
    const QString empty = folders->dataDir() + QStringLiteral("/empty");
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(QDir().mkpath(media()));
    const QString notes = folders->writeDataFile(QStringLiteral("notes.txt"), "notes");
    ASSERT_TRUE(platform::ZipArchive::create(media() + QStringLiteral("/tlgbak.zip"),
                                             {{QStringLiteral("tlg.dat"), core::mainDbFile()},
                                              {QStringLiteral("notes.txt"), notes}})
                    .ok());

    const auto importFrom = [this](const QString& folder) {
        responder.expectWindow<exchange::frmImport>([folder](exchange::frmImport& w) {
            w.txtImportFolder->setText(folder);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        responder.expectBox(QStringLiteral("Continue with Import?"), Answer::Yes)
            .expectBox(QStringLiteral("Nothing Imported"), Answer::Ok);
    };
    const struct {
        const char* refusal;
        std::function<void()> script;
        QAction* shell::frmMDI::*command;
    } refusals[] = {
        {"import from a link to the data file", [&] { importFrom(linked); }, &shell::frmMDI::mnuFileImport},
        {"import from a folder without a data file", [&] { importFrom(empty); }, &shell::frmMDI::mnuFileImport},
        {"restore of an archive with a file beside tlg.dat",
         [this] {
             responder.expectWindow<exchange::frmRestore>(
                 [this](exchange::frmRestore& w) {
                     w.txtDirectory->setText(media());
                     QTest::mouseClick(w.cmdOK, Qt::LeftButton);
                 },
                 Responder::Finish::Reject);
             responder.expectBox(QStringLiteral("Continue with Restore?"), Answer::Ok)
                 .expectBox(QStringLiteral("Error During Restore"), Answer::Ok);
         },
         &shell::frmMDI::mnuFileRestore},
    };
    // The file as the first start left it.
    const QByteArray before = testsupport::readFile(core::mainDbFile());
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.refusal);
        r.script();
        ((*window).*r.command)->trigger();
        settle();
        ASSERT_TRUE(window.isNull()) << "the program started again";
        window = shell::shellState().MainWindow;
        ASSERT_TRUE(window);
        ASSERT_TRUE(core::MainDB().isOpen());
        EXPECT_EQ(testsupport::readFile(core::mainDbFile()), before);
    }
}

} // namespace shelltest
