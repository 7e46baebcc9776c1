#include "LessonFixture.h"

#include "lessons/LessonLook.h"
#include "lessons/Lessons.h"
#include "lessons/TutorialMain.h"
#include "lessons/TutorialPage.h"
#include "platform/Clock.h"
#include "support/FixedClock.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <cmath>

namespace {

class ColourLookTest : public LessonTest {};

QColor backOf(const QWidget* widget) { return widget->palette().color(widget->backgroundRole()); }

const QColor LightBlue(0xc0, 0xe0, 0xff);
const QColor LightYellow(0xff, 0xff, 0xc0);

} // namespace

TEST_F(ColourLookTest, ManyColoursGiveTheLightBlueLook)
{
    ASSERT_GT(lessons::GetNumColors(QGuiApplication::primaryScreen()), 256);
    lessons::frmTutorial& w = start(lessons::basLesson5());
    EXPECT_EQ(backOf(&w), LightBlue);
    for (const QLabel* caption : w.pnlCaption)
        EXPECT_EQ(backOf(caption), LightBlue);
    for (const QWidget* page : w.FraTutorial)
        EXPECT_EQ(backOf(page), QColor(Qt::white));
    EXPECT_EQ(backOf(w.lblPageTitle), QColor(Qt::white));
    EXPECT_EQ(backOf(w.Label1), QColor(Qt::white));
}

TEST_F(ColourLookTest, FewColoursTurnTheBandAndCaptionsLightYellow)
{
    lessons::frmTutorial& w = start(lessons::basLesson5());
    lessons::SetLowColourLook(w);
    EXPECT_EQ(backOf(&w), LightYellow);
    ASSERT_FALSE(w.pnlCaption.isEmpty());
    for (const QLabel* caption : w.pnlCaption)
        EXPECT_EQ(backOf(caption), LightYellow) << caption->text().toStdString();
    for (const QWidget* page : w.FraTutorial)
        EXPECT_EQ(backOf(page), QColor(Qt::white));
}

TEST_F(ColourLookTest, AnUnreadableScreenCountsAs256ColoursAndIsLogged)
{
    testsupport::FixedClock clock(QDateTime(QDate(2025, 3, 4), QTime(14, 5, 6)));
    start(lessons::basLesson1());
    EXPECT_EQ(lessons::GetNumColors(nullptr), 256);
    QFile log(folders.dataDir() + "/errorlog.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              "3/4/2025 2:05:06 PM - basMain, GetNumColors, The colour depth of the screen could not be read.\r\n");
}

TEST_F(ColourLookTest, ScreenDepthGivesTheColourCount)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(lessons::GetNumColors(screen), std::pow(2.0, screen->depth()));
}
