#include "LessonFixture.h"

#include "lessons/frmLessonPick.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "support/Responder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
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

// The box is the program's ShowTutorial setting, stored only in a settings file that exists.
TEST_F(LessonPickTest, TheStartUpBoxStoresTheProgramsSetting)
{
    const QString key = QString::fromLatin1(platform::keys::ProgramKey);
    const QString name = QString::fromLatin1(platform::keys::ShowTutorial);
    ASSERT_TRUE(platform::Settings::write(key, name, "0"));
    lessons::frmLessonPick window;
    window.show();
    EXPECT_EQ(window.chkShowTutorial->text(), "Show this window when the program starts");
    EXPECT_TRUE(window.chkShowTutorial->isEnabled());
    EXPECT_FALSE(window.chkShowTutorial->isChecked());
    QTest::mouseClick(window.chkShowTutorial, Qt::LeftButton);
    EXPECT_EQ(platform::Settings::read(key, name), "-1");
    QTest::mouseClick(window.chkShowTutorial, Qt::LeftButton);
    EXPECT_EQ(platform::Settings::read(key, name), "0");
    // A value the program does not know counts as its default, on.
    ASSERT_TRUE(platform::Settings::write(key, name, "yes"));
    lessons::frmLessonPick again;
    EXPECT_TRUE(again.chkShowTutorial->isChecked());
}

// Before the program's first start there is no data folder, and the selector makes none.
TEST_F(LessonPickTest, BeforeTheProgramsFirstStartTheBoxIsOffLimits)
{
    ASSERT_TRUE(QDir(folders.dataDir()).removeRecursively());
    lessons::frmLessonPick window;
    window.show();
    EXPECT_TRUE(window.chkShowTutorial->isChecked());
    EXPECT_FALSE(window.chkShowTutorial->isEnabled());
    window.chkShowTutorial->setChecked(false); // even when it is changed some other way
    EXPECT_TRUE(window.chkShowTutorial->isChecked());
    QTest::mouseClick(window.cmdClose, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(folders.dataDir()));
}

// The real selector, run before the program ever started, leaves the data folder unmade.
TEST(LessonPickProgram, RunsWithoutMakingTheDataFolder)
{
    QTemporaryDir xdg;
    ASSERT_TRUE(xdg.isValid());
    QProcess selector;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", xdg.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    selector.setProcessEnvironment(env);
    selector.start(QCoreApplication::applicationDirPath() + "/lessonpick", {});
    ASSERT_TRUE(selector.waitForStarted(5000));
    EXPECT_FALSE(selector.waitForFinished(1500)); // it stays open, waiting for a choice
    selector.kill();
    selector.waitForFinished(5000);
    EXPECT_TRUE(QDir(xdg.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
