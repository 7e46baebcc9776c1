#include "units/NumberText.h"

#include "units/PerLocale.h"
#include "units/Rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace units {

void setLocale(const QLocale& locale) { QLocale::setDefault(locale); }

bool decimalIsComma() { return QLocale().decimalPoint() == QLatin1String(","); }

int patternDecimals(const QString& pattern)
{
    if (pattern.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0
        || pattern.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return 2;
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int count = 0;
    for (qsizetype i = point + 1; i < pattern.size() && (pattern[i] == '0' || pattern[i] == '#'); ++i)
        ++count;
    return count;
}

QString formatStandard(double value) { return formatNumber(value, QStringLiteral("Standard")); }

namespace {

// The locale's decimal point and minus sign, and whether its digits are 0-9.
struct PlainSigns {
    bool plainDigits = false;
    QString point;
    QString minus;
};

const PlainSigns& plainSigns()
{
    return perLocale([](const QLocale& locale) {
        return PlainSigns{locale.zeroDigit() == QLatin1String("0"), locale.decimalPoint(), locale.negativeSign()};
    });
}

// The value's shortest digits and the power of ten of the first, when they number 15 at most
// and the 15-digit general form has no exponent (10^-4 <= |value| < 10^15): its 15 digits then
// hold no half to round, where printf and Qt round differently.
struct ShortestDigits {
    char digits[32];
    qsizetype count = 0;
    int exponent = 0;
};

bool plainDigits(double value, ShortestDigits& out)
{
    char buffer[32];
    const auto [end, failed] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char* e = std::find(buffer, end, 'e');
    if (failed != std::errc() || e == end)
        return false;
    out.count = 0;
    for (const char* c = buffer; c != e; ++c) {
        if (*c >= '0' && *c <= '9')
            out.digits[out.count++] = *c;
    }
    const char* power = e + 1 < end && e[1] == '+' ? e + 2 : e + 1; // to_chars writes no closing NUL
    if (std::from_chars(power, end, out.exponent).ec != std::errc())
        return false;
    return out.count <= 15 && out.exponent >= -4 && out.exponent < 15;
}

// A whole number below 15 digits (most stored amounts) reads the same written as an integer, which
// is much quicker than the general conversion; -0 keeps its sign there. Where the locale's digits
// are 0-9 its integer text is its minus sign and the digits, written here without a QLocale.
std::optional<QString> wholeNumberText(double value, const PlainSigns& signs)
{
    if (!(std::abs(value) < 1e15) || value != std::trunc(value) || (value == 0 && std::signbit(value)))
        return std::nullopt;
    if (!signs.plainDigits) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(qint64(value));
    }
    char digits[20];
    const char* end = std::to_chars(digits, digits + sizeof digits, qint64(std::abs(value))).ptr;
    QString text;
    text.reserve(signs.minus.size() + (end - digits));
    if (value < 0)
        text += signs.minus;
    text += QLatin1String(digits, end - digits);
    return text;
}

// That form is printf's "%.15g" (the shortest digits written out without an exponent) in the
// locale's signs, far quicker to find than Qt's own conversion; nothing for other values, other
// digits or a zero (Qt writes -0 as 0).
std::optional<QString> plainGeneralText(double value, const PlainSigns& signs)
{
    ShortestDigits shortest;
    if (!std::isfinite(value) || value == 0 || !signs.plainDigits || !plainDigits(value, shortest))
        return std::nullopt;
    const QLatin1String digits(shortest.digits, shortest.count);
    QString text;
    text.reserve(signs.minus.size() + signs.point.size() + shortest.count + 20);
    if (value < 0)
        text += signs.minus;
    if (shortest.exponent < 0) {
        text += QLatin1Char('0') + signs.point;
        text += QString(-shortest.exponent - 1, QLatin1Char('0'));
        text += digits;
        return text;
    }
    const qsizetype whole = shortest.exponent + 1;
    text += digits.left(whole);
    text += QString(std::max<qsizetype>(0, whole - digits.size()), QLatin1Char('0'));
    if (digits.size() > whole) {
        text += signs.point;
        text += digits.mid(whole);
    }
    return text;
}

} // namespace

// The locale's signs are looked up once per number: an export writes a million of them.
QString formatGeneral(double value)
{
    const PlainSigns& signs = plainSigns();
    if (const std::optional<QString> whole = wholeNumberText(value, signs))
        return *whole;
    if (const std::optional<QString> plain = plainGeneralText(value, signs))
        return *plain;
    return QLocale().toString(value, 'g', 15).remove(QLocale().groupSeparator());
}

QString formatNumber(double value, const QString& pattern)
{
    if (pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return formatGeneral(value);
    const int decimals = patternDecimals(pattern);
    const bool grouping = pattern.contains(QLatin1Char(','))
        || pattern.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0;
    QLocale locale;
    locale.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale.toString(roundHalfAwayFromZero(value, decimals), 'f', decimals);
}

std::optional<double> parseNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace units
