#pragma once

#include "units/Colors.h"

#include <QFont>

// The lessons' colours and fonts.
namespace lessons::look {

inline constexpr units::OleColor WindowColor = 0xFFE0C0;   // light blue: button band and captions
inline constexpr units::OleColor LowColorBack = 0xC0FFFF;  // light yellow on screens of 256 colours
inline constexpr units::OleColor PageColor = 0xFFFFFF;
inline constexpr units::OleColor LeadTextColor = 0x800000; // navy

// The dialog font of the lessons at its size in points. Sizes become pixels at 96 dots per inch,
// so a page looks the same on every screen; a family with the narrow metrics the pages were laid
// out for is preferred.
QFont font(double points, bool bold = false);

} // namespace lessons::look
