#pragma once

#include "platform/TextWrap.h"

#include <QString>
#include <QStringList>

// Word wrapping and text measuring for the printed pages, on the program's printer.
namespace core {

// The wrapping itself lives with the printer, so that a grid's print breaks its lines by it too.
using platform::TextMeasure;
using platform::wrapText;

// The standard printer's width of the text in its current font, rounded to a whole number of
// twips (halves to even). Measured in pieces of 500 characters, the sum rounded.
long long PrinterTextWidth(const QString& text);

// wrapText measured with PrinterTextWidth, on the standard printer.
QStringList WrapTextToPrinter(const QString& text, double width);

// Prints a text on the standard printer from its current height down, wrapped to the width in
// its current font, each line at the left edge (twips): a heading naming a long profile goes on
// over more lines rather than off the page. The printer stands below the last line.
void PrintWrappedLines(const QString& text, double left, double width);

} // namespace core
