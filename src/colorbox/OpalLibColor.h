#pragma once

#include <algorithm>
#include <initializer_list>

#include "colorbox/OpalColorBox.h"

// Colour arithmetic of the colour box: RGB (&HBBGGRR) to hue, saturation and luminance on a
// 0 to 240 scale and back. Divisions are in double precision in the written order, and every
// rounding goes half to even, so the palette colours come out the same on every build.
namespace OpalLibColor {

qint32 HLSToRGB(const HLSColor& hls);
qint32 HueToRGB(qint32 low, qint32 high, qint32 hue);
HLSColor RGBToHLS(qint32 color);

inline qint32 RedPart(qint32 color) { return color & 0xFF; }
inline qint32 GreenPart(qint32 color) { return (color & 0xFF00) >> 8; }
inline qint32 BluePart(qint32 color) { return (color & 0xFF0000) >> 16; }

inline qint32 MaxValue(qint32 first, std::initializer_list<qint32> further = {})
{
    for (qint32 v : further)
        first = std::max(first, v);
    return first;
}

inline qint32 MinValue(qint32 first, std::initializer_list<qint32> further = {})
{
    for (qint32 v : further)
        first = std::min(first, v);
    return first;
}

} // namespace OpalLibColor
