#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QtEndian>

#include "platform/Sound.h"
#include "support/TempFolders.h"

using platform::Sound;
using testsupport::TempFolders;

namespace {

// A tenth of a second of silence: 8 kHz, 8 bits, mono.
QByteArray silentWav()
{
    const quint32 samples = 800;
    auto le32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    auto le16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
    return "RIFF" + le32(36 + samples) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000)
        + le32(8000) + le16(1) + le16(8) + "data" + le32(samples) + QByteArray(int(samples), char(0x80));
}

// Plays and lets the event loop run a little, as the program would.
bool playAndSettle(const QString& path, qint64* elapsedMs)
{
    QElapsedTimer timer;
    timer.start();
    const bool played = Sound::play(path);
    *elapsedMs = timer.elapsed();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return played;
}

} // namespace

TEST(Sound, UnplayableFilesAreSilentAndQuick)
{
    TempFolders folders;
    const QString cases[] = {
        folders.dataDir() + "/missing.wav",
        folders.writeDataFile("empty.wav", ""),
        folders.writeDataFile("text.wav", "this is no sound at all"),
        folders.writeDataFile("truncated.wav", silentWav().left(10)),
        folders.dataDir(),  // a folder
        "",
    };
    for (const QString& path : cases) {
        qint64 elapsed = 0;
        EXPECT_FALSE(playAndSettle(path, &elapsed)) << path.toStdString();
        EXPECT_LT(elapsed, 500) << path.toStdString();
    }
}

TEST(Sound, AWavFileStartsWithoutWaitingWhereverThereIsAnOutput)
{
    TempFolders folders;
    const QString wav = folders.writeDataFile("WellDone.wav", silentWav());
    const QString broken = folders.writeDataFile("broken.wav", silentWav().left(20) + "garbage");
    qint64 elapsed = 0;
    const bool hasOutput = !QMediaDevices::defaultAudioOutput().isNull();
    EXPECT_EQ(playAndSettle(wav, &elapsed), hasOutput);
    EXPECT_LT(elapsed, 500);
    playAndSettle(broken, &elapsed);  // a fault found while decoding stays silent
    EXPECT_LT(elapsed, 500);
    Sound::stop();
}
