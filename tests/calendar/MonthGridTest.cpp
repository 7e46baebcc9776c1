#include <gtest/gtest.h>

#include "calendar/MonthGrid.h"

using namespace calendar;

TEST(MonthGrid, CellsRunRowByRowFromSunday)
{
    EXPECT_EQ(weekRowOf(1), 1);
    EXPECT_EQ(weekRowOf(7), 1);
    EXPECT_EQ(weekRowOf(8), 2);
    EXPECT_EQ(weekRowOf(36), 6);
    EXPECT_EQ(weekdayColumnOf(1), 1);
    EXPECT_EQ(weekdayColumnOf(14), 7);
    EXPECT_EQ(weekdayColumnOf(36), 1);
    EXPECT_EQ(weekdayNumber(QDate(2026, 3, 1)), 1); // a Sunday
    EXPECT_EQ(weekdayNumber(QDate(2026, 3, 7)), 7); // a Saturday
}

TEST(MonthGrid, FirstDayAlwaysLiesInRowOne)
{
    // Sunday start: cell 1 is the 1st and row 1 holds no day of the previous month.
    const MonthCells march = monthCells(QDate(2026, 3, 1));
    EXPECT_EQ(march.gridBase, QDate(2026, 2, 28));
    EXPECT_EQ(march.dates[1], QDate(2026, 3, 1));
    EXPECT_FALSE(march.otherMonth[1]);
    // Saturday start: the 1st is cell 7.
    const MonthCells january = monthCells(QDate(2022, 1, 1));
    EXPECT_EQ(january.dates[7], QDate(2022, 1, 1));
    EXPECT_EQ(january.dates[1], QDate(2021, 12, 26));
    EXPECT_TRUE(january.otherMonth[6]);
    EXPECT_EQ(cellOfDate(january, QDate(2022, 1, 31)), 37);
    EXPECT_EQ(cellOfDate(january, QDate(2022, 3, 1)), 0);
}

TEST(MonthGrid, TwentyEightDaysFromSundayHideTheSixthRow)
{
    const MonthCells february = monthCells(QDate(2015, 2, 1));
    for (int cell = 29; cell <= 35; ++cell) {
        EXPECT_EQ(february.dates[cell], QDate(2015, 3, cell - 28));
        EXPECT_TRUE(february.otherMonth[cell]) << cell;
    }
    EXPECT_EQ(february.dates[36].day(), 8);
    EXPECT_FALSE(february.sixthRowVisible);
}

TEST(MonthGrid, ThirtyOneDaysFromSaturdayKeepTheSixthRow)
{
    const MonthCells january = monthCells(QDate(2022, 1, 1));
    EXPECT_TRUE(january.sixthRowVisible);
    EXPECT_EQ(january.dates[36].day(), 30);
    EXPECT_FALSE(january.otherMonth[36]);
    EXPECT_FALSE(january.otherMonth[37]);
    for (int cell = 38; cell <= 42; ++cell)
        EXPECT_TRUE(january.otherMonth[cell]) << cell;
}

// The day-number thresholds agree with the real months for every month length and first weekday.
TEST(MonthGrid, DayNumberThresholdsHoldForEveryMonth)
{
    for (int year = 1990; year <= 2040; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const MonthCells m = monthCells(firstOfMonth(month, year));
            for (int cell = 1; cell <= CellCount; ++cell) {
                const bool inMonth = m.dates[cell].month() == month;
                ASSERT_EQ(m.otherMonth[cell], !inMonth) << year << "-" << month << " cell " << cell;
            }
            bool rowSixInMonth = false;
            for (int cell = 36; cell <= CellCount; ++cell)
                rowSixInMonth = rowSixInMonth || m.dates[cell].month() == month;
            ASSERT_EQ(m.sixthRowVisible, rowSixInMonth) << year << "-" << month;
        }
    }
}
