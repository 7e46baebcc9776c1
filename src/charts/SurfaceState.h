#pragma once

#include "units/Colors.h"

#include <QFont>
#include <QImage>

namespace charts {

// What a control's drawing surface keeps between drawings: its colours, font, background
// picture, pen width and current position.
struct SurfaceState {
    units::OleColor BackColor = units::systemColorValue(units::SystemColor::ButtonFace);
    units::OleColor ForeColor = units::systemColorValue(units::SystemColor::ButtonText);
    QFont Font;
    QImage Picture; // drawn at the top left over the background; null for none
    int DrawWidth = 1;
    double CurrentX = 0;
    double CurrentY = 0;
};

} // namespace charts
