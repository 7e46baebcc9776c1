#include "tools/WindowSnapshot.h"

#include "platform/Printer.h"
#include "units/Rounding.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tools {

SnapshotPlacement snapshotPlacement(double pageWidth, double pageHeight, double pictureWidth, double pictureHeight)
{
    const double width = double(units::roundToLong(pageWidth * 0.9));
    const double height = double(units::roundToLong(width / pictureWidth * pictureHeight));
    // Single precision, as the page position has always been worked out.
    const float left = float((pageWidth - width) / 2);
    const float top = float((pageHeight - height) / 2);
    return {left, top, width, height};
}

// The window's own picture, taken straight from it: the desktop's clipboard is left alone.
bool printWindowSnapshot(QWidget& window) { return printSnapshotPicture(window.grab().toImage()); }

bool printSnapshotPicture(const QImage& picture)
{
    platform::Printer& printer = platform::Printer::standard();
    printer.setOrientation(platform::Printer::Orientation::Landscape);
    printer.print();
    const SnapshotPlacement place =
        snapshotPlacement(printer.pageWidth(), printer.pageHeight(), picture.width(), picture.height());
    printer.paintPicture(picture, QRectF(place.left, place.top, place.width, place.height));
    return printer.endDoc();
}

} // namespace tools
