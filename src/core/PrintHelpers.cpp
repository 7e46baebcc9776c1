#include "core/PrintHelpers.h"

#include "platform/Printer.h"
#include "units/Rounding.h"

namespace core {
namespace {

constexpr qsizetype MeasurePiece = 500;

double pieceWidths(const QString& text)
{
    const double first = platform::Printer::standard().textWidth(text.left(MeasurePiece));
    if (text.size() <= MeasurePiece)
        return first;
    return first + static_cast<double>(PrinterTextWidth(text.mid(MeasurePiece)));
}

} // namespace

long long PrinterTextWidth(const QString& text) { return units::roundToLong(pieceWidths(text)); }

QStringList WrapTextToPrinter(const QString& text, double width) { return wrapText(text, width, PrinterTextWidth); }

void PrintWrappedLines(const QString& text, double left, double width)
{
    platform::Printer& printer = platform::Printer::standard();
    for (const QString& line : WrapTextToPrinter(text, width).mid(1)) {
        printer.setCurrentX(left);
        printer.print(line);
    }
}

} // namespace core
