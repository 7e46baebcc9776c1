#include "charts/ChartLayout.h"

#include "charts/ChartError.h"
#include "units/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace charts {

qint32 nearest(double twips)
{
    // Away from a half the nearest whole number is plain (a position is far below 1e9 twips, where a
    // double is exact to 1e-6); a half, or anything odd, takes the decimal rounding rule.
    const bool nearHalf = !(std::abs(twips - std::floor(twips) - 0.5) > 1e-6);
    const long long whole = nearHalf || !(std::abs(twips) < 1e9) ? units::roundToLong(twips) : std::llround(twips);
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        throw ChartError(ChartErrors::Overflow);
    return qint32(whole);
}

double scaleStart(double lowScale, double step)
{
    const double steps = checkedDivide(lowScale, step);
    if (steps == std::floor(steps))
        return lowScale;
    return std::floor(steps) * step;
}

DrawnScale drawnScale(double lowScale, double highScale, double step)
{
    if (highScale <= lowScale) {
        // A flat series (or a reversed pair) still needs a scale of some height.
        const double low = std::min(lowScale, highScale) - 1;
        highScale = std::max(lowScale, highScale) + 1;
        lowScale = low;
    }
    return {scaleStart(lowScale, step), highScale};
}

QList<double> valueTicks(double scaleStart, double step, double highScale)
{
    if (!(step > 0))
        throw ChartError(ChartErrors::InvalidArgument);
    QList<double> ticks;
    for (double y = scaleStart; y <= highScale; y += step)
        ticks << y;
    return ticks;
}

QList<double> fittingTicks(const QList<double>& ticks, double scaleStart, double highScale, double plotHeight,
                           double textHeight)
{
    if (ticks.size() < 2 || !(highScale > scaleStart) || !(plotHeight > 0))
        return ticks;
    const double pitch = (ticks[1] - ticks[0]) / (highScale - scaleStart) * plotHeight;
    if (!(pitch > 0))
        return ticks;
    const auto stride = qsizetype(std::max(1.0, std::ceil(textHeight / pitch - 1e-9)));
    QList<double> kept;
    for (qsizetype i = 0; i < ticks.size(); i += stride)
        kept << ticks[i];
    return kept;
}

qint32 plotLeft(double start, const QList<double>& tickTextWidths, double firstLabelWidth)
{
    double left = start;
    for (double width : tickTextWidths) {
        if (width + 120 > left)
            left = nearest(width + 120);
    }
    if (firstLabelWidth / 2 + 60 > left)
        left = nearest(firstLabelWidth / 2 + 60);
    return nearest(left);
}

qint32 tickY(double value, double scaleStart, double highScale, qint32 top, qint32 bottom)
{
    return nearest(bottom - checkedDivide(value - scaleStart, highScale - scaleStart) * (bottom - top));
}

qint32 plotRight(qint32 plotRightLimit, bool legend) { return legend ? plotRightLimit : plotRightLimit - 240; }

qint32 plotRightForLastLabel(qint32 right, double width, double lastLabelWidth)
{
    return std::min(right, nearest(width - (lastLabelWidth / 2 + 60)));
}

qint32 plotTop(qint32 titleBottom) { return titleBottom + 120; }

qint32 plotBottom(double height, double textHeight, bool stagger)
{
    return nearest(height - (stagger ? 3 : 2) * textHeight);
}

qint32 pointX(int i, int n, qint32 left, qint32 right)
{
    if (n == 1)
        return nearest((left + right) / 2.0);
    return nearest(left + checkedDivide(right - left, n - 1) * i);
}

QList<int> labelledPoints(int n, double labelStep)
{
    const qint32 step = nearest(labelStep);
    if (step < 1)
        throw ChartError(ChartErrors::InvalidArgument);
    QList<int> points;
    for (int i = 0; i <= n - 1; i += step)
        points << i;
    return points;
}

double xLabelTop(int ordinal, bool stagger, qint32 bottom, double textHeight)
{
    const bool secondRow = stagger && ordinal % 2 == 1;
    return bottom + textHeight * (secondRow ? 1.5 : 0.5);
}

qint32 spacedLabelStep(double labelStep, int n, qint32 left, qint32 right, double widestLabel, bool stagger)
{
    constexpr double Gap = 120;
    qint32 step = nearest(labelStep);
    if (step < 1 || n < 2)
        return step;
    const double pointPitch = double(right - left) / (n - 1);
    const int rows = stagger ? 2 : 1;
    while (step < n - 1 && step * rows * pointPitch < widestLabel + Gap)
        ++step;
    return step;
}

double xLabelLeft(double x, double labelWidth, double surfaceWidth)
{
    const double left = x - labelWidth / 2;
    return std::max(0.0, std::min(left, surfaceWidth - labelWidth));
}

qint32 anchorX(int i, int n, qint32 left, qint32 right) { return pointX(i, n, left, right) - 15; }

qint32 anchorY(double value, double scaleStart, double highScale, qint32 top, qint32 bottom)
{
    if (value == scaleStart)
        return bottom - 15;
    return nearest(bottom - checkedDivide(value - scaleStart, highScale - scaleStart) * (bottom - top) - 15);
}

qint16 barWidth(qint32 left, qint32 right, int n, int s)
{
    const qint32 width = nearest(checkedDivide(right - (left + 60), double(n) * s) - 30);
    if (width < -32768 || width > 32767)
        throw ChartError(ChartErrors::Overflow);
    return width <= 15 ? qint16(30) : qint16(width);
}

qint32 barLeft(int i, int s, int n, qint32 left, qint32 right, int width)
{
    return nearest(left + checkedDivide(right - left, n) * i - 15) + 30 + (s - 1) * (width + 30);
}

bool dataLabelAbove(int i, int n, double value, double nextValue) { return i == n - 1 || value >= nextValue; }

double dataLabelTop(qint32 anchorY, double textHeight, bool above)
{
    return above ? anchorY - 2 * textHeight : anchorY + textHeight;
}

QPointF dataLabelPlace(qint32 anchorX, qint32 anchorY, double textWidth, double textHeight, bool above,
                       const PlotEdges& plot)
{
    double x = std::min(anchorX - 105.0, plot.right - DataLabelGap - textWidth);
    x = std::max(x, plot.left + DataLabelGap);
    double y = dataLabelTop(anchorY, textHeight, above);
    if (y < plot.top + DataLabelGap)
        y = dataLabelTop(anchorY, textHeight, false);
    if (y + textHeight > plot.bottom - DataLabelGap)
        y = dataLabelTop(anchorY, textHeight, true);
    y = std::max(std::min(y, plot.bottom - DataLabelGap - textHeight), plot.top + DataLabelGap);
    return {x, y};
}

qint32 legendX(double width, const QList<double>& legendTextWidths)
{
    qint32 x = nearest(width);
    for (double textWidth : legendTextWidths) {
        if (width - (textWidth + 180) < x)
            x = nearest(width - (textWidth + 180));
    }
    return x;
}

double legendTop(double height, double textHeight, int series) { return (height - (textHeight + 120) * (series + 2)) / 2; }

PrintFrame printFrame(double pageWidth, double pageHeight)
{
    PrintFrame frame;
    frame.Left = nearest(0.175 * pageWidth);
    frame.Right = nearest(pageWidth - frame.Left);
    frame.Top = nearest(0.175 * pageHeight);
    frame.Bottom = nearest(pageHeight - frame.Top);
    frame.TitleY = 0.125 * pageHeight;
    return frame;
}

double centredLeft(double width, double textWidth) { return (width - textWidth) / 2; }

} // namespace charts
