#pragma once

#include <QImage>

namespace art {

// Turns a picture into an indexed one of at most maxColours colours. A picture that already has
// that few keeps its exact colours; a richer one gets a median-cut palette, each pixel taking the
// nearest palette colour (no dithering: the drawings are flat and dithering would speckle them).
// Alpha is ignored. The result depends only on the pixels, so the same picture always gives the
// same palette in the same order.
class ColorQuantizer {
public:
    static QImage toIndexed(const QImage& image, int maxColours = 256);
};

} // namespace art
