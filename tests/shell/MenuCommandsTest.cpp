#include "ShellFixture.h"

#include "calendar/frmMain1.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/HelpWindow.h"
#include "platform/LaunchRecorder.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/Startup.h"
#include "shell/Tutorials.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTextBrowser>
#include <QTest>

using namespace shelltest;
using core::mainState;
using platform::Answer;
using tests::ModalRecord;
namespace keys = platform::keys;

namespace {

// The title expected on boxes that carry the program's title. The log-off question differs: its
// title has no version.
const char* const ProgramTitle = "Trimlog Vexa 2.7";
const char* const NotYet = "This command is not available yet.";

class MenuCommands : public ShellFixture {
protected:
    // The hooks are set before runMain so that the start already finds them. If the main window is
    // missing, the ASSERT fails the set-up and the test body is not run, so tests may use mdi
    // without checking it again.
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The hook keeps the window it makes, so a test can look at it afterwards.
        core::pendingHooks().NewJournal = [this](QWidget* parent) {
            journal = new FakeWindow(parent);
            return journal;
        };
        core::pendingHooks().NewPlanner = [this](QWidget* parent) {
            planner = new FakeWindow(parent);
            return planner;
        };
        mdi = runMain();
        ASSERT_NE(mdi, nullptr);
        // Drops what the start itself reported, so a test sees only the lines its own commands
        // cause.
        hookLines.clear();
    }
    // The records pile up over a test in the order the boxes were shown: last() is the newest, and
    // an index reaches an earlier one.
    QList<ModalRecord> boxes() const { return responder.records(ModalRecord::Kind::MessageBox); }
    // A window the command shows, made by its hook.
    static QDialog* window(QWidget* owner, const char* name)
    {
        auto* dialog = new QDialog(owner);
        // Tests tell the responder which window to expect by this name, so it must match the name
        // given to expectWindow.
        dialog->setObjectName(name);
        return dialog;
    }
    // An executable file in the data folder.
    shell::frmMDI* mdi = nullptr;
    // Null until the hook has been called, so a test must have the window opened before it uses
    // the pointer.
    FakeWindow* journal = nullptr;
    FakeWindow* planner = nullptr;
};

} // namespace

TEST_F(MenuCommands, ACommandOfLaterWorkSaysSoAndLogsIt)
{
    // Pairs each action with the hook it should reach. None of these hooks is installed here, so
    // each command has to fall back to the notice.
    const QList<QPair<QAction*, QString>> commands{
        {mdi->mnuFileBackup, "NewBackupWindow"},
        {mdi->mnuFileExport, "ExportData"},
        {mdi->mnuSettingsOptions, "NewOptionsWindow"},
        {mdi->mnuSettingsFoods, "NewFoodsWindow"},
    };
    for (const auto& [action, name] : commands) {
        // Cleared on each round, so the comparison below demands exactly one line, from this
        // command alone.
        hookLines.clear();
        responder.expectBox(ProgramTitle, Answer::Ok);
        action->trigger();
        EXPECT_EQ(hookLines, QStringList{name + ": not available yet"}) << qPrintable(name);
        EXPECT_EQ(boxes().last().text, NotYet) << qPrintable(name);
        EXPECT_EQ(boxes().last().icon, platform::Icon::Information);
    }
}

TEST_F(MenuCommands, AWindowOfACommandIsShownModallyOverTheMainWindow)
{
    // The plain options command passes -1 for the page. Starting from -2 keeps that apart from a
    // hook that was never called.
    int tab = -2;
    core::pendingHooks().NewBackupWindow = [](QWidget* owner) { return window(owner, "frmBackup"); };
    core::pendingHooks().NewOptionsWindow = [&](QWidget* owner, int page) {
        tab = page;
        return window(owner, "frmSetup");
    };
    // The options window is expected twice, once for each menu that opens it.
    responder.expectWindow("frmBackup", {}, tests::Responder::Finish::Accept)
        .expectWindow("frmSetup", {}, tests::Responder::Finish::Reject)
        .expectWindow("frmSetup", {}, tests::Responder::Finish::Reject);
    mdi->mnuFileBackup->trigger();
    mdi->mnuSettingsOptions->trigger();
    EXPECT_EQ(tab, -1);
    mdi->mnuPM3Options->trigger();
    EXPECT_EQ(tab, 5) << "the journal pop-up opens the options on their Journal tab";
    // With the hooks installed the notice must not appear, whether a window is accepted or
    // rejected.
    EXPECT_TRUE(boxes().isEmpty());
}

// Every door to the target sets and the nutrient selection opens its window; the windows shown
// follow what it changed by themselves (the follow table).
TEST_F(MenuCommands, TheTargetAndNutrientDoorsOpenTheirWindows)
{
    core::pendingHooks().NewNutritionTargetsWindow = [](QWidget* owner) { return window(owner, "frmNutTargets"); };
    core::pendingHooks().NewNutrientSelectionWindow = [](QWidget* owner) {
        return window(owner, "frmSelectedNutrients");
    };
    // Four doors in the order they are triggered below, two for each window. The responder's list
    // has to follow the same order.
    responder.expectWindow("frmNutTargets", {}, tests::Responder::Finish::Accept)
        .expectWindow("frmSelectedNutrients", {}, tests::Responder::Finish::Reject)
        .expectWindow("frmNutTargets", {}, tests::Responder::Finish::Accept)
        .expectWindow("frmSelectedNutrients", {}, tests::Responder::Finish::Reject);
    mdi->mnuSettingsTargets->trigger();
    mdi->mnuPM2Nutrients->trigger();
    // Opens the planner through its hook, which sets the planner pointer read at the end. The two
    // commands after it belong to a pop-up menu and are triggered with the planner open.
    shell::ShowForm("frmPlanner");
    mdi->mnuPM1NutTargets->trigger();
    mdi->mnuPM1NutSelections->trigger();
    // Both click counters stay at zero: the commands open their windows directly and do not go
    // through the planner's own buttons.
    EXPECT_EQ(planner->allClicks + planner->singleClicks, 0) << "the menu asks the planner nothing";
}

TEST_F(MenuCommands, TheWebPagesNeedTheSitesAddress)
{
    // Notes each launch for the checks below. It has to exist before the first command is
    // triggered.
    platform::LaunchRecorder recorder;
    responder.expectBox(ProgramTitle, Answer::Ok);
    mdi->mnuHelpSupport->trigger();
    EXPECT_TRUE(boxes().last().text.contains("not configured"));
    // Without an address the command must stop at the box and not open an incomplete link.
    EXPECT_TRUE(recorder.launches().isEmpty());

    // Stored while the program runs and used by the very next command, so the address is read each
    // time and not just at the start.
    store(keys::WebSite, "https://example.org");
    mdi->mnuHelpUsersGuide->trigger();
    mdi->mnuHelpSupport->trigger();
    mdi->mnuHelpMobile->trigger();
    ASSERT_EQ(recorder.launches().size(), 3);
    // The page name is added to the stored address after a slash, so the address is stored without
    // one at its end.
    EXPECT_EQ(recorder.launches()[0].url, QUrl("https://example.org/vexa_usersguide.htm"));
    EXPECT_EQ(recorder.launches()[1].url, QUrl("https://example.org/tlgvexa"));
    EXPECT_EQ(recorder.launches()[2].url, QUrl("https://example.org/mobile_overview.htm"));
}

TEST_F(MenuCommands, ABrowserThatFailsOffersHelp)
{
    store(keys::WebSite, "https://example.org");
    platform::LaunchRecorder recorder;
    // Makes the launch itself fail, which is a different case from a missing address and has its
    // own box.
    recorder.setFailing(true);
    // Help is pressed before OK, so the one box has to open the help window and still be answered.
    responder.expectBox("Error Opening Web Browser", Answer::Ok, tests::Responder::Help::PressedFirst);
    mdi->mnuHelpSupport->trigger();
    EXPECT_EQ(boxes().last().text,
              "There was a problem opening your default web browser.  Please click Help for more information.");
    EXPECT_EQ(boxes().last().icon, platform::Icon::Critical);
    ASSERT_NE(platform::HelpWindow::instance(), nullptr);
    EXPECT_TRUE(platform::HelpWindow::instance()->isVisible());
}

TEST_F(MenuCommands, HelpOpensTheHelpWindow)
{
    mdi->mnuHelpHelp->trigger();
    ASSERT_NE(platform::HelpWindow::instance(), nullptr);
    EXPECT_TRUE(platform::HelpWindow::instance()->isVisible());
    mdi->mnuHelpHowTo->trigger();
    // The how-to command uses the same help window but jumps to a topic; the fragment of the shown
    // page tells which one.
    EXPECT_TRUE(platform::HelpWindow::instance()->txtHelp->source().fragment().contains("ctx20"));
}

TEST_F(MenuCommands, TheTutorialSelectorStartsOrSaysWhyNot)
{
    platform::LaunchRecorder recorder;
    // No selector is provided at first, so the first trigger has to end in a box.
    responder.expectBox(ProgramTitle, Answer::Ok);
    mdi->mnuHelpTutorial->trigger();
    EXPECT_TRUE(boxes().last().text.contains("could not be found"));

    const QString selector = idleProgram("lessonpick");
    // The path is looked up when the command runs, so setting it now is enough for the next
    // trigger, without a restart.
    shell::setTutorialSelectorPath(selector);
    mdi->mnuHelpTutorial->trigger();
    mdi->mnuPM3Tutorial->trigger();
    // Both the Help menu and the journal pop-up lead to the same launch, which makes two. The
    // earlier failed attempt added none.
    ASSERT_EQ(recorder.launches().size(), 2);
    EXPECT_EQ(recorder.launches()[0].program, selector);
    EXPECT_TRUE(recorder.launches()[0].arguments.isEmpty());
}

TEST_F(MenuCommands, TheCalculatorIsTheDesktopsOwn)
{
    {
        // The list names the programs the recorder treats as installed, so the result does not
        // depend on the machine the test runs on. The inner block ends this recorder before the
        // next one is made.
        platform::LaunchRecorder recorder({"galculator"});
        mdi->mnuToolsCalculator->trigger();
        ASSERT_EQ(recorder.launches().size(), 1);
        EXPECT_EQ(recorder.launches()[0].program, "/usr/bin/galculator");
    }
    // With no calculator to be found, the command must say so. Only the presence of a text is
    // checked, not its wording.
    platform::LaunchRecorder none;
    responder.expectBox(ProgramTitle, Answer::Ok);
    mdi->mnuToolsCalculator->trigger();
    EXPECT_FALSE(boxes().last().text.isEmpty());
}

TEST_F(MenuCommands, TheHandheldProgramsAreReportedMissing)
{
    // Three boxes come from two commands: the first reports its missing program, the second asks
    // first and, after Yes, reports its own. The question is therefore boxes()[1] and the last
    // report boxes().last().
    responder.expectBox(ProgramTitle, Answer::Ok).expectBox(ProgramTitle, Answer::Yes).expectBox(ProgramTitle, Answer::Ok);
    mdi->mnuPPCConfig->trigger();
    EXPECT_TRUE(boxes().last().text.contains("handcfg"));
    mdi->mnuPalmReinstall->trigger();
    EXPECT_EQ(boxes()[1].text, "Re-install Palm Files?");
    EXPECT_TRUE(boxes().last().text.contains("tlgpinst"));
}

TEST_F(MenuCommands, LogOffOnTheBarAsksFirst)
{
    QStringList restricted;
    core::pendingHooks().ApplyCrewRestrictions = [&](const QString& window, QWidget*) { restricted << window; };
    // Gives the test somebody to log off, so a cancelled log-off can be told from a completed one.
    mainState().CurrentPersonID = "3";
    responder.expectBox("Trimlog Vexa", Answer::Cancel);
    mdi->mnuLogoff->trigger();
    EXPECT_EQ(boxes().last().text, "Log off now?");
    EXPECT_EQ(boxes().last().buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(mainState().CurrentPersonID, "3");
    // Cancel has to leave everything alone: the person stays 3 and no restriction is applied.
    EXPECT_TRUE(restricted.isEmpty());

    core::pendingHooks().NewLogOnWindow = [](QWidget* owner) { return window(owner, "frmCrewPassword"); };
    // The log-on window is rejected, so nobody logs on again and the person must remain 0
    // afterwards.
    responder.expectBox("Trimlog Vexa", Answer::Ok).expectWindow("frmCrewPassword", {}, tests::Responder::Finish::Reject);
    QPointer<QWidget> working = shell::shellState().CurrentForm;
    mdi->mnuLogoff->trigger();
    EXPECT_EQ(mainState().CurrentPersonID, "0");
    // The same two windows in the same order as at a start in login mode, now that nobody is
    // logged on.
    EXPECT_EQ(restricted, (QStringList{"frmMDI", "frmMain"}));
    settle();
    EXPECT_TRUE(working.isNull()) << "the working window is closed";
}

// While the log-on window waits, nothing of the profile is left, shown or hidden: a screen reader
// reads hidden windows too. The working window is gone already, and the summary panel is blank.
TEST_F(MenuCommands, LogOffLeavesNothingOfTheProfileWhileTheLogOnWindowWaits)
{
    // Does nothing, because the restrictions play no part here; only what stays readable in the
    // window counts.
    core::pendingHooks().ApplyCrewRestrictions = [](const QString&, QWidget*) {};
    core::pendingHooks().NewLogOnWindow = [](QWidget* owner) { return window(owner, "frmCrewPassword"); };
    // REPLACE makes the test independent of any row 3 already in the data file.
    ASSERT_TRUE(core::MainDB().execute(QStringLiteral("INSERT OR REPLACE INTO people (PersonID, PersonName, Goal) "
                                                      "VALUES (3, 'Ann Quillfeather', 163.5)")));
    mainState().CurrentPersonID = "3";
    // The panel does not follow a bare change of the person, so it is made again here. frmMain1 is
    // read only after this call, since reloading replaces the panel.
    mdi->ReloadSummaryPanel();
    ASSERT_NE(mdi->frmMain1, nullptr);
    // The texts are taken from the panel as shown, so the search below does not depend on how the
    // goal is formatted.
    const QString name = mdi->frmMain1->txtPersonName->text();
    const QString goal = mdi->frmMain1->txtGoal->text();
    // An empty text would match every blank label in the search and report the blanked panel as a
    // leftover.
    ASSERT_FALSE(name.isEmpty());
    ASSERT_FALSE(goal.isEmpty());
    QPointer<QWidget> working = shell::shellState().CurrentForm;
    ASSERT_FALSE(working.isNull());

    bool workingGone = false;
    QStringList left;
    responder.expectBox("Trimlog Vexa", Answer::Ok)
        .expectWindow("frmCrewPassword",
                      [&](QDialog&) {
                          // Noted inside the callback because the state matters while the window
                          // is up; after trigger returns it would be too late. The pointer must be
                          // null, so a window that is merely hidden does not pass.
                          workingGone = working.isNull();
                          // findChildren goes through all levels and includes hidden labels, which
                          // is what the rule about screen readers asks for.
                          for (QLabel* label : mdi->findChildren<QLabel*>()) {
                              if (label->text() == name || label->text() == goal)
                                  left << label->objectName();
                          }
                      },
                      tests::Responder::Finish::Reject);
    mdi->mnuLogoff->trigger();
    EXPECT_TRUE(workingGone) << "the working window waits hidden for the log-on window";
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

TEST_F(MenuCommands, ExitEndsThroughTheShutDown)
{
    mdi->mnuFileExit->trigger();
    // The fixture counts the end of the program instead of letting the test process quit, and
    // exactly one end is expected.
    EXPECT_EQ(endings, 1);
}

TEST_F(ShellFixture, TheTutorialSelectorStartsWithTheProgramButNotOnARestart)
{
    // Created before runMain, since the launch to be caught belongs to the start.
    platform::LaunchRecorder recorder;
    provideTutorialSelector();
    runMain();
    // once the main window is active, so the selector comes up over it
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.launches().size() == 1; }));
    EXPECT_TRUE(shell::mainWindow()->isActiveWindow());
    shell::resetShellState();
    // Set after the reset and before the second start, which has to read it to know that the
    // selector was shown already.
    mainState().Restarting = true;
    runMain();
    // Gives a launch that is merely delayed the chance to happen, so the count of one means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.launches().size(), 1);
}

// An older data file's question, the options window it opens and the notices all come before the
// selector: the main window's activation while they are up does not start it.
TEST_F(ShellFixture, TheTutorialSelectorStartsOnlyOnceTheLastStartUpWindowIsAnswered)
{
    platform::LaunchRecorder recorder;
    provideTutorialSelector();
    // Reports a data file from version 2.4, which brings up the question and the notices expected
    // below.
    core::pendingHooks().CheckDBVersionAndUpdate = [] { return QStringLiteral("2.4"); };
    core::pendingHooks().NewOptionsWindow = [](QWidget* owner, int) {
        auto* window = new QDialog(owner);
        window->setObjectName(QStringLiteral("frmSetup"));
        return window;
    };
    // Set to -1 so that a callback that never ran fails the comparison with 0.
    qsizetype startedMeanwhile = -1;
    // The boxes and the window are queued in the order the start shows them. Yes to the first
    // question is what opens the options window.
    responder.expectBox(QString::fromLatin1(shell::GenderNoticeTitle), Answer::Yes)
        .expectWindow(
            "frmSetup",
            [&](QDialog&) {
                QTest::qWait(50); // the main window's activation comes now
                startedMeanwhile = recorder.launches().size();
            },
            tests::Responder::Finish::Reject)
        .expectBox(QString::fromLatin1(shell::MealTypesTitle), Answer::Ok)
        .expectBox(QString::fromLatin1(shell::BackupNoticeTitle), Answer::Ok);
    runMain();
    EXPECT_EQ(startedMeanwhile, 0) << "the selector started under the options window";
    // Once the last notice is answered the selector has to start after all, so holding it back
    // must not lose it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.launches().size() == 1; }));
    EXPECT_TRUE(shell::mainWindow()->isActiveWindow());
}
