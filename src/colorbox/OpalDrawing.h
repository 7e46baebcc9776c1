#pragma once

#include <QColor>
#include <QPoint>

#include "colorbox/OpalColorBox.h"
#include "units/Colors.h"

class QPainter;

// Pixel-exact drawing for the face and the pop-up: lines that leave out their end point,
// boxes that include both corners, and the raised, sunken-flat and etched edges of the
// classic desktop look, all in the desktop's system colours.
namespace OpalDrawing {

QColor systemColor(units::SystemColor role);
QColor oleColor(qint32 value);

// A horizontal or vertical line from one point up to, but not including, the other.
void line(QPainter& painter, QPoint from, QPoint to, const QColor& color);
// A filled box from (x1, y1) to (x2, y2), both corners included.
void box(QPainter& painter, qint32 x1, qint32 y1, qint32 x2, qint32 y2, const QColor& color);
// Two rings inside the rectangle: light top and left, dark bottom and right.
void raisedEdge(QPainter& painter, const OpalRect& rect);
// A pressed button's edge: a shadow ring and a face ring.
void sunkenFlatEdge(QPainter& painter, const OpalRect& rect);
// A vertical groove: a shadow line at x and a highlight line at x + 1, top to bottom excluded.
void etchedLine(QPainter& painter, qint32 x, qint32 top, qint32 bottom);

} // namespace OpalDrawing
