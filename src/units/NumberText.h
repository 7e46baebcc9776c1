#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace units {

// The locale seam: everything that shows or reads numbers and dates uses QLocale's default.
void setLocale(const QLocale& locale);
// Whether the locale's decimal point (its monetary decimal separator) is a comma.
bool decimalIsComma();

// "Standard": #,##0.00 in the locale, halves away from zero.
QString formatStandard(double value);
// "General Number": the shortest text of the value, no grouping.
QString formatGeneral(double value);
// A display pattern of the kind the data file stores: "0", "0.0", "0.00", "0.000", "#,##0.00",
// "#,##0", or the named formats "Standard", "Fixed" and "General Number". Halves away from zero.
QString formatNumber(double value, const QString& pattern);
// Digits after the point for such a pattern.
int patternDecimals(const QString& pattern);

// A typed number, in the locale, with "." also accepted; group separators allowed. "NaN" and
// "inf", which Qt reads as numbers, and numbers too large for a double are none.
std::optional<double> parseNumber(const QString& text);

} // namespace units
