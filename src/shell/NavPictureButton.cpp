#include "shell/NavPictureButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace shell {

NavPictureButton::NavPictureButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void NavPictureButton::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

QSize NavPictureButton::sizeHint() const { return m_picture.isNull() ? QSize(69, 51) : m_picture.size(); }

void NavPictureButton::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractButton::mouseMoveEvent(event);
    event->accept();
}

void NavPictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int shift = isDown() ? 1 : 0;
    if (!m_picture.isNull()) {
        const QPoint at((width() - m_picture.width()) / 2 + shift, (height() - m_picture.height()) / 2 + shift);
        painter.drawPixmap(at, m_picture);
    } else {
        painter.drawText(rect().translated(shift, shift), Qt::AlignCenter, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace shell
