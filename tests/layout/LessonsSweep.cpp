#include "LayoutSweep.h"

#include "../lessons/LessonFixture.h"

#include "lessons/TutorialState.h"
#include "lessons/frmLessonPick.h"

#include <QGuiApplication>
#include <QTest>

using namespace layouttest;

namespace {

// The tutorials' windows built in-process, as their own programs build them.
class LessonsSweep : public LessonTest {
protected:
    void SetUp() override
    {
        if (SweepOnXcb) {
            ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "the sweep measures on a real X server";
        }
    }
};

} // namespace

TEST_F(LessonsSweep, TheSelector)
{
    lessons::frmLessonPick selector;
    selector.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector));
    judgeWindow(&selector);
}

TEST_F(LessonsSweep, EveryStepOfEveryLesson)
{
    for (const LessonCase& c : AllLessons) {
        lessons::resetTutorialState();
        lessons::frmTutorial& w = start(c.content());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        for (int step = 1; step <= c.steps; ++step) {
            SCOPED_TRACE(QStringLiteral("lesson %1, step %2").arg(c.number).arg(step).toStdString());
            QCoreApplication::processEvents();
            judgeWindow(&w);
            if (step < c.steps)
                clickNext();
        }
    }
}
