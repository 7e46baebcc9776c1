#include "units/NumberText.h"

#include "units/Rounding.h"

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

} // namespace

QString formatNumber(double value, const QString& pattern)
{
    if (pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0) {
        if (const std::optional<QString> whole = wholeNumberText(value))
            return *whole;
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
