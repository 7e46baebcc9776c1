// Typing weights into the calendar's day boxes and leaving them, as a user does.
#include "CalendarWindowFixture.h"

#include "calendar/RewardState.h"
#include "calendar/frmReward.h"
#include "platform/Database.h"
#include "units/DateText.h"

#include <QFile>
#include <QComboBox>
#include <QFocusEvent>

#include <functional>
#include <QPushButton>

using platform::Answer;

TEST_F(CalendarWindowTest, FirstWeighInShowsZeroAndIsStored)
{
    openCalendar();
    enterWeight(march(2), "180");
    ASSERT_TRUE(storedRow(march(2)));
    EXPECT_EQ(storedRow(march(2))->weight, 180.0);
    EXPECT_EQ(storedRow(march(2))->loss, 0.0);
    EXPECT_EQ(loss(march(2))->text(), "0");
    // The focus went on to the next day's box.
    EXPECT_EQ(QApplication::focusWidget(), box(march(3)));
}

TEST_F(CalendarWindowTest, LossesFollowThePreviousWeighIn)
{
    openCalendar();
    enterWeight(march(2), "180");
    enterWeight(march(4), "178.5");
    enterWeight(march(6), "177.456");
    EXPECT_EQ(loss(march(4))->text(), "1.5");
    EXPECT_EQ(storedRow(march(4))->loss, 1.5);
    // The weight is stored with two decimals; the day's loss comes from its one-decimal label.
    EXPECT_EQ(storedRow(march(6))->weight, 177.46);
    EXPECT_EQ(loss(march(6))->text(), "1.0");
    EXPECT_EQ(storedRow(march(6))->loss, 1.0);
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(CalendarWindowTest, RetypingADayChangesItAndTheNextWeighInOnly)
{
    addWeight(march(2), 180, 0);
    addWeight(march(4), 179, 1);
    addWeight(march(6), 178, 1);
    openCalendar();
    enterWeight(march(4), "177.5");
    EXPECT_EQ(loss(march(4))->text(), "2.5");
    EXPECT_EQ(storedRow(march(4))->loss, 2.5);
    EXPECT_EQ(storedRow(march(6))->loss, -0.5);
    EXPECT_EQ(loss(march(6))->text(), "-0.5");
    EXPECT_EQ(storedRow(march(2))->weight, 180.0);
    EXPECT_EQ(storedRow(march(2))->loss, 0.0);
}

TEST_F(CalendarWindowTest, ClearingAWeightRebasesTheNextWeighIn)
{
    addWeight(march(2), 180, 0);
    addWeight(march(4), 179, 1);
    addWeight(march(6), 177, 2);
    openCalendar();
    enterWeight(march(4), "");
    EXPECT_FALSE(storedRow(march(4)));
    EXPECT_EQ(loss(march(4))->text(), "");
    EXPECT_EQ(storedRow(march(6))->loss, 3.0);
    EXPECT_EQ(loss(march(6))->text(), "3.0");
    EXPECT_EQ(window->txtTotal[1]->text(), "3.0");
}

TEST_F(CalendarWindowTest, ClearingTheFirstWeighInMakesTheNextTheFirst)
{
    addWeight(march(2), 180, 0);
    addWeight(march(4), 179, 1);
    openCalendar();
    enterWeight(march(2), "");
    EXPECT_FALSE(storedRow(march(2)));
    EXPECT_EQ(storedRow(march(4))->loss, 0.0);
    EXPECT_EQ(loss(march(4))->text(), "0.0");
}

TEST_F(CalendarWindowTest, NegativeLossFactorShowsTheOtherSignAndStoresTheLoss)
{
    core::options().LossFactor = -1;
    core::options().ShowLoss = true;
    addWeight(march(2), 180, 0);
    openCalendar();
    enterWeight(march(3), "178.5");
    EXPECT_EQ(loss(march(3))->text(), "-1.5");
    EXPECT_EQ(storedRow(march(3))->loss, 1.5);
    EXPECT_EQ(textColor(loss(march(3))), units::toQColor(0x8000)); // a loss, still green
}

TEST_F(CalendarWindowTest, KilogramsShowOneDecimalForTheDayAndTwoForTheRebasedEntry)
{
    core::options().UomID = 2;
    addWeight(march(2), 81, 0);
    addWeight(march(6), 80, 1);
    openCalendar();
    enterWeight(march(4), "80.37");
    EXPECT_EQ(loss(march(4))->text(), "0.6");
    EXPECT_EQ(storedRow(march(4))->loss, 0.6);
    EXPECT_EQ(loss(march(6))->text(), "0.37");
    EXPECT_EQ(storedRow(march(6))->loss, 0.37);
    EXPECT_EQ(window->txtTotal[1]->text(), "0.97");
}

TEST_F(CalendarWindowTest, LeavingAnUnchangedBoxTouchesNothing)
{
    addWeight(march(2), 180, 0);
    // Any write would now fail with a box that no one expects.
    ASSERT_TRUE(db().executeScript(QStringLiteral(
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON weight_loss BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    openCalendar();
    QTest::mouseClick(box(march(2)), Qt::LeftButton);
    pressTab();
    typeWeight(march(2), "181");
    box(march(2))->selectAll();
    QTest::keyClicks(box(march(2)), "180");
    pressTab();
    EXPECT_EQ(storedRow(march(2))->weight, 180.0);
    EXPECT_EQ(loss(march(2))->text(), "0.0");
}

TEST_F(CalendarWindowTest, RefusedWeightsKeepTheFocus)
{
    openCalendar();
    {
        tests::Responder responder;
        responder.expectBox("Invalid Weight", Answer::Ok).expectBox("Invalid Weight", Answer::Ok);
        typeWeight(march(5), "abc");
        pressTab();
        EXPECT_EQ(QApplication::focusWidget(), box(march(5)));
        EXPECT_EQ(box(march(5))->selectedText(), "abc");
        box(march(5))->selectAll();
        QTest::keyClicks(box(march(5)), "-2");
        pressTab();
        EXPECT_EQ(QApplication::focusWidget(), box(march(5)));
        ASSERT_EQ(responder.records().size(), 2);
        EXPECT_EQ(responder.records()[0].text,
                  "The weight that you entered is invalid.  Please enter a numeric value for your weight.");
        EXPECT_EQ(responder.records()[0].icon, platform::Icon::Critical);
        EXPECT_EQ(responder.records()[1].text,
                  "The weight that you entered is invalid.  Please enter a positive value for your weight.");
    }
    EXPECT_EQ(rowCount(), 0);
    // A click elsewhere is refused the same way, and the month stays.
    {
        tests::Responder responder;
        responder.expectBox("Invalid Weight", Answer::Ok);
        box(march(5))->selectAll();
        QTest::keyClicks(box(march(5)), "0");
        QTest::mouseClick(window->cmdNextMonth, Qt::LeftButton);
        EXPECT_EQ(window->txtMonth->text(), "March, 2026");
        EXPECT_EQ(QApplication::focusWidget(), box(march(5)));
    }
    // A good weight then goes through.
    box(march(5))->selectAll();
    QTest::keyClicks(box(march(5)), "179");
    pressTab();
    EXPECT_EQ(storedRow(march(5))->weight, 179.0);
}

TEST_F(CalendarWindowTest, FailedInsertKeepsTheOldRows)
{
    addWeight(march(2), 180, 0);
    addWeight(march(4), 182, -2);
    ASSERT_TRUE(db().executeScript(QStringLiteral(
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON weight_loss BEGIN SELECT RAISE(ABORT, 'refused'); END;")));
    openCalendar();
    {
        tests::Responder responder;
        responder.expectBox("Error Saving Data", Answer::Ok);
        enterWeight(march(2), "175");
        ASSERT_EQ(responder.records().size(), 1);
        EXPECT_EQ(responder.records()[0].text, "An error occurred while saving your data for this day.\r\n\r\n"
                                               "The row of 3/2/2026 was not accepted: the data file does not accept "
                                               "one of the values.  Nothing was saved.")
            << "with the reason in plain words, never the data file's own";
    }
    EXPECT_EQ(storedRow(march(2))->weight, 180.0);
    EXPECT_EQ(storedRow(march(4))->loss, -2.0);
    EXPECT_EQ(loss(march(4))->text(), "-2.0");
    QFile log(core::errorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("frmData, txtData_LostFocus, refused"));
}

// The next weigh-in's loss, the day's old row out and its new row in are one transaction: whichever
// statement the file refuses, the weight is what was not saved, and the box says so (never "daily
// loss information"). A weight on an empty day between two weigh-ins meets the loss first.
TEST_F(CalendarWindowTest, AWeightRefusedAtAnyStatementIsToldAsTheDaysData)
{
    addWeight(march(2), 180, 0);
    addWeight(march(4), 182, -2);
    addWeight(march(6), 181, 1);
    addWeight(march(8), 183, -2);
    openCalendar();
    const struct {
        const char* refused; // the statement the trigger refuses
        QDate day;
        const char* typed;
        std::optional<double> before; // the day's weight as stored before
    } cases[] = {
        {"UPDATE", march(3), "179", std::nullopt}, // the next weigh-in's loss, on an empty day between two
        {"INSERT", march(5), "179", std::nullopt},
        {"DELETE", march(6), "179", 181.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        ASSERT_TRUE(db().executeScript(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON weight_loss BEGIN "
                                                      "SELECT RAISE(ABORT, 'refused'); END;")
                                           .arg(QLatin1String(c.refused))));
        {
            tests::Responder responder;
            responder.expectBox("Error Saving Data", Answer::Ok);
            enterWeight(c.day, c.typed);
            ASSERT_EQ(responder.records().size(), 1);
            EXPECT_EQ(responder.records()[0].text, "An error occurred while saving your data for this day.\r\n\r\n"
                                                       + QStringLiteral("The row of %1 was not accepted: the data file "
                                                                        "does not accept one of the values.  Nothing "
                                                                        "was saved.")
                                                             .arg(units::shortDate(c.day)))
                << "the weight is what was not saved, with the reason in the user's words";
        }
        const std::optional<Row> row = storedRow(c.day);
        EXPECT_EQ(row ? std::optional<double>(row->weight) : std::nullopt, c.before);
        box(c.day)->revert();
        ASSERT_TRUE(db().executeScript(QStringLiteral("DROP TRIGGER refuse;")));
    }
    EXPECT_EQ(storedRow(march(4))->loss, -2.0);
    EXPECT_EQ(storedRow(march(8))->loss, -2.0);
    EXPECT_EQ(loss(march(3))->text(), "");
}

// Another program removes the profile while the calendar shows it: the weight typed is refused,
// the box names its day and why, and the file keeps nothing of it.
TEST_F(CalendarWindowTest, AWeightOfAProfileAnotherProgramRemovedNamesTheDayAndWhy)
{
    openCalendar();
    platform::Database otherProgram;
    ASSERT_TRUE(otherProgram.open(db().path(), platform::OpenMode::DataFile).ok());
    ASSERT_TRUE(otherProgram.execute(QStringLiteral("DELETE FROM people WHERE PersonID = 1")));
    tests::Responder responder;
    responder.expectBox("Error Saving Data", Answer::Ok);
    enterWeight(march(5), "179");
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_EQ(responder.records()[0].text, "An error occurred while saving your data for this day.\r\n\r\n"
                                           "The row of 3/5/2026 was not accepted: it belongs to a profile that is no "
                                           "longer there.  Nothing was saved.");
    EXPECT_EQ(rowCount(), 0);
    box(march(5))->revert();
}

TEST_F(CalendarWindowTest, ClosingCommitsOnlyAWeightThatWouldPass)
{
    addWeight(march(2), 180, 0);
    openCalendar();
    typeWeight(march(3), "abc");
    window->CommitBeforeClose();
    EXPECT_FALSE(storedRow(march(3)));
    box(march(3))->selectAll();
    QTest::keyClicks(box(march(3)), "179.5");
    window->CommitBeforeClose();
    EXPECT_EQ(storedRow(march(3))->weight, 179.5);
    EXPECT_EQ(storedRow(march(3))->loss, 0.5);
}

TEST_F(CalendarWindowTest, RewardTestFollowsTheCommit)
{
    calendar::RewardState& rewards = calendar::rewardState();
    rewards.RewardType = calendar::DailyReward;
    rewards.RewardWeight = 1;
    rewards.RewardMessage = QStringLiteral("Well done");
    addWeight(march(2), 180, 0);
    openCalendar();
    {
        tests::Responder responder;
        responder.expectWindow<calendar::frmReward>(
            [](calendar::frmReward& reward) {
                EXPECT_EQ(reward.windowTitle(), "Daily Reward");
                EXPECT_EQ(reward.lblRewardLost->text(), "You have lost 1.5 pounds since you last weighed-in!");
            },
            tests::Responder::Finish::Accept);
        enterWeight(march(3), "178.5");
    }
    // The desktop gives the calendar the focus back once the reward window has closed.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The goal summary's figures were worked out again.
    EXPECT_EQ(core::mainState().LastWeightDate, march(3));
    // A cleared weight shows no reward (a window now would fail the test).
    enterWeight(march(3), "");
    EXPECT_EQ(core::mainState().LastWeightDate, march(2));
    // Nor does a weight left by a navigation button that leaves the calendar.
    typeWeight(march(4), "177");
    core::mainState().NavButtonPressed = true;
    pressTab();
    EXPECT_EQ(storedRow(march(4))->weight, 177.0);
}

TEST_F(CalendarWindowTest, AMonthCommandCommitsTheWeightBeingTyped)
{
    openCalendar();
    typeWeight(march(9), "181");
    window->cmdNextMonth_Click(); // as the menu's Next Month does, without a click
    EXPECT_EQ(storedRow(march(9))->weight, 181.0);
    EXPECT_EQ(window->txtMonth->text(), "April, 2026");
}

namespace {

// The focus arriving in a box as the desktop gives it back when the window is activated: first
// thing after start-up, and after a message box, a reward window or any other modal window.
void focusByActivation(calendar::WeightBox* target)
{
    target->setFocus(Qt::ActiveWindowFocusReason);
    QFocusEvent arrival(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(target, &arrival);
}

} // namespace

TEST_F(CalendarWindowTest, AWeightTypedIntoABoxFocusedByActivationIsStored)
{
    core::options().OpenToday = false;
    addWeight(march(1), 200, 0);
    openCalendar();
    // The window opened with its focus on the active day before it was active.
    window->cboNutrientID->setFocus(Qt::OtherFocusReason);
    focusByActivation(box(march(2)));
    ASSERT_EQ(QApplication::focusWidget(), box(march(2)));
    box(march(2))->selectAll();
    QTest::keyClicks(box(march(2)), "198");
    pressTab();
    ASSERT_TRUE(storedRow(march(2)));
    EXPECT_EQ(storedRow(march(2))->weight, 198.0);
    EXPECT_EQ(storedRow(march(2))->loss, 2.0);
    EXPECT_EQ(loss(march(2))->text(), "2.0");
    EXPECT_EQ(core::mainState().LastWeightDate, march(2)) << "the goal summary was worked out again";
}

// Whatever way the box is left or the calendar changes, a weight typed after an activation
// reaches the data file once.
TEST_F(CalendarWindowTest, AWeightTypedAfterAnActivationIsCommittedByEveryWayOut)
{
    struct Case {
        const char* name;
        std::function<void(calendar::frmData&)> leave;
    };
    const Case cases[] = {
        {"a click on another day", [](calendar::frmData& w) { QTest::mouseClick(w.txtData[12], Qt::LeftButton); }},
        {"the next month", [](calendar::frmData& w) { w.cmdNextMonth_Click(); }},
        {"another day of another month", [](calendar::frmData& w) { w.GotoCalendarDate(3, 5, 2026); }},
        {"the main window's close", [](calendar::frmData& w) { w.CommitBeforeClose(); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db().execute(QStringLiteral("DELETE FROM weight_loss")));
        core::mainState().ActiveDate = QDate();
        openCalendar();
        focusByActivation(box(march(4)));
        box(march(4))->selectAll();
        QTest::keyClicks(box(march(4)), "181");
        c.leave(*window);
        EXPECT_EQ(rowCount(), 1) << c.name;
        EXPECT_EQ(storedRow(march(4)).value_or(Row{}).weight, 181.0) << c.name;
        window.reset();
    }
}

TEST_F(CalendarWindowTest, AnActivationDoesNotMakeATypedWeightLookStored)
{
    addWeight(march(2), 180, 0);
    openCalendar();
    typeWeight(march(3), "178");
    // The user looks at another program and comes back before leaving the box.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box(march(3)), &away);
    focusByActivation(box(march(3)));
    EXPECT_FALSE(storedRow(march(3))) << "nothing is written while the window is away";
    pressTab();
    ASSERT_TRUE(storedRow(march(3)));
    EXPECT_EQ(storedRow(march(3))->weight, 178.0);
}
