#pragma once

// Data files older than 2.511 keep exercise durations as free text. Their conversion marks the
// durations for review; the review window shows at every start (and after an import, which
// starts the program again) until its Accept has written the minutes.
namespace core {

// The first version whose durations are plain minutes.
inline constexpr double DurationsInMinutesVersion = 2.511;

void markDurationsToConvert();
bool durationsToConvert();
// Accept has written every duration.
void clearDurationsToConvert();

// While the durations wait for review: the window (the ReviewExerciseDurations hook) over the
// open MainDB, in the colours of profile 1.
void ReviewExerciseDurations();

} // namespace core
