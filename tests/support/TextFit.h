#pragma once

#include <QString>

class QLineEdit;

namespace tests {

// Whether a one-line box shows the whole of text in its own font, without scrolling its first
// characters out of sight.
bool lineEditShowsWhole(const QLineEdit& box, const QString& text);

} // namespace tests
