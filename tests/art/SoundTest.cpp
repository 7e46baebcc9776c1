#include <gtest/gtest.h>

#include "WavFacts.h"
#include "art/ToneSynth.h"
#include "art/WavWriter.h"

using namespace art;

TEST(WavWriter, HeaderDescribesSixteenBitMonoPcm)
{
    const std::vector<qint16> samples{0, 1, -2, 32767, -32768};
    const QByteArray bytes = WavWriter::encode(samples, 22050);
    ASSERT_EQ(bytes.size(), 44 + 10);
    const WavFacts f = WavFacts::read(bytes);
    EXPECT_TRUE(f.riff);
    EXPECT_EQ(f.riffSize, 36u + 10u);
    EXPECT_EQ(f.format, 1);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.sampleRate, 22050u);
    EXPECT_EQ(f.byteRate, 44100u);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(f.bits, 16);
    EXPECT_EQ(f.dataSize, 10u);
    EXPECT_EQ(f.samples, samples);
    EXPECT_EQ(quint8(bytes.at(48)), 0xfe);  // -2, little-endian
    EXPECT_EQ(quint8(bytes.at(49)), 0xff);
}

TEST(WavWriter, NoSamplesIsAnEmptyDataChunk)
{
    const WavFacts f = WavFacts::read(WavWriter::encode({}, 8000));
    EXPECT_TRUE(f.riff);
    EXPECT_EQ(f.dataSize, 0u);
    EXPECT_EQ(f.riffSize, 36u);
}

TEST(ToneSynth, LengthPeakAndSilentEnds)
{
    const std::vector<Note> notes{{0.0, 440.0, 0.3, 1.0}, {0.1, 660.0, 0.3, 0.5}};
    const std::vector<qint16> samples = ToneSynth::render(notes, 0.5, 22050, 0.5);
    ASSERT_EQ(samples.size(), 11025u);
    int loudest = 0;
    for (qint16 s : samples)
        loudest = std::max(loudest, std::abs(int(s)));
    EXPECT_NEAR(loudest, 0.5 * 32767, 1);
    EXPECT_EQ(samples.front(), 0);            // a soft attack, no click
    EXPECT_LE(std::abs(int(samples.back())), 200);  // faded out
}

TEST(ToneSynth, SameNotesGiveTheSameSamples)
{
    const std::vector<Note> notes{{0.0, 523.25, 0.4, 1.0}};
    EXPECT_EQ(ToneSynth::render(notes, 0.3, 22050), ToneSynth::render(notes, 0.3, 22050));
}
