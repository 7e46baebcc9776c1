#include <gtest/gtest.h>

#include "ChartsFixture.h"

#include "charts/ChartError.h"
#include "charts/ChartLayout.h"

#include <cmath>

using namespace charts;

TEST(ChartLayout, NearestRoundsHalvesToEven)
{
    struct Case { double twips; qint32 expected; };
    for (const Case& c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{1222.5, 1222}, Case{219.0, 219},
                          Case{2772.0, 2772}, Case{0.49, 0}})
        EXPECT_EQ(nearest(c.twips), c.expected) << c.twips;
}

TEST(ChartLayout, TheScaleStartsAtAMultipleOfTheStepAtOrBelowLowScale)
{
    struct Case { double low; double step; double expected; };
    for (const Case& c : {Case{147, 5, 145}, Case{-3, 2, -4}, Case{150, 5, 150}, Case{0, 1, 0}, Case{0.25, 0.5, 0},
                          Case{-1, 1, -1}, Case{159, 4, 156}})
        EXPECT_DOUBLE_EQ(scaleStart(c.low, c.step), c.expected) << c.low << " step " << c.step;
}

TEST(ChartLayout, AStepOfZeroFailsAsTheDivisionDid)
{
    EXPECT_EQ(errorOf([] { scaleStart(147, 0); }), ChartErrors::DivisionByZero);
    EXPECT_EQ(errorOf([] { scaleStart(0, 0); }), ChartErrors::Overflow);
    EXPECT_EQ(errorOf([] { valueTicks(0, -1, 10); }), ChartErrors::InvalidArgument);
}

TEST(ChartLayout, ValueTicksRunFromTheScaleStartWhileNotAboveHighScale)
{
    EXPECT_EQ(valueTicks(145, 5, 171), QList<double>({145, 150, 155, 160, 165, 170}));
    EXPECT_EQ(valueTicks(-4, 2, 2), QList<double>({-4, -2, 0, 2}));
    EXPECT_EQ(valueTicks(10, 1, 9), QList<double>());
    // Each tick adds the step to the one before, so tenths gather the sum's own error.
    const QList<double> tenths = valueTicks(0, 0.1, 0.3);
    ASSERT_EQ(tenths.size(), 3);
    EXPECT_DOUBLE_EQ(tenths.at(2), 0.2);
}

TEST(ChartLayout, OnlyAsManyValueTicksCarryALabelAsFitThePlotsHeight)
{
    struct Case { QList<double> ticks; double start; double high; double height; QList<double> expected; };
    for (const Case& c : {
             // 6 ticks 400 twips apart on a plot of 2080: all of them.
             Case{{145, 150, 155, 160, 165, 170}, 145, 171, 2080, {145, 150, 155, 160, 165, 170}},
             // exactly a text height (195) apart: all of them.
             Case{{0, 1, 2, 3}, 0, 3, 585, {0, 1, 2, 3}},
             // 203 ticks 12 twips apart: every 17th (12.0 x 17 = 204 >= 195).
             Case{{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, -1, 201, 2424,
                  {-1, 16}},
             // 100 twips apart: every other one.
             Case{{0, 2, 4, 6, 8}, 0, 8, 400, {0, 4, 8}},
             // one tick, or a plot of no height: left as they are.
             Case{{5}, 5, 5, 2000, {5}}, Case{{0, 1}, 0, 1, 0, {0, 1}}})
        EXPECT_EQ(fittingTicks(c.ticks, c.start, c.high, c.height, 195), c.expected) << c.ticks.size();
}

TEST(ChartLayout, TheLeftEdgeMakesRoomForTheWidestTextAndHalfTheFirstLabel)
{
    struct Case { double start; QList<double> widths; double firstLabel; qint32 expected; };
    for (const Case& c : {Case{480, {60, 180, 120}, 300, 480},   // everything fits in 480
                          Case{480, {60, 500.5, 120}, 300, 620}, // widest value text + 120, rounded
                          Case{480, {60}, 1201, 660},            // half the first label + 60 = 660.5 -> 660
                          Case{480, {700}, 1000, 820},           // the value text wins over the label
                          Case{2772, {700}, 1000, 2772}})        // the page's margin holds
        EXPECT_EQ(plotLeft(c.start, c.widths, c.firstLabel), c.expected) << c.expected;
}

TEST(ChartLayout, ValuesStandBetweenBottomAndTop)
{
    EXPECT_EQ(tickY(145, 145, 171, 120, 2000), 2000);
    EXPECT_EQ(tickY(171, 145, 171, 120, 2000), 120);
    EXPECT_EQ(tickY(158, 145, 171, 120, 2000), 1060);
    EXPECT_EQ(errorOf([] { tickY(145, 145, 145, 120, 2000); }), ChartErrors::Overflow);
}

TEST(ChartLayout, TheFrameOnTheSurface)
{
    // A surface 6000 twips wide: the plot right limit is nearest(6000 - 120).
    EXPECT_EQ(plotRight(5880, false), 5640);
    EXPECT_EQ(plotRight(4740, true), 4740);
    EXPECT_EQ(plotTop(0), 120);
    EXPECT_EQ(plotTop(315), 435);
    EXPECT_EQ(plotBottom(3000, 195, false), 2610);
    EXPECT_EQ(plotBottom(3000, 195, true), 2415);
    EXPECT_EQ(plotBottom(3000, 192.5, false), 2615);
}

TEST(ChartLayout, TheRightEdgeLeavesRoomForHalfTheLastLabel)
{
    struct Case { qint32 right; double width; double label; qint32 expected; };
    // A short label keeps the edge; a long one pulls it in until the label ends 60 inside.
    for (const Case& c : {Case{7290, 7530, 300, 7290}, Case{7290, 7530, 844, 7048}, Case{7290, 7530, 0, 7290},
                          Case{7290, 7530, 600, 7170}})
        EXPECT_EQ(plotRightForLastLabel(c.right, c.width, c.label), c.expected) << c.label;
}

TEST(ChartLayout, PointsSpreadFromTheLeftEdgeToTheRightEdge)
{
    EXPECT_EQ(pointX(0, 10, 600, 5640), 600);
    EXPECT_EQ(pointX(1, 10, 600, 5640), 1160);
    EXPECT_EQ(pointX(9, 10, 600, 5640), 5640);
    EXPECT_EQ(anchorX(1, 10, 600, 5640), 1145);
    // A single point stands in the middle; nothing divides by n - 1.
    EXPECT_EQ(pointX(0, 1, 600, 5640), 3120);
    EXPECT_EQ(anchorX(0, 1, 600, 5640), 3105);
}

TEST(ChartLayout, LabelsEveryRoundedStep)
{
    struct Case { int n; double step; QList<int> expected; };
    for (const Case& c : {Case{10, 3, {0, 3, 6, 9}}, Case{10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                          Case{10, 2.5, {0, 2, 4, 6, 8}}, Case{10, 3.5, {0, 4, 8}}, Case{5, 10, {0}}})
        EXPECT_EQ(labelledPoints(c.n, c.step), c.expected) << c.step;
    EXPECT_EQ(errorOf([] { labelledPoints(10, 0.4); }), ChartErrors::InvalidArgument);
}

TEST(ChartLayout, TheLabelStepWidensUntilLongLabelsKeepApart)
{
    // 16 points over 6000 twips: 400 twips between points.
    struct Case { double step; double widest; bool stagger; qint32 expected; };
    for (const Case& c : {Case{1, 600, true, 1},    // two rows: 800 apart, enough for 600 and the gap
                          Case{1, 1100, true, 2},   // "30 Aug 2021" wide: 1600 apart
                          Case{1, 1000, false, 3},  // one row: 1200 apart
                          Case{2.4, 100, false, 2}, // short labels keep the step asked for
                          Case{1, 9000, false, 15}}) // never beyond the last point
        EXPECT_EQ(spacedLabelStep(c.step, 16, 600, 6600, c.widest, c.stagger), c.expected) << c.widest;
    EXPECT_EQ(spacedLabelStep(0.4, 16, 600, 6600, 100, false), 0) << "a step below 1 is left for the caller to refuse";
}

TEST(ChartLayout, AnXLabelStaysInsideTheSurface)
{
    EXPECT_DOUBLE_EQ(xLabelLeft(3000, 800, 7000), 2600) << "centred under its point";
    EXPECT_DOUBLE_EQ(xLabelLeft(6640, 800, 7000), 6200) << "the last label ends at the right edge";
    EXPECT_DOUBLE_EQ(xLabelLeft(200, 800, 7000), 0);
}

TEST(ChartLayout, StaggeredLabelsAlternateRowsAmongTheLabelledPoints)
{
    // Four labelled points: rows 1, 2, 1, 2.
    EXPECT_DOUBLE_EQ(xLabelTop(0, true, 2000, 200), 2100);
    EXPECT_DOUBLE_EQ(xLabelTop(1, true, 2000, 200), 2300);
    EXPECT_DOUBLE_EQ(xLabelTop(2, true, 2000, 200), 2100);
    EXPECT_DOUBLE_EQ(xLabelTop(3, true, 2000, 200), 2300);
    EXPECT_DOUBLE_EQ(xLabelTop(1, false, 2000, 200), 2100);
}

TEST(ChartLayout, AnchorsLie15TwipsOffThePoint)
{
    EXPECT_EQ(anchorY(145, 145, 171, 120, 2000), 1985); // the scale start: exactly bottom - 15
    EXPECT_EQ(anchorY(171, 145, 171, 120, 2000), 105);
    EXPECT_EQ(anchorY(158, 145, 171, 120, 2000), 1045);
}

TEST(ChartLayout, BarsShareThePointsRoom)
{
    EXPECT_EQ(barWidth(600, 5640, 10, 2), 219);
    EXPECT_EQ(barWidth(600, 1000, 10, 2), 30); // too narrow: 30
    EXPECT_EQ(barWidth(600, 1600, 10, 2), 17);
    EXPECT_EQ(barWidth(600, 1560, 10, 2), 30); // exactly 15: too narrow as well
    EXPECT_EQ(barLeft(0, 1, 10, 600, 5640, 219), 615);
    EXPECT_EQ(barLeft(0, 2, 10, 600, 5640, 219), 864);
    EXPECT_EQ(barLeft(1, 1, 10, 600, 5640, 219), 1119);
    EXPECT_EQ(errorOf([] { barWidth(600, 5640, 10, 0); }), ChartErrors::DivisionByZero);
    EXPECT_EQ(errorOf([] { barWidth(0, 2000000, 1, 1); }), ChartErrors::Overflow);
}

TEST(ChartLayout, ValueLabelsGoAboveUnlessTheLineRises)
{
    EXPECT_TRUE(dataLabelAbove(2, 3, 5, 0));  // last point
    EXPECT_TRUE(dataLabelAbove(0, 3, 5, 5));  // flat
    EXPECT_TRUE(dataLabelAbove(0, 3, 5, 4));  // falls
    EXPECT_FALSE(dataLabelAbove(0, 3, 5, 6)); // rises: below
    EXPECT_DOUBLE_EQ(dataLabelTop(1000, 195, true), 610);
    EXPECT_DOUBLE_EQ(dataLabelTop(1000, 195, false), 1195);
}

TEST(ChartLayout, TheLegendEndsItsWidestText60TwipsBeforeTheEdge)
{
    EXPECT_EQ(legendX(6000, {900, 300}), 4920);
    EXPECT_EQ(legendX(6000, {}), 6000);
    EXPECT_DOUBLE_EQ(legendTop(3000, 195, 1), 1027.5);
}

TEST(ChartLayout, ThePrintedPageKeepsMarginsOfItsOwnSize)
{
    const PrintFrame letter = printFrame(15840, 12240);
    EXPECT_EQ(letter.Left, 2772);
    EXPECT_EQ(letter.Right, 13068);
    EXPECT_EQ(letter.Top, 2142);
    EXPECT_EQ(letter.Bottom, 10098);
    EXPECT_DOUBLE_EQ(letter.TitleY, 1530);
    EXPECT_DOUBLE_EQ(centredLeft(15840, 840), 7500);
}
