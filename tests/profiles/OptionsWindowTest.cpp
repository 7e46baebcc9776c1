/*
 * Drives the options window through its own widgets and checks what it leaves behind in the data
 * file, the settings file and the process-wide option, reward and main state. A test first queues
 * scripts and box answers on a Responder and then calls ShowOptionsWindow, which returns once the
 * window has closed; the scripts run in between, against the open window. Checks inside a script
 * therefore see the window at work, and checks after the call see what was stored. The fixture
 * puts the same two profiles and the same in-memory options in place before a test, because that
 * state is shared by the whole process. The last test copies the files in the middle of a save and
 * lets the start-up recovery loose on the copy.
 */
#include <gtest/gtest.h>

#include "ProfilesFixture.h"
#include "art/LessonScreens.h"
#include "calendar/RewardState.h"
#include "calendar/frmReward.h"
#include "colorbox/OpalColorBox.h"
#include "core/DesktopHelpers.h"
#include "core/HeldClose.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/SaveWithSettings.h"
#include "platform/AccessibleButton.h"
#include "platform/ButtonKeys.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/input/ReaderGate.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "profiles/OptionsWindow.h"
#include "profiles/PasswordHash.h"
#include "profiles/frmEditPassword.h"
#include "profiles/frmSetup.h"
#include "support/CrashCopy.h"
#include "support/DatabaseDump.h"
#include "support/GridDoors.h"
#include "support/HostileInput.h"
#include "support/KeyTyping.h"
#include "support/Responder.h"
#include "support/ScopedLocale.h"
#include "units/NumberText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QLabel>
#include <QAccessible>
#include <QTest>

#include <functional>
#include <iostream>
#include <optional>

using profiles::frmSetup;
using tests::Responder;

namespace {

using testprofiles::storedSetting;

// Two profiles, of which Alice (5) is the one in use and Bob (6) is the one that may be deleted.
// The tests rely on these ids and on the values set below.
class OptionsWindowTest : public testprofiles::ProfilesTest {
protected:
    // Fills the tables and then the in-memory state. The options go into memory only, not into the
    // settings file, so a test can take a key's absence from that file as proof that nothing was
    // saved.
    void SetUp() override
    {
        ProfilesTest::SetUp();
        addProfile(5, "Alice");
        addProfile(6, "Bob");
        exec("UPDATE people SET Goal = 150, HeightFeet = 5, HeightInches = 6 WHERE PersonID IN (5, 6)");
        exec("INSERT INTO rewards (PersonID, RewardType, RewardWeight, RewardMessage, RewardSound) "
             "VALUES (5, 3, 2.0, 'Well done', 'a.wav')");
        // Bob's weight is there for the delete test: it has to disappear together with his
        // profile.
        exec("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (6, '2024-01-02', 180)");
        // Makes Alice the profile in use, which decides whose reward is edited and whose profile
        // refuses deletion.
        core::mainState().CurrentPersonID = "5";
        core::Options& options = core::options();
        options.UomID = 1;
        options.LossFactor = -1;
        // Counts from 1 while the window's option array counts from 0: the value 2 is shown by
        // optBodyType[1], and picking optBodyType[3] stores 4.
        options.BodyMeasDefault = 2;
        options.ShowLoss = true;
        options.DefaultDiaryTab = 0;
        // Repeats Alice's rewards row in memory. The two must agree, since tests compare the one
        // or the other with these values after a save, a refusal or a cancel.
        calendar::RewardState& reward = calendar::rewardState();
        reward.RewardType = 3;
        reward.RewardWeight = 2;
        reward.RewardMessage = "Well done";
        reward.RewardSound = "a.wav";
    }
};

// A full round trip: values set in memory appear in the widgets, three of them are changed, and OK
// writes the settings file. The diary tab is left alone and must come back as the 0 it was.
TEST_F(OptionsWindowTest, LoadShowsTheStoredOptionsAndOkSavesThem)
{
    Responder responder;
    responder.expectWindow<frmSetup>([](frmSetup& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Program Options"));
        EXPECT_TRUE(w.chkShowLoss->isChecked());
        EXPECT_TRUE(w.optShowNegative->isChecked());
        EXPECT_TRUE(w.optBodyType[1]->isChecked());
        EXPECT_EQ(w.cboDefaultDiaryTab->text(), QStringLiteral("Notes"));
        // The unit in the caption follows UomID, which the fixture sets to 1 for pounds.
        EXPECT_EQ(w.grdPeople->column(2).caption(), QStringLiteral("Goal (lbs.)"));
        EXPECT_TRUE(w.optRewardWeekly->isChecked());
        EXPECT_EQ(w.txtRewardWeekly->text(), QStringLiteral("2"));
        // Only the box belonging to the chosen reward type holds an amount; the weekly 2 must not
        // turn up under the daily option as well.
        EXPECT_TRUE(w.txtRewardDaily->text().isEmpty());
        QTest::mouseClick(w.chkShowLoss, Qt::LeftButton);
        QTest::mouseClick(w.optShowPositive, Qt::LeftButton);
        w.SSTab1->setCurrentIndex(frmSetup::Charts2Page);
        w.optBodyType[3]->click(); // "Body Fat %"
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    profiles::ShowOptionsWindow();
    // Flags are stored as text: "0" is off, and "-1" is the on value used by the crash test
    // further down.
    EXPECT_EQ(storedSetting("ShowLoss"), QStringLiteral("0"));
    EXPECT_EQ(storedSetting("LossFactor"), QStringLiteral("1"));
    EXPECT_EQ(storedSetting("BodyMeasDefault"), QStringLiteral("4"));
    EXPECT_EQ(storedSetting("DefaultDiaryTab"), QStringLiteral("0"));
    EXPECT_FALSE(core::mainState().SetupFormOpen);
}

// OK while another program holds a read of the data file, over a colour scheme picked for a
// profile: the scheme's row is refused and told once, and OK stops with the option set, the reward
// and the colours in force as the files hold them; Cancel then keeps nothing of the options, but
// the colour scheme changed on the window stays, as it does with Cancel alone.
TEST_F(OptionsWindowTest, ARefusedOkKeepsNothingOfTheOptionsButTheColourSchemeStays)
{
    // The limit is in milliseconds. SQLite keeps retrying a locked file for that long before it
    // reports failure, so the refusal arrives after a tenth of a second.
    ASSERT_TRUE(core::MainDB().execute(QStringLiteral("PRAGMA busy_timeout = 100")));
    // A full copy, taken before the window opens, because the window works on the very object that
    // core::options() returns.
    const core::Options optionsBefore = core::options();
    const QString settingsBefore = storedSetting("ShowGridlines1");
    const int colourBefore = core::mainState().BackColor;
    platform::Database reader;
    Responder responder;
    responder.expectWindow<frmSetup>([&](frmSetup& w) {
        w.chkShowGridlines[1]->click();
        w.chkShowLoss->click();
        w.txtRewardWeekly->setText(QStringLiteral("3"));
        // Alice's row of the colour list, and a colour picked for it.
        ASSERT_TRUE(w.grdPeopleColors->setBookmark(w.datPeople->recordset().bookmarkAt(0)));
        // Confirms that the first bookmark is Alice's row. A colour picked on another row would
        // make the database check after the window meaningless.
        ASSERT_EQ(w.grdPeopleColors->column(QStringLiteral("PersonID")).value().toInt(), 5);
        w.cboBackColor->setSelectedColor(0xC0FFC0);
        // Emitted by hand to stand for the user's pick, which is how the window learns that the
        // colour was chosen for the current row.
        emit w.cboBackColor->Click();
        ASSERT_TRUE(reader.open(core::MainDB().path()).ok());
        // A plain BEGIN takes no lock in SQLite; it is the SELECT below that takes the read lock
        // and holds it until the ROLLBACK. Without that query the writes of OK would go through.
        ASSERT_TRUE(reader.execute(QStringLiteral("BEGIN")));
        ASSERT_TRUE(reader.query(QStringLiteral("SELECT count(*) FROM people")).has_value());
        responder.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);
        w.cmdOK->click();
        // A refused OK leaves the window open, with the options, the reward and the colour in
        // memory all still at their old values.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(core::options().ShowGridlines[1], optionsBefore.ShowGridlines[1]);
        EXPECT_EQ(core::options().ShowLoss, optionsBefore.ShowLoss);
        EXPECT_EQ(calendar::rewardState().RewardWeight, 2);
        EXPECT_EQ(core::mainState().BackColor, colourBefore);
        // Gives up the read lock while the window is still open, so nothing blocks the colour row
        // from being written on the way out through Cancel.
        ASSERT_TRUE(reader.execute(QStringLiteral("ROLLBACK")));
        w.cmdCancel->click();
    });
    profiles::ShowOptionsWindow();
    EXPECT_EQ(core::options().ShowGridlines[1], optionsBefore.ShowGridlines[1]);
    EXPECT_EQ(core::options().ShowLoss, optionsBefore.ShowLoss);
    EXPECT_EQ(calendar::rewardState().RewardWeight, 2);
    EXPECT_EQ(storedSetting("ShowGridlines1"), settingsBefore);
    EXPECT_EQ(scalar("SELECT RewardWeight FROM rewards WHERE PersonID = 5").toDouble(), 2.0);
    const int chosen = scalar("SELECT BackColor FROM people WHERE PersonID = 5").toInt();
    EXPECT_NE(chosen, 0) << "the colour scheme changed on the window stays";
    EXPECT_EQ(core::mainState().BackColor, colourBefore) << "and takes effect only by an OK";
    // The refusal also reaches the error log in SQLite's own words, which shows that the lock, and
    // not some other failure, stopped the save.
    EXPECT_TRUE(errorLog().contains(QLatin1String("database is locked"))) << qPrintable(errorLog());
}

// The lessons' picture of the window shows its tabs, in order.
TEST_F(OptionsWindowTest, TheLessonsPictureShowsTheWindowsTabs)
{
    Responder responder;
    // The script presses no button, so Finish::Reject is what ends the window; without a way out
    // ShowOptionsWindow would not return.
    responder.expectWindow<frmSetup>([](frmSetup& w) {
        QStringList tabs;
        for (int i = 0; i < w.SSTab1->count(); ++i)
            tabs << w.SSTab1->tabText(i).trimmed();
        // Comparing whole lists catches a missing, added or reordered tab. The captions are
        // trimmed first because spaces around them are not part of the picture.
        EXPECT_EQ(art::lessonscreens::optionsTabs(), tabs);
    }, Responder::Finish::Reject);
    profiles::ShowOptionsWindow();
}

// A wrapped label can be laid out lower than its text needs, which cuts off lines without any
// error. The test compares the height the label got with the height its text takes at the width it
// got.
TEST_F(OptionsWindowTest, TheMultiProfileNoteShowsAllItsLines)
{
    // Both flags have to be set before the window opens, since they decide what its profiles page
    // shows.
    core::mainState().Crew = true;
    core::mainState().CrewLoginMode = true;
    Responder responder;
    responder.expectWindow<frmSetup>([](frmSetup& w) {
        w.SSTab1->setCurrentIndex(frmSetup::ProfilesPage);
        // Lets the layout of the newly shown page settle; sizes read before that would not be the
        // final ones.
        QCoreApplication::processEvents();
        QLabel* note = nullptr;
        // The label is looked up by its exact text, so a change of wording ends the test at the
        // assertion below instead of measuring another label.
        for (QLabel* label : w.pnlCrewProfiles->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Click the button below to manage your user profiles."))
                note = label;
        ASSERT_NE(note, nullptr);
        ASSERT_TRUE(note->isVisible());
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "every wrapped line has its room";
        // At least half the width of the text on one line, so the note wraps to about two lines
        // and not into a narrow column. A text 300 pixels wide needs a label of 150 or more.
        EXPECT_GE(note->width(), note->fontMetrics().horizontalAdvance(note->text()) / 2);
    }, Responder::Finish::Reject);
    profiles::ShowOptionsWindow();
}

// The window has no default button, so a Return in one of its lists presses none (New would
// start the wizard over it); each list's closed box takes Down and Up to another entry, as a combo
// box does; and Return on a focused button presses that one.
TEST_F(OptionsWindowTest, ReturnInAListPressesNoButtonAndTheArrowsChooseAnotherEntry)
{
    // Installed on the application object, as it has to act in whichever window has the focus. The
    // last step of the script, Return on Cancel, depends on it.
    platform::pressFocusedButtonsOnReturn(*qApp);
    int wizards = 0;
    // Replaces the wizard by a counter, so a Return that wrongly presses New shows up as a number
    // instead of opening another window over this one.
    core::pendingHooks().StartWiz = [&wizards](int) { ++wizards; };
    Responder responder;
    responder.expectWindow<frmSetup>([&wizards](frmSetup& w) {
        for (QPushButton* button : w.findChildren<QPushButton*>())
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString() << " is the default";
        for (platform::DataCombo* list : w.findChildren<platform::DataCombo*>()) {
            SCOPED_TRACE(list->objectName().toStdString());
            // A widget on a hidden tab page is not visible and cannot take the focus, so the page
            // that contains the list is brought forward first.
            for (int page = 0; page < w.SSTab1->count(); ++page)
                if (w.SSTab1->widget(page)->isAncestorOf(list))
                    w.SSTab1->setCurrentIndex(page);
            // A list can still be hidden or disabled on its own page, depending on the state the
            // window was opened in; the arrows mean nothing there.
            if (!list->isVisible() || !list->isEnabled())
                continue;
            list->setFocus(Qt::TabFocusReason);
            const QVariant before = list->value();
            // Sent to the widget that has the focus, not to the list itself, because the focus may
            // sit on a child inside the list.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            // Down does nothing on the last entry, so Up is tried before the list is judged. With
            // entries A, B, C and C chosen, Down leaves C and Up gives B.
            if (list->value() == before)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // it was on its last entry
            EXPECT_NE(list->value(), before) << "the arrows on the closed box";
            EXPECT_FALSE(list->droppedDown());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(wizards, 0);
        }
        w.SSTab1->setCurrentIndex(frmSetup::ProfilesPage);
        // The counterpart to the lists: with the focus on a button, Return must press it. Cancel
        // is used because its effect, the closed window, is easy to see.
        w.cmdCancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.cmdCancel, Qt::Key_Return);
        EXPECT_FALSE(w.isVisible()) << "Return on Cancel";
        EXPECT_EQ(wizards, 0);
    });
    profiles::ShowOptionsWindow();
    // The arrow keys did change values in the window, so the key's absence shows that Cancel
    // dropped them.
    EXPECT_FALSE(platform::Settings::exists(platform::keys::ProgramKey, "UomID")) << "cancelled";
}

// Checks both places an option lives in. The settings key must not exist at all, since the fixture
// never wrote it, and the option in memory must still be on although the box was clicked off.
TEST_F(OptionsWindowTest, CancelStoresNothing)
{
    Responder responder;
    responder.expectWindow<frmSetup>([](frmSetup& w) {
        QTest::mouseClick(w.chkShowLoss, Qt::LeftButton);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    profiles::ShowOptionsWindow();
    EXPECT_FALSE(platform::Settings::exists(platform::keys::ProgramKey, "ShowLoss"));
    EXPECT_TRUE(core::options().ShowLoss);
}

// Covers the grid's own validation, which works apart from OK and Cancel: text that is no number
// becomes 0 in the cell and then in the people table.
TEST_F(OptionsWindowTest, AnInvalidGoalBecomesZero)
{
    Responder responder;
    responder.expectWindow<frmSetup>([](frmSetup& w) {
        w.grdPeople->setCol(2);
        w.grdPeople->activeCell().setText(QStringLiteral("abc"));
        // Leaving the column is what makes the grid take the typed text and check it. Until then
        // the cell only holds "abc".
        w.grdPeople->setCol(3);
        EXPECT_EQ(w.grdPeople->column(2).text(), QStringLiteral("0"));
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    profiles::ShowOptionsWindow();
    EXPECT_EQ(scalar("SELECT Goal FROM people WHERE PersonID = 5").toDouble(), 0.0)
        << "profile edits are stored even on Cancel";
}

// Types a set of awkward texts as Alice's name, one window per text, and compares the stored value
// character for character. The rest of the data file is compared too, so text that leaked into
// another row or table would be noticed.
TEST_F(OptionsWindowTest, AProfileNameIsStoredExactlyAsTypedAndNothingElseChanges)
{
    // The tables named in the list are left out of the dump. People has to be, as its contents
    // change on purpose; its other rows are compared separately.
    const QString otherTables = testsupport::dumpDatabase(core::MainDB().path(), {"people"});
    // A function and not a value, because the rows must be read again after each window.
    const auto otherPeople = [this] { return rows("SELECT * FROM people WHERE PersonID <> 5 ORDER BY PersonID"); };
    const auto othersBefore = otherPeople();
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        // A new Responder for each text, so an expectation left over from one round cannot answer
        // for the next. The profile keeps the name of the previous round, which is why it is found
        // by id.
        Responder responder;
        responder.expectWindow<frmSetup>([&input](frmSetup& w) {
            platform::DataGrid* grid = w.grdPeople;
            ASSERT_EQ(grid->column(1).dataField(), QStringLiteral("PersonName"));
            // The list is in name order, so Alice's row moves as her name changes.
            ASSERT_TRUE(w.datPeople->recordset().findFirst(QStringLiteral("PersonID = ?"), {5}));
            grid->setFocus();
            grid->setCol(1);
            ASSERT_NE(grid->cellEditor(), nullptr);
            // Selects the old name so that the typing replaces it; otherwise the new text would be
            // added to what the previous round stored.
            QTest::keyClick(grid->cellEditor(), Qt::Key_A, Qt::ControlModifier);
            testsupport::typeText(grid->cellEditor(), input.text);
            // Clicked with the cell editor still open, so this also shows that OK takes in an edit
            // that has not been left yet.
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        profiles::ShowOptionsWindow();
        EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 5").toString(), input.text);
        EXPECT_EQ(otherPeople(), othersBefore);
    }
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), {"people"}), otherTables);
}

// A profile's name typed while another program holds the data file's write lock: the user is told
// why, the grid keeps the name pending, nothing in the file changes, and OK stores it once the file
// is free.
TEST_F(OptionsWindowTest, AProfileNameTypedWhileAnotherProgramWritesTheFileIsKeptUntilStored)
{
    // An empty list leaves nothing out, so this dump covers the people table as well.
    const QString before = testsupport::dumpDatabase(core::MainDB().path(), {});
    Responder responder;
    responder.expectWindow<frmSetup>([&](frmSetup& w) {
        platform::DataGrid* grid = w.grdPeople;
        ASSERT_TRUE(w.datPeople->recordset().findFirst(QStringLiteral("PersonID = ?"), {5}));
        grid->setFocus();
        grid->setCol(1);
        ASSERT_NE(grid->cellEditor(), nullptr);
        platform::Database other;
        ASSERT_TRUE(other.open(core::MainDB().path()).ok());
        // BEGIN IMMEDIATE takes SQLite's write lock at once, where a plain BEGIN would wait for
        // the first statement. From here on other connections can read the file but not write it.
        ASSERT_TRUE(other.execute(QStringLiteral("BEGIN IMMEDIATE")));
        responder.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);
        QTest::keyClick(grid->cellEditor(), Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(grid->cellEditor(), QStringLiteral("Alice Lee"));
        // Moving to another row is what makes the grid store the one being left. The lock refuses
        // that, and the box queued above appears.
        QTest::keyClick(grid->cellEditor(), Qt::Key_Down);
        ASSERT_EQ(responder.pendingExpectations(), 0) << "the user is told the profile was not saved";
        EXPECT_TRUE(responder.records().last().text.contains(QLatin1String("in use by another program")))
            << responder.records().last().text.toStdString();
        // Read through the bookmark of the current row, so it also shows that the grid stayed on
        // Alice's row and did not move on to the next.
        EXPECT_EQ(grid->column(1).cellText(grid->bookmark()), QStringLiteral("Alice Lee")) << "what was typed stays";
        EXPECT_TRUE(grid->hasPendingEdits());
        ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
        // Compared while the window is still open and the edit is pending: the typed name exists
        // only in the grid at this point.
        EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), {}), before);
        // The lock is gone, so leaving through OK stores the pending row without the name being
        // typed again.
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    profiles::ShowOptionsWindow();
    EXPECT_EQ(scalar("SELECT PersonName FROM people WHERE PersonID = 5").toString(), QStringLiteral("Alice Lee"));
}

// A profile row the data file refuses, closed by the close box: the question names what is dropped
// by its values, as the main window names a weight ("the goal 125 for Alice").
TEST_F(OptionsWindowTest, TheCloseQuestionNamesTheProfileValuesThatCannotBeStored)
{
    // A TEMP trigger belongs to the connection that made it and is not kept in the data file.
    // RAISE(ABORT) makes each update of a profile row on this connection fail, while reads still
    // work.
    exec("CREATE TEMP TRIGGER refuse_people BEFORE UPDATE ON main.people BEGIN SELECT RAISE(ABORT, 'refused'); END");
    core::askBeforeDroppingBoundEdits(); // as the program does for every window
    // Two ways of closing that skip the grid's usual loss of focus, so the unsaved row is first
    // met by the close itself.
    const std::pair<const char*, std::function<void(frmSetup&)>> doors[] = {
        {"close box", [](frmSetup& w) { w.close(); }},
        // Cancel's click leaves the grid first and tells that write on its own; its close then asks
        {"Cancel", [](frmSetup& w) { w.reject(); }},
    };
    // Columns 1, 2 and 3 are the name, the goal and the feet of the height. The third case has two
    // values, joined by "and" in column order. It still says "for Alice", as the profile is called
    // by its stored name even when a new name is among the values.
    const struct {
        QList<std::pair<int, const char*>> typed; // column, text
        const char* what;
    } cases[] = {
        {{{2, "125"}}, "the goal 125 for Alice"},
        {{{3, "6"}}, "the height 6 ft. for Alice"},
        {{{1, "Alice Lee"}, {2, "125"}}, "the name Alice Lee and the goal 125 for Alice"},
    };
    for (const auto& [door, close] : doors)
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(door) + ": " + c.what);
        Responder responder;
        responder.expectWindow<frmSetup>([&](frmSetup& w) {
            platform::DataGrid* grid = w.grdPeople;
            ASSERT_TRUE(w.datPeople->recordset().findFirst(QStringLiteral("PersonID = ?"), {5}));
            grid->setFocus();
            for (const auto& [column, text] : c.typed) {
                grid->setCol(column);
                ASSERT_NE(grid->cellEditor(), nullptr);
                QTest::keyClick(grid->cellEditor(), Qt::Key_A, Qt::ControlModifier);
                testsupport::typeText(grid->cellEditor(), QString::fromUtf8(text));
            }
            // Discard lets the window close without the row. Another answer could leave it open
            // with the update still refused.
            responder.expectBox(QStringLiteral("Not Saved"), platform::Answer::Discard);
            close(w);
        });
        profiles::ShowOptionsWindow();
        const QList<tests::ModalRecord> boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
        // One question per close, even when two values of the row are pending.
        ASSERT_EQ(boxes.size(), 1);
        const QString what = QString::fromUtf8(c.what);
        // The same phrase is used twice in the message. At the start it takes a capital, as in
        // "The goal 125 for Alice could not be saved"; later, inside a sentence, it keeps its
        // small letter.
        QString first = what;
        first[0] = first[0].toUpper();
        EXPECT_TRUE(boxes[0].text.startsWith(first + " could not be saved, so Program Options did not close."))
            << qPrintable(boxes[0].text);
        EXPECT_TRUE(boxes[0].text.contains("close Program Options without " + what + "; nothing else is lost."))
            << qPrintable(boxes[0].text);
        // These are the fixture's values for Alice, so in none of the rounds has part of the row
        // slipped through, and the next round starts from the same data.
        EXPECT_EQ(rows("SELECT PersonName, Goal, HeightFeet FROM people WHERE PersonID = 5"),
                  (QList<QVariantList>{{QStringLiteral("Alice"), 150.0, 5}}))
            << "nothing stored";
    }
    // The close handling is held for the whole process and would outlast this test, so it is
    // emptied for the ones that follow.
    platform::DataSource::setCloseWrite({});
}

// Declines the warning once and then accepts it, in the same window. The second warning can only
// come up if the first answer left Bob's row in place.
TEST_F(OptionsWindowTest, DeletingAProfileAsksAndCascades)
{
    Responder responder;
    responder.expectWindow<frmSetup>([&](frmSetup& w) {
        // The delete button acts on the current record, so the record set is moved to Bob first.
        // The profile in use would be refused.
        ASSERT_TRUE(w.datPeople->recordset().findFirst("PersonID = ?", {6}));
        QTest::mouseClick(w.cmdDeleteProfile, Qt::LeftButton);
        QTest::mouseClick(w.cmdDeleteProfile, Qt::LeftButton);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    // Queued before the window opens and used up in this order: No for the first click, Yes for
    // the second.
    responder.expectBox("Warning: Delete Profile?", platform::Answer::No);
    responder.expectBox("Warning: Delete Profile?", platform::Answer::Yes);
    profiles::ShowOptionsWindow();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM people WHERE PersonID = 6").toInt(), 0);
    // The profile's weights go with it; a row left behind would belong to a person who no longer
    // exists.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM weight_loss WHERE PersonID = 6").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM people WHERE PersonID = 5").toInt(), 1);
    const auto boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].text.startsWith("When you delete this profile from the list"));
}

// The profile in use always exists: deleting it is refused before anything is asked.
TEST_F(OptionsWindowTest, TheProfileInUseCannotBeDeleted)
{
    Responder responder;
    responder.expectWindow<frmSetup>([&](frmSetup& w) {
        ASSERT_TRUE(w.datPeople->recordset().findFirst("PersonID = ?", {5}));
        QTest::mouseClick(w.cmdDeleteProfile, Qt::LeftButton);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    // The title differs from that of the warning, "Warning: Delete Profile?", so this answer is
    // meant for the refusal alone.
    responder.expectBox("Delete Profile", platform::Answer::Ok);
    profiles::ShowOptionsWindow();
    const auto boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    // A single box means the confirmation was not asked as well.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, "The profile you are using cannot be deleted. Switch to another profile first.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM people WHERE PersonID = 5").toInt(), 1);
    // The reward row is checked too, because a deletion that failed halfway could have removed it
    // and kept the profile.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM rewards WHERE PersonID = 5").toInt(), 1);
}

// The Display tab: the colour box shows the profile's own colour from the start, and the
// colour-coding caption shows its "&".
TEST_F(OptionsWindowTest, TheDisplayTabShowsTheProfilesColourAndTheAmpersand)
{
    // A colour box rounds a colour to the nearest cell of its palette. Passing the colour through
    // a second box first gives the value the window's box can really show, so the comparison is
    // exact.
    OpalColorBox probe;
    // The palette depends on how many colours the screen offers. The probe has to use the same one
    // as the window, or the two would round differently.
    probe.setPalette(core::GetNumColors() <= 256 ? ap8x3 : ap24x3);
    probe.setSelectedColor(0xC08040); // a blue of the scheme palette, as a profile stores it
    const int profileColour = probe.SelectedColor();
    // Both profiles get the same colour, so the expected value does not depend on which row is
    // current when the window opens.
    exec("UPDATE people SET BackColor = ? WHERE PersonID IN (5, 6);", {profileColour});
    Responder responder;
    responder.expectWindow<frmSetup>([&](frmSetup& w) {
        EXPECT_EQ(w.cboBackColor->SelectedColor(), profileColour) << "before any row is clicked";
        QString shown = w.chkColorCoding->text();
        // In a Qt caption "&&" is a visible ampersand and a single "&" only marks the shortcut
        // letter. The pairs are parked as \x01, the markers removed and the pairs put back as one
        // "&": "&Loss && Gain" becomes "Loss & Gain".
        shown.replace("&&", "\x01").remove('&').replace("\x01", "&");
        EXPECT_EQ(shown, " Use Color Codes When Displaying Loss & Gain");
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    profiles::ShowOptionsWindow();
}

// However a profile of the colour list is reached, the colour box shows that profile's colour; a
// colour no profile has, shown at the start row, is right for no row, so only the move can set
// it right. Showing it stores nothing.
TEST_F(OptionsWindowTest, TheColourBoxFollowsTheProfileByEveryDoor)
{
    // With a third profile there is a row on either side of the middle one, which gives the moves
    // somewhere to go.
    addProfile(7, "Cy");
    OpalColorBox probe;
    probe.setPalette(core::GetNumColors() <= 256 ? ap8x3 : ap24x3);
    const auto paletteColour = [&probe](int colour) {
        probe.setSelectedColor(colour); // as the box rounds it to its nearest cell
        return probe.SelectedColor();
    };
    // Put into the box before each move. As it matches no profile, a box that was not updated
    // cannot pass by chance.
    const int noones = paletteColour(0x00FFFF);
    const QList<QPair<int, int>> colours{{5, 0xC08040}, {6, 0x40C080}, {7, 0x8040C0}};
    for (const auto& [id, colour] : colours)
        exec("UPDATE people SET BackColor = ? WHERE PersonID = ?", {paletteColour(colour), id});
    // Taken after the colours are set, to show at the end that moving through the rows wrote
    // nothing.
    const QList<QVariantList> before = rows("SELECT PersonID, BackColor FROM people ORDER BY PersonID");
    Responder responder;
    responder.expectWindow<frmSetup>([&](frmSetup& w) {
        // Climbs from the grid to the window and brings forward each tab page on the way, which
        // also covers tabs inside tabs. A QTabWidget keeps its pages in an inner stack, so it is
        // the page's grandparent and not its parent.
        for (QWidget* page = w.grdPeopleColors; page; page = page->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(page);
        }
        ASSERT_TRUE(w.grdPeopleColors->isVisible());
        for (testsupport::RowDoor door : testsupport::EveryRowDoor) {
            SCOPED_TRACE(testsupport::rowDoorName(door));
            const int row = testsupport::moveRowBy(*w.grdPeopleColors, door, [&] {
                // Keeps the window from hearing this change. Taken for a pick, it would be stored
                // as the row's colour and spoil both the comparison and the final check.
                const QSignalBlocker shownOnly(w.cboBackColor); // not the user's pick of a colour
                w.cboBackColor->setSelectedColor(noones);
            });
            ASSERT_GE(row, 0);
            // The expected colour is looked up by the id of the row the move ended on, so the test
            // does not need to know where each kind of move leads.
            EXPECT_EQ(w.cboBackColor->SelectedColor(),
                      scalar("SELECT BackColor FROM people WHERE PersonID = ?", {w.grdPeopleColors->column("PersonID").value()}).toInt());
        }
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    profiles::ShowOptionsWindow();
    EXPECT_EQ(rows("SELECT PersonID, BackColor FROM people ORDER BY PersonID"), before);
}

// Two scripts cooperate here. The click on the password button opens the editor, whose script runs
// before that click returns, and only then does the first script go on to Cancel. The password is
// stored all the same, since the editor saves it by itself.
TEST_F(OptionsWindowTest, APasswordSetInTheEditorIsStoredHashed)
{
    Responder responder;
    responder.expectWindow<frmSetup>([](frmSetup& w) {
        QTest::mouseClick(w.cmdPassword, Qt::LeftButton);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    responder.expectWindow<profiles::frmEditPassword>([](profiles::frmEditPassword& p) {
        QTest::keyClicks(p.txtNewPassword, "Secret9");
        QTest::keyClicks(p.txtNewPasswordConfirm, "Secret9");
        QTest::mouseClick(p.cmdSave, Qt::LeftButton);
    });
    responder.expectBox("Password Changed", platform::Answer::Ok);
    profiles::ShowOptionsWindow();
    const QString hash = scalar("SELECT Password FROM people WHERE PersonID = 5").toString();
    EXPECT_TRUE(profiles::isHashed(hash));
    // Typed as "Secret9" and checked as "secret9": the case of the letters makes no difference to
    // a password.
    EXPECT_TRUE(profiles::verifyPassword("secret9", hash));
}

// The Test button shows the reward with what is in the boxes, not yet saved, by lending it to the
// shared reward state. The test looks at that state during the preview and after it, and then at
// what OK stores.
TEST_F(OptionsWindowTest, RewardsAreSavedAndTheTestPutsMessageAndSoundBack)
{
    Responder responder;
    responder.expectWindow<frmSetup>([](frmSetup& w) {
        w.txtRewardMessage->setText(QStringLiteral("Say \"yes\""));
        QTest::mouseClick(w.cmdTest, Qt::LeftButton);
        // The click returns once the preview has closed, so the old message and sound must be back
        // by now, although the box still holds the new text.
        EXPECT_EQ(calendar::rewardState().RewardMessage, QStringLiteral("Well done"));
        EXPECT_EQ(calendar::rewardState().RewardSound, QStringLiteral("a.wav"));
        QTest::mouseClick(w.optRewardDaily, Qt::LeftButton);
        // Choosing a reward whose amount is empty fills in a default, half a pound for the daily
        // one.
        EXPECT_EQ(w.txtRewardDaily->text(), QStringLiteral("0.5"));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    responder.expectWindow<calendar::frmReward>(
        [](calendar::frmReward& r) {
            // Still weekly, because the preview runs before the script switches to the daily
            // option.
            EXPECT_EQ(r.windowTitle(), QStringLiteral("Weekly Reward"));
            EXPECT_EQ(calendar::rewardState().RewardMessage, QStringLiteral("Say \"yes\""));
        },
        Responder::Finish::Accept);
    profiles::ShowOptionsWindow();
    const auto row = rows("SELECT RewardType, RewardWeight, RewardMessage FROM rewards WHERE PersonID = 5");
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0].toInt(), 2);
    EXPECT_DOUBLE_EQ(row[0][1].toDouble(), 0.5);
    // A double quote is stored as two single quotes, so the eight typed characters after "Say" and
    // its space grow on the way: "yes" in double quotes becomes ''yes''.
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("Say ''yes''"));
}

// Each reward chosen by the mouse, by Space, by the arrow keys or by a screen reader's toggle fills
// its empty amount alike; the reader's choice is stored at OK as the mouse's is.
TEST_F(OptionsWindowTest, ARewardChosenByTheKeysOrAReaderFillsItsAmountAsAClickDoes)
{
    // Has to come before the accessible interfaces of the buttons are asked for, since it supplies
    // what the reader's action works on.
    platform::AccessibleButton::install();
    // No reward in the table and none in memory below, so the amounts start out empty and a
    // default has room to appear.
    exec("UPDATE rewards SET RewardType = 0, RewardWeight = 0 WHERE PersonID = 5");
    calendar::rewardState().RewardType = calendar::NoReward;
    using Choose = std::function<void(frmSetup&, QRadioButton*)>;
    const std::pair<const char*, Choose> doors[] = {
        // on the option's circle: the button is wider than its caption
        {"mouse", [](frmSetup&, QRadioButton* option) {
             QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
         }},
        {"Space", [](frmSetup&, QRadioButton* option) {
             option->setFocus();
             // Space checks the focused radio button, which makes the focus on the line before a
             // precondition.
             QTest::keyClick(option, Qt::Key_Space);
         }},
        {"arrow key", [](frmSetup& w, QRadioButton* option) {
             // down from "Never", each option on the way chosen in turn
             w.optRewardNone->setFocus();
             // In a group of radio buttons an arrow key moves the focus and checks the button it
             // lands on. The loop ends when the wanted option has the focus.
             while (!option->hasFocus())
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         }},
        {"reader", [](frmSetup&, QRadioButton* option) {
             platform::runReaderAction(QAccessible::queryAccessibleInterface(option), QAccessibleActionInterface::toggleAction());
             QCoreApplication::processEvents();
         }},
    };
    // 0 is the daily reward, 1 the weekly and 2 the goal weight; the two arrays in the script turn
    // the number into an option and its box.
    for (int k = 0; k < 3; ++k) {
        QString byMouse;
        for (const auto& [door, choose] : doors) {
            SCOPED_TRACE(std::string(door) + " option " + std::to_string(k));
            Responder responder;
            QString shown;
            responder.expectWindow<frmSetup>([&, choose = choose](frmSetup& w) {
                w.SSTab1->setCurrentIndex(frmSetup::RewardsPage);
                QCoreApplication::processEvents(); // the page laid out, for the mouse
                QRadioButton* option = std::array{w.optRewardDaily, w.optRewardWeekly, w.optRewardWeight}[std::size_t(k)];
                QLineEdit* box = std::array{w.txtRewardDaily, w.txtRewardWeekly, w.txtRewardWeight}[std::size_t(k)];
                // Back to "Never" with an empty box, so that the choice is a real change and the
                // box is in a state that gets filled.
                w.optRewardNone->setChecked(true);
                box->clear();
                choose(w, option);
                EXPECT_TRUE(option->isChecked());
                shown = box->text();
                QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
            });
            profiles::ShowOptionsWindow();
            // The mouse is the first door in the list, so its text becomes the measure for the
            // other three.
            if (byMouse.isNull())
                byMouse = shown;
            EXPECT_TRUE(k == 2 || !shown.isEmpty()) << "a default amount (the weight's is the goal shown, none here)";
            EXPECT_EQ(shown, byMouse);
        }
    }
    // The rounds above all end in Cancel and so store nothing. This last window takes the reader's
    // choice through OK, to show that it reaches the table as type 2 with the amount 0.5.
    Responder responder;
    responder.expectWindow<frmSetup>([](frmSetup& w) {
        w.SSTab1->setCurrentIndex(frmSetup::RewardsPage);
        platform::runReaderAction(QAccessible::queryAccessibleInterface(w.optRewardDaily),
                                  QAccessibleActionInterface::toggleAction());
        QCoreApplication::processEvents();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    profiles::ShowOptionsWindow();
    const auto row = rows("SELECT RewardType, RewardWeight FROM rewards WHERE PersonID = 5");
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0].toInt(), 2);
    EXPECT_DOUBLE_EQ(row[0][1].toDouble(), 0.5);
}

// A reward amount that is no number is refused aloud when its box is left and at OK, the text and the
// focus kept, never dropped in silence; a number typed over it is stored. Cancel keeps nothing and
// refuses nothing.
TEST_F(OptionsWindowTest, ARewardAmountThatIsNoNumberIsRefusedWhenLeft)
{
    // The message names the box by its caption and quotes the rejected text, so the user can tell
    // which entry is meant.
    const QString refusal = "\"abc\" is not a valid entry for Weekly, if I Lose.  The previous value was kept.";
    // Three ways of leaving the box. The last one also tries to save, and it must be stopped by
    // the same check.
    const std::pair<const char*, std::function<void(frmSetup&)>> doors[] = {
        {"Tab", [](frmSetup& w) { QTest::keyClick(w.txtRewardWeekly, Qt::Key_Tab); }},
        {"a click on another box", [](frmSetup& w) { w.txtRewardMessage->setFocus(Qt::MouseFocusReason); }},
        {"OK", [](frmSetup& w) { QTest::mouseClick(w.cmdOK, Qt::LeftButton); }},
    };
    Responder responder;
    responder.expectWindow<frmSetup>([&](frmSetup& w) {
        // Focus changes are only delivered in the active window, and the check under test runs on
        // a loss of focus.
        QApplication::setActiveWindow(&w);
        w.SSTab1->setCurrentIndex(frmSetup::RewardsPage);
        for (const auto& [name, leave] : doors) {
            SCOPED_TRACE(name);
            w.txtRewardWeekly->setFocus();
            w.txtRewardWeekly->selectAll();
            testsupport::typeText(w.txtRewardWeekly, QStringLiteral("abc"));
            // Performs the leaving step and expects exactly one box with this title and text. OK
            // could otherwise complain twice, once for the lost focus and once for the save.
            ASSERT_TRUE(testprofiles::toldOnce(responder, [&] { leave(w); }, "Invalid Entry", refusal));
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.txtRewardWeekly->text(), QStringLiteral("abc"));
            // The focus returns to the rejected entry, so the user can type over it straight away.
            EXPECT_EQ(w.focusWidget(), w.txtRewardWeekly);
            EXPECT_DOUBLE_EQ(scalar("SELECT RewardWeight FROM rewards WHERE PersonID = 5").toDouble(), 2);
        }
        // The same window recovers: the rejected text is replaced and OK now closes it and stores
        // 1.5.
        w.txtRewardWeekly->selectAll();
        testsupport::typeText(w.txtRewardWeekly, QStringLiteral("1.5"));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    // One answer per door, three in all. The check that none are pending afterwards shows that
    // each door really raised its box.
    for (std::size_t i = 0; i < std::size(doors); ++i)
        responder.expectBox("Invalid Entry", platform::Answer::Ok);
    profiles::ShowOptionsWindow();
    EXPECT_EQ(responder.pendingExpectations(), 0);
    EXPECT_DOUBLE_EQ(scalar("SELECT RewardWeight FROM rewards WHERE PersonID = 5").toDouble(), 1.5);

    Responder cancelled;
    cancelled.expectWindow<frmSetup>([](frmSetup& w) {
        QApplication::setActiveWindow(&w);
        w.SSTab1->setCurrentIndex(frmSetup::RewardsPage);
        w.txtRewardWeekly->setFocus();
        w.txtRewardWeekly->selectAll();
        testsupport::typeText(w.txtRewardWeekly, QStringLiteral("abc"));
        // Going to Cancel also takes the focus out of the box with "abc" in it, but a user who is
        // giving up must not be stopped by the refusal.
        w.cmdCancel->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    profiles::ShowOptionsWindow();
    EXPECT_TRUE(cancelled.records(tests::ModalRecord::Kind::MessageBox).isEmpty());
    EXPECT_DOUBLE_EQ(scalar("SELECT RewardWeight FROM rewards WHERE PersonID = 5").toDouble(), 1.5);
}

} // namespace

// The reward amounts the window fills in itself are in the user's locale and read back as the same
// value, in both unit systems. Each row is printed for the locale table.
class RewardDefaults : public OptionsWindowTest, public ::testing::WithParamInterface<const char*> {};

// Runs once per locale. For both unit systems it lets the window fill in a default amount,
// compares the text with the locale's spelling and parses it again, so that a default cannot be
// refused or misread by the program's own number reader.
TEST_P(RewardDefaults, AreWrittenInTheLocaleAndReadBackAsTheSameValue)
{
    const QLocale locale{QLatin1String(GetParam())};
    // Stays in force until the test ends, then the previous locale returns.
    const testsupport::ScopedLocale inLocale{locale};
    exec("UPDATE rewards SET RewardType = 0, RewardWeight = 0 WHERE PersonID = 5");
    calendar::rewardState().RewardType = calendar::NoReward;
    calendar::rewardState().RewardWeight = 0;
    const struct {
        int uom;
        const char* door;
        double value;
        const char* shownInEnglish; // the decimals the default has always shown
    } cases[] = {
        {1, "Options: Daily reward amount (lbs.)", 0.5, "0.5"},
        {1, "Options: Weekly reward amount (lbs.)", 2.0, "2.0"},
        {2, "Options: Daily reward amount (kg.)", 0.25, "0.25"},
        {2, "Options: Weekly reward amount (kg.)", 0.9, "0.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.door);
        // Set before the window opens: 1 gives pounds and 2 gives kilograms, each with defaults of
        // its own.
        core::options().UomID = c.uom;
        QString shown;
        Responder responder;
        responder.expectWindow<frmSetup>([&](frmSetup& w) {
            // The row's label also steers the test: the word "Daily" in it picks the daily
            // widgets, any other label the weekly ones.
            const bool daily = QString::fromLatin1(c.door).contains(QLatin1String("Daily"));
            QRadioButton* option = daily ? w.optRewardDaily : w.optRewardWeekly;
            QLineEdit* box = daily ? w.txtRewardDaily : w.txtRewardWeekly;
            box->clear();
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
            shown = box->text();
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        });
        profiles::ShowOptionsWindow();
        QString expected = QString::fromLatin1(c.shownInEnglish);
        // Only the decimal sign differs between the locales, so "0.25" is expected as "0,25" under
        // de_DE.
        expected.replace(u'.', locale.decimalPoint());
        EXPECT_EQ(shown, expected);
        // An empty result means the text could not be parsed. Comparing optionals makes that a
        // failed check instead of a read of a missing value.
        const std::optional<double> back = units::parseNumber(shown);
        EXPECT_EQ(back, std::optional<double>(c.value)) << "reads back as the same value";
        std::cout << "LOCALE-TABLE | " << c.door << " | " << c.value << " | " << GetParam() << " | "
                  << shown.toStdString() << " | " << (back ? QString::number(*back).toStdString() : "none") << "\n";
    }
}

// One locale with a decimal point and one with a comma. With four cases each, a full run prints
// eight table rows.
INSTANTIATE_TEST_SUITE_P(Locales, RewardDefaults, ::testing::Values("en_US", "de_DE"));

namespace {

// What the next start finds of the options' OK after a crash at a step: the reward's message in
// the data file and "Show Daily Weight Loss" in the settings file, once the start has finished
// or dropped what the save left.
struct OptionsFound {
    // Stays empty if the copied data file cannot be opened, which matches neither expected state
    // and so fails the comparison.
    QString message;
    // The raw text from the settings file, "-1" for on and "0" for off.
    QString showLoss;
    bool operator==(const OptionsFound&) const = default;
};

// Plays the next program start on the copied folder and reports what it leaves. The recovery has
// to run before either file is read, because the copy may still hold a half-finished save.
OptionsFound foundAfterCrash(const testsupport::CrashCopy& crash)
{
    // The recovery works on the current data folder, so that is pointed at the copy for the one
    // call and then put back; the test's own files are not touched by it.
    const QString dataDir = platform::Paths::dataDir();
    platform::Paths::setDataDir(crash.folder());
    core::FinishInterruptedSave();
    platform::Paths::setDataDir(dataDir);
    OptionsFound found;
    platform::Database db;
    if (db.open(crash.path()).ok())
        found.message = db.scalar("SELECT RewardMessage FROM rewards WHERE PersonID = 5").toString();
    // Read straight from the copy's file, as the program's settings access belongs to the running
    // test and not to the copy.
    found.showLoss = QSettings(QDir(crash.folder()).filePath("trimlog.ini"), QSettings::IniFormat)
                         .value("Software/Norvale Software/Trimlog/2.0/ShowLoss")
                         .toString();
    // Whether the save was completed or dropped, the waiting settings file must be gone; left
    // behind, it could be applied again at a later start.
    EXPECT_FALSE(QFile::exists(QDir(crash.folder()).filePath("trimlog.ini.pending")));
    return found;
}

} // namespace

// One OK is one unit across the data file and the settings file: killed at any step of either
// file's write, the next start finds both as they were or both as saved.
TEST_F(OptionsWindowTest, OkStoresBothFilesOrNeitherWhereverItIsCut)
{
    using Step = platform::StorePause::Step;
    const OptionsFound before{"Well done", "-1"}, saved{"Keep going", "0"};
    // A copy of the files is taken when the step is reached for the given number of times. The
    // commit of the data file is the turning point: cut at it or earlier, the new settings are
    // dropped; cut after it, at the second settings step, the next start puts them in place. "Keep
    // going" and "0" therefore appear together or not at all.
    const struct {
        Step step;
        int count;
        OptionsFound expected;
    } cases[] = {
        {Step::Write, 1, before},    // the reward's row
        {Step::Settings, 1, before}, // the settings written beside the settings file
        {Step::Commit, 1, before},   // the data file's commit
        {Step::Settings, 2, saved},  // the settings put in place
    };
    for (const auto& c : cases) {
        // The OK of the previous round went through in the real files, so the table, the memory
        // and the settings file are all set back to the old values.
        exec("UPDATE rewards SET RewardMessage = 'Well done' WHERE PersonID = 5");
        calendar::rewardState().RewardMessage = "Well done";
        core::options().ShowLoss = true;
        ASSERT_TRUE(platform::Settings::write(platform::keys::ProgramKey, platform::keys::ShowLoss, "-1"));
        std::optional<testsupport::CrashCopy> crash;
        Responder responder;
        responder.expectWindow<frmSetup>([&](frmSetup& w) {
            w.txtRewardMessage->setText(QStringLiteral("Keep going"));
            QTest::mouseClick(w.chkShowLoss, Qt::LeftButton);
            // Armed after the edits and right before OK, so that the steps counted are those of
            // this save.
            crash.emplace(core::mainDbFile(), c.step, c.count);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        profiles::ShowOptionsWindow();
        // A step that was never reached leaves no copy, and the round fails here instead of
        // comparing nothing.
        ASSERT_TRUE(crash && crash->taken()) << int(c.step) << ' ' << c.count;
        // Taking the copy does not disturb the running save: the real files end up with the new
        // value while the copy shows the moment of the cut.
        EXPECT_EQ(storedSetting("ShowLoss"), QStringLiteral("0")) << "the save itself goes on";
        const OptionsFound found = foundAfterCrash(*crash);
        EXPECT_EQ(found, c.expected) << crash->step().toStdString() << ": " << found.message.toStdString() << ", "
                                     << found.showLoss.toStdString();
    }
}
