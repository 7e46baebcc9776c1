#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Sizes and positions are kept in twips, as stored and specified; pixels only at paint time.
namespace units {

inline constexpr double TwipsPerPixel = 15.0; // at 96 dpi

double twipsToPixels(double twips);
double pixelsToTwips(double pixels);
int twipsToPx(double twips); // nearest whole pixel
int pxToTwips(int pixels);    // whole pixels are whole twips
QSize twipsToPx(double widthTwips, double heightTwips);
QRect twipsToPx(double left, double top, double width, double height);

} // namespace units
