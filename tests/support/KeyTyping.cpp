#include "support/KeyTyping.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

namespace testsupport {

void typeText(QWidget* widget, const QString& text)
{
    QPointer<QWidget> target(widget);
    for (qsizetype i = 0; i < text.size() && target; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

} // namespace testsupport
