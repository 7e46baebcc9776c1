#pragma once

#include <QString>

#include <optional>

// Old exercise durations were free text ("30 minutes", "1 hour"); they become plain minutes.
namespace catalogue {

// The number a duration text holds when, blanks at both ends ignored, it is nothing but a number
// in the locale: an optional sign, digits and at most one decimal separator (the locale's, or
// "."). Empty text, grouping and exponents are no number. Validation and conversion both use it.
std::optional<double> durationNumber(const QString& text);

// The minutes a duration text proposes, as plain decimal text, or "????": the lower-cased text
// without one minute unit ("minutes", "minute", "min", "min.", "mins", "mins.", "m", "m.", tried
// in that order, each removed from the lower-cased text alone) read as a number; else the same
// with the hour units ("hours", "hour", "hr", "hr.", "hrs", "hrs.", "h", "h.") times 60.
QString GuessDurationMinutes(const QString& duration);

} // namespace catalogue
