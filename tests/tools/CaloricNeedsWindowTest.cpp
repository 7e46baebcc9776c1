#include "ToolsFixture.h"

#include "core/HealthCalcs.h"
#include "support/Responder.h"
#include "tools/CaloricNeeds.h"
#include "tools/ControlLook.h"
#include "tools/ShapeLine.h"
#include "tools/ToolsPalette.h"
#include "tools/frmTools.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace toolstest;
using platform::Answer;
using tools::frmTools;

namespace {

// Profile 1, a man of 5 feet 10 inches born in May 1986 weighing 180: the worked example, since
// this year less the year of birth is 40 (the box shows his whole years, 39).
class CaloricNeedsWindow : public ToolsWindow {
protected:
    frmTools* openEstimator(const Profile& profile = {}, double weight = 180)
    {
        addProfile(profile);
        addWeight(QDate(2026, 2, 23), weight);
        frmTools* tools = open(tools::CaloricNeedsTool);
        if (tools)
            activate(tools);
        return tools;
    }
    static QStringList columnFigures(const frmTools* tools)
    {
        QStringList figures;
        for (const QLabel* figure : tools->pnlBMRActivity)
            figures << figure->text();
        return figures;
    }
    static void expectEmptyResults(const frmTools* tools)
    {
        EXPECT_EQ(tools->pnlBMRResults1->text(), "Click the <Calculate Now> button to see your results.");
        EXPECT_TRUE(tools->pnlBMRValue->text().isEmpty());
        EXPECT_EQ(columnFigures(tools), (QStringList{"", "", ""}));
        EXPECT_FALSE(tools->pnlBMRResults2->isVisible());
        EXPECT_FALSE(tools->pnlBMRResults3->isVisible());
    }
};

} // namespace

TEST_F(CaloricNeedsWindow, ThePanelShowsTheProfileAndStartsEmpty)
{
    frmTools* tools = openEstimator();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->pnlBMR->isVisible());
    EXPECT_EQ(tools->pnlBMRGender->text(), "Male");
    EXPECT_EQ(tools->pnlBMRHeight->text(), "70 Inches");
    EXPECT_EQ(tools->optBMRCurrentWeight->text(), "Use My Current Weight of 180 Lbs");
    EXPECT_EQ(tools->pnlBMRUOM->text(), "Lbs");
    EXPECT_EQ(tools->txtBMRAge->text(), "39");
    EXPECT_EQ(tools->txtBMRGoal->text(), "170");
    EXPECT_FALSE(tools->txtBMRAge->isEnabled());
    EXPECT_FALSE(tools->txtBMRGoal->isEnabled());
    EXPECT_EQ(tools::foreColor(tools->pnlBMRYears), tools::Grey);
    EXPECT_EQ(tools::foreColor(tools->pnlBMRUOM), tools::Grey);
    expectEmptyResults(tools);
    EXPECT_FALSE(tools->Line1->isVisible()) << "no column chosen";
    EXPECT_TRUE(tools->pnlBMRSummary->text().isEmpty());
}

TEST_F(CaloricNeedsWindow, CalculateShowsTheRateAtRestAndTheThreeLevels)
{
    frmTools* tools = openEstimator();
    ASSERT_NE(tools, nullptr);
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->pnlBMRResults1->text(), "So, if you did nothing but lie awake in bed all day, you would burn");
    EXPECT_EQ(tools->pnlBMRValue->text(), "1808 calories.") << "calendar years: 40, not the box's 39";
    EXPECT_EQ(columnFigures(tools), (QStringList{"2440 calories", "2856 calories", "3435 calories"}));
    EXPECT_TRUE(tools->pnlBMRResults2->isVisible());
    EXPECT_TRUE(tools->pnlBMRResults3->isVisible());
    EXPECT_TRUE(tools->pnlBMRSummary->text().isEmpty()) << "no column chosen yet";
}

TEST_F(CaloricNeedsWindow, AColumnChosenBeforeAResultPlacesTheConnectorOnly)
{
    frmTools* tools = openEstimator();
    ASSERT_NE(tools, nullptr);
    QTest::mouseClick(tools->pnlBMRActivity[1], Qt::LeftButton);
    EXPECT_TRUE(tools->optBMRActivity[1]->isChecked());
    for (const tools::ShapeLine* line : {tools->Line1, tools->Line2, tools->Line3, tools->Line4, tools->Line5, tools->Line6})
        EXPECT_TRUE(line->isVisible()) << line->objectName().toStdString();
    EXPECT_EQ(tools->Line1->x1(), 5160);
    EXPECT_EQ(tools->Line1->x2(), 5160);
    EXPECT_EQ(tools->Line2->x1(), 5160);
    EXPECT_EQ(tools->Line2->x2(), 600) << "the rest as designed";
    EXPECT_EQ(tools->Line4->x1(), 5175);
    EXPECT_EQ(tools->Line5->x1(), 5160);
    EXPECT_EQ(tools->Line6->x1(), 615);
    EXPECT_EQ(tools->Line1->lineColor(), tools::backColor(tools->pnlBMRActivity[1]));
    EXPECT_EQ(tools->Line4->lineColor(), tools::Grey);
    EXPECT_TRUE(tools->pnlBMRSummary->text().isEmpty());

    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->pnlBMRSummary->text(),
              tools::caloricAdvice(1, QStringLiteral("2856 calories"), QStringLiteral("1808 calories."), true));
    EXPECT_TRUE(tools->pnlBMRSummary->text().startsWith("With a moderate level of activity you will need to consume "
                                                        "2856 calories per day to maintain your current weight."));

    // The goal weight option empties results and advice; the connector stays.
    clickOption(tools->optBMRGoalWeight);
    expectEmptyResults(tools);
    EXPECT_TRUE(tools->pnlBMRSummary->text().isEmpty());
    EXPECT_TRUE(tools->Line1->isVisible());
    EXPECT_EQ(tools->Line1->x1(), 5160);
    EXPECT_TRUE(tools->txtBMRGoal->isEnabled());
    EXPECT_EQ(tools::foreColor(tools->pnlBMRUOM), tools::Black);
}

TEST_F(CaloricNeedsWindow, TheExamplesChooseTheirColumnToo)
{
    frmTools* tools = openEstimator();
    ASSERT_NE(tools, nullptr);
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    QTest::mouseClick(tools->pnlBMRActivityDesc[2], Qt::LeftButton);
    EXPECT_TRUE(tools->optBMRActivity[2]->isChecked());
    EXPECT_EQ(tools->Line1->x1(), 6960);
    EXPECT_TRUE(tools->pnlBMRSummary->text().startsWith("If you can maintain a heavy activity level you will need to "
                                                        "consume 3435 calories per day"));
}

TEST_F(CaloricNeedsWindow, TheGoalWeightsAdvice)
{
    frmTools* tools = openEstimator();
    ASSERT_NE(tools, nullptr);
    clickOption(tools->optBMRGoalWeight);
    typeInto(tools->txtBMRGoal, QStringLiteral("160"));
    clickOption(tools->optBMRActivity[0]);
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    const double bmr = core::bmrFor(160, 40, 70, 1, 1);
    EXPECT_EQ(tools->pnlBMRValue->text(), tools::restingCaloriesText(bmr));
    const QString light = tools::activityCaloriesText(bmr, 0);
    EXPECT_EQ(tools->pnlBMRSummary->text(),
              "With a light activity level you'll need to consume " + light
                  + " each day to maintain your goal weight.  If you're trying to lose weight by cutting your calories, "
                    "this doesn't necessarily mean that "
                  + light
                  + " should be your goal right now.  Most experts agree that 500-1000 calories per day is the most you "
                    "can safely cut from your diet.  In any case, try not to go much less than your BMR of "
                  + tools->pnlBMRValue->text().chopped(1) + " or this may slow your metabolism and make it harder to burn fat.");
}

TEST_F(CaloricNeedsWindow, TypingANewAgeEmptiesTheFiguresButNotTheAdvice)
{
    frmTools* tools = openEstimator();
    ASSERT_NE(tools, nullptr);
    clickOption(tools->optBMROtherAge);
    EXPECT_TRUE(tools->txtBMRAge->isEnabled());
    EXPECT_EQ(tools::foreColor(tools->pnlBMRYears), tools::Black);
    clickOption(tools->optBMRActivity[0]);
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->pnlBMRValue->text(), tools::restingCaloriesText(core::bmrFor(180, 39, 70, 1, 1)))
        << "the age typed in the box";
    const QString advice = tools->pnlBMRSummary->text();
    ASSERT_FALSE(advice.isEmpty());

    typeInto(tools->txtBMRAge, QStringLiteral("50"));
    expectEmptyResults(tools);
    EXPECT_EQ(tools->pnlBMRSummary->text(), advice);
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->pnlBMRValue->text(), tools::restingCaloriesText(core::bmrFor(180, 50, 70, 1, 1)));
    EXPECT_NE(tools->pnlBMRSummary->text(), advice) << "written again from the new figures";
}

TEST_F(CaloricNeedsWindow, AnEmptyAgeBoxCalculatesNothing)
{
    Profile profile;
    profile.BirthDate = QVariant();
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Gender and Birth Date Required"), Answer::No);
    frmTools* tools = openEstimator(profile);
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->txtBMRAge->text().isEmpty());
    ASSERT_TRUE(tools->optBMRCurrentAge->isChecked());
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    expectEmptyResults(tools);
}

TEST_F(CaloricNeedsWindow, AGoalThatIsNoNumberIsNotEstimated)
{
    frmTools* tools = openEstimator();
    ASSERT_NE(tools, nullptr);
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    clickOption(tools->optBMRGoalWeight);
    typeInto(tools->txtBMRGoal, QStringLiteral("slim"));
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->pnlBMRResults1->text(), tools::caloricNeedsRefusal()) << "the line says why there are no figures";
    EXPECT_TRUE(tools->pnlBMRValue->text().isEmpty());
    EXPECT_EQ(columnFigures(tools), (QStringList{"", "", ""}));
    typeInto(tools->txtBMRGoal, QStringLiteral("165"));
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->pnlBMRValue->text(), tools::restingCaloriesText(core::bmrFor(165, 40, 70, 1, 1)))
        << "the window stays usable";
}

TEST_F(CaloricNeedsWindow, TheAgeAtTheTurnOfTheYear)
{
    clock.set(QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    Profile profile;
    profile.BirthDate = QDate(1990, 12, 31);
    frmTools* tools = openEstimator(profile);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->txtBMRAge->text(), "35");
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->pnlBMRValue->text(), tools::restingCaloriesText(core::bmrFor(180, 36, 70, 1, 1)));
}

TEST_F(CaloricNeedsWindow, AMetricWoman)
{
    useMetric();
    Profile profile;
    profile.Goal = 60;
    profile.BirthDate = QDate(1996, 8, 1);
    profile.HeightFeet = 1;
    profile.HeightInches = 65;
    profile.GenderID = 2;
    frmTools* tools = openEstimator(profile, 65);
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->pnlBMRGender->text(), "Female");
    EXPECT_EQ(tools->pnlBMRHeight->text(), "165 Cm");
    EXPECT_EQ(tools->optBMRCurrentWeight->text(), "Use My Current Weight of 65 Kg");
    QTest::mouseClick(tools->cmdBMRCalculate, Qt::LeftButton);
    EXPECT_EQ(tools->pnlBMRValue->text(), "1442 calories.");
    EXPECT_EQ(columnFigures(tools), (QStringList{"1946 calories", "2278 calories", "2739 calories"}));
}
