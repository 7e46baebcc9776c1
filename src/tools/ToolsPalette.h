#pragma once

#include "units/Colors.h"

#include <array>

// The tools window's colours (&HBBGGRR): as designed, or the pure colours of a display with 256
// colours or fewer.
namespace tools {

inline constexpr units::OleColor White = 0xFFFFFF;
inline constexpr units::OleColor Black = 0x000000;
inline constexpr units::OleColor Grey = 0x808080;

struct ToolsColors {
    units::OleColor window;
    units::OleColor panels;
    // The three activity columns and the three body-fat zones, left to right.
    std::array<units::OleColor, 3> bands;
};

ToolsColors toolsColorsFor(double screenColors);

} // namespace tools
