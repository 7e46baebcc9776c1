#include "calendar/MonthGrid.h"

namespace calendar {

int weekRowOf(int cell) { return (cell - 1) / DaysPerWeek + 1; }

int weekdayColumnOf(int cell) { return (cell - 1) % DaysPerWeek + 1; }

int weekdayNumber(const QDate& date) { return date.dayOfWeek() % DaysPerWeek + 1; }

QDate firstOfMonth(int month, int year) { return QDate(year, month, 1); }

QDate gridBaseDate(const QDate& firstDay) { return firstDay.addDays(-weekdayNumber(firstDay)); }

QDate cellDate(const QDate& gridBase, int cell) { return gridBase.addDays(cell); }

bool isOtherMonthCell(int cell, int dayNumber)
{
    switch (weekRowOf(cell)) {
    case 1:
        return dayNumber > 20;
    case 5:
    case 6:
        return dayNumber < 15;
    default:
        return false;
    }
}

bool sixthRowHidden(int dayNumberOfCell36) { return dayNumberOfCell36 <= 25; }

MonthCells monthCells(const QDate& firstDay)
{
    MonthCells month;
    month.firstDay = firstDay;
    month.gridBase = gridBaseDate(firstDay);
    for (int cell = 1; cell <= CellCount; ++cell) {
        month.dates[cell] = cellDate(month.gridBase, cell);
        month.otherMonth[cell] = isOtherMonthCell(cell, month.dates[cell].day());
    }
    month.sixthRowVisible = !sixthRowHidden(month.dates[36].day());
    return month;
}

int cellOfDate(const MonthCells& month, const QDate& date)
{
    for (int cell = 1; cell <= CellCount; ++cell) {
        if (month.dates[cell] == date)
            return cell;
    }
    return 0;
}

} // namespace calendar
