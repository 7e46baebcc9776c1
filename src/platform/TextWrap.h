#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Word wrapping for printed pages, by any measure of a text's width.
namespace platform {

// The width of a text in twips, as a whole number.
using TextMeasure = std::function<long long(const QString& text)>;

// Splits a text into lines no wider than width (twips), breaking between words. A carriage
// return always begins a new line, a line feed never does; blanks and tabs between words stay as
// blanks; a word wider than the line begins a line of its own and is broken between characters,
// so that nothing runs off the page. Every line is trimmed of blanks, except a text that fits
// whole and has no carriage return, which comes back unchanged. The lines are numbered from 1:
// element 0 of the list is unused and empty.
QStringList wrapText(const QString& text, double width, const TextMeasure& measure);

} // namespace platform
