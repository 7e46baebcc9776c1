/*
 * Works out the body-mass-index chart as a list of cells with position, colour and text, without
 * painting anything. The person's height and the marker weights are first snapped to the chart's
 * rows and columns and turned into texts; bmiGrid then walks the rows and compares those texts
 * with the ones it makes for each row and cell. The matches therefore depend on both sides being
 * formatted by the same helpers. In these functions a uomId of 1 means pounds, feet and inches,
 * and other values take the metric branch. Number failures are thrown as ChartError; RoundTo5
 * alone catches its own, logs it and gives 0.
 */
#include "charts/BmiChart.h"

#include "charts/ChartError.h"
#include "core/Logs.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <cmath>

namespace charts {
namespace {

QString twoDecimals(double value) { return units::formatNumber(value, QStringLiteral("0.00")); }

// A whole number of the 16-bit kind the chart's texts were made of.
qint16 wholeNumber16(double value)
{
    // The range is tested on the wide type, before the cast to 16 bits could wrap: 32767 passes,
    // 32768 throws.
    const long long whole = units::roundToLong(value);
    if (whole < -32768 || whole > 32767)
        throw ChartError(ChartErrors::Overflow);
    return qint16(whole);
}

double readNumber(const QString& text)
{
    const std::optional<double> number = units::parseNumber(text);
    if (!number)
        throw ChartError(ChartErrors::TypeMismatch);
    return *number;
}

// In the metric case Feet carries the metres text and Inches is empty, so Feet alone is the label.
QString rowLabel(const BmiHeightTexts& texts, int uomId)
{
    if (uomId == 1)
        return texts.Feet + QLatin1Char('\'') + texts.Inches + QLatin1Char('"');
    return texts.Feet;
}

QString weightText(double weight) { return QString::number(units::roundToLong(weight)); }

// The cells of one height's row get their colour from the band of their index; in the person's
// own row the three marker weights come first.
units::OleColor cellColor(const BmiRow& row, bool personsRow, const BmiMarkers& markers, const BmiColors& colors)
{
    // Weights are compared as whole-number texts, so 150.0 matches the marker "150". When markers
    // share a column, current wins over starting and starting over goal. An empty marker matches
    // nothing, because weightText always gives at least one digit.
    if (personsRow) {
        const QString weight = weightText(row.Weight);
        if (weight == markers.Current)
            return colors.CurrentWeight;
        if (weight == markers.Starting)
            return colors.StartingWeight;
        if (weight == markers.Goal)
            return colors.GoalWeight;
    }
    if (row.bmi >= 30)
        return colors.HighRisk;
    if (row.bmi >= 25 && row.bmi <= 29)
        return colors.ModerateRisk;
    return colors.LowRisk;
}

// Tells a marker by its fill alone. That works only while the three marker colours differ from the
// three band colours, as they do in both sets of bmiColors.
bool isMarker(units::OleColor color, const BmiColors& colors)
{
    return color == colors.CurrentWeight || color == colors.StartingWeight || color == colors.GoalWeight;
}

// Builds the cells in the order they are drawn.
class GridBuilder {
public:
    // The builder keeps references, so the layout and the grid must outlive it; it appends to the
    // grid and removes nothing.
    GridBuilder(const BmiLayout& layout, BmiGrid& grid) : m_layout(layout), m_grid(grid) {}

    void labelCell(double x, double y, double width, const QString& text, double textTop, double fontSize)
    {
        m_grid.Cells << BmiCell{QRectF(x, y, width, m_layout.RowHeight), BmiLabelColor, text, textTop, fontSize, false};
    }
    void corner(double x, double y) { labelCell(x, y, m_layout.LabelWidth, {}, 30, m_layout.WeightFontSize); }
    void heightLabel(double x, double y, const QString& label)
    {
        labelCell(x, y, m_layout.LabelWidth, label, 15, m_layout.CellFontSize);
    }
    // The run of weights of the first height, as a header or a footer row at y.
    void weightRow(const QList<BmiRow>& rows, double y)
    {
        corner(0, y);
        double x = m_layout.LabelWidth;
        // The first height's run supplies the weights, and the loop ends where the height changes.
        // The closing corner lands right after the last column: with the magnified layout and
        // three weights, at 780 + 3 * 360 = 1860.
        for (const BmiRow& row : rows) {
            if (row.Height != rows.first().Height)
                break;
            labelCell(x, y, m_layout.ColumnWidth, weightText(row.Weight), 30, m_layout.WeightFontSize);
            x += m_layout.ColumnWidth;
        }
        corner(x, y);
    }
    void valueCell(double x, double y, const BmiRow& row, units::OleColor fill, bool bold)
    {
        m_grid.Cells << BmiCell{QRectF(x, y, m_layout.ColumnWidth, m_layout.RowHeight), fill, units::formatGeneral(row.bmi), 15,
                                m_layout.CellFontSize, bold};
    }

private:
    const BmiLayout& m_layout;
    BmiGrid& m_grid;
};

} // namespace

BmiColors bmiColors(double numColors)
{
    // The values follow the field order of BmiColors, where goal comes before current;
    // bmiLegendColors swaps those two for the legend.
    if (numColors > 256)
        return {0xC0FFC0, 0xC0FFFF, 0xC0C0FF, 0xFFFF00, 0xFFC0FF, 0x80C0FF};
    return {0xC0C0C0, 0x80FFFF, 0x0000FF, 0xFFFF00, 0x00FF00, 0x0080FF};
}

std::array<units::OleColor, 6> bmiLegendColors(double numColors)
{
    const BmiColors colors = bmiColors(numColors);
    return {colors.LowRisk,       colors.ModerateRisk, colors.HighRisk,
            colors.CurrentWeight, colors.GoalWeight,   colors.StartingWeight};
}

BmiLayout bmiLayout(bool magnified)
{
    if (magnified)
        return {225, 780, 360, QStringLiteral("Arial"), 7, 9};
    return {180, 600, 240, QStringLiteral("Small Fonts"), 5, 6};
}

qint16 RoundTo5(double value)
{
    qint16 whole = 0;
    try {
        whole = wholeNumber16(value);
    } catch (const ChartError& error) {
        core::LogError(QStringLiteral("basMain"), QStringLiteral("RoundTo5"), error.description());
        return 0;
    }
    // A weight on a column also fits the interval below it, and that one is met first, but the
    // result is the same: 115 is tested against 110, the difference 5 is over 2, and 115 comes
    // back. Likewise 112 gives 110 and 113 gives 115. The last pass, at 300, covers weights up to
    // 305.
    for (int column = 110; column <= 300; column += 5) {
        if (column <= whole && whole <= column + 5)
            return qint16(whole - column > 2 ? column + 5 : column);
    }
    return whole;
}

double RoundTo3(double value)
{
    // Whole centimetres keep the comparisons exact. 1.42 becomes 142, one above row 141, and gives
    // 1.41; 1.43 is two above and gives 1.44.
    const long long centimetres = units::roundToLong(value * 100);
    for (int row = 141; row <= 204; row += 3) {
        if (row <= centimetres && centimetres <= row + 3)
            return (centimetres - row <= 1 ? row : row + 3) / 100.0;
    }
    return value;
}

QString snappedWeightText(const QString& weightText, int uomId)
{
    const double weight = readNumber(weightText);
    if (uomId == 1)
        return QString::number(RoundTo5(weight));
    const qint16 whole = wholeNumber16(weight);
    // Subtracting 1 from an odd number steps down to the even column: 81 gives 80.
    return QString::number(whole % 2 == 0 ? whole : whole - 1);
}

BmiHeightTexts personHeightTexts(double heightFeet, double heightInches, int uomId)
{
    if (uomId == 1)
        return {units::formatGeneral(heightFeet), units::formatGeneral(heightInches)};
    // For metric profiles the two parts are metres and centimetres: 1 and 70 make 1.70, which
    // RoundTo3 moves to row 1.71. Formatting to two decimals and reading the text back drops any
    // further digits before the snapping.
    const double metres = readNumber(twoDecimals(heightFeet + heightInches / 100));
    return {twoDecimals(RoundTo3(metres)), QString()};
}

BmiHeightTexts rowHeightTexts(double height, int uomId)
{
    if (uomId == 1) {
        // Whole feet first, then the inches left over: 64 gives 5 and 64 - 60 = 4. The format must
        // stay that of personHeightTexts, or the person's row is no longer found.
        const double feet = std::floor(height / 12);
        return {units::formatGeneral(feet), units::formatGeneral(height - 12 * feet)};
    }
    return {twoDecimals(height), QString()};
}

BmiGrid bmiGrid(const QList<BmiRow>& rows, int uomId, const BmiHeightTexts& person, const BmiMarkers& markers,
                const BmiColors& colors, const BmiLayout& layout)
{
    BmiGrid grid;
    GridBuilder build(layout, grid);
    if (rows.isEmpty()) {
        // The header needs the first row: only the top-left corner is drawn.
        build.corner(0, 0);
        grid.Error = ChartErrors::NoCurrentRecord;
        return grid;
    }
    build.weightRow(rows, 0);

    double x = 0;
    double y = layout.RowHeight;
    double previousHeight = 0;
    bool firstRow = true;
    QString label;
    bool personsRow = false;
    for (const BmiRow& row : rows) {
        // A new height closes the row before it and opens the next. The closing label is drawn
        // while label still holds the previous height, so it must come before the new label is
        // made. Rows of one height have to be adjacent, since a height that came back later would
        // open a second row.
        if (row.Height != previousHeight) {
            if (!firstRow) {
                x += layout.ColumnWidth;
                build.heightLabel(x, y, label);
                y += layout.RowHeight;
            }
            firstRow = false;
            const BmiHeightTexts texts = rowHeightTexts(row.Height, uomId);
            label = rowLabel(texts, uomId);
            personsRow = texts.Feet == person.Feet && texts.Inches == person.Inches;
            build.heightLabel(0, y, label);
            x = layout.LabelWidth;
            previousHeight = row.Height;
        } else {
            x += layout.ColumnWidth;
        }
        const units::OleColor fill = cellColor(row, personsRow, markers, colors);
        build.valueCell(x, y, row, fill, personsRow && isMarker(fill, colors));
    }
    // No height change follows the last row, so its right-hand label and the footer are added
    // here.
    x += layout.ColumnWidth;
    build.heightLabel(x, y, label);
    y += layout.RowHeight;
    build.weightRow(rows, y);
    return grid;
}

} // namespace charts
