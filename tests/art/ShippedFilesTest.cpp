#include <gtest/gtest.h>

#include "WavFacts.h"
#include "art/LessonScreens.h"
#include "art/PictureSets.h"
#include "art/ShippedArt.h"
#include "art/ShippedSounds.h"
#include "art/ScreenKit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

namespace {

QString shipped(const QString& name) { return QDir(QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR)).filePath(name); }

QByteArray readShipped(const QString& name)
{
    QFile file(shipped(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ExpectedPicture {
    const char* name;
    int width;
    int height;
};

// Every picture the program and the lessons look for, at the size of the control that shows it.
const ExpectedPicture Pictures[] = {
    {"splash1.gif", 480, 320},
    {"splash_lumara.jpg", 480, 320},
    {"auwiz.gif", 164, 314},
    {"auwiz.jpg", 164, 314},
    {"wizard.gif", 164, 314},
    {"logo1.gif", 73, 78},
    {"reward.gif", 120, 120},
    {"nav_calendar.gif", 69, 51},
    {"nav_journal.gif", 69, 51},
    {"nav_planner.gif", 69, 51},
    {"nav_charts.gif", 69, 51},
    {"nav_tools.gif", 69, 51},
    {"nav_links.gif", 69, 51},
    {"blumara.gif", 69, 51},
    {"body_man_0.gif", 96, 192},
    {"body_man_1.gif", 96, 192},
    {"body_man_2.gif", 96, 192},
    {"body_man_3.gif", 96, 192},
    {"body_man_4.gif", 96, 192},
    {"body_man_5.gif", 96, 192},
    {"body_man_6.gif", 96, 192},
    {"body_man_7.gif", 96, 192},
    {"body_woman_0.gif", 96, 192},
    {"body_woman_1.gif", 96, 192},
    {"body_woman_2.gif", 96, 192},
    {"body_woman_3.gif", 96, 192},
    {"body_woman_4.gif", 96, 192},
    {"body_woman_5.gif", 96, 192},
    {"body_woman_6.gif", 96, 192},
    {"body_woman_7.gif", 96, 192},
    {"month_prev.gif", 25, 20},
    {"month_next.gif", 25, 20},
    {"quick_journal.gif", 23, 21},
    {"profiles.gif", 23, 23},
    {"serving_1_8.gif", 24, 16},
    {"serving_1_5.gif", 24, 16},
    {"serving_1_4.gif", 24, 16},
    {"serving_1_3.gif", 24, 16},
    {"serving_1_2.gif", 24, 16},
    {"serving_2_3.gif", 24, 16},
    {"serving_3_4.gif", 24, 16},
    {"trimlog.png", 64, 64},
    {"lesson_complete.gif", 150, 300},
    {"lesson_logo.gif", 90, 90},
    {"lesson_bullet.gif", 12, 12},
    {"lesson_nutrition_label.gif", 191, 237},
    {"lesson.png", 64, 64},
};

const char* const Sounds[] = {"WellDone.wav", "chord1.wav"};

QByteArray formatOf(const QString& name)
{
    return name.endsWith(QLatin1String(".gif")) ? "gif" : name.endsWith(QLatin1String(".jpg")) ? "jpeg" : "png";
}

} // namespace

TEST(ShippedFiles, EveryPictureIsThereAndLoadsAtItsSize)
{
    for (const ExpectedPicture& expected : Pictures) {
        const QString name = QString::fromLatin1(expected.name);
        SCOPED_TRACE(expected.name);
        QImageReader reader(shipped(name));
        EXPECT_EQ(reader.format(), formatOf(name));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), expected.width);
        EXPECT_EQ(image.height(), expected.height);
    }
}

TEST(ShippedFiles, CatalogueDrawsExactlyTheExpectedPictures)
{
    QStringList drawn;
    for (const art::ShippedPicture& picture : art::shippedPictures())
        drawn << picture.fileName;
    QStringList expected;
    for (const ExpectedPicture& e : Pictures)
        expected << QString::fromLatin1(e.name);
    // the lessons' pictures of the program's windows: the lessons' tests check each at its page's size
    for (const art::ShippedPicture& picture : art::pictures::lessonScreens())
        expected << picture.fileName;
    drawn.sort();
    expected.sort();
    EXPECT_EQ(drawn, expected);
}

// The build writes the same bytes every time: a fresh drawing equals the shipped file.
TEST(ShippedFiles, FreshDrawingGivesTheShippedBytes)
{
    for (const art::ShippedPicture& picture : art::shippedPictures()) {
        SCOPED_TRACE(picture.fileName.toStdString());
        EXPECT_EQ(picture.encode(), readShipped(picture.fileName));
    }
    for (const art::ShippedSound& sound : art::shippedSounds())
        EXPECT_EQ(sound.encode(), readShipped(sound.fileName)) << sound.fileName.toStdString();
}

TEST(ShippedFiles, SoundsArePcmMonoAtTwentyTwoKilohertz)
{
    for (const char* name : Sounds) {
        SCOPED_TRACE(name);
        const QByteArray bytes = readShipped(QString::fromLatin1(name));
        const WavFacts f = WavFacts::read(bytes);
        ASSERT_TRUE(f.riff);
        EXPECT_EQ(f.format, 1);
        EXPECT_EQ(f.channels, 1);
        EXPECT_EQ(f.bits, 16);
        EXPECT_EQ(f.sampleRate, 22050u);
        EXPECT_EQ(qsizetype(f.dataSize) + 44, bytes.size());
        const double seconds = double(f.samples.size()) / f.sampleRate;
        EXPECT_GE(seconds, 0.8);
        EXPECT_LE(seconds, 1.5);
        EXPECT_GT(f.peak(), 16000);  // clearly audible, and not clipped
        EXPECT_LT(f.peak(), 32767);
    }
}

// Every button of the journal's button strip lies whole inside each picture of the strip.
TEST(ShippedFiles, TheButtonStripsShowEveryButtonWhole)
{
    for (const QSize size : {QSize(480, 104), QSize(468, 89)}) {
        const QRectF canvas(QPointF(0, 0), QSizeF(size));
        for (int i = 0; i < 5; ++i) {
            const QRectF place = art::lessonscreens::buttonStripPlace(i, size);
            EXPECT_TRUE(canvas.contains(place)) << size.width() << " button " << i;
            if (i > 0) {
                EXPECT_GT(place.left(), art::lessonscreens::buttonStripPlace(i - 1, size).right());
            }
        }
    }
    EXPECT_EQ(QImage(shipped(QStringLiteral("lesson_exercise_buttons.gif"))).size(), QSize(468, 89));
}

// The lessons' pictures of the program's windows show every caption, header and cell whole.
TEST(ShippedFiles, LessonPicturesCutNoText)
{
    art::screens::takeCutTexts();
    for (const art::ShippedPicture& picture : art::pictures::lessonScreens()) {
        picture.paint();
        const QStringList cut = art::screens::takeCutTexts();
        EXPECT_TRUE(cut.isEmpty()) << qPrintable(picture.fileName) << ": " << qPrintable(cut.join(QStringLiteral(", ")));
    }
}
