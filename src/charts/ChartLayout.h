#pragma once

#include <QList>
#include <QPointF>
#include <QtGlobal>

// The arithmetic of a chart's layout, in twips, as plain functions of values. Positions are
// rounded to whole twips with halves going to the even neighbour ("nearest"). Functions that
// divide fail with a ChartError as the drawing's arithmetic always has (a scale of no height, a
// value step of 0); the painter widens a flat scale through drawnScale first.
namespace charts {

qint32 nearest(double twips);

// ---- The value axis ----

// The value at the bottom edge: LowScale moved down to a multiple of the step (unchanged when it
// is one already). HighScale is used as it is.
double scaleStart(double lowScale, double step);
// The scale a drawing uses: the start as scaleStart gives it and the top. A scale of no height
// (a flat series: LowScale equal to HighScale) or an upside-down one is widened by 1 each side.
struct DrawnScale {
    double start = 0;
    double high = 0;
};
DrawnScale drawnScale(double lowScale, double highScale, double step);
// Y0, Y0 + step, ... while not above highScale; each tick adds the step to the one before.
// A step that is not positive fails (the sequence would never end).
QList<double> valueTicks(double scaleStart, double step, double highScale);
// The ticks that carry a label: every k-th of them from the first, k the least whole number that
// sets their labels at least a text height apart on a plot of that height, so a scale of many
// steps on a short plot stays readable (k is 1 wherever they fit already).
QList<double> fittingTicks(const QList<double>& ticks, double scaleStart, double highScale, double plotHeight,
                           double textHeight);
// The plot's left edge: the largest of start, each value text's width + 120 and half the first
// x label + 60, each compared in that order and rounded when taken.
qint32 plotLeft(double start, const QList<double>& tickTextWidths, double firstLabelWidth);
// Where a value stands on the plot: bottom for the scale start, top for highScale.
qint32 tickY(double value, double scaleStart, double highScale, qint32 top, qint32 bottom);

// ---- The frame on the control's surface ----

// Right edge: the plot right limit with a legend, 240 less without one.
qint32 plotRight(qint32 plotRightLimit, bool legend);
// The right edge pulled in where the last point's x label, centred on it, would reach past the
// surface: the label then ends 60 twips inside it (the mirror of the left edge's room).
qint32 plotRightForLastLabel(qint32 right, double width, double lastLabelWidth);
// Top edge: 120 below the title (below the top edge without a title).
qint32 plotTop(qint32 titleBottom);
// Bottom edge: room for one row of x labels, or two when they are staggered.
qint32 plotBottom(double height, double textHeight, bool stagger);

// ---- Points along the x axis ----

// x of point i of n: the first on the left edge, the last on the right edge; a single point
// stands in the middle.
qint32 pointX(int i, int n, qint32 left, qint32 right);
// The points that carry an x label: 0, h, 2h, ... up to n - 1, h the label step rounded.
// A step that rounds below 1 fails.
QList<int> labelledPoints(int n, double labelStep);
// The top of the x label written as the ordinal-th labelled point (0 first): one row below the
// plot, or two alternating rows when staggered.
double xLabelTop(int ordinal, bool stagger, qint32 bottom, double textHeight);
// The label step, rounded, widened until the labels sharing a row stand at least the widest
// label and a gap apart, so long dates never run into each other.
qint32 spacedLabelStep(double labelStep, int n, qint32 left, qint32 right, double widestLabel, bool stagger);
// The left of an x label centred under x, moved back inside the surface when it would reach past
// either edge.
double xLabelLeft(double x, double labelWidth, double surfaceWidth);

// ---- Series ----

// The anchor of a point: 15 twips left of and above its exact place; a value equal to the
// scale start sits on the bottom edge exactly (bottom - 15).
qint32 anchorX(int i, int n, qint32 left, qint32 right);
qint32 anchorY(double value, double scaleStart, double highScale, qint32 top, qint32 bottom);
// Bars: the width of one bar for n points of s series (30 when it would be 15 or less); fails
// with "Overflow" beyond a 16-bit whole number.
qint16 barWidth(qint32 left, qint32 right, int n, int s);
// The left of the bar of series s (1-based) at point i; the series of a point stand side by side.
qint32 barLeft(int i, int s, int n, qint32 left, qint32 right, int width);
// A value label goes above its point when the line does not rise after it (and at the last point).
bool dataLabelAbove(int i, int n, double value, double nextValue);
double dataLabelTop(qint32 anchorY, double textHeight, bool above);
// The plot's frame line.
struct PlotEdges {
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
};
// The least room between a value label and the frame line.
inline constexpr double DataLabelGap = 30;
// Where a point's value label is written: from 105 twips left of its anchor, above or below it as
// dataLabelTop puts it, moved inside the plot where it would cross the frame line: the first and
// last points' labels inside the sides, a label below its point rather than over the top edge and
// above it rather than under the bottom one, each DataLabelGap from the line.
QPointF dataLabelPlace(qint32 anchorX, qint32 anchorY, double textWidth, double textHeight, bool above,
                       const PlotEdges& plot);

// ---- The legend ----

// x of the legend squares: the widest legend text ends 60 twips before the right edge.
qint32 legendX(double width, const QList<double>& legendTextWidths);
// Where the legend's first entry starts counting (entries are a blank line's height apart).
double legendTop(double height, double textHeight, int series);

// ---- The printed page ----

struct PrintFrame {
    qint32 Left = 0; // where the left edge starts before the texts widen it
    qint32 Right = 0;
    qint32 Top = 0;
    qint32 Bottom = 0;
    double TitleY = 0;
};
// Margins of 0.175 of the page on every side; the title's line starts at an eighth of the height.
PrintFrame printFrame(double pageWidth, double pageHeight);
// Left of a text centred across a width.
double centredLeft(double width, double textWidth);

} // namespace charts
