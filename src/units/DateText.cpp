#include "units/DateText.h"

#include "units/PerLocale.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace units {
namespace {

struct ShortPatterns {
    std::array<QString, 2> shown; // two-digit and four-digit years
    std::array<QString, 2> read;  // the same with day and month in one or two digits
};

// The locale's short pattern with its year written with two or four digits. A one-letter day or
// month reads one or two digits, so "5.3.2024" is read as "05.03.2024" is.
const ShortPatterns& shortPatterns()
{
    return perLocale([](const QLocale& locale) {
        static const QRegularExpression years(QStringLiteral("y+"));
        static const QRegularExpression days(QStringLiteral("(?<!d)dd(?!d)"));
        static const QRegularExpression months(QStringLiteral("(?<!M)MM(?!M)"));
        const QString pattern = locale.dateFormat(QLocale::ShortFormat);
        ShortPatterns patterns;
        for (int i : {0, 1}) {
            patterns.shown[i] = QString(pattern).replace(years, i == 0 ? QStringLiteral("yy") : QStringLiteral("yyyy"));
            patterns.read[i] =
                QString(patterns.shown[i]).replace(days, QStringLiteral("d")).replace(months, QStringLiteral("M"));
        }
        return patterns;
    });
}

QString shortPattern(int yearDigits) { return shortPatterns().shown[yearDigits == 4 ? 1 : 0]; }

QString readPattern(int yearDigits) { return shortPatterns().read[yearDigits == 4 ? 1 : 0]; }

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
    date = QLocale().toDate(trimmed, readPattern(4));
    if (date.isValid() && date.year() >= 100)
        return date;
    // The four-digit pattern also reads "1/2/26" as year 26; treat short years as two-digit.
    date = QLocale().toDate(trimmed, readPattern(2));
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
