#include "art/GifEncoder.h"

#include "art/ColorQuantizer.h"
#include "art/LzwCompressor.h"

#include <vector>

namespace art {

namespace {

void putWord(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Bits needed for the table: the table itself is written with 2^bits entries.
int tableBits(int colours)
{
    int bits = 1;
    while ((1 << bits) < colours)
        ++bits;
    return bits;
}

void putScreenDescriptor(QByteArray& out, const QImage& indexed, int bits)
{
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    // global table present, 8 bits per primary in the source, table size 2^bits
    out.append(char(0x80 | (7 << 4) | (bits - 1)));
    out.append(char(0));  // background colour index
    out.append(char(0));  // no pixel aspect ratio
}

void putColourTable(QByteArray& out, const QList<QRgb>& colours, int bits)
{
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb rgb = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        out.append(char(qRed(rgb)));
        out.append(char(qGreen(rgb)));
        out.append(char(qBlue(rgb)));
    }
}

void putTransparency(QByteArray& out, int transparentIndex)
{
    out.append(char(0x21));
    out.append(char(0xf9));
    out.append(char(4));
    out.append(char(0x01));  // no disposal, no user input, transparent colour given
    putWord(out, 0);         // no delay
    out.append(char(transparentIndex));
    out.append(char(0));
}

void putImageDescriptor(QByteArray& out, const QImage& indexed)
{
    out.append(char(0x2c));
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, indexed.width());
    putWord(out, indexed.height());
    out.append(char(0));  // no local table, not interlaced
}

std::vector<quint8> pixelIndexes(const QImage& indexed)
{
    std::vector<quint8> indexes;
    indexes.reserve(std::size_t(indexed.width()) * std::size_t(indexed.height()));
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        indexes.insert(indexes.end(), line, line + indexed.width());
    }
    return indexes;
}

void putImageData(QByteArray& out, const QImage& indexed, int bits)
{
    const int minCodeSize = std::max(2, bits);
    out.append(char(minCodeSize));
    const QByteArray data = LzwCompressor::compress(pixelIndexes(indexed), minCodeSize);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype length = std::min<qsizetype>(255, data.size() - at);
        out.append(char(length));
        out.append(data.constData() + at, length);
    }
    out.append(char(0));
}

bool isTransparent(QRgb pixel) { return qAlpha(pixel) < 128; }

// Transparent pixels take the colour of an opaque one, so that they add no colour to the
// palette; their indexes are then pointed at an extra, transparent entry.
QImage withoutTransparentColours(const QImage& argb, QRgb filler)
{
    QImage opaque(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            out[x] = isTransparent(in[x]) ? filler : (in[x] | 0xff000000u);
    }
    return opaque;
}

QByteArray encodeWithTransparency(const QImage& argb)
{
    QRgb filler = qRgb(0, 0, 0);
    bool anyOpaque = false;
    for (int y = 0; y < argb.height() && !anyOpaque; ++y)
        for (int x = 0; x < argb.width() && !anyOpaque; ++x)
            if (!isTransparent(argb.pixel(x, y))) {
                filler = argb.pixel(x, y) | 0xff000000u;
                anyOpaque = true;
            }
    QImage indexed = ColorQuantizer::toIndexed(withoutTransparentColours(argb, filler), 255);
    QList<QRgb> table = indexed.colorTable();
    const int transparent = int(table.size());
    table.append(qRgba(0, 0, 0, 0));
    indexed.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            if (isTransparent(in[x]))
                out[x] = uchar(transparent);
    }
    return GifEncoder::encodeIndexed(indexed, transparent);
}

bool hasTransparentPixel(const QImage& argb)
{
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (isTransparent(line[x]))
                return true;
    }
    return false;
}

} // namespace

QByteArray GifEncoder::encode(const QImage& image)
{
    if (image.hasAlphaChannel()) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        if (hasTransparentPixel(argb))
            return encodeWithTransparency(argb);
    }
    return encodeIndexed(ColorQuantizer::toIndexed(image, 256));
}

QByteArray GifEncoder::encodeIndexed(const QImage& indexed, int transparentIndex)
{
    Q_ASSERT(indexed.format() == QImage::Format_Indexed8);
    const QList<QRgb> colours = indexed.colorTable();
    const int bits = tableBits(int(colours.size()));
    QByteArray out("GIF89a");
    putScreenDescriptor(out, indexed, bits);
    putColourTable(out, colours, bits);
    if (transparentIndex >= 0)
        putTransparency(out, transparentIndex);
    putImageDescriptor(out, indexed);
    putImageData(out, indexed, bits);
    out.append(char(0x3b));
    return out;
}

} // namespace art
