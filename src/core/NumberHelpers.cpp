#include "core/NumberHelpers.h"

#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QDate>

#include <cmath>
#include <cstdint>
#include <optional>

namespace core {
namespace {

// The day the program's date numbers count from.
const QDate DateZero(1899, 12, 30);

// A value as a number, when it is one or reads as one.
std::optional<double> numberOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QString:
        return units::parseNumber(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QDate:
        return double(DateZero.daysTo(value.toDate()));
    default:
        break;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// The text read as a number rounded half to even, within [low, high].
WholeNumber wholeNumber(const QString& text, std::int64_t low, std::int64_t high)
{
    const std::optional<double> number = units::parseNumber(text);
    if (!number)
        return {0, ConversionError::TypeMismatch};
    // Outside this the rounded value can only overflow; the guard keeps the rounding in range.
    if (!std::isfinite(*number) || *number < double(low) - 1.0 || *number > double(high) + 1.0)
        return {0, ConversionError::Overflow};
    const long long rounded = units::roundToLong(*number);
    if (rounded < low || rounded > high)
        return {0, ConversionError::Overflow};
    return {int(rounded), ConversionError::None};
}

// The snapping step of RoundTo15 for a whole number from 60 on.
int snapToFifteen(int whole)
{
    const int below = 60 + (whole - 60) / 15 * 15;
    return whole - below <= 7 ? below : below + 15;
}

} // namespace

double VariantToDouble(const QVariant& value)
{
    return numberOf(value).value_or(0.0);
}

std::optional<double> VariantToNumber(const QVariant& value) { return numberOf(value); }

int RoundTo15(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 1e9)
        return 0;
    const long long whole = units::roundToLong(value);
    if (whole < INT16_MIN || whole > INT16_MAX)
        return 0;
    if (whole < 60 || whole > 32737)
        return int(whole);
    return snapToFifteen(int(whole));
}

double RoundToDigits(double value, int digits)
{
    // The factor 10^digits must be a whole 32-bit number.
    if (digits < 0 || digits > 9)
        return value;
    return units::roundHalfUp(value, digits);
}

QVariant RoundToDigits(const QVariant& value, int digits)
{
    const std::optional<double> number = numberOf(value);
    if (!number || digits < 0 || digits > 9)
        return value;
    return RoundToDigits(*number, digits);
}

WholeNumber textToInteger(const QString& text) { return wholeNumber(text, INT16_MIN, INT16_MAX); }

WholeNumber textToLong(const QString& text) { return wholeNumber(text, INT32_MIN, INT32_MAX); }

QString conversionErrorText(ConversionError error)
{
    switch (error) {
    case ConversionError::TypeMismatch: return QStringLiteral("Type mismatch");
    case ConversionError::Overflow: return QStringLiteral("Overflow");
    case ConversionError::None: break;
    }
    return {};
}

} // namespace core
