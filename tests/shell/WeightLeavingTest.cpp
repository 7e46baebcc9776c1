// A weight typed into the calendar reaches the data file however the calendar is left: by the
// navigation frame's buttons (which decide whether a reward may show) and by the View menu.
#include "ShellFixture.h"

#include "calendar/DateLabel.h"
#include "calendar/RewardState.h"
#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "calendar/frmReward.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "shell/NavPictureButton.h"
#include "shell/ShellState.h"
#include "shell/ShutDown.h"
#include "shell/frmMDI.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QFocusEvent>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace shelltest;

namespace {

// One profile weighing 200 on 1 March 2024, with a daily reward for a loss of 1 or more.
class WeightLeaving : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        changeDataFile({"INSERT INTO people (PersonID, PersonName) VALUES (1, 'Ann')",
                        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES (1, '2024-03-01', 200, 0)"});
        auto& hooks = core::pendingHooks();
        for (auto hook : {&core::PendingHooks::NewJournal, &core::PendingHooks::NewCharts})
            hooks.*hook = [](QWidget* parent) { return static_cast<QWidget*>(new FakeWindow(parent)); };
        mdi = runMain();
        ASSERT_NE(mdi, nullptr);
        QApplication::setActiveWindow(mdi);
        calendar::RewardState& rewards = calendar::rewardState();
        rewards.RewardType = calendar::DailyReward;
        rewards.RewardWeight = 1;
        rewards.RewardMessage = QStringLiteral("Well done");
    }

    calendar::frmData* calendarWindow() const
    {
        return qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
    }
    calendar::WeightBox* box(int day) const
    {
        calendar::frmData* calendar = calendarWindow();
        for (int i = 1; calendar && i <= calendar::CellCount; ++i) {
            if (calendar->txtDateGridValue[i]->date() == QDate(2024, 3, day))
                return calendar->txtData[i];
        }
        return nullptr;
    }
    static void typeInto(calendar::WeightBox* target, const QString& text)
    {
        target->selectAll();
        QTest::keyClicks(target, text);
    }
    // A click on a navigation button as the window system delivers it: to the main window,
    // which then gives the button the focus.
    void clickThroughWindow(QWidget* button)
    {
        const QPoint at = button->mapTo(mdi, button->rect().center());
        // Far enough in time from any earlier press not to count as its double click.
        QTest::mousePress(mdi->windowHandle(), Qt::LeftButton, {}, at, 1000);
        QTest::mouseRelease(mdi->windowHandle(), Qt::LeftButton, {}, at, 10);
        settle();
    }
    static double storedWeight(int day)
    {
        return core::MainDB()
            .scalar(QStringLiteral("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = ?"),
                    {QDate(2024, 3, day)})
            .toDouble();
    }

    shell::frmMDI* mdi = nullptr;
};

} // namespace

TEST_F(WeightLeaving, TheChartsButtonSavesTheWeightWithoutARewardAndTheJournalButtonRewards)
{
    QTest::mouseClick(box(2), Qt::LeftButton);
    typeInto(box(2), QStringLiteral("198"));
    clickThroughWindow(mdi->navFrame->cmdGraphs); // a reward window now would fail the test
    EXPECT_EQ(storedWeight(2), 198.0);
    EXPECT_EQ(core::mainState().CurrentFormName, "frmGraphs");

    clickThroughWindow(mdi->navFrame->cmdData);
    QTest::mouseClick(box(3), Qt::LeftButton);
    typeInto(box(3), QStringLiteral("196"));
    responder.expectWindow<calendar::frmReward>(
        [](calendar::frmReward& reward) { EXPECT_EQ(reward.windowTitle(), "Daily Reward"); },
        tests::Responder::Finish::Accept);
    clickThroughWindow(mdi->navFrame->cmdDiary);
    EXPECT_EQ(storedWeight(3), 196.0);
}

TEST_F(WeightLeaving, TheViewMenuCommitsAWeightTypedAfterAnActivation)
{
    calendar::WeightBox* target = box(4);
    calendarWindow()->cboNutrientID->setFocus(Qt::OtherFocusReason);
    target->setFocus(Qt::ActiveWindowFocusReason);
    QFocusEvent arrival(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(target, &arrival);
    typeInto(target, QStringLiteral("199.5"));
    mdi->mnuViewGraphs->trigger();
    settle();
    EXPECT_EQ(core::mainState().CurrentFormName, "frmGraphs");
    EXPECT_EQ(storedWeight(4), 199.5);
}

TEST_F(WeightLeaving, AMenuCommandStoresTheTypedWeightFirstAndDoesNotRunOverARefusedOne)
{
    calendar::rewardState().RewardType = calendar::NoReward;
    QTest::mouseClick(box(5), Qt::LeftButton);
    typeInto(box(5), QStringLiteral("171x"));
    responder.expectBox("Invalid Weight", platform::Answer::Ok);
    mdi->mnuViewGraphs->trigger();
    settle();
    EXPECT_EQ(core::mainState().CurrentFormName, "frmData") << "the command ran over a refused weight";
    EXPECT_EQ(box(5)->text(), "171x");
    EXPECT_EQ(QApplication::focusWidget(), box(5));

    typeInto(box(5), QStringLiteral("197"));
    mdi->mnuViewData->trigger(); // a command that keeps the calendar
    settle();
    EXPECT_EQ(storedWeight(5), 197.0);
}

TEST_F(WeightLeaving, TheQuickJournalButtonStoresTheTypedWeightBeforeTheQuickJournalOpens)
{
    calendar::rewardState().RewardType = calendar::NoReward;
    double storedWhenOpened = -1;
    core::pendingHooks().OpenQuickDiary = [&](const QDate&) { storedWhenOpened = storedWeight(6); };
    QTest::mouseClick(box(6), Qt::LeftButton);
    typeInto(box(6), QStringLiteral("196"));
    calendarWindow()->cmdDiary->click();
    EXPECT_EQ(storedWhenOpened, 196.0);

    storedWhenOpened = -1;
    typeInto(box(6), QStringLiteral("171x"));
    responder.expectBox("Invalid Weight", platform::Answer::Ok);
    calendarWindow()->cmdDiary->click();
    EXPECT_EQ(storedWhenOpened, -1) << "the quick journal opened over a refused weight";
    EXPECT_EQ(box(6)->text(), "171x");
}

TEST_F(WeightLeaving, ClosingTheMainWindowIsRefusedWhileTheTypedWeightIs)
{
    QTest::mouseClick(box(7), Qt::LeftButton);
    typeInto(box(7), QStringLiteral("171x"));
    responder.expectBox("Invalid Weight", platform::Answer::Ok);
    EXPECT_FALSE(mdi->close());
    EXPECT_EQ(shell::mainWindow(), mdi);
    EXPECT_EQ(box(7)->text(), "171x");
    box(7)->clear();
}

// A weight the data file refuses keeps the close back only as long as the user wants: the close
// asks (what, why, and the ways on); Stay keeps the program and the text, Close Without Saving ends
// it with the stored weight as it was.
TEST_F(WeightLeaving, ClosingWithAWeightTheFileRefusesAsksAndClosesWithoutIt)
{
    ASSERT_TRUE(core::MainDB().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.weight_loss "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    QTest::mouseClick(box(7), Qt::LeftButton);
    typeInto(box(7), QStringLiteral("152.3"));
    responder.expectBox("Not Saved", platform::Answer::Cancel).expectBox("Not Saved", platform::Answer::Discard);
    EXPECT_FALSE(mdi->close()) << "Stay";
    EXPECT_EQ(box(7)->text(), "152.3");
    EXPECT_EQ(endings, 0);
    EXPECT_TRUE(mdi->close()) << "Close Without Saving";
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(storedWeight(7), 0.0) << "nothing stored for the day";
    const QList<tests::ModalRecord> boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2) << "no \"Error Saving Data\" beside the question, none at the shut-down";
    EXPECT_TRUE(boxes[0].text.startsWith("The weight 152.3 for 3/7/2024 could not be saved, so the program did not "
                                         "close.\r\n\r\nThe row of 3/7/2024 was not accepted: the data file "
                                         "does not accept one of the values."))
        << qPrintable(boxes[0].text);
    mdi = nullptr;
}

// A weight that keeps none of its two stored decimals would be stored as 0, with the previous weight
// as its loss and the next weigh-in re-based on it. Every door out of the box refuses it as it
// refuses 0 (the shut-down's commit, which asks nothing, leaves it unstored), and the program stays
// where it was.
TEST_F(WeightLeaving, AWeightThatWouldBeStoredAsZeroIsRefusedAtEveryDoor)
{
    calendar::rewardState().RewardType = calendar::NoReward;
    ASSERT_TRUE(core::MainDB().execute("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                       "VALUES (1, '2024-03-20', 195, 5)"));
    struct Door {
        const char* name;
        const char* text;
        std::function<void()> leave;
        bool asks = true;
    };
    const Door doors[] = {
        {"Tab", "0.004", [&] { QTest::keyClick(box(5), Qt::Key_Tab); }},
        {"arrow key over the selected text", "1e-320",
         [&] {
             box(5)->selectAll();
             QTest::keyClick(box(5), Qt::Key_Down);
         }},
        {"click on another day's box", ".001", [&] { QTest::mouseClick(box(6), Qt::LeftButton); }},
        {"menu command", "0.0049", [&] { mdi->mnuViewGraphs->trigger(); }},
        {"quick journal button", "4.9e-324", [&] { calendarWindow()->cmdDiary->click(); }},
        {"navigation button", "0.00499", [&] { clickThroughWindow(mdi->navFrame->cmdDiary); }},
        {"shut-down commit", "1e-320", [] { shell::CommitPendingEdits(); }, false},
        {"main window close", "0.004", [&] { EXPECT_FALSE(mdi->close()); }},
    };
    bool quickJournalOpened = false;
    core::pendingHooks().OpenQuickDiary = [&](const QDate&) { quickJournalOpened = true; };
    for (const Door& door : doors) {
        SCOPED_TRACE(std::string(door.name) + " " + door.text);
        QTest::mouseClick(box(5), Qt::LeftButton);
        typeInto(box(5), QLatin1String(door.text));
        tests::Responder boxes;
        if (door.asks)
            boxes.expectBox("Invalid Weight", platform::Answer::Ok);
        door.leave();
        settle();
        if (door.asks) {
            EXPECT_EQ(boxes.records().size(), 1);
            if (!boxes.records().isEmpty()) {
                EXPECT_EQ(boxes.records()[0].text,
                          "The weight that you entered is invalid.  Please enter a positive value for your weight.");
            }
            EXPECT_EQ(QApplication::focusWidget(), box(5));
        }
        platform::Database& db = core::MainDB();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM weight_loss WHERE ThisDate = '2024-03-05'").toInt(), 0)
            << "stored as " << storedWeight(5);
        EXPECT_EQ(db.scalar("SELECT ThisLoss FROM weight_loss WHERE ThisDate = '2024-03-20'").toDouble(), 5.0)
            << "the next weigh-in re-based on it";
        ASSERT_EQ(shell::mainWindow(), mdi) << "the program closed over it";
        EXPECT_EQ(core::mainState().CurrentFormName, "frmData");
        EXPECT_FALSE(quickJournalOpened);
        if (!calendarWindow()) {
            mdi->mnuViewData->trigger(); // the door went on to another window: back for the next door
            settle();
            continue;
        }
        EXPECT_EQ(box(5)->text(), QLatin1String(door.text));
        box(5)->clear();
    }
}
