// The body-mass-index chart's arithmetic: colours, sizes, snapping and cells.

#include "ChartsFixture.h"

#include "charts/BmiChart.h"
#include "charts/ChartError.h"

using namespace charts;

namespace {

// Two heights of three weights each, in pounds.
QList<BmiRow> smallGrid()
{
    // Each row is height in inches, weight and index, ordered by height and then weight. The index
    // is not worked out from the other two; the values are picked to lie on both sides of the band
    // limits, with 29.5 between two bands.
    return {{64, 150, 24}, {64, 155, 25}, {64, 160, 29.5}, {65, 150, 29}, {65, 155, 30}, {65, 160, 31}};
}

// The fields are the current, starting and goal weight, in that order. "0" stands for no marker,
// since no column has that weight.
const BmiMarkers NoMarkers{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};

class BmiChartTest : public LoggingTest {};

} // namespace

TEST_F(BmiChartTest, PoundsSnapToTheNearerFivePoundColumn)
{
    struct Case { double pounds; qint16 expected; };
    // Between 110 and 305 a weight goes to the nearer multiple of five, and 112.5, midway between
    // 110 and 115, goes down. Weights outside the columns come back unchanged: 108 does not become
    // 110, nor 306 become 305.
    for (const Case& c : {Case{112, 110}, Case{113, 115}, Case{112.5, 110}, Case{113.5, 115}, Case{110, 110},
                          Case{115, 115}, Case{117, 115}, Case{118, 120}, Case{305, 305}, Case{306, 306},
                          Case{108, 108}, Case{0, 0}, Case{302.4, 300}})
        EXPECT_EQ(RoundTo5(c.pounds), c.expected) << c.pounds;
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(BmiChartTest, APoundValueBeyond16BitsLogsAndGivesZero)
{
    // The result is a qint16, which ends at 32767. The overflow is logged and not thrown, and the
    // 0 returned matches no column.
    EXPECT_EQ(RoundTo5(40000), 0);
    EXPECT_EQ(loggedErrors(), QStringList({"basMain, RoundTo5, Overflow"}));
}

TEST_F(BmiChartTest, MetresSnapToTheThreeCentimetreRows)
{
    struct Case { double metres; double expected; };
    // The rows run from 1.41 in steps of 0.03 up to 2.07, so 1.75 goes to 1.41 + 11 * 0.03 = 1.74.
    // As with the pounds, heights outside the rows, 1.40 and 2.08, are left as they are.
    for (const Case& c : {Case{1.42, 1.41}, Case{1.43, 1.44}, Case{1.41, 1.41}, Case{1.44, 1.44}, Case{1.40, 1.40},
                          Case{2.05, 2.04}, Case{2.06, 2.07}, Case{2.07, 2.07}, Case{2.08, 2.08}, Case{1.75, 1.74}})
        EXPECT_DOUBLE_EQ(RoundTo3(c.metres), c.expected) << c.metres;
}

TEST_F(BmiChartTest, MarkerWeightsBecomeTheTextsOfTheirColumns)
{
    struct Case { const char* text; int uom; const char* expected; };
    // Unit 2 is kilograms, with columns at even numbers: 73 is midway and goes down to 72, while
    // 73.5 is nearer to 74. Unit 1 is pounds and follows the five-pound columns. The result is
    // text because the markers are given to the grid as text.
    for (const Case& c : {Case{"72.4", 2, "72"}, Case{"73", 2, "72"}, Case{"73.5", 2, "74"}, Case{"74.5", 2, "74"},
                          Case{"0", 2, "0"}, Case{"112.5", 1, "110"}, Case{"171.2", 1, "170"}, Case{"0", 1, "0"}})
        EXPECT_EQ(snappedWeightText(QLatin1String(c.text), c.uom), QLatin1String(c.expected)) << c.text;
    // An absent weight has to be passed as "0"; an empty or non-numeric text raises a type
    // mismatch instead of counting as no marker.
    EXPECT_EQ(errorOf([] { snappedWeightText(QString(), 1); }), ChartErrors::TypeMismatch);
    EXPECT_EQ(errorOf([] { snappedWeightText(QStringLiteral("goal"), 2); }), ChartErrors::TypeMismatch);
}

TEST_F(BmiChartTest, ThePersonsHeightReadsAsTheRowLabelsDo)
{
    // These texts have to agree with those of rowHeightTexts to the character, because the
    // person's row is found by them.
    EXPECT_EQ(personHeightTexts(5, 4, 1).Feet, QStringLiteral("5"));
    EXPECT_EQ(personHeightTexts(5, 4, 1).Inches, QStringLiteral("4"));
    // In metric units the arguments are metres and centimetres: 1 and 42 make 1.42, which snaps to
    // 1.41. Feet then carries the whole height and Inches stays empty.
    EXPECT_EQ(personHeightTexts(1, 42, 2).Feet, QStringLiteral("1.41"));
    EXPECT_EQ(personHeightTexts(1, 43, 2).Feet, QStringLiteral("1.44"));
    EXPECT_EQ(personHeightTexts(1, 40, 2).Feet, QStringLiteral("1.40")); // matches no row
    EXPECT_EQ(personHeightTexts(1, 42, 2).Inches, QString());
    // 64 inches are 5 * 12 + 4.
    EXPECT_EQ(rowHeightTexts(64, 1).Feet, QStringLiteral("5"));
    EXPECT_EQ(rowHeightTexts(64, 1).Inches, QStringLiteral("4"));
    // Exactly six feet gives "0" inches, not an empty text.
    EXPECT_EQ(rowHeightTexts(72, 1).Inches, QStringLiteral("0"));
    EXPECT_EQ(rowHeightTexts(1.41, 2).Feet, QStringLiteral("1.41"));
}

TEST_F(BmiChartTest, TheColourSetFollowsTheScreensColours)
{
    // 256 colours still get the strong set; the pastel one starts above that. The values are OLE
    // colours with red in the lowest byte, so 0x0000FF is red and 0xFFFF00 is cyan.
    const BmiColors strong = bmiColors(256);
    EXPECT_EQ(strong.LowRisk, 0xC0C0C0u);
    EXPECT_EQ(strong.ModerateRisk, 0x80FFFFu);
    EXPECT_EQ(strong.HighRisk, 0x0000FFu);
    EXPECT_EQ(strong.GoalWeight, 0xFFFF00u);
    EXPECT_EQ(strong.CurrentWeight, 0x00FF00u);
    EXPECT_EQ(strong.StartingWeight, 0x0080FFu);
    const BmiColors pastel = bmiColors(257);
    EXPECT_EQ(pastel.LowRisk, 0xC0FFC0u);
    EXPECT_EQ(pastel.ModerateRisk, 0xC0FFFFu);
    EXPECT_EQ(pastel.HighRisk, 0xC0C0FFu);
    EXPECT_EQ(pastel.GoalWeight, 0xFFFF00u);
    EXPECT_EQ(pastel.CurrentWeight, 0xFFC0FFu);
    EXPECT_EQ(pastel.StartingWeight, 0x80C0FFu);
    // The legends list low, moderate, high, current, goal, starting.
    using Colors = std::array<units::OleColor, 6>;
    // The legend puts current before goal, while BmiColors is read by field name, so the two
    // orders must not be mixed up.
    EXPECT_EQ(bmiLegendColors(16), Colors({0xC0C0C0, 0x80FFFF, 0xFF, 0xFF00, 0xFFFF00, 0x80FF}));
    EXPECT_EQ(bmiLegendColors(16777216), Colors({0xC0FFC0, 0xC0FFFF, 0xC0C0FF, 0xFFC0FF, 0xFFFF00, 0x80C0FF}));
}

TEST_F(BmiChartTest, TheTwoSizes)
{
    // The rectangles expected in the grid tests below are built from these sizes, so a change here
    // moves them too.
    const BmiLayout normal = bmiLayout(false);
    EXPECT_EQ(normal.RowHeight, 180);
    EXPECT_EQ(normal.LabelWidth, 600);
    EXPECT_EQ(normal.ColumnWidth, 240);
    EXPECT_EQ(normal.FontName, QStringLiteral("Small Fonts"));
    EXPECT_EQ(normal.WeightFontSize, 5);
    EXPECT_EQ(normal.CellFontSize, 6);
    const BmiLayout magnified = bmiLayout(true);
    EXPECT_EQ(magnified.RowHeight, 225);
    EXPECT_EQ(magnified.LabelWidth, 780);
    EXPECT_EQ(magnified.ColumnWidth, 360);
    EXPECT_EQ(magnified.FontName, QStringLiteral("Arial"));
    EXPECT_EQ(magnified.WeightFontSize, 7);
    EXPECT_EQ(magnified.CellFontSize, 9);
}

TEST_F(BmiChartTest, TheGridHasAHeaderALabelledRowPerHeightAndAFooter)
{
    // A height of 9'9" matches no row, which keeps the markers out of this test.
    const BmiGrid grid = bmiGrid(smallGrid(), 1, {"9", "9"}, NoMarkers, bmiColors(16), bmiLayout(false));
    EXPECT_TRUE(grid.Error.isEmpty());
    // Header: corner, three weights, corner; each height: label, three cells, label; footer alike.
    ASSERT_EQ(grid.Cells.size(), 5 * 4);
    // The union of all cells gives the outer size of the chart: two labels and three columns wide,
    // and header, two heights and footer high.
    QRectF all;
    for (const BmiCell& cell : grid.Cells)
        all |= cell.Rect;
    EXPECT_EQ(all, QRectF(0, 0, 600 + 600 + 3 * 240, (2 + 2) * 180));

    // Cells are stored line by line, five to a line here, so the index is line * 5 + column: 6 is
    // the first value of the first height, and 16 the first weight of the footer.
    EXPECT_EQ(grid.Cells.at(0).Rect, QRectF(0, 0, 600, 180));
    EXPECT_EQ(grid.Cells.at(1).Text, QStringLiteral("150"));
    EXPECT_EQ(grid.Cells.at(1).Rect, QRectF(600, 0, 240, 180));
    EXPECT_DOUBLE_EQ(grid.Cells.at(1).TextTop, 30);
    EXPECT_DOUBLE_EQ(grid.Cells.at(1).FontSize, 5);
    // The right corner starts after the left label and three columns: 600 + 3 * 240 = 1320.
    EXPECT_EQ(grid.Cells.at(4).Rect, QRectF(1320, 0, 600, 180));

    const BmiCell left = grid.Cells.at(5);
    EXPECT_EQ(left.Text, QStringLiteral("5'4\""));
    EXPECT_EQ(left.Rect, QRectF(0, 180, 600, 180));
    // TextTop counts from the top of the cell, not of the chart: this cell begins at 180 and its
    // text 15 below that.
    EXPECT_DOUBLE_EQ(left.TextTop, 15);
    EXPECT_DOUBLE_EQ(left.FontSize, 6);
    EXPECT_EQ(grid.Cells.at(6).Rect, QRectF(600, 180, 240, 180));
    EXPECT_EQ(grid.Cells.at(6).Text, QStringLiteral("24"));
    EXPECT_EQ(grid.Cells.at(8).Text, QStringLiteral("29.5"));
    const BmiCell right = grid.Cells.at(9);
    EXPECT_EQ(right.Text, QStringLiteral("5'4\""));
    EXPECT_EQ(right.Rect, QRectF(1320, 180, 600, 180));
    EXPECT_EQ(grid.Cells.at(10).Text, QStringLiteral("5'5\""));
    EXPECT_EQ(grid.Cells.at(15).Rect, QRectF(0, 540, 600, 180)); // the footer's corner
    EXPECT_EQ(grid.Cells.at(16).Text, QStringLiteral("150"));
    // Corners, weights and heights all share the label colour; the indexes pick some of each kind
    // from header, body and footer.
    for (int i : {0, 1, 4, 5, 9, 15, 19})
        EXPECT_EQ(grid.Cells.at(i).Fill, BmiLabelColor) << i;
}

TEST_F(BmiChartTest, CellsTakeTheColourOfTheirBand)
{
    const BmiColors colors = bmiColors(16);
    const BmiGrid grid = bmiGrid(smallGrid(), 1, {"9", "9"}, NoMarkers, colors, bmiLayout(false));
    // The bands checked here are 25 to 29 for moderate and 30 upwards for high. The low colour is
    // also the fallback, which is why 29.5, above 29 but below 30, gets it.
    EXPECT_EQ(grid.Cells.at(6).Fill, colors.LowRisk);       // 24
    EXPECT_EQ(grid.Cells.at(7).Fill, colors.ModerateRisk);  // 25
    EXPECT_EQ(grid.Cells.at(8).Fill, colors.LowRisk);       // 29.5 is in no band's range
    EXPECT_EQ(grid.Cells.at(11).Fill, colors.ModerateRisk); // 29
    EXPECT_EQ(grid.Cells.at(12).Fill, colors.HighRisk);     // 30
    EXPECT_EQ(grid.Cells.at(13).Fill, colors.HighRisk);     // 31
    // Bold is kept for marked weights, and there are none here.
    for (const BmiCell& cell : grid.Cells)
        EXPECT_FALSE(cell.Bold);
}

TEST_F(BmiChartTest, MarkersShowOnlyInThePersonsRowAndTheCurrentWeightWins)
{
    const BmiColors colors = bmiColors(16);
    // Current and starting weight share the 155 column and the goal is 160. The person is 5'5", so
    // only cells 11 to 13 can be marked, although the 5'4" row has the same weights.
    const BmiMarkers markers{QStringLiteral("155"), QStringLiteral("155"), QStringLiteral("160")};
    const BmiGrid grid = bmiGrid(smallGrid(), 1, {"5", "5"}, markers, colors, bmiLayout(false));
    EXPECT_EQ(grid.Cells.at(6).Fill, colors.LowRisk); // the 5'4" row is not the person's
    EXPECT_EQ(grid.Cells.at(7).Fill, colors.ModerateRisk);
    EXPECT_EQ(grid.Cells.at(11).Fill, colors.ModerateRisk);
    EXPECT_EQ(grid.Cells.at(12).Fill, colors.CurrentWeight); // current and starting: current
    EXPECT_TRUE(grid.Cells.at(12).Bold);
    EXPECT_EQ(grid.Cells.at(13).Fill, colors.GoalWeight);
    EXPECT_TRUE(grid.Cells.at(13).Bold);
    EXPECT_FALSE(grid.Cells.at(11).Bold);

    // Current also wins over goal when both fall on one column. No case here puts starting and
    // goal together without current.
    const BmiMarkers goalOnCurrent{QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("150")};
    const BmiGrid second = bmiGrid(smallGrid(), 1, {"5", "5"}, goalOnCurrent, colors, bmiLayout(false));
    EXPECT_EQ(second.Cells.at(11).Fill, colors.CurrentWeight);
    const BmiMarkers startOnly{QStringLiteral("0"), QStringLiteral("150"), QStringLiteral("0")};
    const BmiGrid third = bmiGrid(smallGrid(), 1, {"5", "5"}, startOnly, colors, bmiLayout(false));
    EXPECT_EQ(third.Cells.at(11).Fill, colors.StartingWeight);
}

TEST_F(BmiChartTest, MetricRowsAreLabelledInMetres)
{
    const QList<BmiRow> rows = {{1.41, 50, 25}, {1.41, 52, 26}, {1.44, 50, 24}, {1.44, 52, 25}};
    const BmiColors colors = bmiColors(300);
    // 52 is a column in both rows, so the height alone decides which of the two cells is marked.
    const BmiMarkers markers{QStringLiteral("52"), QStringLiteral("0"), QStringLiteral("0")};
    const BmiGrid grid = bmiGrid(rows, 2, {QStringLiteral("1.44"), QString()}, markers, colors, bmiLayout(true));
    ASSERT_EQ(grid.Cells.size(), 4 * 4);
    EXPECT_EQ(grid.Cells.at(4).Text, QStringLiteral("1.41"));
    EXPECT_EQ(grid.Cells.at(4).Rect, QRectF(0, 225, 780, 225));
    EXPECT_EQ(grid.Cells.at(6).Fill, colors.ModerateRisk); // 1.41 m, 52 kg: not the person's row
    EXPECT_EQ(grid.Cells.at(10).Fill, colors.CurrentWeight);
    EXPECT_EQ(grid.Cells.at(10).Rect, QRectF(780 + 360, 450, 360, 225));
    EXPECT_DOUBLE_EQ(grid.Cells.at(10).FontSize, 9);
    EXPECT_EQ(grid.Cells.at(11).Rect, QRectF(780 + 2 * 360, 450, 780, 225));
}

TEST_F(BmiChartTest, WithoutRowsOnlyTheFirstCornerIsDrawn)
{
    // The header's first corner is made before any row is read. The lack of rows is then reported
    // in Error, not thrown, and the cell already made is returned with it.
    const BmiGrid grid = bmiGrid({}, 1, {"5", "4"}, NoMarkers, bmiColors(16), bmiLayout(false));
    ASSERT_EQ(grid.Cells.size(), 1);
    EXPECT_EQ(grid.Cells.first().Rect, QRectF(0, 0, 600, 180));
    EXPECT_EQ(grid.Error, ChartErrors::NoCurrentRecord);
}
