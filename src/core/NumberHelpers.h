#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace core {

// A value as a double: 0 for a null value, an empty text, and a text that is no number. Texts
// are read in the locale (with "." also accepted); true counts -1, as it always has here; a date
// counts its days since 30 December 1899.
double VariantToDouble(const QVariant& value);
// The same, with nothing for a null value, an empty text and a text that is no number. A number
// is taken as it is, never through its text (whose "." a locale with a decimal comma would read
// as a group separator).
std::optional<double> VariantToNumber(const QVariant& value);

// Snaps a position or size in twips to the layout grid: below 60 the nearest whole number
// (halves to even); from 60 on the nearest of 60, 75, 90, ... (a remainder of 8 to 14 goes up).
// 0 for values beyond the 16-bit range; whole numbers above 32737 come back as they are.
int RoundTo15(double value);

// Rounds to a number of digits after the point, halves upwards (0.25 -> 0.3, -0.25 -> -0.2).
// Digits below 0 or above 9 leave the value as it is.
double RoundToDigits(double value, int digits);
// The same on a value of any kind: a number or a numeric text gives a double; a null value and a
// text that is no number come back unchanged.
QVariant RoundToDigits(const QVariant& value, int digits);

// Reading a stored or typed text as a whole number, as an assignment to a 16-bit (Integer) or
// 32-bit (Long) variable does: the text is read in the locale and rounded half to even.
enum class ConversionError { None, TypeMismatch, Overflow };
struct WholeNumber {
    int value = 0;
    ConversionError error = ConversionError::None;
    bool ok() const { return error == ConversionError::None; }
};
WholeNumber textToInteger(const QString& text);
WholeNumber textToLong(const QString& text);
// The run-time's description of a conversion failure, for log lines ("Type mismatch", "Overflow").
QString conversionErrorText(ConversionError error);

} // namespace core
