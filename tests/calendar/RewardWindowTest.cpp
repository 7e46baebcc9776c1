#include "CalendarFixture.h"

#include "calendar/RewardState.h"
#include "calendar/frmMain1.h"
#include "calendar/frmReward.h"
#include "units/NumberText.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace calendar;

TEST(RewardWindow, WeightLeftLine)
{
    const struct {
        const char* left;
        int uom;
        const char* shown;
    } cases[] = {
        {"12.5", 1, "12.5 pounds to go!"},
        {"0.3", 2, "0.3 kg to go!"},
        {"0", 1, "Goal Achieved!"},
        {"-1.5", 2, "Goal Achieved!"},
        {"---", 1, ""},
        {"", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lbsLeftCaption(c.left, c.uom), c.shown) << c.left;
}

TEST(RewardWindow, WeightLeftIsReadInTheLocale)
{
    units::setLocale(QLocale(QLocale::German, QLocale::Germany));
    const QString shown = lbsLeftCaption("1.234,5", 2);
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(shown, "1.234,5 kg to go!");
}

TEST(RewardWindow, ShowsTheRewardAndClosesWithOK)
{
    testsupport::TempFolders folders;
    frmReward window({"Great job!  You're one step closer to that ideal weight!", "You lost 2.5 pounds this week!",
                      "", 1, "Robin", "37.5"});
    EXPECT_EQ(window.lblRewardMessage->text(), "Great job!  You're one step closer to that ideal weight!");
    EXPECT_EQ(window.lblRewardLost->text(), "You lost 2.5 pounds this week!");
    EXPECT_EQ(window.lblPersonName->text(), "Robin");
    EXPECT_EQ(window.lblLbsLeft->text(), "37.5 pounds to go!");
    EXPECT_EQ(window.cmdOK->text(), "&OK");
    window.show();
    QSignalSpy accepted(&window, &QDialog::accepted);
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(window.isVisible());
}

namespace {

class RewardWindowInputTest : public CalendarTest {
protected:
    RewardWindowInputTest() : CalendarTest(testsupport::TempFolders::Shipped::Temporary) {}
};

} // namespace

TEST_F(RewardWindowInputTest, ReadsTheProfileAndTheSummaryPanel)
{
    addPerson(2, "Alex", 150);
    RewardState state;
    state.RewardMessage = "Hooray";
    state.RewardText = "You have lost 2 pounds since you last weighed-in!";
    state.RewardSound = "/gone/WellDone.wav";

    frmMain1 panel;
    panel.txtLbsLeft->setText("0");
    RewardWindowInput input = rewardWindowInput(db, "2", 2, state);
    EXPECT_EQ(input.PersonName, "Alex");
    EXPECT_EQ(input.RewardMessage, "Hooray");
    EXPECT_EQ(input.RewardText, state.RewardText);
    EXPECT_EQ(input.LbsLeft, "0");
    EXPECT_EQ(input.UomID, 2);

    // A stored sound whose folder has gone plays the shipped file of the same name.
    const QString shipped = folders.writeShippedFile("WellDone.wav", "a sound");
    frmReward window(input);
    EXPECT_EQ(window.lblLbsLeft->text(), "Goal Achieved!");
    EXPECT_EQ(window.soundStarted(), shipped);
}
