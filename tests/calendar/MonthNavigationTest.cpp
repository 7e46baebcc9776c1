#include <gtest/gtest.h>

#include "calendar/MonthNavigation.h"

using namespace calendar;

TEST(MonthNavigation, FirstMonthShown)
{
    const QDate today(2026, 3, 10);
    // No weight at all: today's month, whatever the active date holds.
    EXPECT_EQ(firstMonthShown(today, QDate(2025, 7, 4), QDate()), QDate(2026, 3, 1));
    // With weights: the active date's month, else the last weight's.
    EXPECT_EQ(firstMonthShown(today, QDate(2025, 7, 4), QDate(2026, 1, 20)), QDate(2025, 7, 1));
    EXPECT_EQ(firstMonthShown(today, QDate(), QDate(2026, 1, 20)), QDate(2026, 1, 1));
}

TEST(MonthNavigation, MonthsCrossYearEnds)
{
    EXPECT_EQ(nextMonth(QDate(2025, 12, 1)), QDate(2026, 1, 1));
    EXPECT_EQ(previousMonth(QDate(2026, 1, 1)), QDate(2025, 12, 1));
    EXPECT_EQ(nextMonth(QDate(2026, 1, 1)), QDate(2026, 2, 1));
    EXPECT_EQ(previousMonth(QDate(2026, 3, 1)), QDate(2026, 2, 1));
}

TEST(MonthNavigation, MonthAbbreviations)
{
    EXPECT_EQ(MonthAbbrev(1), "Jan");
    EXPECT_EQ(MonthAbbrev(5), "May");
    EXPECT_EQ(MonthAbbrev(12), "Dec");
    EXPECT_EQ(MonthAbbrev(0), "");
    EXPECT_EQ(MonthAbbrev(13), "");
}

TEST(MonthNavigation, ButtonCaptionsNameTheNeighbouringMonths)
{
    const MonthButtonCaptions december = monthButtonCaptions(QDate(2025, 12, 1));
    EXPECT_EQ(december.previous, "       Nov");
    EXPECT_EQ(december.next, "Jan        ");
    const MonthButtonCaptions january = monthButtonCaptions(QDate(2026, 1, 1));
    EXPECT_EQ(january.previous, "       Dec");
    EXPECT_EQ(january.next, "Feb        ");
}

TEST(MonthNavigation, MonthTitle) { EXPECT_EQ(monthTitle(QDate(2004, 3, 1)), "March, 2004"); }

TEST(MonthNavigation, ArrowTargets)
{
    struct Case {
        int cell;
        ArrowKey key;
        int target;
    };
    const Case cases[] = {
        {1, ArrowKey::Right, 2},  {36, ArrowKey::Right, 37}, {37, ArrowKey::Right, 0}, {42, ArrowKey::Right, 0},
        {2, ArrowKey::Left, 1},   {1, ArrowKey::Left, 0},    {30, ArrowKey::Down, 37}, {31, ArrowKey::Down, 0},
        {37, ArrowKey::Down, 0},  {8, ArrowKey::Up, 1},      {7, ArrowKey::Up, 0},     {1, ArrowKey::Up, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrowTarget(c.cell, c.key), c.target) << "cell " << c.cell << " key " << int(c.key);
}
