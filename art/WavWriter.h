#pragma once

#include <QByteArray>

#include <vector>

namespace art {

// RIFF WAVE files of 16-bit PCM samples, one channel.
class WavWriter {
public:
    static QByteArray encode(const std::vector<qint16>& samples, int sampleRate);
};

} // namespace art
