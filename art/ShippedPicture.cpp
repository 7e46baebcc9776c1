#include "art/ShippedPicture.h"

#include "art/GifEncoder.h"

#include <QBuffer>

namespace art {

namespace {

constexpr int JpegQuality = 92;

QByteArray saveWithQt(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

} // namespace

QImage ShippedPicture::paint() const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(look == Look::Smooth ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    const bool smooth = look != Look::Crisp;
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    draw(painter, size);
    painter.end();
    return image;
}

QByteArray ShippedPicture::encode() const
{
    const QImage image = paint();
    const QString lower = fileName.toLower();
    if (lower.endsWith(QLatin1String(".gif")))
        return GifEncoder::encode(image);
    if (lower.endsWith(QLatin1String(".jpg")))
        return saveWithQt(image.convertToFormat(QImage::Format_RGB32), "JPG", JpegQuality);
    return saveWithQt(image, "PNG", -1);
}

} // namespace art
