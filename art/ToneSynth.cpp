#include "art/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

constexpr double Attack = 0.006;   // seconds: long enough to avoid a click
constexpr double FadeOut = 0.08;   // seconds at the end of the sound

struct Partial {
    double ratio;     // of the fundamental
    double level;
    double decayScale;  // higher partials die away sooner
};

constexpr Partial Partials[] = {
    {1.0, 1.0, 1.0},
    {2.0, 0.35, 0.6},
    {3.0, 0.12, 0.4},
    {4.16, 0.05, 0.25},
};

double noteAt(const Note& note, double t)
{
    const double local = t - note.start;
    if (local < 0.0)
        return 0.0;
    const double attack = std::min(1.0, local / Attack);
    double value = 0.0;
    for (const Partial& p : Partials)
        value += p.level * std::exp(-local / (note.decay * p.decayScale))
                 * std::sin(2.0 * std::numbers::pi * note.frequency * p.ratio * local);
    return note.loudness * attack * value;
}

std::vector<double> mix(const std::vector<Note>& notes, double seconds, int sampleRate)
{
    const auto count = std::size_t(std::lround(seconds * sampleRate));
    std::vector<double> signal(count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        for (const Note& note : notes)
            signal[i] += noteAt(note, t);
        const double left = seconds - t;
        if (left < FadeOut)
            signal[i] *= left / FadeOut;
    }
    return signal;
}

} // namespace

std::vector<qint16> ToneSynth::render(const std::vector<Note>& notes, double seconds, int sampleRate,
                                      double peak)
{
    const std::vector<double> signal = mix(notes, seconds, sampleRate);
    double loudest = 0.0;
    for (double v : signal)
        loudest = std::max(loudest, std::abs(v));
    const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<qint16> samples;
    samples.reserve(signal.size());
    for (double v : signal)
        samples.push_back(qint16(std::clamp<long>(std::lround(v * scale), -32768, 32767)));
    return samples;
}

} // namespace art
