#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>

#include <functional>

namespace art {

// One picture of the shipped folder: its file name (the extension chooses GIF, JPEG or PNG), its
// size in pixels and how to draw it.
struct ShippedPicture {
    enum class Look {
        Smooth,       // opaque, anti-aliased
        Crisp,        // transparent background, no anti-aliasing: small button faces
        SmoothAlpha,  // anti-aliased with real transparency (PNG icons)
    };

    QString fileName;
    QSize size;
    std::function<void(QPainter&, const QSize&)> draw;
    Look look = Look::Smooth;

    QImage paint() const;
    // The file's bytes, the same on every run.
    QByteArray encode() const;
};

} // namespace art
