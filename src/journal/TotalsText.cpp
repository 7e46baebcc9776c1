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

int caloriePercent(double part, double calories)
{
    if (calories == 0)
        return 0;
    return int(units::roundHalfEven(part / calories * 100));
}

QString mealTotalText(const SelectedNutrient& slot, const QString& field, double sum, int percent)
{
    if (isCaloriePercentField(field))
        return slot.NutTotal ? QString::number(percent) : QString();
    if (slot.NutrientID == 0 || !slot.NutTotal)
        return {};
    return formatNutrient(sum, field);
}

std::optional<QString> mealTargetText(const SelectedNutrient& slot, const QString& field, const QString& totalText,
                                      double target)
{
    if (slot.NutrientID == 0)
        return QString();
    if (totalText.isEmpty())
        return std::nullopt;
    if (target == -1)
        return QString();
    // The comparison uses the total as shown.
    const double shown = core::VariantToDouble(totalText);
    const QString sign = shown > target ? QStringLiteral("+") : QStringLiteral("-");
    return sign + formatNutrient(std::abs(target - shown), field);
}

QString dayTotalsLabel(bool allDates, const QString& dayText)
{
    if (!allDates)
        return QStringLiteral("Daily Totals  ");
    return QStringLiteral("Daily Totals (%1)  ").arg(dayText);
}

QString netCaloriesText(double eaten, double burned, std::optional<double> bmr)
{
    const double net = eaten - burned - bmr.value_or(0);
    QString text = QStringLiteral("%1 Net Calories       Net Cal = %2 (Consumed) - %3 (Burned)")
                       .arg(units::formatGeneral(net), units::formatGeneral(eaten), units::formatGeneral(burned));
    if (bmr)
        text += QStringLiteral(" - %1 (BMR)").arg(units::formatGeneral(*bmr));
    return text;
}

QString bodyTotalText(double first, double last)
{
    return units::formatNumber(last - first, QStringLiteral("0.00")) + QLatin1Char(' ');
}

} // namespace journal
