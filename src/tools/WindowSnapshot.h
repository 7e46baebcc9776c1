#pragma once

class QImage;
class QWidget;

// A window printed as a picture on one landscape page of the default printer: 0.9 of the page
// wide, as high as the window's proportions give, centred on the page.
namespace tools {

struct SnapshotPlacement {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};
// Where a picture of that size (any unit) goes on a page of that size (twips).
SnapshotPlacement snapshotPlacement(double pageWidth, double pageHeight, double pictureWidth, double pictureHeight);

// Prints the window as it looks now; false when the printer failed (the error stays on the
// printer for the caller to report).
bool printWindowSnapshot(QWidget& window);
// The same with a picture taken already.
bool printSnapshotPicture(const QImage& picture);

} // namespace tools
