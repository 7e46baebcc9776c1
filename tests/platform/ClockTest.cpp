#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "support/FixedClock.h"

#include <memory>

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

// Guards that overlap: a test's own inside its fixture's, a fixture's replaced by a new one, an
// older guard moved while a newer lives. The clock keeps the moment last fixed by a guard still
// alive, and only the last guard's end gives the system clock back.
TEST(Clock, OverlappingGuardsKeepTheClockFixedUntilTheLastGoes)
{
    const QDate fixtureDay(2024, 3, 15);
    const QDate testDay(2024, 12, 16);
    const QDate movedDay(2025, 12, 31);
    {
        auto fixture = std::make_unique<testsupport::FixedClock>(fixtureDay);
        {
            testsupport::FixedClock test(testDay);
            EXPECT_EQ(Clock::today(), testDay);
        }
        EXPECT_EQ(Clock::today(), fixtureDay) << "the test's guard gone: the fixture's day";
        fixture = std::make_unique<testsupport::FixedClock>(testDay);
        EXPECT_EQ(Clock::today(), testDay) << "the fixture's guard replaced: the new one's day";
        testsupport::FixedClock newer(fixtureDay);
        fixture->set(QDateTime(movedDay, QTime(9, 30)));
        EXPECT_EQ(Clock::now(), QDateTime(movedDay, QTime(9, 30))) << "the older guard moved last";
        fixture.reset();
        EXPECT_EQ(Clock::today(), fixtureDay) << "the moved guard gone: the newer one's day";
    }
    EXPECT_EQ(Clock::today(), QDate::currentDate());
}
