#include "calendar/WeightBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace calendar {

WeightBox::WeightBox(int index, QWidget* parent) : QLineEdit(parent), m_index(index)
{
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setTextMargins(1, 0, 1, 0);
}

void WeightBox::returnFocusQuietly()
{
    m_quietReturn = true;
    setFocus(Qt::OtherFocusReason);
    m_quietReturn = false;
}

void WeightBox::showStored(const QString& text)
{
    if (this->text() != text)
        setText(text);
    m_stored = text;
}

bool WeightBox::movesBetweenControls(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

void WeightBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!m_quietReturn && movesBetweenControls(event->reason()) && onGotFocus)
        onGotFocus(m_index, event->reason());
}

void WeightBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (movesBetweenControls(event->reason()) && onLeft)
        onLeft(m_index);
}

void WeightBox::keyPressEvent(QKeyEvent* event)
{
    if (onKeyDown && onKeyDown(m_index, event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void WeightBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Mid : QPalette::Midlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace calendar
