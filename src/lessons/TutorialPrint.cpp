#include "lessons/TutorialPrint.h"

#include "platform/Modal.h"
#include "platform/Printer.h"
#include "units/Rounding.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

namespace lessons {
namespace {

constexpr double PictureShare = 0.9;

// The picture of the window, through the clipboard as the user would get it with a screen copy.
QImage copyWindowToClipboard(QWidget& window)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const QImage picture = window.grab().toImage();
    clipboard->setImage(picture);
    QCoreApplication::processEvents();
    return picture;
}

} // namespace

QRectF pagePictureRect(const QSizeF& printable, const QSizeF& windowSize)
{
    const double w = units::roundHalfEven(PictureShare * printable.width());
    const double h = units::roundHalfEven(PictureShare * printable.width() / windowSize.width() * windowSize.height());
    return QRectF((printable.width() - w) / 2, (printable.height() - h) / 2, w, h);
}

void AskAndPrintPage(QWidget& window)
{
    const platform::Answer answer =
        platform::Modal::messageBox(QStringLiteral("Print the current tutorial page to your default printer?"),
                                    platform::Buttons::OkCancel, platform::Icon::Question,
                                    QStringLiteral("Print Tutorial Page"));
    if (answer != platform::Answer::Ok)
        return;
    // The page repaints where the question was before its picture is taken.
    QCoreApplication::processEvents();
    if (!PrintTutorialPage(window))
        platform::Modal::messageBox(QStringLiteral("The tutorial page could not be printed.\n\n%1")
                                        .arg(platform::Printer::standard().errorText()),
                                    platform::Buttons::Ok, platform::Icon::Exclamation,
                                    QStringLiteral("Print Tutorial Page"));
}

bool PrintTutorialPage(QWidget& window)
{
    const QImage picture = copyWindowToClipboard(window);
    platform::Printer& printer = platform::Printer::standard();
    printer.setOrientation(platform::Printer::Orientation::Landscape);
    printer.print();
    const QRectF target = pagePictureRect(QSizeF(printer.pageWidth(), printer.pageHeight()), QSizeF(picture.size()));
    printer.paintPicture(picture, target, QRectF(picture.rect()));
    return printer.endDoc();
}

} // namespace lessons
