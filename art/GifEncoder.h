#pragma once

#include <QByteArray>
#include <QImage>

namespace art {

// Writes GIF89a files, which Qt can read but not write: one image, one global colour table,
// no interlacing, no animation.
class GifEncoder {
public:
    // Any picture: its own colours when it has at most 256, else a median-cut palette
    // (ColorQuantizer). Pixels with alpha below 128 become the transparent colour.
    static QByteArray encode(const QImage& image);

    // An indexed picture as it is: its colour table (1 to 256 entries) becomes the global table;
    // transparentIndex, when 0 or more, is written as the transparent colour.
    static QByteArray encodeIndexed(const QImage& indexed, int transparentIndex = -1);
};

} // namespace art
