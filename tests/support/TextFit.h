#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;

namespace tests {

// The rectangle a one-line box draws its text in: its contents less frame, text margins and the
// two pixels the box keeps clear on each side.
QRect lineEditTextRoom(const QLineEdit& box);

// The rectangle a label draws its text in, and the size its text needs there: wrapped to the
// rectangle's width when the label word-wraps, rich text laid out as the label lays it out.
QRect labelTextRoom(const QLabel& label);
QSize labelTextNeeded(const QLabel& label, const QRect& room);

// Whether a one-line box shows the whole of text in its own font, without scrolling its first
// characters out of sight.
bool lineEditShowsWhole(const QLineEdit& box, const QString& text);

// Whether a word-wrapped label has the height for every line of its text, wrapped to its width.
bool wrappedLabelShowsWhole(const QLabel& label);

} // namespace tests
