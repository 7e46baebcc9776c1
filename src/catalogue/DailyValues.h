#pragma once

#include <QString>

#include <array>
#include <optional>

// Label percentages of the daily value turned into amounts, by the reference set (target set 1).
namespace catalogue {

// The food-label places (box k of the food form) the converter offers, in its tab order.
inline constexpr std::array<int, 16> DailyValueBoxes{3, 4, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21};

// The amount for a typed percentage: (percent / 100) x the reference value, the division first,
// shown in the nutrient's own pattern (halves away from zero, the locale's decimal separator).
// Nothing when the text is no number in the locale, the reference value is missing, or the
// amount is beyond the range of a double.
std::optional<QString> dailyValueAmount(const QString& percentText, std::optional<double> referenceValue,
                                        const QString& fieldName);

} // namespace catalogue
