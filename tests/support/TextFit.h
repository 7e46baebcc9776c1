#pragma once

#include <QString>

class QLabel;
class QLineEdit;

namespace tests {

// Whether a one-line box shows the whole of text in its own font, without scrolling its first
// characters out of sight.
bool lineEditShowsWhole(const QLineEdit& box, const QString& text);

// Whether a word-wrapped label has the height for every line of its text, wrapped to its width.
bool wrappedLabelShowsWhole(const QLabel& label);

} // namespace tests
