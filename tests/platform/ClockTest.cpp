#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "support/FixedClock.h"

using platform::Clock;

TEST(Clock, FollowsTheSystemClock)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = Clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTime());
    EXPECT_EQ(Clock::today(), Clock::now().date());
}

TEST(Clock, FixedClockHoldsItsMomentUntilItGoes)
{
    {
        testsupport::FixedClock fixed(QDate(2004, 2, 29), QTime(23, 59, 30));
        EXPECT_EQ(Clock::today(), QDate(2004, 2, 29));
        EXPECT_EQ(Clock::now(), QDateTime(QDate(2004, 2, 29), QTime(23, 59, 30)));
        fixed.set(QDateTime(QDate(2004, 3, 1), QTime(0, 0)));
        EXPECT_EQ(Clock::today(), QDate(2004, 3, 1));
    }
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}
