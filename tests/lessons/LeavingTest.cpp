#include "LessonFixture.h"

#include "core/Logs.h"
#include "lessons/LessonApp.h"
#include "lessons/Lessons.h"
#include "lessons/TutorialMain.h"
#include "lessons/TutorialState.h"
#include "support/Responder.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class LeavingTest : public LessonTest {
protected:
    void expectSelectorStarted()
    {
        ASSERT_EQ(launches.launches().size(), 1);
        EXPECT_EQ(launches.launches().first().program, programPath("lessonpick"));
        EXPECT_TRUE(launches.launches().first().arguments.isEmpty());
    }

    // Runs the lesson as its program does, leaves it by the given way once it shows, and gives
    // the program's exit code; Lingering when it was still running after a few seconds.
    int runProgramAndLeave(const std::function<void(lessons::frmTutorial&)>& leave)
    {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(Lingering); });
        watchdog.start(5000);
        QTimer::singleShot(0, [leave] {
            if (lessons::frmTutorial* w = lessons::tutorialState().Tutorial.data())
                leave(*w);
        });
        return lessons::runLessonWindow(lessons::basLesson1());
    }

    static constexpr int Lingering = 99;
};

} // namespace

TEST_F(LeavingTest, BackOnTheFirstStepStartsTheSelectorAndEnds)
{
    start(lessons::basLesson4());
    clickBack();
    expectSelectorStarted();
    EXPECT_TRUE(windowGone());
}

// Each way out of a lesson ends its program; Back on step 1 hides the window before it goes.
TEST_F(LeavingTest, EveryWayOutEndsTheLessonsProgram)
{
    const struct {
        const char* way;
        std::function<void(lessons::frmTutorial&)> leave;
        int selectorStarts;
    } cases[] = {
        {"Back on step 1", [](lessons::frmTutorial& w) { w.cmdBack->click(); }, 1},
        {"Back from step 2", [](lessons::frmTutorial& w) { w.cmdNext->click(); w.cmdBack->click(); w.cmdBack->click(); }, 1},
        {"Exit", [](lessons::frmTutorial& w) { w.cmdCancel->click(); }, 1},
        {"close box", [](lessons::frmTutorial& w) { w.close(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        lessons::resetTutorialState();
        platform::LaunchRecorder recorder;
        EXPECT_EQ(runProgramAndLeave(c.leave), 0);
        EXPECT_EQ(recorder.launches().size(), c.selectorStarts);
        EXPECT_TRUE(lessons::tutorialState().Tutorial.isNull());
    }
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
