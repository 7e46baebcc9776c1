#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace art {

// A synthesised sound of the shipped folder: 16-bit PCM, one channel, 22050 Hz.
struct ShippedSound {
    static constexpr int SampleRate = 22050;

    QString fileName;
    std::vector<qint16> (*samples)();

    QByteArray encode() const;
};

std::vector<ShippedSound> shippedSounds();

} // namespace art
