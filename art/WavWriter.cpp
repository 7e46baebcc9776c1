#include "art/WavWriter.h"

namespace art {

namespace {

void putU32(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

void putU16(QByteArray& out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

constexpr quint16 Channels = 1;
constexpr quint16 BitsPerSample = 16;
constexpr quint16 BlockAlign = Channels * BitsPerSample / 8;

} // namespace

QByteArray WavWriter::encode(const std::vector<qint16>& samples, int sampleRate)
{
    const auto dataBytes = quint32(samples.size() * BlockAlign);
    QByteArray out;
    out.reserve(44 + qsizetype(dataBytes));
    out.append("RIFF");
    putU32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    putU32(out, 16);
    putU16(out, 1);  // PCM
    putU16(out, Channels);
    putU32(out, quint32(sampleRate));
    putU32(out, quint32(sampleRate) * BlockAlign);
    putU16(out, BlockAlign);
    putU16(out, BitsPerSample);
    out.append("data");
    putU32(out, dataBytes);
    for (qint16 sample : samples)
        putU16(out, quint16(sample));
    return out;
}

} // namespace art
