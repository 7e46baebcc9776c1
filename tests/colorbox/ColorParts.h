#pragma once

#include <QColor>

#include <tuple>

#include "colorbox/OpalDrawing.h"
#include "colorbox/OpalLibColor.h"

// A stored colour's red, green and blue parts.
inline std::tuple<int, int, int> rgb(qint32 color)
{
    return {OpalLibColor::RedPart(color), OpalLibColor::GreenPart(color), OpalLibColor::BluePart(color)};
}

// A desktop colour as an 8-bit image holds it.
inline QColor sys(units::SystemColor role) { return QColor(OpalDrawing::systemColor(role).rgb()); }
