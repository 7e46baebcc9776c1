#pragma once

#include <QString>

#include <optional>

// Making a profile current after start-up.
namespace profiles {

// Windows' background for the sample profiles, and for every id of 0 or less on a display of
// 256 colours or fewer.
inline constexpr int SampleBackColor = 0xFFE0C0;
inline constexpr int PaletteBackColor = 0xC0FFFF;
// The target set of a profile that has none.
inline constexpr int DefaultNutTargetID = 30;

// The colour-depth default: the pure colour on 256 colours or fewer, else the pastel one.
int depthDefaultBackColor(double numColors);
// The colour a switch to an id of 0 or less gives outside the log-on; nothing when the colour in
// force stays (a reserved id on a display of more than 256 colours).
std::optional<int> sampleBackColor(const QString& personId, double numColors);

// Switches to the profile: asks for its password (outside the multi-profile edition's log-on,
// where the caller has set CurrentPersonID already) and ends at once, changing nothing, when it
// is refused; otherwise closes the tools window, records the profile (CurrentPersonID; LastPersonID except for "-1" to
// "-4"), clears the cached dates, takes the profile's colour and target set, reloads targets,
// rewards and the goal summary, and shows the working window again for the new profile.
// Callers read the outcome from CurrentPersonID. A step that fails is logged and passed over.
void LoadData(const QString& personId);

} // namespace profiles
