#pragma once

#include <QImage>
#include <QSizeF>
#include <QRectF>

class QWidget;

// Printing the page a lesson shows: a picture of the window, landscape, centred on the sheet.
namespace lessons {

// Asks "Print the current tutorial page to your default printer?" and prints on OK. A printer
// that fails is reported and the window stays as it was.
void AskAndPrintPage(QWidget& window);

// Puts a picture of the window on the clipboard (its earlier content is lost) and prints it on
// the default printer. False when the printer failed.
bool PrintTutorialPage(QWidget& window);

// Where the window's picture goes on a page of the given printable size (twips): 90% of the
// width, the window's proportions kept, centred both ways.
QRectF pagePictureRect(const QSizeF& printable, const QSizeF& windowSize);

} // namespace lessons
