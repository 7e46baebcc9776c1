#include "LessonFixture.h"

#include "lessons/Lessons.h"
#include "lessons/TutorialPage.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QSet>

using lessons::PageItem;

namespace {

QString shipped(const QString& name) { return QDir(QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR)).filePath(name); }

} // namespace

// Every picture a page names is in the build's shipped folder, at the size the page gives it.
TEST(LessonPictures, EveryPictureIsShippedAtItsSize)
{
    QSet<QString> seen;
    for (const LessonCase& c : AllLessons) {
        const lessons::Lesson lesson = c.content();
        for (int k = 0; k < lesson.pages.size(); ++k) {
            for (const PageItem& item : lesson.pages.at(k).items) {
                if (!item.isPicture())
                    continue;
                SCOPED_TRACE(QStringLiteral("lesson %1 step %2: %3").arg(c.number).arg(k + 1).arg(item.text).toStdString());
                QImageReader reader(shipped(item.text));
                const QImage image = reader.read();
                ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
                EXPECT_EQ(image.size(), item.size);
                seen << item.text;
            }
        }
    }
    EXPECT_GE(seen.size(), 50);
    EXPECT_TRUE(QFileInfo::exists(shipped("chord1.wav")));
    EXPECT_TRUE(QFileInfo::exists(shipped("lesson.png")));
}

namespace {

class PagePicturesTest : public LessonTest {};

} // namespace

// The page shows each picture at its own size, with a one-pixel border where it has one.
TEST_F(PagePicturesTest, PagesShowThePictures)
{
    lessons::frmTutorial& w = start(lessons::basLesson1());
    const QLabel* banner = w.FraTutorial.last()->findChild<QLabel*>("lesson_complete.gif");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->pixmap().size(), QSize(150, 300));
    EXPECT_EQ(banner->geometry(), QRect(24, 16, 152, 302));
    const QLabel* mainWindow = w.FraTutorial.at(1)->findChild<QLabel*>("lesson_main_window.gif");
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(mainWindow->geometry(), QRect(256, 80, 350, 250));
    EXPECT_FALSE(mainWindow->pixmap().isNull());
}

// A picture that is missing leaves an empty place; the lesson still runs.
TEST_F(PagePicturesTest, AMissingPictureLeavesItsPlaceEmpty)
{
    testsupport::TempFolders empty(testsupport::TempFolders::Shipped::Temporary);
    lessons::frmTutorial& w = start(lessons::basLesson1());
    const QLabel* banner = w.FraTutorial.last()->findChild<QLabel*>("lesson_complete.gif");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->pixmap().isNull());
    clickNext();
    EXPECT_EQ(visibleStep(), 2);
}
