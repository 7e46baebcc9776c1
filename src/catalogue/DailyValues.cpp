#include "catalogue/DailyValues.h"

#include "journal/NutrientCatalogue.h"
#include "units/NumberText.h"

#include <cmath>

namespace catalogue {

std::optional<QString> dailyValueAmount(const QString& percentText, std::optional<double> referenceValue,
                                        const QString& fieldName)
{
    const std::optional<double> percent = units::parseNumber(percentText.trimmed());
    if (!percent || !referenceValue)
        return std::nullopt;
    const double amount = *percent / 100 * *referenceValue;
    if (!std::isfinite(amount))
        return std::nullopt;
    return journal::formatNutrient(amount, fieldName);
}

} // namespace catalogue
