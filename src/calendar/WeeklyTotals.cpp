#include "calendar/WeeklyTotals.h"

#include "calendar/WeightLoss.h"
#include "units/NumberText.h"

namespace calendar {

units::OleColor lossColor(double shownValue, int lossFactor, bool colorCoding)
{
    if (!colorCoding)
        return LossColorSame;
    const double stored = shownValue * lossFactor;
    if (stored < 0)
        return LossColorGain;
    return stored > 0 ? LossColorLoss : LossColorSame;
}

std::optional<units::OleColor> lossTextColor(const QString& shownText, int lossFactor, bool colorCoding)
{
    const std::optional<double> value = units::parseNumber(shownText);
    if (!value)
        return std::nullopt;
    return lossColor(*value, lossFactor, colorCoding);
}

MonthTotals monthTotals(const std::array<CellLoss, CellCount + 1>& cells, int uomId, int lossFactor,
                        bool colorCoding)
{
    std::array<double, WeekRowCount + 1> weekSum{};
    double monthSum = 0;
    for (int cell = 1; cell <= CellCount; ++cell) {
        const CellLoss& c = cells[cell];
        if (!c.weightVisible || c.lossText.isEmpty())
            continue;
        const double shown = units::parseNumber(c.lossText).value_or(0.0);
        weekSum[weekRowOf(cell)] += shown;
        if (c.weightEnabled)
            monthSum += shown;
    }
    const QString pattern = unitLossPattern(uomId);
    MonthTotals totals;
    for (int row = 1; row <= WeekRowCount; ++row) {
        totals.weekText[row] = lossText(weekSum[row], pattern);
        // Coloured by the caption as written, as the labels are.
        totals.weekColor[row] = lossTextColor(totals.weekText[row], lossFactor, colorCoding).value_or(LossColorSame);
    }
    totals.monthText = lossText(monthSum, pattern);
    totals.monthColor = lossTextColor(totals.monthText, lossFactor, colorCoding).value_or(LossColorSame);
    return totals;
}

} // namespace calendar
