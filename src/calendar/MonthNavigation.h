#pragma once

#include <QDate>
#include <QString>

// Which month the calendar shows and how the user moves between months and day cells.
namespace calendar {

// The first day of the month shown when the calendar opens: today's month for a profile
// without weights (no last weight date); otherwise the active date's month, else the month of
// the last weight.
QDate firstMonthShown(const QDate& today, const QDate& activeDate, const QDate& lastWeightDate);

// The first days of the following and the preceding month, across year ends.
QDate nextMonth(const QDate& firstDay);
QDate previousMonth(const QDate& firstDay);

// "Jan" .. "Dec" for 1..12, "" for any other number.
QString MonthAbbrev(int month);

// Captions of the two month buttons for the month shown: seven blanks and the previous month's
// abbreviation; the next month's abbreviation and eight blanks.
struct MonthButtonCaptions {
    QString previous;
    QString next;
};
MonthButtonCaptions monthButtonCaptions(const QDate& firstDay);

// The title above the grid: the full month name, a comma, a blank and the year.
QString monthTitle(const QDate& firstDay);

// The cell an arrow key moves to from a cell; 0 when the key may not move from there.
// Right and Down never reach beyond cell 37, the last cell a month can use.
enum class ArrowKey { Left, Right, Up, Down };
int arrowTarget(int cell, ArrowKey key);

} // namespace calendar
