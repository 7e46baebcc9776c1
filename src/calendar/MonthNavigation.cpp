#include "calendar/MonthNavigation.h"

#include "calendar/MonthGrid.h"

#include <QLocale>

namespace calendar {

QDate firstMonthShown(const QDate& today, const QDate& activeDate, const QDate& lastWeightDate)
{
    QDate from = today;
    if (lastWeightDate.isValid())
        from = activeDate.isValid() ? activeDate : lastWeightDate;
    return firstOfMonth(from.month(), from.year());
}

QDate nextMonth(const QDate& firstDay) { return firstOfMonth(firstDay.month(), firstDay.year()).addMonths(1); }

QDate previousMonth(const QDate& firstDay) { return firstOfMonth(firstDay.month(), firstDay.year()).addMonths(-1); }

QString MonthAbbrev(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

MonthButtonCaptions monthButtonCaptions(const QDate& firstDay)
{
    return {QString(7, QLatin1Char(' ')) + MonthAbbrev(previousMonth(firstDay).month()),
            MonthAbbrev(nextMonth(firstDay).month()) + QString(8, QLatin1Char(' '))};
}

QString monthTitle(const QDate& firstDay) { return QLocale().toString(firstDay, QStringLiteral("MMMM, yyyy")); }

int arrowTarget(int cell, ArrowKey key)
{
    switch (key) {
    case ArrowKey::Right:
        return cell <= 36 ? cell + 1 : 0;
    case ArrowKey::Left:
        return cell >= 2 ? cell - 1 : 0;
    case ArrowKey::Down:
        return cell <= 30 ? cell + DaysPerWeek : 0;
    case ArrowKey::Up:
        return cell >= 8 ? cell - DaysPerWeek : 0;
    }
    return 0;
}

} // namespace calendar
