#pragma once

#include <QByteArray>
#include <QtEndian>

#include <vector>

// What the tests read back from a WAV file: the header fields and the samples.
struct WavFacts {
    bool riff = false;
    quint32 riffSize = 0;
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint32 byteRate = 0;
    quint16 blockAlign = 0;
    quint16 bits = 0;
    quint32 dataSize = 0;
    std::vector<qint16> samples;

    static WavFacts read(const QByteArray& bytes)
    {
        WavFacts f;
        if (bytes.size() < 44)
            return f;
        const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
        f.riff = bytes.startsWith("RIFF") && bytes.mid(8, 8) == "WAVEfmt " && bytes.mid(36, 4) == "data";
        f.riffSize = qFromLittleEndian<quint32>(b + 4);
        f.format = qFromLittleEndian<quint16>(b + 20);
        f.channels = qFromLittleEndian<quint16>(b + 22);
        f.sampleRate = qFromLittleEndian<quint32>(b + 24);
        f.byteRate = qFromLittleEndian<quint32>(b + 28);
        f.blockAlign = qFromLittleEndian<quint16>(b + 32);
        f.bits = qFromLittleEndian<quint16>(b + 34);
        f.dataSize = qFromLittleEndian<quint32>(b + 40);
        for (qsizetype at = 44; at + 1 < bytes.size(); at += 2)
            f.samples.push_back(qFromLittleEndian<qint16>(b + at));
        return f;
    }

    int peak() const
    {
        int loudest = 0;
        for (qint16 s : samples)
            loudest = std::max(loudest, std::abs(int(s)));
        return loudest;
    }
};
