#pragma once

#include <QDate>

#include <array>

// The calendar's month as six week rows of seven day cells, Sunday to Saturday. Cells are
// numbered 1 to 42 row by row; cell i shows the day gridBase + i.
namespace calendar {

inline constexpr int CellCount = 42;
inline constexpr int WeekRowCount = 6;
inline constexpr int DaysPerWeek = 7;

// Week row 1..6 and weekday column 1..7 (Sunday 1) of a cell.
int weekRowOf(int cell);
int weekdayColumnOf(int cell);
// Sunday 1 .. Saturday 7.
int weekdayNumber(const QDate& date);

// The first day of a month.
QDate firstOfMonth(int month, int year);
// The day before cell 1: the Sunday on or before the first day, minus one day, so that the
// month's first day always lies in row 1.
QDate gridBaseDate(const QDate& firstDay);
QDate cellDate(const QDate& gridBase, int cell);

// Whether a cell of row 1, 5 or 6 shows a day of the neighbouring month, told by its day
// number alone: in row 1 a day above 20, in rows 5 and 6 a day below 15. Rows 2 to 4 never do.
bool isOtherMonthCell(int cell, int dayNumber);
// Row 6 lies wholly in the next month when its first cell (36) shows day 25 or less.
bool sixthRowHidden(int dayNumberOfCell36);

// One month as the calendar shows it. Arrays are indexed by cell, index 0 unused.
struct MonthCells {
    QDate firstDay;
    QDate gridBase;
    std::array<QDate, CellCount + 1> dates{};
    std::array<bool, CellCount + 1> otherMonth{};
    bool sixthRowVisible = true;
};
MonthCells monthCells(const QDate& firstDay);

// The first cell, 1 to 42, whose date is the given one; 0 when none is.
int cellOfDate(const MonthCells& month, const QDate& date);

} // namespace calendar
