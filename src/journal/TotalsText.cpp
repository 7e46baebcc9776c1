/*
 * Turns a day's summed figures into the strings the journal shows around its grids. The functions
 * keep no state: they take a figure from DaySums or from their arguments and hand it to a
 * formatter. The meal cells are built in two steps, since mealTargetText works from the text
 * mealTotalText produced, so a column's total has to be made before its target.
 */
#include "journal/TotalsText.h"

#include "core/NumberHelpers.h"
#include "journal/NutrientCatalogue.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <cmath>

namespace journal {

bool isCaloriePercentField(const QString& fieldName)
{
    return fieldName == QLatin1String("CalFromFatPct") || fieldName == QLatin1String("CalFromProteinPct")
        || fieldName == QLatin1String("CalFromCarbPct");
}

QString mealTotalText(const SelectedNutrient& slot, const QString& field, const DaySums& day)
{
    const NutrientColumn* column = findNutrientColumn(field);
    // Percentage fields are settled before the NutrientID test below, so such a column still shows
    // its share when its slot holds NutrientID 0.
    if (isCaloriePercentField(field))
        return slot.NutTotal && column ? QString::number(caloriePercent(day, column->NutrientID)) : QString();
    if (slot.NutrientID == 0 || !slot.NutTotal || !column)
        return {};
    return formatNutrient(nutrientTotal(day, column->NutrientID), field);
}

std::optional<QString> mealTargetText(const SelectedNutrient& slot, const QString& field, const QString& totalText,
                                      double target)
{
    // A column without a nutrient is cleared here, before an empty total could answer "keep the
    // cell".
    if (slot.NutrientID == 0)
        return QString();
    if (totalText.isEmpty())
        return std::nullopt;
    if (target == -1)
        return QString();
    // The comparison uses the total as shown.
    const double shown = core::VariantToDouble(totalText);
    // A shown total of 2150 against a target of 2000 gives "+" and 150; 1800 gives "-" and 200.
    const QString sign = shown > target ? QStringLiteral("+") : QStringLiteral("-");
    return sign + formatNutrient(std::abs(target - shown), field);
}

QString dayTotalsLabel(bool allDates, const QString& dayText)
{
    if (!allDates)
        return QStringLiteral("Daily Totals  ");
    return QStringLiteral("Daily Totals (%1)  ").arg(dayText);
}

QString netCaloriesText(const DaySums& day, const std::optional<double>& bmr)
{
    QString text = QStringLiteral("%1 Net Calories       Net Cal = %2 (Consumed) - %3 (Burned)")
                       .arg(units::formatGeneral(netCalories(day, bmr)), units::formatGeneral(caloriesIn(day)),
                            units::formatGeneral(caloriesBurned(day)));
    if (bmr)
        text += QStringLiteral(" - %1 (BMR)").arg(units::formatGeneral(wholeBmr(*bmr)));
    return text;
}

QString burnedText(const DaySums& day) { return formatNutrient(caloriesBurned(day), QStringLiteral("Calories")); }

QString minutesText(const DaySums& day) { return units::formatGeneral(day.minutes); }

QString bodyTotalText(double first, double last)
{
    return units::formatNumber(last - first, QStringLiteral("0.00")) + QLatin1Char(' ');
}

} // namespace journal
