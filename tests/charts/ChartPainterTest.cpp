// The drawing's steps on a surface that records them, with 60 twips a character and 195 a line.

#include "ChartsFixture.h"
#include "RecordingSurface.h"

#include "charts/ChartError.h"
#include "charts/ChartLayout.h"
#include "charts/ChartModel.h"
#include "charts/ChartPainter.h"

using namespace charts;
using Kind = RecordingSurface::Op::Kind;

namespace {

constexpr units::OleColor Grid = 0x8000000F;
constexpr units::OleColor Fore = 0x80000012;
constexpr units::OleColor PointGreen = 0x00FF00;

// Puts the labels in row 0 and series s in row s + 1, the layout registerTable is given. A series
// shorter than the labels leaves its last cells unset; one longer would write past the last
// column.
ChartTable table(const QStringList& labels, const QList<QList<QVariant>>& series)
{
    ChartTable data(int(series.size()) + 1, int(labels.size()));
    for (int i = 0; i < labels.size(); ++i)
        data.set(0, i, labels.at(i));
    for (int s = 0; s < series.size(); ++s) {
        for (int i = 0; i < series.at(s).size(); ++i)
            data.set(s + 1, i, series.at(s).at(i));
    }
    return data;
}

QStringList pointLabels(int n)
{
    QStringList labels;
    for (int i = 0; i < n; ++i)
        labels << QStringLiteral("p%1").arg(i);
    return labels;
}

// Holds one model and one recording surface for a test to adjust, register a table in, and
// refresh. The default scale of 0 to 10 in steps of 2 gives six value ticks, and on a plot from
// 120 to 2610 one unit is 249 twips high.
class ChartPainterTest : public LoggingTest {
protected:
    ChartPainterTest()
    {
        model.ChartType = ChartLines;
        model.DataLabels = false;
        model.LowScale = 0;
        model.HighScale = 10;
        model.VerticalTickInterval = 2;
    }

    // The assertion leaves only this helper, so a test goes on after a refused table. A table that
    // is meant to be refused goes to registerTable directly.
    void use(const ChartTable& data) { ASSERT_EQ(registerTable(model, data), QString()); }

    // Drawing leaves the fore colour black, so it is set again before each refresh; otherwise the
    // axis lines of a second refresh could not be found by Fore.
    void refresh()
    {
        surface.setForeColor(Fore);
        RefreshChart(surface, model);
    }

    QList<RecordingSurface::Op> linesIn(units::OleColor color) const
    {
        QList<RecordingSurface::Op> found;
        for (const auto& op : surface.ofKind(Kind::Line)) {
            if (op.color == color)
                found << op;
        }
        return found;
    }

    ChartModel model;
    RecordingSurface surface{6000, 3000};
};

} // namespace

TEST_F(ChartPainterTest, WithoutTitleOrLegendThePlotFillsTheSurface)
{
    use(table({"a", "b", "c"}, {{5, 5, 5}}));
    refresh();
    EXPECT_EQ(surface.clears(), 1);
    EXPECT_EQ(model.PlotRightLimit, 5880);
    EXPECT_EQ(model.TitleBottom, 0);
    const auto filled = surface.ofKind(Kind::FilledBox);
    ASSERT_FALSE(filled.isEmpty());
    // T = 120, R = 5880 - 240, B = nearest(3000 - 2 x 195), L the least 480.
    EXPECT_EQ(filled.first().rect, QRectF(QPointF(480, 120), QPointF(5640, 2610)));
    // Without a legend the first filled box is the plot's white ground; later tests skip it with
    // mid(1) or count it as the 1 in 1 + n.
    EXPECT_EQ(filled.first().color, 0xFFFFFFu);
    const auto frame = surface.ofKind(Kind::Box);
    ASSERT_EQ(frame.size(), 1);
    EXPECT_EQ(frame.first().rect, QRectF(QPointF(480, 120), QPointF(5640, 2610)));
    EXPECT_EQ(frame.first().color, Fore);
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(ChartPainterTest, TheTitleStandsCentred120BelowTheTopAndPushesThePlotDown)
{
    model.Title = QStringLiteral("Weight");
    model.TitleFont = QFont(QStringLiteral("Arial"), 10);
    use(table({"a", "b"}, {{1, 2}}));
    refresh();
    const RecordingSurface::Op title = surface.text(QStringLiteral("Weight"));
    // Six characters of 60 twips make the title 360 wide, so it starts at 2820. It ends at 120 +
    // 195 = 315, and the plot begins another 120 below, at 435.
    EXPECT_EQ(title.rect.topLeft(), QPointF((6000 - 360) / 2.0, 120));
    EXPECT_TRUE(title.font.bold());
    EXPECT_EQ(title.font.family(), QStringLiteral("Arial"));
    EXPECT_FALSE(surface.font().bold()); // the surface font is put back
    EXPECT_EQ(model.TitleBottom, 315);
    EXPECT_EQ(surface.ofKind(Kind::FilledBox).first().rect.top(), 435);
}

TEST_F(ChartPainterTest, TheLegendSitsAtTheRightAndNarrowsThePlot)
{
    model.DisplayLegend = true;
    use(table({"a", "b"}, {{1, 2}}));
    setSeriesOptions(model, 0, LineBlue, PointGreen, QStringLiteral("Fifteen letters")); // 900 twips
    refresh();
    // The text is 900 wide and ends 60 before the edge, so it starts at 5040 and its square 120
    // before that, at 4920. The plot's limit lies 180 left of the square, at 4740.
    EXPECT_EQ(model.PlotRightLimit, 4740);
    const auto filled = surface.ofKind(Kind::FilledBox);
    // The legend is drawn before the plot, so its square is box 0 and the ground is box 1.
    ASSERT_GE(filled.size(), 2);
    // y = nearest(195 + (3000 - 315 x 3) / 2) = 1222; the square is centred on the text line.
    EXPECT_EQ(filled.at(0).rect, QRectF(QPointF(4920, 1289.5), QPointF(4980, 1349.5)));
    EXPECT_EQ(filled.at(0).color, LineBlue);
    EXPECT_EQ(surface.text(QStringLiteral("Fifteen letters")).rect.topLeft(), QPointF(5040, 1222));
    EXPECT_EQ(filled.at(1).rect.right(), 4740); // the plot ends at the legend's limit
}

TEST_F(ChartPainterTest, GridLinesSkipTheFirstAndLastPoint)
{
    use(table(pointLabels(10), {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));
    model.LowScale = 0;
    model.HighScale = 10;
    refresh();
    QList<double> verticalGrid;
    for (const auto& op : linesIn(Grid)) {
        if (op.rect.left() == op.rect.right())
            verticalGrid << op.rect.left();
    }
    // Inner points 1 to 8 only: q = nearest(480 + 5160 / 9 x i).
    EXPECT_EQ(verticalGrid, QList<double>({1053, 1627, 2200, 2773, 3347, 3920, 4493, 5067}));
    EXPECT_TRUE(surface.hasLine(QRectF(QPointF(1053, 2610), QPointF(1053, 2670)), Fore));
    EXPECT_FALSE(surface.hasLine(QRectF(QPointF(480, 2610), QPointF(480, 2670)), Fore));
    // A horizontal grid line per value tick, starting 15 past the axis, and a tick to the left.
    EXPECT_TRUE(surface.hasLine(QRectF(QPointF(495, 120), QPointF(5640, 120)), Grid));
    // hasLine is given start and end as two corners, and QRectF does not reorder them, so this
    // rectangle has a width of -45: the tick runs leftward from the axis.
    EXPECT_TRUE(surface.hasLine(QRectF(QPointF(480, 120), QPointF(435, 120)), Fore));
}

TEST_F(ChartPainterTest, WithoutGridLinesEveryLabelledPointHasTwoTicks)
{
    model.GridLines = false;
    use(table(pointLabels(10), {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));
    refresh();
    EXPECT_TRUE(linesIn(Grid).isEmpty());
    // The first, second and last points each have a tick 60 downward and one 60 upward into the
    // plot, while with grid lines the first point has none.
    for (double q : {480.0, 1053.0, 5640.0}) {
        EXPECT_TRUE(surface.hasLine(QRectF(QPointF(q, 2610), QPointF(q, 2670)), Fore)) << q;
        EXPECT_TRUE(surface.hasLine(QRectF(QPointF(q, 2610), QPointF(q, 2550)), Fore)) << q;
    }
    EXPECT_TRUE(surface.hasLine(QRectF(QPointF(480, 120), QPointF(540, 120)), Fore));
    EXPECT_TRUE(surface.hasLine(QRectF(QPointF(480, 120), QPointF(435, 120)), Fore));
}

TEST_F(ChartPainterTest, ValueTextsStandRightAlignedLeftOfTheAxis)
{
    // A low of 147 with a step of 5 starts the scale at 145, and 175 would pass the high of 171,
    // so six ticks remain.
    model.LowScale = 147;
    model.HighScale = 171;
    model.VerticalTickInterval = 5;
    use(table({"a", "b"}, {{150, 160}}));
    refresh();
    QStringList values;
    for (const QString& text : surface.texts()) {
        if (text.size() == 3)
            values << text;
    }
    EXPECT_EQ(values, QStringList({"145", "150", "155", "160", "165", "170"}));
    // 145 is the scale start, at the bottom edge; the top edge stands for 171.
    const RecordingSurface::Op bottom = surface.text(QStringLiteral("145"));
    // The text is 180 wide and ends 120 left of the axis, so it starts at 180; half a line, 97.5,
    // centres it on its tick.
    EXPECT_EQ(bottom.rect.topLeft(), QPointF(480 - (180 + 120), 2610 - 97.5));
    const RecordingSurface::Op top = surface.text(QStringLiteral("170"));
    // The scale spans 171 - 145 = 26 units over 2490 twips. 170 is 25 units up, which gives y =
    // 216 after rounding and a text top of 118.5.
    EXPECT_DOUBLE_EQ(top.rect.top(), nearest(2610 - 25.0 / 26 * 2490) - 97.5);
}

TEST_F(ChartPainterTest, StaggeredLabelsEveryThirdPointAlternateRows)
{
    model.Stagger = true;
    model.HorizontalTickFrequency = 3;
    use(table(pointLabels(10), {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}));
    refresh();
    QStringList labels;
    QList<double> tops;
    for (const auto& op : surface.ofKind(Kind::Text)) {
        if (op.text.startsWith(u'p')) {
            labels << op.text;
            tops << op.rect.top();
        }
    }
    EXPECT_EQ(labels, QStringList({"p0", "p3", "p6", "p9"}));
    // B = nearest(3000 - 3 x 195) = 2415: rows at B + TH / 2 and B + 1.5 TH.
    EXPECT_EQ(tops, QList<double>({2512.5, 2707.5, 2512.5, 2707.5}));
    // Point 3 lies at 480 + 3 x 5160 / 9 = 2200, and its 120 wide label is centred there. It is
    // the second labelled point, so it takes the lower row.
    EXPECT_EQ(surface.text(QStringLiteral("p3")).rect.left(), 2200 - 60);
}

TEST_F(ChartPainterTest, ThePointsOfTheFirstSeriesCarrySquaresAndValueLabels)
{
    model.PlotPoints = true;
    model.DataLabels = true;
    model.DrawWidth = 3;
    use(table({"a", "b", "c"}, {{5, 7, 6}}));
    setSeriesOptions(model, 0, LineBlue, PointGreen, {});
    refresh();
    // Anchors: a = 465, 3045, 5625; b = 1350, 852, 1101.
    const auto squares = surface.ofKind(Kind::FilledBox).mid(1);
    ASSERT_EQ(squares.size(), 3);
    // Each square is 30 wide and starts at the anchor, 15 left of and above the point, so it is
    // centred on the point. For 5 the point is at y = 2610 - 5 x 249 = 1365 and the square starts
    // at 1350.
    EXPECT_EQ(squares.at(0).rect, QRectF(QPointF(465, 1350), QPointF(495, 1380)));
    EXPECT_EQ(squares.at(1).rect, QRectF(QPointF(3045, 852), QPointF(3075, 882)));
    EXPECT_EQ(squares.at(0).color, PointGreen);
    const auto series = linesIn(LineBlue);
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series.at(0).rect, QRectF(QPointF(480, 1365), QPointF(3060, 867)));
    EXPECT_EQ(series.at(1).rect, QRectF(QPointF(3060, 867), QPointF(5640, 1116)));
    EXPECT_EQ(series.at(0).width, 3);
    // The line rises after 5: its label goes below; 7 falls after it and 6 is last: above. Each
    // starts 105 twips left of its anchor, the first and the last moved inside the frame (480 to
    // 5640) by the gap of 30.
    EXPECT_EQ(surface.text(QStringLiteral(" 5 ")).rect.topLeft(), QPointF(480 + 30, 1350 + 195));
    // A space on each side makes the text three characters, 180 twips. Above means two lines of
    // 195 over the anchor, below means one line under it.
    EXPECT_EQ(surface.text(QStringLiteral(" 7 ")).rect.topLeft(), QPointF(2940, 852 - 390));
    // Unmoved it would run from 5520 to 5700, past the frame, so it is set back to end at 5610.
    EXPECT_EQ(surface.text(QStringLiteral(" 6 ")).rect.topLeft(), QPointF(5640 - 30 - 180, 1101 - 390));
    EXPECT_EQ(surface.text(QStringLiteral(" 7 ")).color, PointGreen);
    // Afterwards the fore colour is black and the pen is back to 1.
    EXPECT_EQ(surface.foreColor(), 0u);
    EXPECT_EQ(surface.drawWidth(), 1);
    for (const auto& op : surface.ofKind(Kind::Box))
        EXPECT_EQ(op.width, 1);
}

// Every value label stands inside the plot's frame, whatever its point: the first and the last
// (on the frame's sides), the highest and the lowest of the scale (on its top and bottom), one
// point alone, a label wider than its neighbours' room, on a wide and on a narrow surface.
TEST_F(ChartPainterTest, EveryValueLabelStaysInsideThePlot)
{
    const struct {
        const char* name;
        QList<QVariant> values;
        double low;
        double high;
        double width;
    } cases[] = {
        {"weights 200 to 193", {200, 198.5, 197, 195, 193}, 190, 200, 6000},
        {"the top and the bottom of the scale", {10, 0, 10, 0}, 0, 10, 6000},
        {"the last on top", {0, 5, 10}, 0, 10, 6000},
        {"a falling start at the bottom", {0, 10, 5}, 0, 10, 6000},
        {"one point", {7}, 0, 10, 6000},
        {"wide labels", {40000.5, 12345.25, 40000.5}, 10000, 40000.5, 6000},
        {"a narrow surface", {200, 193}, 190, 200, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also drops what the constructor set, so type, scale and step are given anew
        // and no case inherits from the one before.
        model = {};
        model.ChartType = ChartLines;
        model.DataLabels = true;
        model.PlotPoints = true;
        model.LowScale = c.low;
        model.HighScale = c.high;
        model.VerticalTickInterval = (c.high - c.low) / 5;
        surface = RecordingSurface(c.width, 3000);
        use(table(pointLabels(int(c.values.size())), {c.values}));
        setSeriesOptions(model, 0, LineBlue, PointGreen, {});
        refresh();
        const auto frames = surface.ofKind(Kind::Box);
        ASSERT_EQ(frames.size(), 1);
        // A 10 at the top of a 0 to 10 scale has its anchor at 105, and its label would start at
        // 105 - 390 = -285. It has to be moved down to at least 120 + 30 = 150 to pass.
        const QRectF inside = frames.first().rect.adjusted(DataLabelGap, DataLabelGap, -DataLabelGap, -DataLabelGap);
        int labels = 0;
        for (const auto& op : surface.ofKind(Kind::Text)) {
            if (op.color != PointGreen)
                continue;
            ++labels;
            EXPECT_TRUE(inside.contains(op.rect))
                << "\"" << op.text.toStdString() << "\" at " << op.rect.left() << ", " << op.rect.top() << " to "
                << op.rect.right() << ", " << op.rect.bottom() << "; the frame " << frames.first().rect.left() << ", "
                << frames.first().rect.top() << " to " << frames.first().rect.right() << ", "
                << frames.first().rect.bottom();
        }
        // A label that was left out would pass the check above unseen, so the count has to match
        // too.
        EXPECT_EQ(labels, c.values.size());
    }
}

TEST_F(ChartPainterTest, OnlyTheFirstSeriesHasSquaresAndLabels)
{
    model.PlotPoints = true;
    model.DataLabels = true;
    use(table({"a", "b"}, {{2, 3}, {8, 8}}));
    setSeriesOptions(model, 1, 0x0000FF, 0x0000FF, {});
    refresh();
    EXPECT_EQ(surface.ofKind(Kind::FilledBox).size(), 1 + 2);
    EXPECT_EQ(linesIn(0x0000FF).size(), 1);
    // The spaces matter: the axis writes 2 and 8 for its own ticks, and only the padded texts are
    // value labels.
    EXPECT_TRUE(surface.texts().contains(QStringLiteral(" 2 ")));
    EXPECT_FALSE(surface.texts().contains(QStringLiteral(" 8 ")));
}

TEST_F(ChartPainterTest, APointWithoutLabelBreaksTheLineIntoItButNotOutOfIt)
{
    model.PlotPoints = true;
    model.DataLabels = true;
    use(table({"a", "", "c", "d"}, {{1, 2, 3, 4}}));
    setSeriesOptions(model, 0, LineBlue, PointGreen, {});
    refresh();
    const auto series = linesIn(LineBlue);
    ASSERT_EQ(series.size(), 2);
    // The line into c starts from the unlabelled point b.
    EXPECT_EQ(series.at(0).rect.left(), 480 + 1720);
    // The ground plus squares for a, c and d; the unlabelled point gets neither square nor value
    // label.
    EXPECT_EQ(surface.ofKind(Kind::FilledBox).size(), 1 + 3);
    EXPECT_FALSE(surface.texts().contains(QStringLiteral(" 2 ")));
    EXPECT_TRUE(surface.texts().contains(QStringLiteral(" 3 ")));
}

TEST_F(ChartPainterTest, AValueAtTheScaleStartSitsOnTheBottomEdge)
{
    model.PlotPoints = true;
    use(table({"a", "b"}, {{0, 10}}));
    refresh();
    EXPECT_EQ(surface.ofKind(Kind::FilledBox).at(1).rect.top(), 2610 - 15);
}

TEST_F(ChartPainterTest, BarsStandSideBySideInTheirSeriesColours)
{
    model.ChartType = ChartBars;
    model.VerticalTickInterval = 1;
    use(table(pointLabels(10), {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}));
    refresh();
    const auto bars = surface.ofKind(Kind::FilledBox).mid(1);
    // Ten points of two series, recorded series by series, so bar 10 is the first of series 2.
    ASSERT_EQ(bars.size(), 20);
    // Width nearest((5640 - 540) / 20 - 30) = 225; series 2 stands 255 after series 1.
    EXPECT_EQ(bars.at(0).rect, QRectF(QPointF(495, 1599), QPointF(720, 2595)));
    // A 4 stands 4 x 249 = 996 above the bottom; both ends are shifted up by 15, which gives 1599
    // and 2595.
    EXPECT_EQ(bars.at(0).color, standardColor(0));
    EXPECT_EQ(bars.at(10).rect, QRectF(QPointF(750, 2595), QPointF(975, 2595))); // a bar of no height
    EXPECT_EQ(bars.at(10).color, standardColor(1));
    EXPECT_TRUE(surface.ofKind(Kind::Text).size() > 10);
}

TEST_F(ChartPainterTest, AScaleOfNoHeightIsWidenedByOneEachSide)
{
    model.LowScale = 5;
    model.HighScale = 5;
    model.VerticalTickInterval = 1;
    model.ChartNumber = QStringLiteral("3");
    use(table({"a", "b"}, {{5, 5}}));
    refresh();
    // Ticks 4, 5 and 6; the flat line runs across the middle of the plot.
    const QStringList texts = surface.texts();
    EXPECT_TRUE(texts.contains("4") && texts.contains("5") && texts.contains("6")) << texts.join('|').toStdString();
    const auto lines = surface.ofKind(Kind::Line);
    ASSERT_FALSE(lines.isEmpty());
    // The last recorded line is the series itself. With the scale widened to 4 to 6, both 5s lie
    // at y = 1365, halfway between 2610 and 120.
    EXPECT_EQ(lines.last().rect.top(), lines.last().rect.bottom());
    EXPECT_EQ(loggedErrors(), QStringList());
    EXPECT_EQ(surface.drawWidth(), 1);
}

TEST_F(ChartPainterTest, RefreshBeforeAnyDataDrawsTheTitleAndLogs)
{
    model.Title = QStringLiteral("T");
    model.DisplayLegend = true;
    refresh();
    EXPECT_EQ(surface.clears(), 1);
    EXPECT_EQ(surface.texts(), QStringList({"T"}));
    // The legend and the plot each log their own failure, so a failed legend does not keep the
    // plot from being tried, and nothing is thrown to the caller.
    EXPECT_EQ(loggedErrors(), QStringList({"NRGraph, DrawLegend, Subscript out of range",
                                           "NRGraph, PlotChart, Chart=1 Error=Subscript out of range"}));
}

TEST_F(ChartPainterTest, OnePointIsDrawnButATextValueStopsThePlot)
{
    use(table({"a"}, {{5}}));
    refresh();
    EXPECT_EQ(loggedErrors(), QStringList());
    EXPECT_TRUE(surface.texts().contains("a"));
    // The table is accepted with the text in it; the value is converted only when the plot is
    // drawn, and the pen width is back at 1 even after that failure.
    use(table({"a", "b"}, {{5, QStringLiteral("five")}}));
    refresh();
    EXPECT_EQ(loggedErrors(), QStringList({"NRGraph, PlotChart, Chart=1 Error=Type mismatch"}));
    EXPECT_EQ(surface.drawWidth(), 1);
}

TEST_F(ChartPainterTest, ALineWidthOfZeroStopsBeforeTheSeries)
{
    model.DrawWidth = 0;
    use(table({"a", "b"}, {{5, 6}}));
    refresh();
    EXPECT_TRUE(linesIn(standardColor(0)).isEmpty());
    EXPECT_EQ(loggedErrors(), QStringList({"NRGraph, PlotChart, Chart=1 Error=Invalid property value"}));
}

TEST_F(ChartPainterTest, ASeventeenthSeriesStopsTheDrawingWhenItIsReached)
{
    ChartTable data(18, 2);
    for (int row = 0; row < 18; ++row) {
        data.set(row, 0, row == 0 ? QVariant(QStringLiteral("a")) : QVariant(1));
        data.set(row, 1, row == 0 ? QVariant(QStringLiteral("b")) : QVariant(2));
    }
    // registerTable returns the error text but keeps what it had copied, so the refresh still
    // draws 16 series before it fails on the next.
    EXPECT_EQ(registerTable(model, data), ChartErrors::SubscriptOutOfRange);
    EXPECT_EQ(model.Data.at(17, 0).toInt(), 1); // copied through the first cell of row 17
    EXPECT_FALSE(model.Data.at(17, 1).isValid());
    refresh();
    EXPECT_EQ(linesIn(standardColor(15)).size(), 1); // series 16 was drawn
    EXPECT_EQ(loggedErrors(), QStringList({"NRGraph, PlotChart, Chart=1 Error=Subscript out of range"}));
}

TEST_F(ChartPainterTest, ThePrintedChartUsesThePagesMarginsAndItsOwnPens)
{
    RecordingSurface page(15840, 12240);
    model.DrawWidth = 3;
    model.DisplayLegend = true;
    use(table({"a", "b", "c"}, {{5, 7, 6}}));
    setSeriesOptions(model, 0, LineBlue, PointGreen, QStringLiteral("Legend"));
    QFont font = page.font();
    font.setPointSizeF(12);
    page.setFont(font);
    PrintChart(page, model, QStringLiteral("Your Waist Measurements"));

    const RecordingSurface::Op title = page.text(QStringLiteral("Your Waist Measurements"));
    EXPECT_EQ(title.rect.topLeft(), QPointF((15840 - 23 * 60) / 2.0, 1530));
    EXPECT_TRUE(title.font.bold());
    EXPECT_DOUBLE_EQ(title.font.pointSizeF(), 18);
    EXPECT_FALSE(page.font().bold());
    EXPECT_DOUBLE_EQ(page.font().pointSizeF(), 12);
    EXPECT_FALSE(page.texts().contains(QStringLiteral("Legend")));

    const auto frame = page.ofKind(Kind::Box);
    ASSERT_EQ(frame.size(), 1);
    // The margins are 17.5 percent of each side: 0.175 x 15840 = 2772 and 0.175 x 12240 = 2142.
    // The legend takes no room because the page has none, although DisplayLegend is set.
    EXPECT_EQ(frame.first().rect, QRectF(QPointF(2772, 2142), QPointF(13068, 10098)));
    EXPECT_EQ(frame.first().width, 2);
    for (const auto& op : page.ofKind(Kind::Line)) {
        const bool horizontalGrid = op.rect.left() == 2772 + 15;
        // Vertical grid lines are recorded from the bottom up, so top is greater than bottom; this
        // leaves out the ticks below the axis, which run downward.
        const bool verticalGrid = op.rect.left() == op.rect.right() && op.rect.top() > op.rect.bottom();
        if (op.color == LineBlue) {
            EXPECT_EQ(op.width, 15); // five times the line width
        } else if (horizontalGrid || verticalGrid) {
            EXPECT_EQ(op.width, 1) << "grid lines are thin";
        }
    }
    EXPECT_TRUE(page.hasLine(QRectF(QPointF(2787, 2142), QPointF(13068, 2142)), 0)); // black grid
    EXPECT_FALSE(page.hasLine(QRectF(QPointF(2787, 2142), QPointF(13068, 2142)), Grid));
}

TEST_F(ChartPainterTest, PrintingWithoutDataFailsBeforeDrawingAnything)
{
    RecordingSurface page(15840, 12240);
    // Unlike a refresh, which logs and goes on, printing passes the error to its caller, and it
    // does so before the page has a mark on it.
    EXPECT_THROW(PrintChart(page, model, QStringLiteral("Title")), ChartError);
    EXPECT_TRUE(page.ops().isEmpty());
}
