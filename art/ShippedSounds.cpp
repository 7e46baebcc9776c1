#include "art/ShippedSounds.h"

#include "art/ToneSynth.h"
#include "art/WavWriter.h"

namespace art {

namespace {

constexpr double C5 = 523.25;
constexpr double E5 = 659.26;
constexpr double G5 = 783.99;
constexpr double C6 = 1046.50;
constexpr double C4 = 261.63;
constexpr double E4 = 329.63;
constexpr double G4 = 392.00;

// The reward: a rising chime, about one second.
std::vector<qint16> rewardChime()
{
    const std::vector<Note> notes{
        {0.00, C5, 0.35, 0.9},
        {0.11, E5, 0.35, 0.85},
        {0.22, G5, 0.40, 0.8},
        {0.33, C6, 0.55, 0.9},
    };
    return ToneSynth::render(notes, 1.05, ShippedSound::SampleRate);
}

// The end of a lesson: a short, softly spread major chord.
std::vector<qint16> lessonChord()
{
    const std::vector<Note> notes{
        {0.00, C4, 0.5, 1.0},
        {0.02, E4, 0.5, 0.8},
        {0.04, G4, 0.5, 0.75},
        {0.06, C5, 0.45, 0.6},
    };
    return ToneSynth::render(notes, 1.2, ShippedSound::SampleRate);
}

} // namespace

QByteArray ShippedSound::encode() const
{
    return WavWriter::encode(samples(), SampleRate);
}

std::vector<ShippedSound> shippedSounds()
{
    return {
        {QStringLiteral("WellDone.wav"), rewardChime},
        {QStringLiteral("chord1.wav"), lessonChord},
    };
}

} // namespace art
