#include "charts/ChartPainter.h"

#include "charts/ChartError.h"
#include "charts/ChartLayout.h"
#include "charts/ChartModel.h"
#include "charts/ChartSurface.h"
#include "charts/ChartValues.h"
#include "core/Logs.h"
#include "core/PrintHelpers.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <algorithm>
#include <optional>

namespace charts {
namespace {

constexpr units::OleColor White = 0xFFFFFF;
constexpr units::OleColor Black = 0;
constexpr units::OleColor ScreenGridColor = units::systemColorValue(units::SystemColor::ButtonFace);

// Where the plot goes and with which pens: the screen and the page differ only in these.
struct PlotFrame {
    double leftStart = 0; // the left edge before the texts widen it
    qint32 right = 0;
    qint32 top = 0;
    qint32 bottom = 0;
};
struct PlotPens {
    units::OleColor gridColor = ScreenGridColor;
    int frameWidth = 1;  // the white box, the frame and the ticks
    int gridWidth = 1;   // grid lines and the ticks drawn beside them
    int seriesWidth = 1; // series lines
    std::optional<int> barPenWidth; // pen set before bars, when one is
};

int pointCount(const ChartModel& model)
{
    if (!model.Data.isAllocated())
        throw ChartError(ChartErrors::SubscriptOutOfRange);
    return model.Data.columnCount();
}

QVariant cell(const ChartModel& model, int row, int column)
{
    if (!model.Data.contains(row, column))
        throw ChartError(ChartErrors::SubscriptOutOfRange);
    return model.Data.at(row, column);
}

QString label(const ChartModel& model, int i) { return cellText(cell(model, 0, i)); }
double value(const ChartModel& model, int s, int i) { return cellNumber(cell(model, s, i)); }

void writeAt(ChartSurface& surface, double x, double y, const QString& text)
{
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.print(text);
}

// The printed title, each of its lines centred: a title wider than the page (a long name of one's
// own nutrient) goes on over more lines, upwards from where one line stands, clear of the plot.
void printTitle(ChartSurface& surface, double titleY, const QString& title)
{
    const core::TextMeasure measure = [&surface](const QString& text) {
        return units::roundToLong(surface.textWidth(text));
    };
    const QStringList lines = core::wrapText(title, surface.width(), measure).mid(1);
    const double lineHeight = surface.textHeight(QStringLiteral("X"));
    double y = std::max(0.0, titleY - double(lines.size() - 1) * lineHeight);
    for (const QString& line : lines) {
        writeAt(surface, centredLeft(surface.width(), surface.textWidth(line)), y, line);
        y += lineHeight;
    }
}

// The left edge: widened for the widest value text and for half of the first x label.
qint32 leftEdge(ChartSurface& surface, const ChartModel& model, int n, const QList<double>& ticks, double start)
{
    QList<double> widths;
    for (double y : ticks)
        widths << surface.textWidth(units::formatGeneral(y));
    // A range without any point still gets its frame and value axis.
    return plotLeft(start, widths, n > 0 ? surface.textWidth(label(model, 0)) : 0);
}

// The width of the last point's x label; 0 when the last point carries none.
double rightmostLabelWidth(ChartSurface& surface, const ChartModel& model, int n)
{
    const QList<int> points = labelledPoints(n, model.HorizontalTickFrequency);
    if (points.isEmpty() || points.last() != n - 1)
        return 0;
    return surface.textWidth(label(model, n - 1));
}

void drawValueAxis(ChartSurface& surface, const ChartModel& model, const QList<double>& ticks,
                   const DrawnScale& scale, qint32 left, const PlotFrame& frame, const PlotPens& pens, double th)
{
    for (double y : ticks) {
        const qint32 p = tickY(y, scale.start, scale.high, frame.top, frame.bottom);
        if (model.GridLines) {
            surface.setDrawWidth(pens.gridWidth);
            surface.line(left + 15, p, frame.right, p, pens.gridColor);
            surface.line(left, p, left - 45, p);
            surface.setDrawWidth(pens.frameWidth);
        } else {
            surface.line(left, p, left + 60, p);
            surface.line(left, p, left - 45, p);
        }
        const QString text = units::formatGeneral(y);
        // The widest number starts at the surface's edge, never a part of a twip before it.
        writeAt(surface, std::max(0.0, left - (surface.textWidth(text) + 120)), p - th * 0.5, text);
    }
}

double widestXLabel(ChartSurface& surface, const ChartModel& model, int n)
{
    double widest = 0;
    for (int i = 0; i < n; ++i)
        widest = std::max(widest, surface.textWidth(label(model, i)));
    return widest;
}

void drawXAxis(ChartSurface& surface, const ChartModel& model, int n, qint32 left, const PlotFrame& frame,
               const PlotPens& pens, double th)
{
    const QList<int> points = labelledPoints(n, spacedLabelStep(model.HorizontalTickFrequency, n, left, frame.right,
                                                                widestXLabel(surface, model, n), model.Stagger));
    for (int ordinal = 0; ordinal < points.size(); ++ordinal) {
        const int i = points.at(ordinal);
        const qint32 q = pointX(i, n, left, frame.right);
        if (model.GridLines) {
            // The first and last points lie on the frame: no grid line, no tick.
            if (i > 0 && i < n - 1) {
                surface.setDrawWidth(pens.gridWidth);
                surface.line(q, frame.bottom - 15, q, frame.top, pens.gridColor);
                surface.line(q, frame.bottom, q, frame.bottom + 60);
                surface.setDrawWidth(pens.frameWidth);
            }
        } else {
            surface.line(q, frame.bottom, q, frame.bottom + 60);
            surface.line(q, frame.bottom, q, frame.bottom - 60);
        }
        const QString text = label(model, i);
        writeAt(surface, xLabelLeft(q, surface.textWidth(text), surface.width()),
                xLabelTop(ordinal, model.Stagger, frame.bottom, th), text);
    }
}

// A point's value beside it, inside the plot's frame.
void drawDataLabel(ChartSurface& surface, const ChartModel& model, int i, int n, double v, qint32 a, qint32 b,
                   const PlotEdges& plot, double th)
{
    const bool above = i == n - 1 || dataLabelAbove(i, n, v, value(model, 1, i + 1));
    surface.setForeColor(seriesAt(model, 0).PointColor);
    const QString text = dataLabelText(v);
    const QPointF place = dataLabelPlace(a, b, surface.textWidth(text), th, above, plot);
    writeAt(surface, place.x(), place.y(), text);
    surface.setForeColor(Black);
}

void drawSeries(ChartSurface& surface, const ChartModel& model, int n, const DrawnScale& scale, qint32 left,
                const PlotFrame& frame, const PlotPens& pens, double th)
{
    const int seriesCount = model.Data.rowCount() - 1;
    qint16 width = 0;
    if (model.ChartType == ChartBars)
        width = barWidth(left, frame.right, n, seriesCount);
    if (model.ChartType == ChartLines)
        surface.setDrawWidth(pens.seriesWidth);
    else if (pens.barPenWidth)
        surface.setDrawWidth(*pens.barPenWidth);
    qint32 previousA = 0;
    qint32 previousB = 0;
    for (int s = 1; s <= seriesCount; ++s) {
        for (int i = 0; i < n; ++i) {
            const double v = value(model, s, i);
            const qint32 a = anchorX(i, n, left, frame.right);
            const qint32 b = anchorY(v, scale.start, scale.high, frame.top, frame.bottom);
            if (model.ChartType == ChartBars) {
                const qint32 c = barLeft(i, s, n, left, frame.right, width);
                surface.filledBox(c, b, c + width, frame.bottom - 15, seriesAt(model, s - 1).LineColor);
            } else if (model.ChartType == ChartLines) {
                if (!label(model, i).isEmpty()) {
                    if (i != 0)
                        surface.line(previousA + 15, previousB + 15, a + 15, b + 15, seriesAt(model, s - 1).LineColor);
                    if (model.PlotPoints && s == 1)
                        surface.filledBox(a, b, a + 30, b + 30, seriesAt(model, 0).PointColor);
                    if (model.DataLabels && s == 1)
                        drawDataLabel(surface, model, i, n, v, a, b, {left, frame.top, frame.right, frame.bottom}, th);
                }
                // A point without a label still starts the next point's line.
                previousA = a;
                previousB = b;
            }
        }
    }
}

// Steps shared by the screen and the page, from the scale start to the last series.
void plotBody(ChartSurface& surface, const ChartModel& model, const PlotFrame& frame, const PlotPens& pens)
{
    const int n = pointCount(model);
    const double th = surface.textHeight(QStringLiteral("X"));
    const DrawnScale scale = drawnScale(model.LowScale, model.HighScale, model.VerticalTickInterval);
    const QList<double> ticks = fittingTicks(valueTicks(scale.start, model.VerticalTickInterval, scale.high),
                                             scale.start, scale.high, frame.bottom - frame.top, th);
    const qint32 left = leftEdge(surface, model, n, ticks, frame.leftStart);
    surface.filledBox(left, frame.top, frame.right, frame.bottom, White);
    drawValueAxis(surface, model, ticks, scale, left, frame, pens, th);
    surface.box(left, frame.top, frame.right, frame.bottom, surface.foreColor());
    drawXAxis(surface, model, n, left, frame, pens, th);
    drawSeries(surface, model, n, scale, left, frame, pens, th);
    surface.setDrawWidth(1);
}

void restoreDrawWidth(ChartSurface& surface)
{
    try {
        surface.setDrawWidth(1);
    } catch (const ChartError&) {
        // The pen stays as it was when even this fails.
    }
}

} // namespace

void RefreshChart(ChartSurface& surface, ChartModel& model)
{
    try {
        surface.clear();
        model.PlotRightLimit = nearest(surface.width() - 120);
        model.TitleBottom = 0;
    } catch (const ChartError& error) {
        core::LogError(GraphModule, QStringLiteral("Refresh"), error.description());
    }
    if (!model.Title.isEmpty())
        DrawTitle(surface, model);
    if (model.DisplayLegend)
        DrawLegend(surface, model);
    PlotChart(surface, model);
}

void DrawTitle(ChartSurface& surface, ChartModel& model)
{
    const QFont kept = surface.font();
    QFont titleFont = model.TitleFont;
    titleFont.setBold(true);
    surface.setFont(titleFont);
    surface.setCurrentX(centredLeft(surface.width(), surface.textWidth(model.Title)));
    surface.setCurrentY(surface.currentY() + 120);
    try {
        surface.print(model.Title);
        model.TitleBottom = nearest(surface.currentY());
    } catch (const ChartError&) {
        // A title that fails is passed over; the plot goes on.
    }
    surface.setFont(kept);
}

void DrawLegend(ChartSurface& surface, ChartModel& model)
{
    try {
        const int seriesCount = model.Data.isAllocated() ? model.Data.rowCount() - 1 : -1;
        if (seriesCount < 0)
            throw ChartError(ChartErrors::SubscriptOutOfRange);
        QList<double> widths;
        for (int k = 0; k < seriesCount; ++k)
            widths << surface.textWidth(seriesAt(model, k).Legend);
        const qint32 x = legendX(surface.width(), widths);
        model.PlotRightLimit = x - 180;
        const double th = surface.textHeight(QStringLiteral("X"));
        surface.setCurrentY(legendTop(surface.height(), th, seriesCount));
        for (int k = 0; k < seriesCount; ++k) {
            const SeriesOptions& series = seriesAt(model, k);
            const qint32 y = nearest(th + surface.currentY());
            const double squareTop = y + (surface.textHeight(series.Legend) - 60) / 2;
            surface.filledBox(x, squareTop, x + 60, squareTop + 60, series.LineColor);
            writeAt(surface, x + 120, y, series.Legend);
        }
    } catch (const ChartError& error) {
        core::LogError(GraphModule, QStringLiteral("DrawLegend"), error.description());
    }
}

void PlotChart(ChartSurface& surface, const ChartModel& model)
{
    try {
        const int n = pointCount(model);
        const double th = surface.textHeight(QStringLiteral("X"));
        PlotFrame frame;
        frame.leftStart = 480;
        frame.right = plotRightForLastLabel(plotRight(model.PlotRightLimit, model.DisplayLegend), surface.width(),
                                            n > 0 ? rightmostLabelWidth(surface, model, n) : 0);
        frame.top = plotTop(model.TitleBottom);
        frame.bottom = plotBottom(surface.height(), th, model.Stagger);
        PlotPens pens;
        pens.seriesWidth = model.DrawWidth;
        pens.barPenWidth = model.DrawWidth;
        surface.setDrawWidth(1);
        plotBody(surface, model, frame, pens);
    } catch (const ChartError& error) {
        core::LogError(GraphModule, QStringLiteral("PlotChart"),
                       QStringLiteral("Chart=%1 Error=%2").arg(model.ChartNumber, error.description()));
        restoreDrawWidth(surface);
    }
}

void PrintChart(ChartSurface& surface, const ChartModel& model, const QString& title)
{
    pointCount(model);
    const PrintFrame page = printFrame(surface.width(), surface.height());
    QFont font = surface.font();
    font.setBold(true);
    font.setPointSizeF(18);
    surface.setFont(font);
    printTitle(surface, page.TitleY, title);
    font.setBold(false);
    font.setPointSizeF(12);
    surface.setFont(font);
    surface.setDrawWidth(2);
    PlotPens pens;
    pens.gridColor = Black;
    pens.frameWidth = 2;
    pens.gridWidth = 1;
    pens.seriesWidth = 5 * model.DrawWidth;
    plotBody(surface, model, {double(page.Left), page.Right, page.Top, page.Bottom}, pens);
}

} // namespace charts
