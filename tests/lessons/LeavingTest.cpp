#include "LessonFixture.h"

#include "core/Logs.h"
#include "lessons/Lessons.h"
#include "lessons/TutorialMain.h"
#include "lessons/TutorialState.h"
#include "support/Responder.h"

#include <QPushButton>
#include <QTest>

namespace {

class LeavingTest : public LessonTest {
protected:
    void expectSelectorStarted()
    {
        ASSERT_EQ(launches.launches().size(), 1);
        EXPECT_EQ(launches.launches().first().program, programPath("lessonpick"));
        EXPECT_TRUE(launches.launches().first().arguments.isEmpty());
    }
};

} // namespace

TEST_F(LeavingTest, BackOnTheFirstStepStartsTheSelectorAndEnds)
{
    start(lessons::basLesson4());
    clickBack();
    expectSelectorStarted();
    EXPECT_TRUE(windowGone());
}

TEST_F(LeavingTest, ExitOnAnyStepStartsTheSelectorAndEnds)
{
    for (int steps : {0, 4, 12}) {
        SCOPED_TRACE(steps);
        lessons::resetTutorialState();
        platform::LaunchRecorder recorder;
        start(lessons::basLesson5());
        for (int i = 0; i < steps; ++i)
            clickNext();
        QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
        ASSERT_EQ(recorder.launches().size(), 1);
        EXPECT_EQ(recorder.launches().first().program, programPath("lessonpick"));
        EXPECT_TRUE(windowGone());
    }
}

TEST_F(LeavingTest, TheCloseBoxEndsWithoutTheSelector)
{
    start(lessons::basLesson2());
    clickNext();
    window->close();
    EXPECT_TRUE(windowGone());
    EXPECT_TRUE(launches.launches().isEmpty());
}

// Without the selector the lesson still ends, and nothing is said (the unscripted responder
// would fail the test on any box).
TEST_F(LeavingTest, AMissingSelectorIsNoObstacle)
{
    removePrograms();
    start(lessons::basLesson1());
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(windowGone());
    EXPECT_TRUE(launches.launches().isEmpty());

    start(lessons::basLesson1());
    clickBack();
    EXPECT_TRUE(windowGone());
    EXPECT_TRUE(launches.launches().isEmpty());
}

TEST_F(LeavingTest, ASelectorThatFailsToStartIsNoObstacle)
{
    launches.setFailing(true);
    start(lessons::basLesson3());
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(windowGone());
}

TEST_F(LeavingTest, ALessonWithoutPagesReportsItCouldNotStart)
{
    tests::Responder responder;
    responder.expectBox(platform::Modal::shownTitle({}), platform::Answer::Ok);
    lessons::Lesson empty;
    empty.name = "Nothing";
    window = lessons::Main(empty);
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_EQ(responder.records().first().text, "An error occurred while trying to start the tutorial.");
    EXPECT_EQ(responder.records().first().buttons, platform::Buttons::Ok);
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible()); // as far as it got; the user closes it
    clickNext(); // past the (missing) last step: the lesson ends
    EXPECT_TRUE(windowGone());
    EXPECT_TRUE(launches.launches().isEmpty());
}
