#include "ToolsFixture.h"

#include "tools/BodyFatAssessment.h"
#include "tools/ControlLook.h"
#include "tools/ShapeLine.h"
#include "tools/ToolsPalette.h"
#include "tools/frmTools.h"
#include "units/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace toolstest;
using tools::frmTools;

namespace {

// Profile 1, a man of 5 feet 10 inches weighing 200, whose latest waist is 38 inches:
// (-98.42 + 4.15 x 38 - 0.082 x 200) / 200 = 0.2144, just over the men's acceptable zone.
class BodyFatWindow : public ToolsWindow {
protected:
    // The profile is added first, then its measurements.
    frmTools* openAssessment(double weight = 200)
    {
        addWeight(QDate(2026, 2, 23), weight);
        frmTools* tools = open(tools::BodyFatTool);
        if (tools)
            activate(tools);
        return tools;
    }
    static QStringList percentLabels(const frmTools* tools)
    {
        return {tools->pnlBodyFatPercent0->text(), tools->pnlBodyFatPercent1->text(), tools->pnlBodyFatPercent2->text()};
    }
};

} // namespace

TEST_F(BodyFatWindow, ThePanelShowsTheLatestMeasurement)
{
    addProfile();
    addWaist(QDate(2026, 2, 20), 38, 2);
    addWaist(QDate(2026, 1, 10), 40, 1);
    frmTools* tools = openAssessment();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->pnlBodyFatGender->text(), "Male");
    EXPECT_EQ(tools->optBodyFatCurrentWaist->text(), "Use My Most Recent Measurement of 38 Inches");
    EXPECT_EQ(tools->txtBodyFatWaist->text(), "38");
    EXPECT_EQ(tools->LatestWaist, 38);
    EXPECT_EQ(tools->lblBodyFatUOMInches->text(), "Inches");
    EXPECT_EQ(tools->lblBodyFatUOM->text(), "Lbs");
    EXPECT_EQ(tools->optBodyFatCurrentWeight->text(), "Use My Current Weight of 200 Lbs");
    EXPECT_EQ(tools->txtBodyFatGoal->text(), "170");
    EXPECT_FALSE(tools->txtBodyFatGoal->isEnabled());
    EXPECT_FALSE(tools->txtBodyFatWaist->isEnabled());
    EXPECT_EQ(tools::foreColor(tools->lblBodyFatUOM), tools::Grey);
    EXPECT_EQ(tools::foreColor(tools->lblBodyFatUOMInches), tools::Grey);
    EXPECT_FALSE(tools->pnlBodyFatChart->isVisible()) << "until the first assessment";
    EXPECT_TRUE(tools->pnlBodyFatSummary->text().isEmpty());
}

TEST_F(BodyFatWindow, TheAssessmentMarksTheChartAndSumsUp)
{
    addProfile();
    addWaist(QDate(2026, 2, 20), 38);
    frmTools* tools = openAssessment();
    ASSERT_NE(tools, nullptr);
    QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
    EXPECT_TRUE(tools->pnlBodyFatChart->isVisible());
    EXPECT_EQ(tools->pnlBodyFatValue->text(), "Your Body Fat = 21.44%");
    EXPECT_EQ(percentLabels(tools), (QStringList{"8%", "11%", "21%"}));
    EXPECT_EQ(tools->Line7->x1(), 5533) << "5400 + 0.0044 x 30150";
    EXPECT_EQ(tools->Line7->x2(), 5533);
    EXPECT_EQ(tools->Line8->x1(), 5548);
    EXPECT_EQ(tools->Line7->lineColor(), tools::backColor(tools->pnlBodyFatChart3));
    EXPECT_EQ(tools->Line8->lineColor(), tools::Grey);
    EXPECT_EQ(tools->pnlBodyFatValue->geometry(), units::twipsToPx(5533 - 1207.5, 780, 2415, 195))
        << "centred under the marker";
    EXPECT_EQ(tools->pnlBodyFatSummary->text(),
              "At this stage your Body Fat Percentage is 21.44%.  This means that you have about 157 lbs of lean body "
              "mass and 43 lbs of fat.  According to many health professionals, this is considered an unhealthy "
              "condition, so it would be wise to lower your Body Fat percentage.  Of course, you can also consider "
              "your BMI value, which takes your height into account.  Your BMI is 29, which indicates an moderate "
              "health risk for your height.");
}

TEST_F(BodyFatWindow, ChangingAnInputEmptiesOnlyTheSummary)
{
    addProfile();
    addWaist(QDate(2026, 2, 20), 38);
    frmTools* tools = openAssessment();
    ASSERT_NE(tools, nullptr);
    QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
    ASSERT_FALSE(tools->pnlBodyFatSummary->text().isEmpty());
    clickOption(tools->optBodyFatOtherWaist);
    EXPECT_TRUE(tools->pnlBodyFatSummary->text().isEmpty());
    EXPECT_TRUE(tools->txtBodyFatWaist->isEnabled());
    EXPECT_EQ(tools::foreColor(tools->lblBodyFatUOMInches), tools::Black);

    QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
    ASSERT_FALSE(tools->pnlBodyFatSummary->text().isEmpty());
    typeInto(tools->txtBodyFatWaist, QStringLiteral("34"));
    EXPECT_TRUE(tools->pnlBodyFatSummary->text().isEmpty());
    EXPECT_TRUE(tools->pnlBodyFatChart->isVisible());
    EXPECT_EQ(tools->pnlBodyFatValue->text(), "Your Body Fat = 21.44%") << "the last assessment stays on the chart";

    QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
    // (-98.42 + 141.1 - 16.4) / 200 = 0.1314
    EXPECT_EQ(tools->pnlBodyFatValue->text(), "Your Body Fat = 13.14%");
    EXPECT_EQ(tools->Line7->x1(), 3045) << "2400 + 0.0214 x 30150";
    EXPECT_TRUE(tools->pnlBodyFatSummary->text().contains("this is considered an acceptable level for you"));
}

TEST_F(BodyFatWindow, TheGoalWeightBeyondTheStripStopsAtItsEnd)
{
    addProfile();
    addWaist(QDate(2026, 2, 20), 38);
    frmTools* tools = openAssessment();
    ASSERT_NE(tools, nullptr);
    clickOption(tools->optBodyFatGoalWeight);
    EXPECT_TRUE(tools->txtBodyFatGoal->isEnabled());
    EXPECT_EQ(tools::foreColor(tools->lblBodyFatUOM), tools::Black);
    QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
    // At 170: (-98.42 + 157.7 - 13.94) / 170 = 0.2667.
    EXPECT_EQ(tools->pnlBodyFatValue->text(), "Your Body Fat = 26.67%");
    EXPECT_EQ(tools->Line7->x1(), 6855);
    EXPECT_TRUE(tools->pnlBodyFatSummary->text().contains("about 125 lbs of lean body mass and 45 lbs of fat"));
}

TEST_F(BodyFatWindow, ANewMeasurementUpdatesTheCaptionButNotATypedWaist)
{
    addProfile();
    addWaist(QDate(2026, 2, 20), 38);
    frmTools* tools = openAssessment();
    ASSERT_NE(tools, nullptr);
    addWaist(QDate(2026, 3, 1), 36.5, 2);
    tools->chooseTool(tools::GoalPlannerTool);
    tools->chooseTool(tools::BodyFatTool);
    EXPECT_EQ(tools->optBodyFatCurrentWaist->text(), "Use My Most Recent Measurement of 36.5 Inches");
    EXPECT_EQ(tools->LatestWaist, 36.5);
    EXPECT_EQ(tools->txtBodyFatWaist->text(), "38");
}

TEST_F(BodyFatWindow, AMetricWoman)
{
    useMetric();
    Profile profile;
    profile.Goal = 60;
    profile.HeightFeet = 1;
    profile.HeightInches = 65;
    profile.GenderID = 2;
    addProfile(profile);
    addWaist(QDate(2026, 2, 20), 80);
    frmTools* tools = openAssessment(70);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->pnlBodyFatGender->text(), "Female");
    EXPECT_EQ(tools->optBodyFatCurrentWaist->text(), "Use My Most Recent Measurement of 80 Cm");
    EXPECT_EQ(tools->lblBodyFatUOMInches->text(), "Cm");
    EXPECT_EQ(tools->lblBodyFatUOM->text(), "Kg");
    QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
    // 154.322 pounds and 31.496 inches: (-76.76 + 130.709 - 12.654) / 154.322.
    EXPECT_EQ(tools->pnlBodyFatValue->text(), "Your Body Fat = 26.76%");
    EXPECT_EQ(percentLabels(tools), (QStringList{"16%", "19%", "29%"}));
    EXPECT_EQ(tools->Line7->lineColor(), tools::backColor(tools->pnlBodyFatChart2));
    EXPECT_TRUE(tools->pnlBodyFatSummary->text().contains("about 51 kg of lean body mass and 19 kg of fat.  "))
        << tools->pnlBodyFatSummary->text().toStdString();
}

// Without a waist there is nothing to assess: the summary asks for one instead of a share of 0.
TEST_F(BodyFatWindow, NoWaistAsksForOne)
{
    addProfile();
    frmTools* tools = openAssessment();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->optBodyFatCurrentWaist->text(), "Use My Most Recent Measurement") << "the design caption";
    QTest::mouseClick(tools->cmdBodyFatCalculate, Qt::LeftButton);
    EXPECT_TRUE(tools->pnlBodyFatChart->isHidden());
    EXPECT_EQ(tools->pnlBodyFatSummary->text(), tools::waistNeededText());
    EXPECT_FALSE(tools->pnlBodyFatSummary->text().contains("too little Body Fat"));
    EXPECT_TRUE(tools->pnlBodyFatSummary->text().startsWith("A waist measurement is needed"));
}
