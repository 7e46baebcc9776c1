#include "units/Twips.h"

#include <cmath>

namespace units {

double twipsToPixels(double twips) { return twips / TwipsPerPixel; }

double pixelsToTwips(double pixels) { return pixels * TwipsPerPixel; }

int twipsToPx(double twips) { return static_cast<int>(std::lround(twipsToPixels(twips))); }

int pxToTwips(int pixels) { return static_cast<int>(pixelsToTwips(pixels)); }

QSize twipsToPx(double widthTwips, double heightTwips)
{
    return {twipsToPx(widthTwips), twipsToPx(heightTwips)};
}

QRect twipsToPx(double left, double top, double width, double height)
{
    return {twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height)};
}

} // namespace units
