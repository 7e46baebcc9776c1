#include <gtest/gtest.h>

#include "art/GifEncoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>

using art::GifEncoder;

namespace {

QImage readGif(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    return image;
}

// A small reproducible sequence, so that noise pictures are the same on every run.
class Lcg {
public:
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }

private:
    quint32 m_state = 12345;
};

QList<QRgb> spreadColours(int count)
{
    QList<QRgb> colours;
    for (int i = 0; i < count; ++i)
        colours.append(qRgb((i * 37) % 256, (i * 91 + 17) % 256, (i * 53 + 101) % 256));
    return colours;
}

// Noise over the given colours: long runs are rare, so the code table fills and restarts.
QImage noise(int width, int height, const QList<QRgb>& colours)
{
    QImage image(width, height, QImage::Format_RGB32);
    Lcg random;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[int(random.next() % quint32(colours.size()))]);
    return image;
}

void expectSamePixels(const QImage& expected, const QImage& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(expected.pixel(x, y) | 0xff000000u, actual.pixel(x, y) | 0xff000000u)
                << "at " << x << "," << y;
}

int channelError(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

TEST(GifEncoder, PictureOfAFewColoursReadsBackPixelForPixel)
{
    QImage image(37, 23, QImage::Format_RGB32);
    const QList<QRgb> colours{qRgb(255, 255, 255), qRgb(31, 138, 112), qRgb(242, 159, 61),
                              qRgb(30, 58, 95), qRgb(0, 0, 0)};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(x / 3 + y / 2) % colours.size()]);
    expectSamePixels(image, readGif(GifEncoder::encode(image)));
}

TEST(GifEncoder, FileHasTheGif89aFrame)
{
    QImage image(300, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray bytes = GifEncoder::encode(image);
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    EXPECT_EQ(quint8(bytes.at(6)), 300 % 256);  // width, little-endian
    EXPECT_EQ(quint8(bytes.at(7)), 300 / 256);
    EXPECT_EQ(quint8(bytes.at(8)), 2);
    EXPECT_EQ(quint8(bytes.at(10)) & 0x80, 0x80);  // a global colour table
    EXPECT_EQ(bytes.back(), char(0x3b));
}

TEST(GifEncoder, ExactlyTwoHundredFiftySixColoursStayExact)
{
    QImage image(16, 16, QImage::Format_RGB32);
    for (int i = 0; i < 256; ++i)
        image.setPixel(i % 16, i / 16, qRgb(i, 255 - i, (i * 7) % 256));
    const QImage back = readGif(GifEncoder::encode(image));
    expectSamePixels(image, back);
    EXPECT_EQ(back.convertToFormat(QImage::Format_Indexed8).colorCount(), 256);
}

TEST(GifEncoder, RicherPictureIsReducedToAClosePalette)
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, 128));  // 4096 colours
    const QImage back = readGif(GifEncoder::encode(image));
    ASSERT_EQ(back.size(), image.size());
    QSet<QRgb> used;
    int worst = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            used.insert(back.pixel(x, y));
            worst = std::max(worst, channelError(image.pixel(x, y), back.pixel(x, y)));
        }
    EXPECT_LE(used.size(), 256);
    EXPECT_GT(used.size(), 128);  // the palette is used, not collapsed
    EXPECT_LE(worst, 16);
}

// Palette sizes on both sides of every power of two: the minimum code size and the first code
// width change there. The noise fills the 4096-entry table several times over.
class GifNoise : public ::testing::TestWithParam<int> {};

TEST_P(GifNoise, ReadsBackPixelForPixel)
{
    const QImage image = noise(211, 157, spreadColours(GetParam()));
    expectSamePixels(image, readGif(GifEncoder::encode(image)));
}

INSTANTIATE_TEST_SUITE_P(PaletteSizes, GifNoise, ::testing::Values(2, 3, 4, 5, 8, 9, 16, 17, 64, 129, 255, 256));

TEST(GifEncoder, LongRunsOfOneColourReadBack)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(qRgb(200, 220, 240));
    for (int x = 0; x < 640; ++x)
        image.setPixel(x, (x * 3) % 480, qRgb(10, 20, 30));
    expectSamePixels(image, readGif(GifEncoder::encode(image)));
}

TEST(GifEncoder, SmallestPicturesReadBack)
{
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(qRgb(1, 2, 3));
    expectSamePixels(one, readGif(GifEncoder::encode(one)));
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(0, 0, 0));
    two.setPixel(1, 0, qRgb(255, 255, 255));
    expectSamePixels(two, readGif(GifEncoder::encode(two)));
}

TEST(GifEncoder, TransparentPixelsStayTransparent)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int x = 5; x < 15; ++x)
        image.setPixel(x, 4, qRgba(30, 58, 95, 255));
    image.setPixel(0, 0, qRgba(200, 0, 0, 100));  // mostly transparent counts as transparent
    const QImage back = readGif(GifEncoder::encode(image)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(back.size(), image.size());
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(back.pixel(2, 7)), 0);
    EXPECT_EQ(back.pixel(5, 4), qRgba(30, 58, 95, 255));
    EXPECT_EQ(back.pixel(14, 4), qRgba(30, 58, 95, 255));
}

TEST(GifEncoder, SamePictureGivesTheSameBytes)
{
    const QImage image = noise(50, 40, spreadColours(300));
    EXPECT_EQ(GifEncoder::encode(image), GifEncoder::encode(image));
}
