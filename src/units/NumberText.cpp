#include "units/NumberText.h"

#include "units/Rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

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

QString formatGeneral(double value) { return formatNumber(value, QStringLiteral("General Number")); }

namespace {

// A whole number below 15 digits (most stored amounts) reads the same written as an integer, which
// is much quicker than the general conversion; -0 keeps its sign there.
std::optional<QString> wholeNumberText(double value)
{
    if (!(std::abs(value) < 1e15) || value != std::trunc(value) || (value == 0 && std::signbit(value)))
        return std::nullopt;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(qint64(value));
}

// The locale's decimal point and minus sign, when its digits are 0-9; kept until the locale
// changes, as a long grid asks for them in every number cell.
struct PlainSigns {
    bool plainDigits = false;
    QString point;
    QString minus;
};

const PlainSigns& plainSigns()
{
    thread_local QLocale known = QLocale::c();
    thread_local PlainSigns signs;
    if (signs.point.isEmpty() || QLocale() != known) {
        known = QLocale();
        signs = {known.zeroDigit() == QLatin1String("0"), known.decimalPoint(), known.negativeSign()};
    }
    return signs;
}

// Whether the value's shortest digits number 15 at most and its 15-digit general form has no
// exponent (10^-4 <= |value| < 10^15). Its 15 digits then hold no half to round, where printf
// and Qt round differently.
bool fitsPlainGeneral(double value)
{
    char buffer[32];
    const auto [end, failed] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char* e = std::find(buffer, end, 'e');
    if (failed != std::errc() || e == end)
        return false;
    const int digits = int(std::count_if(static_cast<const char*>(buffer), e, [](char c) { return c >= '0' && c <= '9'; }));
    const int exponent = std::atoi(e + 1);
    return digits <= 15 && exponent >= -4 && exponent < 15;
}

// That form is printf's "%.15g" in the locale's signs, far quicker to find than Qt's own
// conversion; nothing for other values, other digits or a zero (Qt writes -0 as 0).
std::optional<QString> plainGeneralText(double value)
{
    const PlainSigns& signs = plainSigns();
    if (!std::isfinite(value) || value == 0 || !signs.plainDigits || !fitsPlainGeneral(value))
        return std::nullopt;
    char buffer[32];
    const auto [end, failed] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    if (failed != std::errc() || std::find(buffer, end, 'e') != end)
        return std::nullopt;
    QString text;
    text.reserve(end - buffer + 2);
    for (const char* c = buffer; c != end; ++c) {
        if (*c == '.')
            text += signs.point;
        else if (*c == '-')
            text += signs.minus;
        else
            text += QLatin1Char(*c);
    }
    return text;
}

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    if (pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0) {
        if (const std::optional<QString> whole = wholeNumberText(value))
            return *whole;
        if (const std::optional<QString> plain = plainGeneralText(value))
            return *plain;
        return QLocale().toString(value, 'g', 15).remove(QLocale().groupSeparator());
    }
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
