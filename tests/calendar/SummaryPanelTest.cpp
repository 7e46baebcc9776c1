#include "CalendarFixture.h"

#include "calendar/frmMain1.h"
#include "units/Colors.h"
#include "units/Twips.h"
#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>

using namespace calendar;

namespace {

class SummaryPanelTest : public CalendarTest {
protected:
    void SetUp() override
    {
        CalendarTest::SetUp();
        addPerson(1, "Robin", 150.5);
        panel.show();
    }

    frmMain1 panel;
};

} // namespace

TEST_F(SummaryPanelTest, LoadShowsTheProfileInItsUnitAndColour)
{
    panel.Form_Load(db, {"1", 0xC0FFFF, "Kg"});
    EXPECT_EQ(panel.txtPersonName->text(), "Robin");
    EXPECT_EQ(panel.txtGoal->text(), "150.5");
    EXPECT_EQ(panel.goal(), 150.5);
    EXPECT_EQ(panel.lblGoal->text(), "Goal (Kg)");
    EXPECT_EQ(panel.lblLbsLost->text(), "Kg Lost");
    EXPECT_EQ(panel.lblLbsPerWeek->text(), "Kg/Week");
    EXPECT_EQ(panel.lblLbsLeft->text(), "Kg Left");
    EXPECT_EQ(panel.lblDaysLeft->text(), "Days Left");
    EXPECT_EQ(panel.lblProjDate->text(), "Proj. Date");
    for (QLabel* caption : {panel.lblGoal, panel.lblLbsLost, panel.lblLbsPerWeek, panel.lblLbsLeft,
                            panel.lblDaysLeft, panel.lblProjDate}) {
        EXPECT_EQ(caption->palette().color(QPalette::Window), units::toQColor(0xC0FFFF))
            << caption->objectName().toStdString();
        EXPECT_TRUE(caption->autoFillBackground());
    }
    EXPECT_EQ(panel.lblLbsLeft->toolTip(),
              "According to the goal that you have entered, this is the weight that you need to lose.");
    // Until the first figures the value panels are empty.
    EXPECT_EQ(panel.txtLbsLeft->text(), "");
    EXPECT_EQ(frmMain1::current(), &panel);
}

TEST_F(SummaryPanelTest, AProfileWithoutAGoalShowsNone)
{
    addPerson(2, "Kim");
    panel.Form_Load(db, {"1", 0xC0FFFF, "Lbs"});
    panel.Form_Load(db, {"2", 0xC0FFFF, "Lbs"});
    EXPECT_EQ(panel.txtPersonName->text(), "Kim");
    EXPECT_EQ(panel.txtGoal->text(), "");
    EXPECT_FALSE(panel.goal().has_value());
}

TEST_F(SummaryPanelTest, TheSingleUserEditionHasNoProfileButton)
{
    QSignalSpy asked(&panel, &frmMain1::profileSelectionRequested);
    const QRect designed = panel.txtPersonName->geometry();
    for (bool loginMode : {false, true}) {
        panel.Form_Load(db, {"1", 0xC0FFFF, "Lbs", loginMode, loginMode, false});
        EXPECT_FALSE(panel.cmdProfiles->isVisible());
        EXPECT_EQ(panel.txtPersonName->geometry(), designed);
        QTest::mouseClick(panel.txtPersonName, Qt::LeftButton);
        QTest::mouseDClick(panel.txtPersonName, Qt::LeftButton);
    }
    EXPECT_EQ(asked.count(), 0);
}

TEST_F(SummaryPanelTest, TheMultiProfileEditionOffersTheProfileWindow)
{
    QSignalSpy asked(&panel, &frmMain1::profileSelectionRequested);
    panel.Form_Load(db, {"1", 0xC0FFFF, "Lbs", true, false, false});
    EXPECT_TRUE(panel.cmdProfiles->isVisible());
    EXPECT_EQ(panel.txtPersonName->geometry(), units::twipsToPx(15, 0, 1740, 750));
    QTest::mouseClick(panel.txtPersonName, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 1);
    QTest::mouseClick(panel.cmdProfiles, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 2);
}

// The button's picture is read only when the button first shows.
TEST_F(SummaryPanelTest, TheProfileButtonShowsThePictureOfHome)
{
    panel.Form_Load(db, {"1", 0xC0FFFF, "Lbs", true, false, false});
    ASSERT_TRUE(panel.cmdProfiles->isVisible());
    const QImage shown = panel.cmdProfiles->icon().pixmap(16).toImage();
    EXPECT_EQ(shown, panel.style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(16).toImage());
    EXPECT_FALSE(shown.isNull());
}

TEST_F(SummaryPanelTest, TheSponsorTitleStaysHiddenUntilLoginMode)
{
    EXPECT_EQ(panel.pnlCrewTitle->text(), "Trimlog Vexa for Linux"); // the designed caption, before any load
    platform::setProgramTitle("Trimlog Vexa");
    panel.Form_Load(db, {"1", 0xC0FFFF, "Lbs", true, true, true});
    EXPECT_EQ(panel.pnlCrewTitle->text(), "Trimlog Vexa");
    EXPECT_FALSE(panel.pnlCrewTitle->isVisible());
    platform::setProgramTitle(QString());
}
