// What the chart control shows, read back from its surface's pixels.

#include "ChartsFixture.h"

#include "charts/ChartLayout.h"
#include "charts/NRGraph.h"
#include "charts/PainterSurface.h"

#include <QPainter>

using namespace charts;

namespace {

constexpr units::OleColor Red = 0x0000FF;
constexpr units::OleColor Green = 0x00FF00;
const QColor White(255, 255, 255);

double measuredLineHeight(const QFont& font)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    SurfaceState state;
    state.Font = font;
    return PainterSurface(painter, state).textHeight(QStringLiteral("X"));
}


class NRGraphImageTest : public LoggingTest {
protected:
    NRGraphImageTest()
    {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSizeF(8.25);
        host.setFont(font);
        graph = new NRGraph(&host);
        graph->resize(400, 200); // 6000 x 3000 twips
        graph->setChartType(ChartLines);
        graph->setBackColor(0xC0C0C0);
        graph->SetSeriesOptions(0, Red, Green, QStringLiteral("Weight"));
        graph->setPlotPoints(true);
        graph->setDataLabels(false);
        graph->setGridLines(true);
        graph->setVerticalTickInterval(2);
        graph->setLowScale(0);
        graph->setHighScale(10);
        data = ChartTable(2, 3);
        for (int i = 0; i < 3; ++i) {
            data.set(0, i, QStringLiteral("a"));
            data.set(1, i, 5);
        }
        graph->RegisterData(data);
        bottom = plotBottom(3000, measuredLineHeight(font), false);
    }

    QColor pixel(int x, int y) const { return graph->surfaceImage().pixelColor(x, y); }
    int rowOf(double value) const { return px(tickY(value, 0, 10, 120, bottom)); }

    QWidget host;
    NRGraph* graph = nullptr;
    ChartTable data;
    qint32 bottom = 0;
};

} // namespace

TEST_F(NRGraphImageTest, TheSeriesLineRunsInItsColourAndWidth)
{
    graph->setDrawWidth(3);
    graph->Refresh();
    const int row = rowOf(5);
    for (int x = 60; x <= 180; x += 10) {
        EXPECT_EQ(pixel(x, row), QColor(255, 0, 0)) << x;
        EXPECT_EQ(pixel(x, row - 1), QColor(255, 0, 0)) << x;
        EXPECT_EQ(pixel(x, row + 1), QColor(255, 0, 0)) << x;
        EXPECT_EQ(pixel(x, row - 3), White) << x;
        EXPECT_EQ(pixel(x, row + 3), White) << x;
    }
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(NRGraphImageTest, ThePlotStandsWhiteInItsFrameOnTheBackground)
{
    graph->Refresh();
    EXPECT_EQ(pixel(2, 2), QColor(192, 192, 192));
    EXPECT_EQ(pixel(390, 100), QColor(192, 192, 192)); // right of the plot (R = 5640 twips = 376 px)
    EXPECT_EQ(pixel(px(480), rowOf(9)), units::toQColor(0x80000012));
    EXPECT_EQ(pixel(px(5640), rowOf(9)), units::toQColor(0x80000012));
    EXPECT_EQ(pixel(100, rowOf(7) + 3), White);
}

TEST_F(NRGraphImageTest, GridLinesShowOnlyWhenAskedFor)
{
    graph->Refresh();
    const int row = rowOf(4);
    EXPECT_EQ(pixel(100, row), units::toQColor(0x8000000F));
    EXPECT_EQ(pixel(300, row), units::toQColor(0x8000000F));
    graph->setGridLines(false);
    graph->Refresh();
    EXPECT_EQ(pixel(100, row), White);
    EXPECT_EQ(pixel(300, row), White);
    EXPECT_EQ(pixel(px(480) + 2, row), units::toQColor(0x80000012)); // the inner tick, 60 twips long
}

TEST_F(NRGraphImageTest, PointSquaresSitOnTheirPoints)
{
    graph->Refresh();
    // The last point's square is drawn after the line into it: 30 twips around the point.
    const int x = px(5640);
    const int row = rowOf(5);
    EXPECT_EQ(pixel(x, row - 1), QColor(0, 255, 0));
    EXPECT_EQ(pixel(x, row + 1), QColor(0, 255, 0));
    EXPECT_EQ(pixel(x - 1, row - 1), QColor(0, 255, 0));
    graph->setPlotPoints(false);
    graph->Refresh();
    EXPECT_NE(pixel(x - 1, row - 1), QColor(0, 255, 0));
}

TEST_F(NRGraphImageTest, PropertiesWaitForRefreshExceptTheSurfacesOwn)
{
    graph->Refresh();
    const QImage drawn = graph->surfaceImage();
    graph->setGridLines(false);
    graph->setHighScale(20);
    graph->setTitle(QStringLiteral("Later"));
    graph->SetSeriesOptions(0, Green, Red, {});
    EXPECT_EQ(graph->surfaceImage(), drawn);
    graph->setBackColor(0xFFFFFF); // the background is the surface's own: it shows at once
    EXPECT_NE(graph->surfaceImage(), drawn);
    EXPECT_EQ(pixel(2, 2), White);
}

TEST_F(NRGraphImageTest, ChangingTheCallersTableAfterwardsChangesNothingDrawn)
{
    graph->Refresh();
    const QImage first = graph->surfaceImage();
    data.set(1, 1, 9);
    graph->Refresh();
    EXPECT_EQ(graph->surfaceImage(), first);
}

TEST_F(NRGraphImageTest, TheDrawingStaysWhenTheControlGrows)
{
    host.resize(600, 300);
    host.show();
    graph->Refresh();
    const QImage drawn = graph->surfaceImage();
    graph->resize(500, 250);
    EXPECT_EQ(graph->surfaceImage().copy(0, 0, 400, 200), drawn);
    EXPECT_EQ(pixel(450, 220), QColor(192, 192, 192));
}

// A chart drawn before its window shows keeps its drawing when shown, and still follows a smaller size.
TEST_F(NRGraphImageTest, TheDrawingStaysWhenTheWindowShowsAndTheSurfaceFollowsAShrink)
{
    host.resize(600, 300);
    graph->Refresh();
    const QImage drawn = graph->surfaceImage();
    host.show();
    EXPECT_EQ(graph->surfaceImage(), drawn);
    graph->resize(300, 150);
    EXPECT_EQ(graph->surfaceImage().size(), QSize(300, 150));
    EXPECT_EQ(graph->surfaceImage(), drawn.copy(0, 0, 300, 150));
}

TEST_F(NRGraphImageTest, APictureLiesUnderTheDrawing)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(QColor(10, 20, 30));
    const QString file = folders.writeDataFile(QStringLiteral("back.png"), {});
    ASSERT_TRUE(picture.save(file));
    graph->setPicture(file);
    EXPECT_NE(graph->Picture(), QStringLiteral("0"));
    graph->Refresh();
    EXPECT_EQ(pixel(1, 1), QColor(10, 20, 30));
    graph->setPicture(folders.dataDir() + QStringLiteral("/missing.png"));
    EXPECT_NE(graph->Picture(), QStringLiteral("0")); // an unreadable file changes nothing
    graph->setPicture({});
    EXPECT_EQ(graph->Picture(), QStringLiteral("0"));
    graph->Refresh();
    EXPECT_EQ(pixel(1, 1), QColor(192, 192, 192));
}

TEST_F(NRGraphImageTest, ValueLabelsLeaveTheForeColourBlack)
{
    graph->setDataLabels(true);
    graph->Refresh();
    EXPECT_EQ(graph->ForeColor(), 0u);
}

namespace {

QImage imageAt(int dotsPerMeter, const QSize& size = QSize(10, 10))
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// What the font measures on the device, in twips, asked afresh.
double freshWidth(const QFont& font, QImage& image, const QString& text)
{
    return QFontMetricsF(font, &image).horizontalAdvance(text) * 1440.0 / image.logicalDpiX();
}

} // namespace

// The surface keeps the widths it measured between drawings: each must stay the width of the font
// and the device it is asked for.
TEST(PainterSurfaceWidths, AWidthIsTheCurrentFontsOnTheCurrentDevice)
{
    const QString text = QStringLiteral("12/31/2005");
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPointSizeF(8.25);
    QFont large = small;
    large.setPointSizeF(16);
    QFont bold = small;
    bold.setBold(true);
    SurfaceState state;
    state.Font = small;
    QImage screen = imageAt(3780);
    QImage fine = imageAt(7560);
    {
        QPainter painter(&screen);
        PainterSurface surface(painter, state);
        EXPECT_DOUBLE_EQ(surface.textWidth(text), freshWidth(small, screen, text));
        surface.setFont(large);
        EXPECT_DOUBLE_EQ(surface.textWidth(text), freshWidth(large, screen, text));
        surface.setFont(small);
        EXPECT_DOUBLE_EQ(surface.textWidth(text), freshWidth(small, screen, text));
    }
    // The owner gives its state another font between two drawings.
    state.Font = bold;
    {
        QPainter painter(&screen);
        EXPECT_DOUBLE_EQ(PainterSurface(painter, state).textWidth(text), freshWidth(bold, screen, text));
    }
    {
        QPainter painter(&fine);
        EXPECT_DOUBLE_EQ(PainterSurface(painter, state).textWidth(text), freshWidth(bold, fine, text));
    }
    EXPECT_NE(freshWidth(small, screen, text), freshWidth(large, screen, text));
    EXPECT_NE(freshWidth(small, screen, text), freshWidth(bold, screen, text));
}

// Every surface shares the widths measured: a text another control measured in its own font, or on
// another device, never gives its width to this one.
TEST(PainterSurfaceWidths, AControlNeverTakesAWidthAnotherMeasuredInAnotherFont)
{
    const QString text = QStringLiteral("7/14/2016");
    QFont chartFont(QStringLiteral("MS Sans Serif"));
    chartFont.setPointSizeF(8);
    QFont titleFont = chartFont;
    titleFont.setPointSizeF(14);
    titleFont.setBold(true);
    SurfaceState chart;
    chart.Font = chartFont;
    SurfaceState title;
    title.Font = titleFont;
    QImage screen = imageAt(3780);
    QImage fine = imageAt(7560);
    struct Use {
        SurfaceState& state;
        QImage& device;
        const QFont& font;
    };
    for (const Use& use : {Use{chart, screen, chartFont}, Use{title, screen, titleFont}, Use{chart, fine, chartFont},
                           Use{title, fine, titleFont}, Use{chart, screen, chartFont}}) {
        QPainter painter(&use.device);
        EXPECT_DOUBLE_EQ(PainterSurface(painter, use.state).textWidth(text), freshWidth(use.font, use.device, text));
    }
    EXPECT_NE(freshWidth(chartFont, screen, text), freshWidth(titleFont, screen, text));
}

namespace {

QImage whiteImage(int dotsPerMeter)
{
    QImage image = imageAt(dotsPerMeter, QSize(240, 80));
    image.fill(Qt::white);
    return image;
}

QFont sansSerif(double points, bool bold = false)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// The surface keeps the glyphs of the texts it drew, shared by every surface: each text must look
// as QPainter draws it afresh in the font and on the device it is printed with now.
TEST(PainterSurfaceText, PrintedTextIsWhatThePainterDrawsInTheFontOfTheMoment)
{
    const QFont small = sansSerif(8);
    const QFont large = sansSerif(14);
    const QFont bold = sansSerif(8, true);
    struct Use {
        QFont font;
        int dotsPerMeter;
        QString text;
        double x; // twips; 15 twips a pixel on the screen
        double y;
    };
    const QString date = QStringLiteral("12/31/2005");
    const QList<Use> uses = {
        {small, 3780, date, 17, 40},  {large, 3780, date, 17, 40}, {bold, 3780, date, 100, 25},
        {small, 7560, date, 17, 40},  {small, 3780, date, 17, 40}, {small, 3780, QStringLiteral("24"), 8, 300},
        {bold, 3780, QStringLiteral("24"), 8, 300},
    };
    for (const Use& use : uses) {
        QImage printed = whiteImage(use.dotsPerMeter);
        SurfaceState state;
        state.Font = use.font;
        {
            QPainter painter(&printed);
            PainterSurface surface(painter, state);
            surface.setCurrentX(use.x);
            surface.setCurrentY(use.y);
            surface.print(use.text);
        }
        QImage drawn = whiteImage(use.dotsPerMeter);
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setFont(use.font);
            painter.setPen(Qt::black);
            const double pixelsPerTwip = drawn.logicalDpiX() / 1440.0;
            const QFontMetricsF metrics(use.font, &drawn);
            painter.drawText(QPointF(use.x * pixelsPerTwip, use.y * pixelsPerTwip + metrics.ascent()), use.text);
        }
        EXPECT_EQ(printed, drawn) << use.text.toStdString() << " at " << use.font.pointSizeF() << " points, "
                                  << use.dotsPerMeter << " dots a metre";
    }
}

// A one-pixel outline covers the pixels the stroked rectangle does, corners included.
TEST(PainterSurfaceText, AOnePixelOutlineIsTheStrokedRectangle)
{
    const QList<QRect> areas = {QRect(3, 4, 2, 2), QRect(3, 4, 3, 7), QRect(10, 5, 40, 20), QRect(0, 0, 240, 80)};
    for (const QRect& area : areas) {
        QImage outlined = whiteImage(3780);
        SurfaceState state;
        {
            QPainter painter(&outlined);
            PainterSurface(painter, state).box(area.left() * 15, area.top() * 15, (area.right() + 1) * 15 - 15,
                                               (area.bottom() + 1) * 15 - 15, 0x0000FF);
        }
        QImage stroked = whiteImage(3780);
        {
            QPainter painter(&stroked);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(Qt::red, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.drawRect(QRectF(area.topLeft(), QSizeF(area.width() - 1, area.height() - 1)));
        }
        EXPECT_EQ(outlined, stroked) << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        EXPECT_NE(outlined, whiteImage(3780));
    }
}
