#pragma once

#include <QString>

namespace platform {

// Plays a WAV file in the background. A missing or unreadable file, a file that is not a WAV
// file, or a machine without an audio output gives silence: never a message, never a wait.
class Sound {
public:
    // Starts the sound and returns at once; a sound still playing stops first. False when
    // nothing will be heard for one of the reasons above (a fault found later while decoding
    // is silent too).
    static bool play(const QString& path);
    static void stop();
};

} // namespace platform
