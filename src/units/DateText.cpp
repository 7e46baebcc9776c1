#include "units/DateText.h"

#include "units/PerLocale.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace units {
namespace {

// The locale's short pattern with its year written with the given number of digits.
QString shortPattern(int yearDigits)
{
    const auto& patterns = perLocale([](const QLocale& locale) {
        static const QRegularExpression years(QStringLiteral("y+"));
        const QString pattern = locale.dateFormat(QLocale::ShortFormat);
        return std::array<QString, 2>{QString(pattern).replace(years, QStringLiteral("yy")),
                                      QString(pattern).replace(years, QStringLiteral("yyyy"))};
    });
    return patterns[yearDigits == 4 ? 1 : 0];
}

} // namespace

QString shortDate(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, shortPattern(4)) : QString();
}

QString gridDate(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, shortPattern(2)) : QString();
}

QDate parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDate date = QDate::fromString(trimmed, Qt::ISODate);
    if (date.isValid())
        return date;
    date = QLocale().toDate(trimmed, shortPattern(4));
    if (date.isValid() && date.year() >= 100)
        return date;
    // The four-digit pattern also reads "1/2/26" as year 26; treat short years as two-digit.
    const QString twoDigit = shortPattern(2);
    date = QLocale().toDate(trimmed, twoDigit);
    if (!date.isValid()) {
        // The program's own typed form is read in any locale.
        date = QLocale::c().toDate(trimmed, QStringLiteral("M/d/yyyy"));
        return date.isValid() && date.year() >= 100 ? date : QDate();
    }
    int year = date.year() % 100;
    year += year < 30 ? 2000 : 1900;
    return QDate(year, date.month(), date.day());
}

QString generalDateTime(const QDateTime& moment)
{
    return QLocale::c().toString(moment, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

QString isoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate fromIsoDate(const QString& text)
{
    return QDate::fromString(text.left(10), Qt::ISODate);
}

} // namespace units
