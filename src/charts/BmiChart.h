#pragma once

#include "units/Colors.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <array>

// The body-mass-index chart's arithmetic as plain functions: its colours, its two sizes, the
// snapping of weights and heights to its columns and rows, and the cells of the whole chart.
namespace charts {

// ---- Colours ----

struct BmiColors {
    units::OleColor LowRisk = 0;
    units::OleColor ModerateRisk = 0;
    units::OleColor HighRisk = 0;
    units::OleColor GoalWeight = 0;
    units::OleColor CurrentWeight = 0;
    units::OleColor StartingWeight = 0;
};
// The strong set on a screen of 256 colours or fewer, the pastel set above.
BmiColors bmiColors(double numColors);
// The legend swatches' colours in their order: low, moderate and high risk, current, goal and
// starting weight (the charts window and the magnified window show them).
std::array<units::OleColor, 6> bmiLegendColors(double numColors);
inline constexpr units::OleColor BmiLabelColor = 0xFFFFFF;
inline constexpr units::OleColor BmiOutlineColor = 0;

// ---- Sizes ----

struct BmiLayout {
    double RowHeight = 0;
    double LabelWidth = 0;
    double ColumnWidth = 0;
    QString FontName;
    double WeightFontSize = 0; // header and footer rows
    double CellFontSize = 0;   // height labels and cell values
};
BmiLayout bmiLayout(bool magnified);

// ---- Snapping ----

// A weight in pounds onto the 5-pound columns from 110 to 305: the whole number (halves to
// even), then the nearer of the two columns around it (the lower one up to 2 pounds above it).
// Outside the columns the whole number is kept. Beyond a 16-bit number it logs and gives 0.
qint16 RoundTo5(double value);
// A height in metres onto the metric rows 1.41 to 2.07 m, 3 cm apart: the lower row up to 1 cm
// above it, else the upper. Outside the rows the value is kept.
double RoundTo3(double value);
// A marker weight's text snapped to the chart's columns: pounds by RoundTo5, kilograms to the
// even whole number at or below the rounded one. Fails with "Type mismatch" for no number.
QString snappedWeightText(const QString& weightText, int uomId);
// The person's height as the chart's row labels give it: feet and inches texts for pounds, the
// snapped metres ("1.41") and no inches text for kilograms.
struct BmiHeightTexts {
    QString Feet;
    QString Inches;
};
BmiHeightTexts personHeightTexts(double heightFeet, double heightInches, int uomId);

// ---- The cells ----

struct BmiRow {
    double Height = 0;
    double Weight = 0;
    double bmi = 0;
};
struct BmiMarkers {
    QString Current;
    QString Starting;
    QString Goal; // empty: the profile has no goal, nothing is marked
};
// One drawn cell: filled, outlined in black, its text centred across it with its top TextTop
// below the cell's top.
struct BmiCell {
    QRectF Rect;
    units::OleColor Fill = BmiLabelColor;
    QString Text;
    double TextTop = 0;
    double FontSize = 0;
    bool Bold = false;
};
struct BmiGrid {
    QList<BmiCell> Cells;
    // Set when the rows ran out before the header could be made: the cells so far are drawn.
    QString Error;
};
// The whole chart for rows grouped by height (top to bottom), each height with the same run of
// weights (left to right): header, one row per height with its labels at both ends, footer.
BmiGrid bmiGrid(const QList<BmiRow>& rows, int uomId, const BmiHeightTexts& person, const BmiMarkers& markers,
                const BmiColors& colors, const BmiLayout& layout);
// The row label of a height: 5'4" for 64 inches, "1.41" for 1.41 metres.
BmiHeightTexts rowHeightTexts(double height, int uomId);

} // namespace charts
