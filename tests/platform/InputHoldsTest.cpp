// Long work holds every input until it ends: the holds nest, a box the work shows takes input
// meanwhile, and what waited runs from the event loop once the last work has ended. (That the work's
// events leave a click and a key waiting is seen on the real program: journeys_long_work.py.)
#include "platform/input/InputHolds.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTest>

#include <optional>

TEST(InputHoldsTest, HoldsNestAndABoxOfTheWorksOwnTakesInput)
{
    EXPECT_FALSE(platform::longWorkHolds());
    {
        const platform::LongWorkHold outer;
        EXPECT_TRUE(platform::longWorkHolds());
        std::optional<platform::LongWorkHold> inner(std::in_place);
        EXPECT_TRUE(platform::longWorkHolds());
        inner.reset();
        EXPECT_TRUE(platform::longWorkHolds()) << "the outer work still runs";
        {
            QDialog box;
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            EXPECT_FALSE(platform::longWorkHolds()) << "the work's question must be answerable";
        }
        EXPECT_TRUE(platform::longWorkHolds());
    }
    EXPECT_FALSE(platform::longWorkHolds());
}

// A modal window that stood before the work began (the backup's own window) is no box of the
// work's: the work holds input there too.
TEST(InputHoldsTest, AWindowThatStoodBeforeTheWorkIsHeldToo)
{
    QDialog window;
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const platform::LongWorkHold work;
    EXPECT_TRUE(platform::longWorkHolds());
}

TEST(InputHoldsTest, WhatWaitedRunsOnceTheLastWorkHasEndedFromTheEventLoop)
{
    int runs = 0;
    platform::afterLongWork([&] { ++runs; });
    EXPECT_EQ(runs, 1) << "no work: at once";
    {
        const platform::LongWorkHold outer;
        {
            const platform::LongWorkHold inner;
            platform::afterLongWork([&] { ++runs; });
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1) << "the outer work still runs";
    }
    EXPECT_EQ(runs, 1) << "not on the work's own stack";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2) << "once";
}

// Work that starts again before the waiting ran keeps it waiting until that one ends.
TEST(InputHoldsTest, WorkStartedAgainKeepsItWaiting)
{
    int runs = 0;
    std::optional<platform::LongWorkHold> work(std::in_place);
    platform::afterLongWork([&] { ++runs; });
    work.reset();
    work.emplace();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    work.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

// A box the work shows (its end's report) takes the clicks held with it: what waited is let go there
// too, to be judged under that box.
TEST(InputHoldsTest, ABoxOfTheWorksOwnLetsWhatWaitedGo)
{
    int runs = 0;
    const platform::LongWorkHold work;
    platform::afterLongWork([&] { ++runs; });
    QTest::qWait(60);
    EXPECT_EQ(runs, 0) << "the work still holds";
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 5000);
}
