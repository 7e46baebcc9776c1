#include "LessonFixture.h"

#include "lessons/TutorialMain.h"
#include "lessons/TutorialState.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cstdlib>
#include <QTest>

using lessons::tutorialState;

namespace {

class PagingTest : public LessonTest {};

QString chord() { return lessons::closingSoundFile(); }

} // namespace

TEST_F(PagingTest, StartsOnTheFirstStepCentredWithItsTitle)
{
    lessons::frmTutorial& w = start(lessons::basLesson2());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Trimlog Vexa: Working with the Calendar");
    EXPECT_EQ(w.size(), QSize(624, 405));
    EXPECT_EQ(w.lblPageTitle->text(), "Trimlog Vexa: Working with the Calendar (Step 1 of 8)");
    EXPECT_EQ(visibleStep(), 1);
    EXPECT_EQ(tutorialState().NumSteps, 8);
    EXPECT_EQ(tutorialState().CurrentStep, 1);
    EXPECT_TRUE(w.cmdNext->isDefault());
    EXPECT_EQ(w.focusWidget(), w.cmdNext);
    const QRect screen = w.screen()->geometry();
    const QRect frame = w.frameGeometry();
    EXPECT_LE(std::abs(frame.x() - (screen.width() - frame.width()) / 2), 1);
    EXPECT_LE(std::abs(frame.y() - (screen.height() - frame.height()) / 2), 1);
    EXPECT_EQ(w.cmdPrint->text(), "&Print");
    EXPECT_EQ(w.cmdBack->text(), "< &Back");
    EXPECT_EQ(w.cmdNext->text(), "&Next >");
    EXPECT_EQ(w.cmdCancel->text(), "&Exit");
    EXPECT_EQ(w.cmdNext->toolTip(), "Click here to go to the next step");
    EXPECT_TRUE(w.cmdBack->isEnabled());
    EXPECT_TRUE(tutorialState().ErrorLogPath.startsWith(folders.dataDir()));
}

// Every lesson, page by page with the real buttons: forward to the end, then back to the start.
TEST_F(PagingTest, ForwardAndBackThroughEveryPageOfEveryLesson)
{
    for (const LessonCase& c : AllLessons) {
        SCOPED_TRACE(c.number);
        lessons::resetTutorialState();
        lessons::frmTutorial& w = start(c.content());
        const lessons::Lesson& lesson = w.lesson();
        ASSERT_EQ(w.FraTutorial.size(), c.steps);
        for (int step = 2; step <= c.steps; ++step) {
            clickNext();
            EXPECT_EQ(tutorialState().CurrentStep, step);
            EXPECT_EQ(visibleStep(), step);
            EXPECT_EQ(w.lblPageTitle->text(), lesson.pages.at(step - 1).title);
            EXPECT_EQ(w.cmdNext->isVisible(), step < c.steps);
            EXPECT_TRUE(w.cmdCancel->isVisible());
        }
        EXPECT_EQ(w.lblPageTitle->text(), "Tutorial Complete!");
        for (int step = c.steps - 1; step >= 1; --step) {
            clickBack();
            EXPECT_EQ(tutorialState().CurrentStep, step);
            EXPECT_EQ(visibleStep(), step);
            EXPECT_EQ(w.lblPageTitle->text(), lesson.pages.at(step - 1).title);
            EXPECT_TRUE(w.cmdNext->isVisible());
        }
        EXPECT_EQ(w.lblPageTitle->text(), lesson.FirstTitle());
        EXPECT_TRUE(launches.launches().isEmpty());
    }
}

TEST_F(PagingTest, TheLastPageHidesNextAndPlaysTheChordEachTime)
{
    lessons::frmTutorial& w = start(lessons::basLesson3());
    for (int step = 2; step <= 8; ++step)
        clickNext();
    EXPECT_TRUE(sounds.played().isEmpty());
    clickNext();
    EXPECT_EQ(visibleStep(), 9);
    EXPECT_FALSE(w.cmdNext->isVisible());
    EXPECT_TRUE(w.cmdBack->isVisible());
    EXPECT_TRUE(w.cmdPrint->isVisible());
    EXPECT_TRUE(w.cmdCancel->isVisible());
    EXPECT_EQ(sounds.played(), QStringList({chord()}));
    EXPECT_TRUE(chord().endsWith("/chord1.wav"));

    clickBack();
    EXPECT_EQ(visibleStep(), 8);
    EXPECT_TRUE(w.cmdNext->isVisible());
    EXPECT_EQ(w.cmdNext->text(), "&Next >");
    clickNext();
    EXPECT_EQ(visibleStep(), 9);
    EXPECT_EQ(sounds.played(), QStringList({chord(), chord()}));
}

// Enter reaches Next from whichever button has the focus.
TEST_F(PagingTest, EnterClicksNext)
{
    lessons::frmTutorial& w = start(lessons::basLesson1());
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(visibleStep(), 2);
    QTest::keyClick(w.cmdPrint, Qt::Key_Enter);
    EXPECT_EQ(visibleStep(), 3);
    QTest::keyClick(w.cmdBack, Qt::Key_Return);
    EXPECT_EQ(visibleStep(), 4);
    QTest::keyClick(w.cmdCancel, Qt::Key_Return);
    EXPECT_EQ(visibleStep(), 5);
    EXPECT_TRUE(launches.launches().isEmpty());
}

// Space clicks the button that has the focus, as on any button.
TEST_F(PagingTest, SpaceClicksTheFocusedButton)
{
    lessons::frmTutorial& w = start(lessons::basLesson1());
    clickNext();
    QTest::keyClick(w.cmdBack, Qt::Key_Space);
    EXPECT_EQ(visibleStep(), 1);
}

// Enter does nothing on the last page, where Next is hidden: the lesson does not end by itself.
TEST_F(PagingTest, EnterOnTheLastPageLeavesItShown)
{
    lessons::frmTutorial& w = start(lessons::basLesson1());
    for (int step = 2; step <= 8; ++step)
        clickNext();
    w.setFocus();
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_FALSE(windowGone());
    EXPECT_EQ(visibleStep(), 8);
    EXPECT_TRUE(launches.launches().isEmpty());
}

TEST_F(PagingTest, StepArithmetic)
{
    tutorialState().NumSteps = 9;
    EXPECT_EQ(lessons::NextStep(1), 2);
    EXPECT_EQ(lessons::NextStep(8), 9);
    EXPECT_EQ(lessons::NextStep(9), 9);
    EXPECT_EQ(lessons::PrevStep(9), 8);
    EXPECT_EQ(lessons::PrevStep(2), 1);
    EXPECT_EQ(lessons::PrevStep(1), 1);
}

// The page of a step holds the controls listed for it, captions among pnlCaption.
TEST_F(PagingTest, PagesCarryTheirItemsAndCaptions)
{
    lessons::frmTutorial& w = start(lessons::basLesson5());
    int captions = 0;
    for (const lessons::LessonPage& page : w.lesson().pages)
        for (const lessons::PageItem& item : page.items)
            if (item.kind == lessons::PageItem::Kind::SectionCaption
                || item.kind == lessons::PageItem::Kind::ButtonExplanation)
                ++captions;
    EXPECT_EQ(w.pnlCaption.size(), captions);
    const QList<QLabel*> named = w.findChildren<QLabel*>("pnlCaption");
    EXPECT_EQ(named.size(), captions);
    const QLabel* caption = w.FraTutorial.at(6)->findChild<QLabel*>("pnlCaption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Selecting Targets for Your Profile");
}
