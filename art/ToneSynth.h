#pragma once

#include <QtGlobal>

#include <vector>

namespace art {

// A struck, bell-like note: a fundamental with a few fading overtones.
struct Note {
    double start = 0.0;      // seconds from the beginning of the sound
    double frequency = 0.0;  // Hz
    double decay = 0.5;      // seconds for the note to fall to about a third
    double loudness = 1.0;   // relative to the other notes
};

// Mixes notes into 16-bit samples of the given length, with soft attacks, a fade at the end and
// the loudest point at peak (0 to 1 of full scale). Pure arithmetic: the same notes always give
// the same samples.
class ToneSynth {
public:
    static std::vector<qint16> render(const std::vector<Note>& notes, double seconds, int sampleRate,
                                      double peak = 0.7);
};

} // namespace art
