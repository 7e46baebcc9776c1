#include "LessonFixture.h"

#include "lessons/frmLessonPick.h"
#include "support/Responder.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class LessonPickTest : public LessonTest {
protected:
    LessonPickTest() { selector.show(); }

    lessons::frmLessonPick selector;
};

} // namespace

TEST_F(LessonPickTest, ListsTheFiveLessons)
{
    EXPECT_EQ(selector.windowTitle(), "Trimlog Vexa Tutorials");
    ASSERT_EQ(selector.lstLessons->count(), 5);
    EXPECT_EQ(selector.lstLessons->item(0)->text(), "Lesson 1:  Introduction and Feature Overview");
    EXPECT_EQ(selector.lstLessons->item(1)->text(), "Lesson 2:  Working with the Calendar");
    EXPECT_EQ(selector.lstLessons->item(2)->text(), "Lesson 3:  Logging Your Meals with the Journal");
    EXPECT_EQ(selector.lstLessons->item(3)->text(), "Lesson 4:  Logging Your Exercises with the Journal");
    EXPECT_EQ(selector.lstLessons->item(4)->text(),
              "Lesson 5:  Adding Foods, Tracking Nutrients, and Creating Recipes");
    EXPECT_EQ(selector.chosenLesson(), 1);
    EXPECT_TRUE(selector.cmdStart->isDefault());
}

TEST_F(LessonPickTest, StartsTheChosenLessonAndCloses)
{
    const QRect third = selector.lstLessons->visualItemRect(selector.lstLessons->item(2));
    QTest::mouseClick(selector.lstLessons->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(selector.chosenLesson(), 3);
    QTest::mouseClick(selector.cmdStart, Qt::LeftButton);
    ASSERT_EQ(launches.launches().size(), 1);
    EXPECT_EQ(launches.launches().first().program, programPath("lesson3"));
    EXPECT_TRUE(launches.launches().first().arguments.isEmpty());
    EXPECT_FALSE(selector.isVisible());
}

TEST_F(LessonPickTest, EnterOnALessonStartsIt)
{
    selector.lstLessons->setFocus();
    QTest::keyClick(selector.lstLessons, Qt::Key_Down);
    QTest::keyClick(selector.lstLessons, Qt::Key_Down);
    QTest::keyClick(selector.lstLessons, Qt::Key_Down);
    QTest::keyClick(selector.lstLessons, Qt::Key_Down);
    QTest::keyClick(selector.lstLessons, Qt::Key_Return);
    ASSERT_EQ(launches.launches().size(), 1);
    EXPECT_EQ(launches.launches().first().program, programPath("lesson5"));
}

TEST_F(LessonPickTest, ALessonThatWillNotStartIsReportedAndTheSelectorStays)
{
    removePrograms();
    tests::Responder responder;
    responder.expectBox("Trimlog Vexa Tutorials", platform::Answer::Ok);
    QTest::mouseClick(selector.cmdStart, Qt::LeftButton);
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_TRUE(responder.records().first().text.contains(programPath("lesson1")));
    EXPECT_TRUE(launches.launches().isEmpty());
    EXPECT_TRUE(selector.isVisible());
}

TEST_F(LessonPickTest, CloseStartsNothing)
{
    QTest::mouseClick(selector.cmdClose, Qt::LeftButton);
    EXPECT_FALSE(selector.isVisible());
    EXPECT_TRUE(launches.launches().isEmpty());
}
