// The multi-profile edition as its users meet it: the whole program started with the edition's
// switches set, people logging on and off through the log-on window.
#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "calendar/frmMain1.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/DataGrid.h"
#include "platform/LaunchRecorder.h"
#include "platform/SettingsKeys.h"
#include "profiles/PasswordHash.h"
#include "profiles/frmCrewPassword.h"
#include "profiles/frmCrewProfileAdmin.h"
#include "profiles/frmCrewSelectProfile.h"
#include "shell/NavPictureButton.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "shell/frmMain.h"
#include "tools/ToolsEntry.h"
#include "tools/frmTools.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>

using platform::Answer;
using profiles::frmCrewPassword;
using tests::ModalRecord;
using tests::Responder;
namespace keys = platform::keys;

namespace shelltest {
namespace {

// Empties both boxes before typing, because one window can take several attempts and keeps the ID
// after a refusal. Without the clearing, the second attempt in the refusal test would type "ben"
// behind the "nobody" still standing there and ask for "nobodyben".
void logOn(frmCrewPassword& w, const QString& userId, const QString& password)
{
    w.txtUserID->clear();
    w.txtEnteredPassword->clear();
    QTest::keyClicks(w.txtUserID, userId);
    QTest::keyClicks(w.txtEnteredPassword, password);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
}

// Puts the program in log-on mode over a data file with two people, one with a log-on and one
// without. A test queues the answers to the coming windows in responder first and only then starts
// the program or triggers a command, since the windows are answered while that call or the
// following settle() runs.
class CrewEditionTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the settings and the data changes below are laid
        // over what it prepares.
        ShellFixture::SetUp();
        // Switches are stored as text, "-1" for on and "0" for off. Tests of Admin Mode store "0"
        // over CrewLoginMode before they call runMain().
        store(keys::Crew, "-1");
        store(keys::CrewLoginMode, "-1");
        // Ann used the program before the edition was installed; Ben has his own log-on.
        changeDataFile({"INSERT INTO people (PersonID, PersonName) VALUES (1, 'Ann');",
                        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                        "VALUES (1, '2024-03-01', 161, 0);",
                        QStringLiteral("INSERT INTO people (PersonID, PersonName, UserID, Password) "
                                       "VALUES (2, 'Ben', 'ben', '%1');")
                            .arg(profiles::hashPassword("Ben-pw"))});
        installProgramHooks();
    }

    // The lambda holds copies of both strings, because it runs when the log-on window opens, long
    // after this call has returned.
    void expectLogOn(const QString& userId, const QString& password)
    {
        responder.expectWindow<frmCrewPassword>(
            [userId, password](frmCrewPassword& w) { logOn(w, userId, password); });
    }

    // The prompt comes twice under the same title and gets the same text both times, so two
    // answers are queued. Where a log-on leads to the prompts, call this after expectLogOn(), in
    // the order the windows appear.
    void expectNewAdministratorPassword(const QString& password)
    {
        responder.expectInput("Set Administrator Password", password)
            .expectInput("Set Administrator Password", password);
    }

    // Reads over the program's own connection. A check therefore sees what the program sees,
    // including a change not yet committed, and does not by itself prove that the file holds it.
    QVariant scalar(const QString& sql) { return core::MainDB().scalar(sql); }

    // What the menus and the navigation frame offer, by name.
    static QStringList offered(shell::frmMDI& mdi)
    {
        // Names are gathered in the order of the two tables below, and the tests compare whole
        // lists. A new entry has to stand at the same place in the expected lists, or the
        // comparison fails although the same commands are offered.
        QStringList names;
        const std::pair<const char*, QAction*> items[] = {
            {"backup", mdi.mnuFileBackup},          {"restore", mdi.mnuFileRestore},
            {"updates", mdi.mnuFileProgramUpdates}, {"import", mdi.mnuFileImport},
            {"profiles", mdi.mnuProfiles->menuAction()}, {"profileAdmin", mdi.mnuFileProfileAdmin},
            {"logOff", mdi.mnuFileLogOff},          {"logOffMenu", mdi.mnuLogoff},
            {"helpSep2", mdi.mnuHelpSep2}};
        // A command counts only when it is both visible and enabled, so a hidden one and a greyed
        // one are both left out and a failure does not tell which of the two it was.
        for (const auto& [name, action] : items) {
            if (action->isVisible() && action->isEnabled())
                names << QString::fromLatin1(name);
        }
        const std::pair<const char*, QWidget*> controls[] = {{"planner", mdi.navFrame->cmdPlanner},
                                                             {"links", mdi.navFrame->cmdLinks},
                                                             {"sponsor", mdi.navFrame->pnlCrew1},
                                                             {"line3", mdi.navFrame->Line3},
                                                             {"line4", mdi.navFrame->Line4}};
        // isHidden() reports whether the control itself was hidden, while isVisible() would also
        // be false whenever a parent is not on the screen. The answer therefore does not depend on
        // the state of the surrounding frame.
        for (const auto& [name, control] : controls) {
            if (!control->isHidden())
                names << QString::fromLatin1(name);
        }
        return names;
    }
};

// In the order offered() gives. "updates", "import" and "profiles" do not appear, so an equal list
// also proves that log-on mode keeps these three from the administrator.
const QStringList AdministratorOffers{"backup", "restore", "profileAdmin", "logOff", "logOffMenu", "helpSep2",
                                      "planner", "links"};

} // namespace

// No password is built in: the administrator's first log-on sets one.
TEST_F(CrewEditionTest, TheAdministratorsFirstLogOnSetsItsPasswordThenItLogsOnInAnyCase)
{
    // The empty password is accepted only because none is set yet; the two prompts queued next are
    // what follows it.
    expectLogOn("ADMIN", "");
    expectNewAdministratorPassword("Tide42");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);

    // The administrator holds id 1. Ann had that id and Ben has 2, which is why she is looked for
    // under 3 further down.
    EXPECT_EQ(core::mainState().CurrentPersonID, "1");
    EXPECT_EQ(core::mainState().LastPersonID, "1");
    EXPECT_EQ(core::mainState().CurrentFormName, "frmData");
    EXPECT_FALSE(shell::shellState().CurrentForm.isNull()) << "the calendar shows";
    EXPECT_EQ(mdi->frmMain1->txtPersonName->text(), "Administrator");
    EXPECT_TRUE(mdi->frmMain1->pnlCrewTitle->isHidden());
    EXPECT_EQ(offered(*mdi), AdministratorOffers);

    // Ann moved out of the way with her weights; the administrator's password is no plain text.
    EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 3;").toString(), "Ann");
    // The weight is found under 3 only if the rows of weight_loss were given the new id together
    // with the row in people.
    EXPECT_EQ(scalar("SELECT ThisWeight FROM weight_loss WHERE PersonID = 3;").toDouble(), 161);
    // The password was set with a capital and is verified here in small letters, so the stored
    // hash must not depend on case.
    EXPECT_TRUE(profiles::verifyPassword("tide42", scalar("SELECT Password FROM people WHERE PersonID = 1;").toString()));
    // The administrator gets a weight row of its own, dated by the fixture's clock, which stands
    // at 15 March 2024.
    EXPECT_EQ(scalar("SELECT ThisDate FROM weight_loss WHERE PersonID = 1;").toDate(), QDate(2024, 3, 15));

    // Only the log-on window is queued this time. A renewed prompt for a new password would find
    // no answer waiting.
    expectLogOn("admin", "TIDE42");
    mdi->mnuFileLogOff->trigger();
    settle();
    EXPECT_EQ(core::mainState().CurrentPersonID, "1") << "the password set is the one asked from then on";
}

// The log-on mode starts no tutorial selector: not while the log-on window is up, nor once the
// main window is active after it.
TEST_F(CrewEditionTest, TheLogOnModeStartsNoTutorialSelector)
{
    // The recorder has to exist before runMain(), or a launch during the start would go unnoticed.
    // With a selector provided as well, an empty list means that it was not started, not that
    // there was none to start.
    platform::LaunchRecorder recorder;
    provideTutorialSelector();
    expectLogOn("Ben", "BEN-PW");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    // Waits for the main window to become active, then lets pending events run. Checking straight
    // after runMain() would pass even if the launch came with the activation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mdi->isActiveWindow(); }));
    settle();
    EXPECT_TRUE(recorder.launches().isEmpty());
}

TEST_F(CrewEditionTest, AnOrdinaryProfileGetsTheRestrictedCommandsUntilItLogsOff)
{
    // ID and password differ in case from what SetUp() stored, "ben" for the ID, so a successful
    // log-on shows that neither depends on it.
    expectLogOn("Ben", "BEN-PW");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(core::mainState().CurrentPersonID, "2");
    EXPECT_EQ(mdi->frmMain1->txtPersonName->text(), "Ben");
    EXPECT_EQ(offered(*mdi), (QStringList{"logOff", "logOffMenu", "links"}));
    // The slot is called directly because Ben's menu item is not offered, and triggering a
    // disabled QAction does nothing. The refusal seen here comes from the command itself.
    responder.expectBox("Administrator Only", Answer::Ok);
    mdi->mnuFileProfileAdmin_Click(); // as the options window's button would
    // The one window recorded is the log-on window from the start; a second record would be the
    // administrator's window.
    EXPECT_EQ(responder.records(ModalRecord::Kind::Window).size(), 1) << "the command checks the right itself";

    // Nobody has logged on as administrator in this test yet, so the first log-on with an empty
    // password and the two prompts happen here, in the middle of a running session.
    expectLogOn("admin", "");
    expectNewAdministratorPassword("Tide42");
    mdi->mnuFileLogOff->trigger();
    settle();
    EXPECT_EQ(core::mainState().CurrentPersonID, "1");
    EXPECT_EQ(offered(*mdi), AdministratorOffers) << "every control is the administrator's again";
    EXPECT_FALSE(shell::shellState().CurrentForm.isNull());
}

TEST_F(CrewEditionTest, WithTheSponsorOnItsLogoTakesTheLinksButtonsPlace)
{
    // Has to be stored before runMain(), as the switch is read by the program that starts there.
    store(keys::CrewSponsor, "-1");
    expectLogOn("sample1", "");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
    // Against Ben's list, "links" has given way to "sponsor" with its two lines. "planner" is
    // present too, which this sample profile is offered and Ben is not.
    EXPECT_EQ(offered(*mdi), (QStringList{"logOff", "logOffMenu", "planner", "sponsor", "line3", "line4"}));
    EXPECT_FALSE(mdi->navFrame->pnlCrew1->pixmap().isNull()) << "the shipped logo";
}

TEST_F(CrewEditionTest, UnknownIdsAndWrongPasswordsAreRefusedAndCancelEndsTheProgram)
{
    // The two message boxes are queued behind the window although they appear while its handler is
    // still running: every failed attempt inside the handler uses up one of them.
    responder
        .expectWindow<frmCrewPassword>([](frmCrewPassword& w) {
            QList<int> waits;
            // Replaces the real delay by one that notes the length and goes on at once, so the
            // test does not spend two seconds waiting. The replacement refers to the local list,
            // so attempts have to be made inside this handler.
            w.setRetryWait([&waits](int ms, std::function<void()> done) {
                waits << ms;
                done();
            });
            logOn(w, "nobody", "x");
            EXPECT_EQ(w.txtUserID->text(), "nobody");
            EXPECT_TRUE(w.txtEnteredPassword->text().isEmpty());
            logOn(w, "ben", "wrong");
            EXPECT_EQ(w.txtUserID->text(), "ben") << "only the password is asked again";
            EXPECT_TRUE(w.txtEnteredPassword->text().isEmpty());
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(waits, (QList<int>{1000, 1000})) << "each failure waits a second";
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        })
        .expectBox("Profile Logon", Answer::Ok)
        .expectBox("Profile Logon", Answer::Ok);
    runMain();
    settle();

    const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, "The profile ID or password is not correct.") << "no word on which ids exist";
    EXPECT_EQ(boxes[1].text, boxes[0].text);
    EXPECT_EQ(endings, 1);
    // "0" stands for nobody loaded: neither refused attempt left a profile behind.
    EXPECT_EQ(core::mainState().CurrentPersonID, "0");
}

TEST_F(CrewEditionTest, AnAdministratorThatCannotBeMadeEndsTheStartWithMainsOwnBox)
{
    // A trigger of the connection only, made once the start-up has judged the file: a trigger in
    // the file itself would have the file refused before.
    core::PendingHooks& hooks = core::pendingHooks();
    // The lambda is built, with its copy of the installed hook, before the assignment replaces
    // that hook. It therefore calls the original and not itself.
    hooks.EnsureAdministratorProfile = [ensure = hooks.EnsureAdministratorProfile] {
        // Creating the administrator includes adding a row to weight_loss, and this trigger aborts
        // that insert with the text "no room", which the log is searched for below.
        EXPECT_TRUE(core::MainDB().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.weight_loss "
                                           "BEGIN SELECT RAISE(ABORT, 'no room'); END;"));
        return ensure();
    };
    responder.expectBox("Error 1811", Answer::Ok);
    EXPECT_EQ(runMain(), nullptr);
    const ModalRecord box = responder.records().last();
    EXPECT_EQ(box.text, "The data file does not accept one of the values in basMain.Main")
        << "in the user's words; the data file's own go to the log";
    EXPECT_EQ(box.icon, platform::Icon::Exclamation);
    EXPECT_TRUE(logLines().contains("basMain, Main, no room")) << qPrintable(logLines().join('\n'));
    // After a successful start id 1 is the administrator and Ann has 3. Finding Ann still at 1
    // shows that the change of ids did not outlive the failed insert.
    EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 1;").toString(), "Ann") << "nothing half made";
}

// In Admin Mode the profiles are chosen in the selection window, and edited in the
// administrator's window it opens.
TEST_F(CrewEditionTest, AdminModeSelectsProfilesThroughTheSelectionWindow)
{
    store(keys::CrewLoginMode, "0");
    store(keys::PersonID, "3"); // Ann, as she will be once the administrator has her old id
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    EXPECT_EQ(core::mainState().CurrentPersonID, "3");

    // The first entry of the profiles menu opens the selection window. The second, used in the
    // next test, leads to the administrator's window.
    mdi->mnuProfiles->actions().first()->trigger();
    profiles::frmCrewSelectProfile* select = nullptr;
    // The responder answers only modal windows it was told to expect. This one stays open beside
    // the main window, so it is looked up by type among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<profiles::frmCrewSelectProfile*>(top))
            select = window;
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->grdPeople->column(1).text(), "Ann") << "the loaded profile is chosen";

    expectNewAdministratorPassword("Tide42"); // asked instead of a password no one has
    responder.expectWindow<profiles::frmCrewProfileAdmin>([](profiles::frmCrewProfileAdmin& w) {
        EXPECT_TRUE(w.optAdminMode->isChecked());
        QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    });
    QTest::mouseClick(select->cmdEdit, Qt::LeftButton);
    settle();

    // Looks for a visible window this time, as the earlier instance may still be among the
    // top-level widgets after it was closed or hidden.
    profiles::frmCrewSelectProfile* again = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<profiles::frmCrewSelectProfile*>(top); window && window->isVisible())
            again = window;
    ASSERT_NE(again, nullptr) << "the selection window comes back";
    // Moves to the first row explicitly, so that the step to Ben does not depend on which profile
    // the reopened window has chosen.
    again->grdPeople->moveFirst();
    EXPECT_EQ(again->grdPeople->column(1).text(), "Ann");
    again->grdPeople->moveNext();
    EXPECT_EQ(again->grdPeople->column(1).text(), "Ben");
    responder.expectWindow(QStringLiteral("frmPassword"), [](QDialog& w) {
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("txtEnteredPassword")), "ben-PW");
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    QTest::mouseClick(again->cmdOK, Qt::LeftButton);
    settle();
    EXPECT_EQ(core::mainState().CurrentPersonID, "2");
    EXPECT_EQ(mdi->frmMain1->txtPersonName->text(), "Ben");
}

// In Admin Mode anyone may be at the keyboard: the administrator's window first asks the
// administrator's password, whoever is loaded.
TEST_F(CrewEditionTest, AdminModeAsksTheAdministratorPasswordBeforeAdministration)
{
    store(keys::CrewLoginMode, "0");
    store(keys::PersonID, "3"); // Ann, an ordinary profile without a password
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    ASSERT_EQ(core::mainState().CurrentPersonID, "3");

    // Makes a handler with its own copy of the text. A wrong password leaves the window open after
    // OK, and Cancel then closes it so that the modal call can return; a right one has closed it
    // already and Cancel is skipped.
    auto typePassword = [](const QString& text) {
        return [text](QDialog& w) {
            auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtEnteredPassword"));
            box->clear();
            QTest::keyClicks(box, text);
            QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            if (w.isVisible())
                QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        };
    };
    // Counts over the whole test and is not reset, so the expected values run 0 after the
    // cancelled prompt, 1 after the first success, still 1 after the wrong password and 2 at the
    // end.
    auto adminWindowsOpened = [this] {
        const QList<ModalRecord> windows = responder.records(ModalRecord::Kind::Window);
        return std::count_if(windows.begin(), windows.end(),
                             [](const ModalRecord& r) { return r.objectName == "frmCrewProfileAdmin"; });
    };
    auto closeAdminWindow = [](profiles::frmCrewProfileAdmin& w) { QTest::mouseClick(w.cmdClose, Qt::LeftButton); };

    // the administrator has no password yet: the first use asks for one, and Cancel opens nothing
    responder.expectInputCancelled("Set Administrator Password");
    mdi->mnuFileProfileAdmin_Click();
    EXPECT_EQ(adminWindowsOpened(), 0);
    expectNewAdministratorPassword("Tide42");
    responder.expectWindow<profiles::frmCrewProfileAdmin>(closeAdminWindow);
    // Goes in through the profiles menu instead of calling the command, so both ways are shown to
    // ask for the password.
    mdi->mnuProfiles->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(adminWindowsOpened(), 1);

    // from then on its password is asked
    responder.expectWindow(QStringLiteral("frmPassword"), typePassword("guess"))
        .expectBox("Invalid Password", Answer::Ok);
    mdi->mnuFileProfileAdmin_Click();
    EXPECT_EQ(adminWindowsOpened(), 1) << "a wrong password opens nothing";

    responder.expectWindow(QStringLiteral("frmPassword"), typePassword("TIDE42"))
        .expectWindow<profiles::frmCrewProfileAdmin>(closeAdminWindow);
    mdi->mnuFileProfileAdmin_Click();
    settle();
    EXPECT_EQ(adminWindowsOpened(), 2);
    // Proves that the queued answers were used up. The count of windows alone could be right even
    // if the password had not been asked.
    EXPECT_EQ(responder.pendingExpectations(), 0);
}

// In Login Mode every command that changes what all profiles share checks the right itself, not
// only through the menus it is shown in.
TEST_F(CrewEditionTest, AnOrdinaryProfileIsRefusedTheSharedSettings)
{
    expectLogOn("ben", "ben-pw");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    // Joins the addresses into one string, so that a single comparison at the end notices an
    // added, removed or altered link.
    const QString linksBefore = scalar("SELECT group_concat(Address) FROM links;").toString();
    QAction* const commands[] = {mdi->mnuSettingsLinks,   mdi->mnuSettingsOptions,  mdi->mnuSettingsFoods,
                                 mdi->mnuSettingExercises, mdi->mnuSettingsTargets,  mdi->mnuSettingsNutrients,
                                 mdi->mnuSettingsRecipes};
    for (QAction* command : commands) {
        responder.expectBox("Administrator Only", Answer::Ok);
        command->trigger();
        settle();
        // The log-on window remains the only window recorded, so the command opened nothing beside
        // its refusal. The object name tells which turn of the loop failed.
        EXPECT_EQ(responder.records(ModalRecord::Kind::Window).size(), 1) << qPrintable(command->objectName());
    }
    EXPECT_EQ(responder.records().last().text, "Only the administrator can use this command.");
    EXPECT_EQ(scalar("SELECT group_concat(Address) FROM links;").toString(), linksBefore);
}

// Log Off takes the tools window with it: the next profile never sees the last one's plan.
TEST_F(CrewEditionTest, LogOffClosesTheToolsWindow)
{
    expectLogOn("sample1", "");
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    // A QPointer turns null when the window is deleted, so the check after the log-off may look at
    // it whether the window was only closed or destroyed as well.
    QPointer<tools::frmTools> window = openPlannerOnASampleProfile();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->PersonID, "-2");

    // The two sample profiles need no password and have different ids, -2 for the first and -1 for
    // the second, so the change of profile can be seen.
    expectLogOn("sample2", "");
    mdi->mnuFileLogOff->trigger();
    settle();
    EXPECT_EQ(core::mainState().CurrentPersonID, "-1");
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the first profile's plan is gone";
    EXPECT_FALSE(core::mainState().ToolsOpen);
}

} // namespace shelltest
