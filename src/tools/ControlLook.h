#pragma once

#include "units/Colors.h"

class QWidget;

// Colours and places of the tools window's controls as the window's design gives them:
// &HBBGGRR colours and twips.
namespace tools {

void setBackColor(QWidget* control, units::OleColor color);
units::OleColor backColor(const QWidget* control);
// The text colour (a label's caption, a box's text).
void setForeColor(QWidget* control, units::OleColor color);
units::OleColor foreColor(const QWidget* control);

// Left, top, width and height in twips of the parent.
void placeTwips(QWidget* control, double left, double top, double width, double height);

} // namespace tools
