#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace entry {

// The weights the exercise catalogue's calories are given for: 150 lb, or 68 kg.
inline constexpr double CatalogueWeightPounds = 150;
inline constexpr double CatalogueWeightKilograms = 68;

// What an exercise entry burns. The catalogue gives the calories for the entry's duration and a
// person of the catalogue's weight. Scaled by weight (when asked), the calories become a whole
// number, times the day's weight over the catalogue's (no weighing that day: unchanged); then
// times the minutes over the duration, without rounding (no duration or a duration of 0, or
// minutes that are no number: unchanged). Calories that are no number count as 0.
double exerciseCalories(const QVariant& catalogueCalories, const QVariant& catalogueDuration,
                        const QString& minutes, bool scaleByWeight, std::optional<double> dayWeight, int uomId);

// The weight the current profile recorded on exactly that day.
std::optional<double> weightOnDay(const QString& dateText);

} // namespace entry
