#include "ShellFixture.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/WindowGeometry.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "platform/SingleInstance.h"
#include "shell/PendingWindow.h"
#include "shell/PrevInstance.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "shell/frmMDI.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace shelltest;
using core::mainState;
using platform::Answer;
namespace keys = platform::keys;

namespace {

int px(int twips) { return twips / 15; }

} // namespace

TEST_F(ShellFixture, TheTitleFollowsTheEdition)
{
    core::pendingHooks().ReadLumaraSwitch = [] { mainState().Lumara = true; };
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->windowTitle(), "Trimlog Vexa LUMARA Edition 2.7");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Trimlog Vexa LUMARA Edition 2.7");
}

TEST_F(ShellFixture, TheLoginModeTakesItsOwnTitleAndAsksWhoLogsOn)
{
    core::pendingHooks().ReadCrewSettings = [] {
        mainState().Crew = true;
        mainState().CrewLoginMode = true;
    };
    core::pendingHooks().ReadLumaraSwitch = [] { mainState().Lumara = true; };
    QStringList restricted;
    core::pendingHooks().ApplyCrewRestrictions = [&](const QString& window) { restricted << window; };
    int wizard = 0;
    core::pendingHooks().StartWiz = [&](int) { ++wizard; };
    store(keys::CrewTitle, "Harbour Fitness Club");
    responder.expectBox("Harbour Fitness Club", Answer::Ok); // the log-on window is not there yet
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->windowTitle(), "Harbour Fitness Club");
    EXPECT_EQ(mainState().CurrentPersonID, "0");
    EXPECT_EQ(mainState().CurrentFormName, "frmData");
    EXPECT_TRUE(shell::shellState().CurrentForm.isNull()) << "no working window until somebody logs on";
    EXPECT_EQ(restricted, (QStringList{"frmMDI", "frmMain"}));
    EXPECT_EQ(wizard, 0);
    EXPECT_TRUE(mdi->LayoutReady);
    EXPECT_TRUE(hookLines.contains("NewLogOnWindow: not available yet"));
}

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
    EXPECT_EQ(mdi->size(), QSize(635, 473));
    ASSERT_NE(mdi->frmMain1, nullptr);
    ASSERT_NE(mdi->navFrame, nullptr);
    EXPECT_EQ(mdi->frmMain1->geometry(), QRect(0, 0, 635, 50));
    EXPECT_EQ(mdi->navFrame->geometry().topLeft(), QPoint(0, 50));
    EXPECT_EQ(mdi->navFrame->width(), 79); // 1180 twips
    EXPECT_EQ(mdi->frameWidthTwips(), 1185) << "whole pixels";

    const core::MainState& m = mainState();
    EXPECT_EQ(m.ViewGap, 210);
    EXPECT_EQ(m.ViewAreaWidth, mdi->widthTwips() - mdi->frameWidthTwips());
    const int client = mdi->heightTwips() - mdi->menuBarHeightTwips();
    EXPECT_EQ(m.ViewAreaHeight, client - mdi->panelHeightTwips() - 210);
    EXPECT_EQ(m.DesignViewWidth, 9525 - mdi->frameWidthTwips());
    EXPECT_EQ(m.DesignViewHeight, 7095 - mdi->menuBarHeightTwips() - mdi->panelHeightTwips() - 210);

    QWidget* calendar = shell::shellState().CurrentForm;
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->geometry(), QRect(79, 50, px(m.ViewAreaWidth), px(m.ViewAreaHeight)));
    EXPECT_LE(calendar->geometry().bottom(), mdi->mdiClient()->height() - 14) << "the gap stays free below it";
    auto* notice = qobject_cast<shell::PendingWindow*>(calendar);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->lblNotice->text(), "The calendar is not available yet.");
    EXPECT_EQ(calendar->objectName(), "frmData");
}

TEST_F(ShellFixture, TheSavedPlaceAndSizeAreTakenInTwips)
{
    store(keys::Left, "1500");
    store(keys::Top, "750");
    store(keys::Width, "12000");
    store(keys::Height, "9000");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(mdi->pos(), QPoint(100, 50));
    EXPECT_EQ(mdi->size(), QSize(800, 600));
    EXPECT_EQ(mainState().ViewAreaWidth, 12000 - mdi->frameWidthTwips());
    EXPECT_EQ(shell::shellState().CurrentForm->width(), px(mainState().ViewAreaWidth));
}

TEST_F(ShellFixture, ResizingLaysOutAgainAndKeepsTheMinimumSize)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    mdi->resize(900, 700);
    settle();
    EXPECT_EQ(mdi->frmMain1->width(), 900);
    EXPECT_EQ(mainState().ViewAreaWidth, 900 * 15 - mdi->frameWidthTwips());
    QWidget* working = shell::shellState().CurrentForm;
    EXPECT_EQ(working->size(), QSize(px(mainState().ViewAreaWidth), px(mainState().ViewAreaHeight)));
    EXPECT_EQ(mdi->navFrame->height(), mdi->mdiClient()->height() - 50);
    EXPECT_EQ(mdi->navFrame->Line1->height(), mdi->navFrame->height());

    mdi->resize(300, 200);
    settle();
    EXPECT_EQ(mdi->size(), QSize(635, 473)) << "never smaller than 9525 x 7095 twips";
    EXPECT_EQ(core::windowGeometry().MainWindowState, 0);
    mdi->showMaximized();
    settle();
    EXPECT_EQ(core::windowGeometry().MainWindowState, 2);
}

TEST_F(ShellFixture, ARefusedPasswordOpensSampleProfileOneWithoutTheWizard)
{
    QString asked;
    core::pendingHooks().CheckProfilePassword = [&](const QString& id, bool atStart) {
        asked = id + (atStart ? " at start" : "");
        mainState().PasswordAccepted = false;
    };
    int wizard = 0;
    core::pendingHooks().StartWiz = [&](int) { ++wizard; };
    runMain();
    EXPECT_EQ(asked, "1 at start");
    EXPECT_EQ(mainState().CurrentPersonID, "-2");
    EXPECT_EQ(wizard, 0);
}

TEST_F(ShellFixture, TheLoadBuildsTheProfilesMenuAfterTheWizard)
{
    QStringList calls;
    core::pendingHooks().StartWiz = [&](int mode) { calls << QString("StartWiz %1").arg(mode); };
    core::pendingHooks().LoadProfileList = [&] { calls << "LoadProfileList"; };
    core::pendingHooks().LoadProfilesMenu = [&] { calls << "LoadProfilesMenu"; };
    shell::frmMDI* mdi = runMain();
    EXPECT_EQ(calls, (QStringList{"StartWiz 0", "LoadProfileList", "LoadProfilesMenu"}));
    ASSERT_NE(mdi, nullptr);
    EXPECT_TRUE(mdi->LayoutReady);
    EXPECT_FALSE(mainState().ToolsOpen);
}

TEST_F(ShellFixture, TheGoalSummaryPanelComesFromItsHook)
{
    core::pendingHooks().NewSummaryPanel = [](QWidget* parent) {
        auto* panel = new QLabel(QStringLiteral("Goal"), parent);
        panel->setObjectName(QStringLiteral("frmMain1"));
        panel->setFixedHeight(64);
        return panel;
    };
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    ASSERT_NE(qobject_cast<QLabel*>(mdi->frmMain1), nullptr);
    EXPECT_EQ(mdi->panelHeightTwips(), 64 * 15);
    EXPECT_EQ(mdi->navFrame->y(), 64);
    EXPECT_EQ(shell::shellState().CurrentForm->y(), 64);

    QWidget* first = mdi->frmMain1;
    core::pendingHooks().ReloadSummaryPanel();
    EXPECT_NE(mdi->frmMain1, first) << "made again for the current profile";
    EXPECT_EQ(mdi->frmMain1->width(), mdi->width());
}

TEST_F(ShellFixture, ASecondCopyHandsOverToTheRunningOneAndEnds)
{
    platform::SingleInstance running(platform::Paths::dataDir());
    ASSERT_TRUE(running.tryBecomePrimary());
    QSignalSpy asked(&running, &platform::SingleInstance::activationRequested);
    shell::Main();
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(asked.wait(2000));
    ASSERT_FALSE(shell::shellState().MainWindow.isNull());
    EXPECT_FALSE(shell::shellState().MainWindow->isVisible());
}

TEST_F(ShellFixture, TheRunningCopyComesToTheFrontWhenAskedAgain)
{
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    mdi->showMinimized();
    settle();
    platform::SingleInstance later(platform::Paths::dataDir());
    ASSERT_FALSE(later.tryBecomePrimary());
    ASSERT_TRUE(later.sendActivate());
    for (int i = 0; i < 50 && mdi->isMinimized(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(mdi->isMinimized());
}

TEST_F(ShellFixture, ADataFileGoneBeforeTheWindowLoadsEndsTheProgram)
{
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
    EXPECT_FALSE(mdi->LayoutReady);
}
