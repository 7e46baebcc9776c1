// The body-mass-index chart control on a copy of the shipped data file, read back from its pixels.

#include "ChartsFixture.h"

#include "calendar/frmMain1.h"
#include "charts/BmiChart.h"
#include "charts/ctlBMI.h"
#include "core/DesktopHelpers.h"
#include "core/Options.h"
#include "support/Responder.h"
#include "units/Twips.h"

#include <QHash>
#include <QLabel>

using namespace charts;

namespace {

constexpr int BmiPersonId = 7;
const QDate FirstDay(2024, 1, 7);
const QDate LastDay(2024, 3, 3);


// The colour most of a cell's inner pixels have (its text covers fewer).
QColor fillOf(const QImage& image, const QRectF& twips)
{
    const QRect inner(px(twips.left()) + 1, px(twips.top()) + 1, px(twips.width()) - 1, px(twips.height()) - 1);
    QHash<QRgb, int> counts;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(most))
            most = it.key();
    }
    return QColor(most);
}

class BmiControlTest : public ChartsTest {
protected:
    void SetUp() override
    {
        ChartsTest::SetUp();
        chart.resize(units::twipsToPx(13995, 6000));
        colors = bmiColors(core::GetNumColors());
    }

    void addPerson(int uomId, int feet, double inches, const QVariant& goal)
    {
        exec(QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches) "
                            "VALUES (?, 'Robin', ?, ?, ?)"),
             {BmiPersonId, goal, feet, inches});
        core::options().UomID = uomId;
        core::MainState& state = core::mainState();
        state.CurrentPersonID = QString::number(BmiPersonId);
        panel.Form_Load(core::MainDB(), {state.CurrentPersonID, 0xFFFFFF, uomId == 1 ? "Lbs" : "Kg"});
    }

    void addWeights(double first, double last)
    {
        exec(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (?, ?, ?), (?, ?, ?)"),
             {BmiPersonId, FirstDay, first, BmiPersonId, LastDay, last});
        core::mainState().FirstWeightDate = FirstDay;
        core::mainState().LastWeightDate = LastDay;
    }

    // The cell of a height row (counted from 0) and a weight column (counted from 0).
    QColor cell(int row, int column, bool magnified = false) const
    {
        const BmiLayout layout = bmiLayout(magnified);
        return fillOf(chart.surfaceImage(), QRectF(layout.LabelWidth + column * layout.ColumnWidth,
                                                   (row + 1) * layout.RowHeight, layout.ColumnWidth, layout.RowHeight));
    }
    static QColor color(units::OleColor value) { return units::toQColor(value); }

    calendar::frmMain1 panel;
    ctlBMI chart;
    BmiColors colors;
};

// Pounds: heights 58 to 78 inches, weights 110 to 305 by 5.
int poundsRow(int inches) { return inches - 58; }
int poundsColumn(int pounds) { return (pounds - 110) / 5; }
// Kilograms: heights 1.41 to 2.04 m by 0.03, weights 50 to 138 by 2.
int metricRow(int centimetres) { return (centimetres - 141) / 3; }
int metricColumn(int kilograms) { return (kilograms - 50) / 2; }

} // namespace

TEST_F(BmiControlTest, InPoundsThePersonsRowShowsWhereTheyStartedAreAndAim)
{
    addPerson(1, 5, 10, 150);
    addWeights(182.4, 171.2);
    chart.DrawBMI(false);
    const int row = poundsRow(70);
    EXPECT_EQ(cell(row, poundsColumn(170)), color(colors.CurrentWeight));
    EXPECT_EQ(cell(row, poundsColumn(180)), color(colors.StartingWeight));
    EXPECT_EQ(cell(row, poundsColumn(150)), color(colors.GoalWeight));
    EXPECT_EQ(cell(row, poundsColumn(160)), color(colors.LowRisk));
    // Another height shows its bands only: 25, 27 and 32 at 5'9".
    EXPECT_EQ(cell(poundsRow(69), poundsColumn(170)), color(colors.ModerateRisk));
    EXPECT_EQ(cell(poundsRow(69), poundsColumn(180)), color(colors.ModerateRisk));
    EXPECT_EQ(cell(poundsRow(69), poundsColumn(215)), color(colors.HighRisk));
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(BmiControlTest, TheChartFillsItsSizeFromTheTopLeftCorner)
{
    addPerson(1, 5, 10, 150);
    chart.DrawBMI(false);
    const QImage& image = chart.surfaceImage();
    // 21 heights and 40 weights: 600 + 600 + 40 x 240 = 10800 by 23 x 180 = 4140 twips.
    EXPECT_EQ(image.pixelColor(px(10800), 100), Qt::black);
    EXPECT_EQ(image.pixelColor(px(10800) + 2, 100), Qt::white);
    EXPECT_EQ(image.pixelColor(100, px(4140)), Qt::black);
    EXPECT_EQ(image.pixelColor(100, px(4140) + 2), Qt::white);
    EXPECT_EQ(fillOf(image, QRectF(0, 0, 600, 180)), Qt::white); // a label cell
    EXPECT_EQ(image.pixelColor(0, 0), Qt::black);                // outlined in black
}

TEST_F(BmiControlTest, MagnifiedTheCellsAreLarger)
{
    addPerson(1, 5, 10, 150);
    addWeights(182.4, 171.2);
    chart.resize(units::twipsToPx(20000, 6000));
    chart.DrawBMI(true);
    EXPECT_EQ(cell(poundsRow(70), poundsColumn(170), true), color(colors.CurrentWeight));
    const QImage& image = chart.surfaceImage();
    EXPECT_EQ(image.pixelColor(px(780 + 780 + 40 * 360), 100), Qt::black);
    EXPECT_EQ(image.pixelColor(100, px(23 * 225)), Qt::black);
    EXPECT_EQ(image.pixelColor(100, px(23 * 225) + 2), Qt::white);
}

TEST_F(BmiControlTest, InKilogramsWeightsSnapToEvenColumnsAndHeightsToTheirRow)
{
    addPerson(2, 1, 75, 70);   // 1.75 m is drawn in the 1.74 m row
    addWeights(80.9, 73.5);    // 81 -> 80, 73.5 -> 74
    chart.DrawBMI(false);
    const int row = metricRow(174);
    EXPECT_EQ(cell(row, metricColumn(74)), color(colors.CurrentWeight));
    EXPECT_EQ(cell(row, metricColumn(80)), color(colors.StartingWeight));
    EXPECT_EQ(cell(row, metricColumn(70)), color(colors.GoalWeight));
    EXPECT_EQ(cell(row, metricColumn(60)), color(colors.LowRisk));
    EXPECT_EQ(cell(metricRow(171), metricColumn(74)), color(colors.ModerateRisk));
    EXPECT_EQ(cell(metricRow(171), metricColumn(90)), color(colors.HighRisk));
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(BmiControlTest, WithoutWeightsOnlyTheGoalIsMarked)
{
    addPerson(1, 5, 10, 150);
    chart.DrawBMI(false);
    const int row = poundsRow(70);
    EXPECT_EQ(cell(row, poundsColumn(150)), color(colors.GoalWeight));
    for (int column = 0; column < 40; ++column) {
        if (column != poundsColumn(150)) {
            EXPECT_NE(cell(row, column), color(colors.CurrentWeight)) << column;
            EXPECT_NE(cell(row, column), color(colors.StartingWeight)) << column;
        }
    }
}

TEST_F(BmiControlTest, AHeightWithoutARowMarksNothing)
{
    addPerson(2, 1, 40, 70); // 1.40 m: below the first row
    addWeights(80, 74);
    chart.DrawBMI(false);
    for (int row = 0; row < 22; ++row)
        EXPECT_NE(cell(row, metricColumn(74)), color(colors.CurrentWeight)) << row;
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(BmiControlTest, AnEmptyGoalMarksNoGoalAndDrawsTheRest)
{
    addPerson(1, 5, 10, 150);
    addWeights(182.4, 171.2);
    panel.txtGoal->clear();
    // No box: the test main's responder fails the test on any.
    chart.DrawBMI(false);
    const int row = poundsRow(70);
    EXPECT_EQ(cell(row, poundsColumn(170)), color(colors.CurrentWeight));
    EXPECT_EQ(cell(row, poundsColumn(180)), color(colors.StartingWeight));
    for (int column = 0; column < 40; ++column)
        EXPECT_NE(cell(row, column), color(colors.GoalWeight)) << column;
    EXPECT_EQ(cell(row, poundsColumn(150)), color(colors.LowRisk));
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(BmiControlTest, AMissingProfileOrHeightIsReported)
{
    addPerson(1, 5, 10, 150);
    exec(QStringLiteral("UPDATE people SET HeightInches = NULL"));
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Error Calculating BMI Data"), platform::Answer::Ok)
        .expectBox(QStringLiteral("Error Calculating BMI Data"), platform::Answer::Ok);
    chart.DrawBMI(false);
    core::mainState().CurrentPersonID = QStringLiteral("99");
    chart.DrawBMI(false);
    EXPECT_EQ(loggedErrors(), QStringList({"ctlBMI, DrawBMI, Invalid use of Null", "ctlBMI, DrawBMI, No current record."}));
}

TEST_F(BmiControlTest, AnEmptyGridLeavesTheFirstCornerOnly)
{
    addPerson(1, 5, 10, 150);
    exec(QStringLiteral("DELETE FROM bmi WHERE UomID = 1"));
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Error Calculating BMI Data"), platform::Answer::Ok);
    chart.DrawBMI(false);
    const QImage& image = chart.surfaceImage();
    EXPECT_EQ(image.pixelColor(px(600), px(90)), Qt::black); // the corner's right side
    EXPECT_EQ(image.pixelColor(px(600) + 5, px(90)), Qt::white);
    EXPECT_EQ(loggedErrors(), QStringList({"ctlBMI, DrawBMI, No current record."}));
}

// The control draws over its last drawing where it lies: nothing of a larger, magnified drawing
// stays beside a smaller one.
TEST_F(BmiControlTest, ADrawingShowsNothingOfThePreviousOne)
{
    addPerson(1, 5, 10, 150);
    addWeights(182.4, 171.2);
    chart.resize(units::twipsToPx(20000, 6000));
    ctlBMI fresh;
    fresh.resize(chart.size());
    fresh.DrawBMI(false);
    chart.DrawBMI(true);
    ASSERT_NE(chart.surfaceImage(), fresh.surfaceImage());
    chart.DrawBMI(false);
    EXPECT_EQ(chart.surfaceImage(), fresh.surfaceImage());
}
