#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "colorbox/OpalTimer.h"

TEST(HoverTimer, StartsIdleWithItsDefaults)
{
    OpalTimer timer;
    EXPECT_FALSE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 400);
    EXPECT_EQ(timer.Name(), "HoverTimer");
    timer.setName("Hover Timer");
    timer.setName("");
    EXPECT_EQ(timer.Name(), "Hover Timer");
}

TEST(HoverTimer, IntervalBelowOneStopsTheTimer)
{
    for (qint32 value : {0, -5}) {
        OpalTimer timer;
        timer.setEnabled(true);
        timer.setInterval(value);
        EXPECT_EQ(timer.Interval(), 0);
        EXPECT_FALSE(timer.Enabled());
        QSignalSpy ticks(&timer, &OpalTimer::OnTimer);
        QTest::qWait(30);
        EXPECT_EQ(ticks.count(), 0);
    }
}

TEST(HoverTimer, EnablingReturnsAtOnceAndTicksEachInterval)
{
    OpalTimer timer;
    timer.setInterval(40);
    QSignalSpy ticks(&timer, &OpalTimer::OnTimer);
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    EXPECT_LT(clock.elapsed(), 40);
    EXPECT_EQ(ticks.count(), 0);
    ASSERT_TRUE(ticks.wait(1000));
    EXPECT_GE(clock.elapsed(), 38);
    ASSERT_TRUE(ticks.wait(1000));
    EXPECT_GE(clock.elapsed(), 78);
    timer.setEnabled(false);
}

TEST(HoverTimer, DisablingFromTheFirstTickGivesExactlyOneTick)
{
    OpalTimer timer;
    timer.setInterval(30);
    int ticks = 0;
    QObject::connect(&timer, &OpalTimer::OnTimer, [&] {
        ++ticks;
        timer.setEnabled(false);
    });
    QElapsedTimer clock;
    clock.start();
    timer.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 1000));
    const qint64 first = clock.elapsed();
    QTest::qWait(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_GE(first, 28);
    EXPECT_LT(first, 500);
}

TEST(HoverTimer, DisablingFromAnotherEventEndsWithoutAFurtherTick)
{
    OpalTimer timer;
    timer.setInterval(40);
    QSignalSpy ticks(&timer, &OpalTimer::OnTimer);
    timer.setEnabled(true);
    QTimer::singleShot(10, [&] { timer.setEnabled(false); });
    QTest::qWait(120);
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_FALSE(timer.Enabled());
}

TEST(HoverTimer, TimeSpentInAHandlerCountsTowardsTheNextTick)
{
    OpalTimer timer;
    timer.setInterval(100);
    QElapsedTimer clock;
    QList<qint64> at;
    QObject::connect(&timer, &OpalTimer::OnTimer, [&] {
        at << clock.elapsed();
        QTest::qSleep(150); // busy in the handler for longer than an interval
        if (at.size() == 2)
            timer.setEnabled(false);
    });
    clock.start();
    timer.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return at.size() == 2; }, 2000));
    ASSERT_EQ(at.size(), 2);
    // The second tick was due one interval after the first began, so it comes as soon as the
    // handler returns rather than a whole interval after that.
    EXPECT_GE(at[1] - at[0], 148);
    EXPECT_LT(at[1] - at[0], 240);
}
