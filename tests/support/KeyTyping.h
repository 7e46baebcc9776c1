#pragma once

#include <QString>

class QWidget;

namespace testsupport {

// Types the text into the widget one key at a time, as QTest::keyClicks does, but also for
// characters outside ASCII: each character (a surrogate pair as one) is a key carrying its text.
void typeText(QWidget* widget, const QString& text);

} // namespace testsupport
