/*
 * Exercises the start of the program and its main window: the title, the layout of the panels and
 * working window, profile selection, and the ways a start ends early. A typical case first
 * prepares hooks, stored settings, rows of the data file and the expected answers, then calls
 * runMain and reads the result from the window, mainState and shellState. That order matters,
 * because the start reads the hooks and settings while it runs and its modal boxes need an answer
 * already queued. The cases about a second copy use shell::Main or the instance functions
 * directly, with a SingleInstance in the same process playing the other copy.
 */
#include "ShellFixture.h"

#include "calendar/frmData.h"
#include "calendar/frmMain1.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/WindowGeometry.h"
#include "platform/ProgramTitle.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/SingleInstance.h"
#include "profiles/PasswordHash.h"
#include "profiles/ProfilesMenu.h"
#include "shell/PendingWindow.h"
#include "shell/PrevInstance.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/frmMDI.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "support/TempFolders.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>


using namespace shelltest;
using core::mainState;
using platform::Answer;
namespace keys = platform::keys;

namespace {

// Window measures are kept in twips, 15 to the pixel. The division drops any remainder, so it
// suits values that are whole pixels: 8340 gives 556, while 1180 would give 78, not the 79 the
// navigation frame really takes.
int px(int twips) { return twips / 15; }

// Every file of a folder by name, with what it holds.
QMap<QString, QByteArray> folderFiles(const QString& folder)
{
    // Keyed by name, so two snapshots compare equal only if the same files hold the same bytes,
    // whatever order the folder lists them in. Subfolders are not entered.
    QMap<QString, QByteArray> files;
    // Hidden files are asked for explicitly, since QDir leaves them out otherwise and a new dot
    // file would go unnoticed.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        files.insert(entry.fileName(), testsupport::readFile(entry.filePath()));
    return files;
}

} // namespace

TEST_F(ShellFixture, TheTitleFollowsTheEdition)
{
    // The hook stands in for reading the switch. It must be in place before runMain, because the
    // title is settled during the start.
    core::pendingHooks().ReadLumaraSwitch = [] { mainState().Lumara = true; };
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->windowTitle(), "Trimlog Vexa LUMARA Edition 2.7");
    EXPECT_EQ(platform::programTitle(), "Trimlog Vexa LUMARA Edition 2.7");
    // No display name for the desktop to append: every window's title is its own caption.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST_F(ShellFixture, TheLoginModeTakesItsOwnTitleAndAsksWhoLogsOn)
{
    // Both crew flags come from one hook, as the start expects. Lumara is switched on as well to
    // show that the stored crew title wins over the edition's title.
    core::pendingHooks().ReadCrewSettings = [] {
        mainState().Crew = true;
        mainState().CrewLoginMode = true;
    };
    core::pendingHooks().ReadLumaraSwitch = [] { mainState().Lumara = true; };
    QStringList restricted;
    // Collects the window names in call order, so the check below covers which windows are
    // restricted, how often, and that the main window comes first.
    core::pendingHooks().ApplyCrewRestrictions = [&](const QString& window, QWidget*) { restricted << window; };
    int wizard = 0;
    core::pendingHooks().StartWiz = [&](int) { ++wizard; };
    store(keys::CrewTitle, "Harbour Fitness Club");
    // No log-on window hook is installed, so the start reports that in a box instead. The box
    // carries the crew title too, which shows that the title is settled before anybody is asked to
    // log on.
    responder.expectBox("Harbour Fitness Club", Answer::Ok); // the log-on window is not there yet
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->windowTitle(), "Harbour Fitness Club");
    // Person 0 stands for nobody logged on. The form name is already set to the calendar although
    // no working window exists yet, so the name alone does not tell whether one is open.
    EXPECT_EQ(mainState().CurrentPersonID, "0");
    EXPECT_EQ(mainState().CurrentFormName, "frmData");
    EXPECT_TRUE(shell::shellState().CurrentForm.isNull()) << "no working window until somebody logs on";
    EXPECT_EQ(restricted, (QStringList{"frmMDI", "frmMain"}));
    EXPECT_EQ(wizard, 0);
    EXPECT_TRUE(mdi->LayoutReady);
    EXPECT_TRUE(hookLines.contains("NewLogOnWindow: not available yet"));
}

// Only the login mode is set and no crew title is stored. The title then falls back to the plain
// name with its version, and the Lumara switch leaves no trace in it.
TEST_F(ShellFixture, TheLoginModeWithoutItsOwnTitleIsNeverTheProgrammes)
{
    core::pendingHooks().ReadCrewSettings = [] { mainState().CrewLoginMode = true; };
    core::pendingHooks().ReadLumaraSwitch = [] { mainState().Lumara = true; };
    responder.expectBox("Trimlog Vexa 2.7", Answer::Ok);
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->windowTitle(), "Trimlog Vexa 2.7");
}

TEST_F(ShellFixture, TheDefaultWindowHasThePanelsDockedAndTheCalendarInTheRest)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    // With no stored size the window takes its design size of 9525 x 7095 twips: 9525 / 15 = 635
    // and 7095 / 15 = 473 pixels.
    EXPECT_EQ(mdi->size(), QSize(635, 473));
    ASSERT_NE(mdi->frmMain1, nullptr);
    ASSERT_NE(mdi->navFrame, nullptr);
    EXPECT_EQ(mdi->frmMain1->geometry(), QRect(0, 0, 635, 50)); // 750 twips high
    EXPECT_EQ(mdi->navFrame->geometry().topLeft(), QPoint(0, 50));
    EXPECT_EQ(mdi->navFrame->width(), 79); // 1180 twips
    // 1180 twips are 78.67 pixels, so the frame is rounded up to 79, and the width reported back
    // is 79 * 15 = 1185. Calculations must use this value, not 1180, or the calendar would overlap
    // the frame or leave a slit beside it.
    EXPECT_EQ(mdi->frameWidthTwips(), 1185) << "whole pixels";

    const core::MainState& m = mainState();
    EXPECT_EQ(m.ViewGap, 210);
    // At the default size this is 9525 - 1185 = 8340 twips, or 556 pixels, and 79 + 556 fills the
    // 635 pixels exactly.
    EXPECT_EQ(m.ViewAreaWidth, mdi->widthTwips() - mdi->frameWidthTwips());
    const int client = mdi->heightTwips() - mdi->menuBarHeightTwips();
    // The menu bar, the summary panel and the gap of 210 twips all come off the height. The menu
    // bar's height is asked of the window because it depends on the style and font.
    EXPECT_EQ(m.ViewAreaHeight, client - mdi->panelHeightTwips() - 210);
    // The design view is worked out from the fixed design size instead of the current one, so it
    // keeps its value when the window is larger.
    EXPECT_EQ(m.DesignViewWidth, 9525 - mdi->frameWidthTwips());
    EXPECT_EQ(m.DesignViewHeight, 7095 - mdi->menuBarHeightTwips() - mdi->panelHeightTwips() - 210);

    QWidget* calendar = shell::shellState().CurrentForm;
    ASSERT_NE(calendar, nullptr);
    // The working window starts where the two panels end: 79 pixels from the left, 50 from the
    // top.
    EXPECT_EQ(calendar->geometry(), QRect(79, 50, px(m.ViewAreaWidth), px(m.ViewAreaHeight)));
    EXPECT_LE(calendar->geometry().bottom(), mdi->mdiClient()->height() - 14) << "the gap stays free below it";
    EXPECT_NE(qobject_cast<calendar::frmData*>(calendar), nullptr);
    EXPECT_EQ(calendar->objectName(), "frmData");
}

TEST_F(ShellFixture, TheSavedPlaceAndSizeAreTakenInTwips)
{
    // a place that fits the test's screen, frame and all
    store(keys::Left, "1500");
    // All four values are whole pixels: 1500 and 750 give the position 100, 50, and 9750 and 9000
    // give the size 650 x 600.
    store(keys::Top, "750");
    store(keys::Width, "9750");
    store(keys::Height, "9000");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->pos(), QPoint(100, 50));
    EXPECT_EQ(mdi->size(), QSize(650, 600));
    EXPECT_EQ(mainState().ViewAreaWidth, 9750 - mdi->frameWidthTwips());
    // 9750 - 1185 leaves 8565 twips, so the calendar becomes 571 pixels wide.
    EXPECT_EQ(shell::shellState().CurrentForm->width(), px(mainState().ViewAreaWidth));
}

TEST_F(ShellFixture, ResizingLaysOutAgainAndKeepsTheMinimumSize)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    // 900 pixels are 13500 twips, which leaves 12315 twips or 821 pixels beside the navigation
    // frame. The area, the panels and the working window must all follow.
    mdi->resize(900, 700);
    settle();
    EXPECT_EQ(mdi->frmMain1->width(), 900);
    EXPECT_EQ(mainState().ViewAreaWidth, 900 * 15 - mdi->frameWidthTwips());
    QWidget* working = shell::shellState().CurrentForm;
    EXPECT_EQ(working->size(), QSize(px(mainState().ViewAreaWidth), px(mainState().ViewAreaHeight)));
    EXPECT_EQ(mdi->navFrame->height(), mdi->mdiClient()->height() - 50);
    // The dividing line has to be stretched together with its frame, or it would stop short in a
    // taller window.
    EXPECT_EQ(mdi->navFrame->Line1->height(), mdi->navFrame->height());

    // A request below the design size is raised to it in both directions.
    mdi->resize(300, 200);
    settle();
    EXPECT_EQ(mdi->size(), QSize(635, 473)) << "never smaller than 9525 x 7095 twips";
    // The recorded state follows the window: 0 while it is normal, 2 once it is maximized.
    EXPECT_EQ(core::windowGeometry().MainWindowState, 0);
    mdi->showMaximized();
    settle();
    EXPECT_EQ(core::windowGeometry().MainWindowState, 2);
}

TEST_F(ShellFixture, ARefusedPasswordOpensSampleProfileOneWithoutTheWizard)
{
    // The column holds the hash, not the password itself, so the row has to be written with
    // hashPassword.
    changeDataFile({QString("INSERT INTO people (PersonID, PersonName, Password) VALUES (1, 'Eve', '%1')")
                        .arg(profiles::hashPassword("secret"))});
    int wizard = 0;
    core::pendingHooks().StartWiz = [&](int) { ++wizard; };
    // Set only inside the callback, so the test fails if the password window never came up.
    bool asked = false;
    responder.expectWindow("frmPassword", [&](QDialog& window) {
        asked = true;
        EXPECT_TRUE(window.isVisible());
    }, tests::Responder::Finish::Reject);
    runMain();
    EXPECT_TRUE(asked);
    // Turning the password down does not stop the start: it goes on with the sample profile -2,
    // and Eve's profile stays closed.
    EXPECT_EQ(mainState().CurrentPersonID, "-2");
    EXPECT_EQ(wizard, 0);
}

TEST_F(ShellFixture, TheLoadAsksForTheWizardAndBuildsTheProfilesMenu)
{
    changeDataFile({"INSERT INTO people (PersonID, PersonName) VALUES (1, 'Ann')"});
    // A list rather than a counter: comparing it with a single 0 checks both the mode and that the
    // wizard was asked for just once.
    QList<int> modes;
    core::pendingHooks().StartWiz = [&](int mode) { modes << mode; };
    shell::frmMDI* mdi = runMain();
    EXPECT_EQ(modes, QList<int>{0});
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mainState().ProfileCount, 1);
    EXPECT_EQ(profiles::mnuProfileNames(mdi->mnuProfiles).value(0)->text(), "Ann");
    EXPECT_TRUE(mdi->LayoutReady);
    EXPECT_FALSE(mainState().ToolsOpen);
}

TEST_F(ShellFixture, TheGoalSummaryPanelShowsTheCurrentProfile)
{
    changeDataFile({"INSERT INTO people (PersonID, PersonName, Goal) VALUES (3, 'Ann', 150)"});
    // The stored person decides which profile opens, so it must match the row inserted above.
    store(keys::PersonID, "3");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    ASSERT_NE(mdi->frmMain1, nullptr);
    EXPECT_EQ(mdi->frmMain1->txtPersonName->text(), "Ann");
    EXPECT_EQ(mdi->panelHeightTwips(), 750);
    EXPECT_EQ(mdi->navFrame->y(), mdi->frmMain1->height());
    EXPECT_EQ(shell::shellState().CurrentForm->y(), mdi->frmMain1->height());

    // The QPointer turns null when the panel is deleted, which lets the end of the test prove that
    // the replaced panel does not linger.
    QPointer<calendar::frmMain1> first = mdi->frmMain1;
    core::pendingHooks().ReloadSummaryPanel();
    EXPECT_NE(mdi->frmMain1, first.data()) << "made again for the current profile";
    // The new panel has to be laid out as well, not just created; otherwise it would keep its own
    // width.
    EXPECT_EQ(mdi->frmMain1->width(), mdi->width());
    settle();
    EXPECT_TRUE(first.isNull());
}

// A later copy hands over at the start's first step: it reads and writes nothing of the folder the
// running copy holds.
TEST_F(ShellFixture, ASecondCopyHandsOverToTheRunningOneAndEnds)
{
    // This object holds the data folder for the whole test, so shell::Main finds it taken although
    // both copies live in one process.
    platform::SingleInstance running(platform::Paths::dataDir());
    ASSERT_TRUE(running.tryBecomePrimary());
    QSignalSpy asked(&running, &platform::SingleInstance::activationRequested);
    // Taken after the lock is held, so whatever the running copy itself writes for it is in both
    // snapshots and cannot look like a change.
    const QMap<QString, QByteArray> before = folderFiles(platform::Paths::dataDir());
    shell::Main();
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(asked.wait(2000));
    EXPECT_TRUE(shell::shellState().MainWindow.isNull()) << "it hands over before it builds anything";
    EXPECT_FALSE(core::MainDB().isOpen()) << "nor opens the data file";
    EXPECT_EQ(folderFiles(platform::Paths::dataDir()), before) << "nor writes anything in the data folder";
}

// A copy held out by a running copy it cannot reach (it looks for it in another private folder)
// never runs beside it: it says so in a box, notes it in the error log and ends without a window.
TEST_F(ShellFixture, ACopyThatCannotReachTheRunningOneSaysSoAndEnds)
{
    const QTemporaryDir places;
    const QString firstPlace = places.filePath("first"), secondPlace = places.filePath("second");
    for (const QString& place : {firstPlace, secondPlace}) {
        ASSERT_TRUE(QDir().mkdir(place));
        QFile::setPermissions(place, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The running copy is set up under the first folder and the start runs under the second. The
    // data folder is the same for both, so the lock is seen while the call to come forward finds
    // nobody.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(firstPlace));
    platform::SingleInstance running(platform::Paths::dataDir());
    ASSERT_TRUE(running.tryBecomePrimary());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(secondPlace));
    responder.expectBox("Trimlog Vexa Is Already Running", Answer::Ok);
    shell::Main();
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so this puts back exactly what was there.
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);

    EXPECT_EQ(endings, 1);
    const auto boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Another copy of Trimlog Vexa is already using this data folder:\n\n" + platform::Paths::dataDir()
                                 + "\n\nIt did not answer when asked to come to the front.  Switch to it, or close it "
                                   "before you start the program again.");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(logLines(), QStringList{"basPrevInstance, ActivatePrevInstance, Another copy holds " + platform::Paths::dataDir()
                                      + " and did not answer when asked to come to the front."});
    EXPECT_TRUE(shell::shellState().MainWindow.isNull());
    EXPECT_FALSE(core::MainDB().isOpen());
}

// A data folder that cannot be locked is no folder another copy holds, but this copy cannot know
// that none does: it says why and ends.
TEST_F(ShellFixture, ACopyThatCannotLockTheDataFolderSaysWhyAndEnds)
{
    // The folder is never created, so taking the lock fails with "No such file or directory"
    // instead of finding another holder.
    const QString gone = folders->dataDir() + "/gone";
    platform::Paths::setDataDir(gone);
    // True here means only that this copy may not go on. ActivatePrevInstance then tells a folder
    // that is held from one that could not be locked, and words its box accordingly.
    EXPECT_TRUE(shell::PrevInstance());
    responder.expectBox("Trimlog Vexa Cannot Start", Answer::Ok);
    shell::ActivatePrevInstance();
    platform::Paths::setDataDir(folders->dataDir());
    EXPECT_EQ(endings, 1);
    const auto boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "Trimlog Vexa cannot make sure that no other copy of it is using its data folder:\n\n" + gone
                                 + "\n\n" + gone + ": No such file or directory\n\nThe program will close so that nothing is lost.");
    EXPECT_EQ(logLines(), QStringList{"basPrevInstance, ActivatePrevInstance, The lock of the data folder could not be taken: "
                                      + gone + ": No such file or directory"});
}

TEST_F(ShellFixture, TheRunningCopyComesToTheFrontWhenAskedAgain)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    mdi->showMinimized();
    settle();
    // Plays a later copy: it fails to become primary because the program started above holds the
    // folder, and then sends the request.
    platform::SingleInstance later(platform::Paths::dataDir());
    ASSERT_FALSE(later.tryBecomePrimary());
    ASSERT_TRUE(later.sendActivate());
    // The request arrives through the event loop, so the test polls in steps of 20 ms, for about a
    // second at most, and stops as soon as the window is restored.
    for (int i = 0; i < 50 && mdi->isMinimized(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(mdi->isMinimized());
}

TEST_F(ShellFixture, ADataFileGoneBeforeTheWindowLoadsEndsTheProgram)
{
    // The window's load is called directly, without the rest of the start, so that the missing
    // file is met by the load itself.
    QFile::remove(core::mainDbFile());
    responder.expectBox("Trimlog", Answer::Ok);
    auto* mdi = new shell::frmMDI;
    mdi->MDIForm_Load();
    EXPECT_EQ(endings, 1);
    const auto boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "The program was unable to find the data file: " + core::mainDbFile()
                                 + ".  The program cannot start without this file.");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Critical);
    // The load stops at the missing file and never reaches the layout, so the flag must stay
    // false.
    EXPECT_FALSE(mdi->LayoutReady);
}
