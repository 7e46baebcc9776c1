#include "support/KeyTyping.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

namespace testsupport {

void typeText(QWidget* widget, const QString& text)
{
    QPointer<QWidget> target(widget);
    qsizetype start = 0;
    // A long text's first part goes as a few events of many characters each, as an input method
    // commits text; its last characters are keys, so what each key does still happens.
    constexpr qsizetype Keyed = 64;
    constexpr qsizetype Chunk = 512;
    for (; text.size() - start > Keyed + Chunk && target; start += Chunk) {
        qsizetype length = Chunk;
        if (text.at(start + length - 1).isHighSurrogate())
            --length;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(start, length), Qt::NoModifier);
        start += length - Chunk;
    }
    for (qsizetype i = start; i < text.size() && target; ++i) {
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
