#include "tools/ShapeBox.h"

#include <QPainter>

namespace tools {

ShapeBox::ShapeBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ShapeBox::setFillColor(units::OleColor color)
{
    m_fill = color;
    update();
}

void ShapeBox::setBorderColor(units::OleColor color)
{
    m_border = color;
    update();
}

void ShapeBox::setBorderWidth(int pixels)
{
    m_borderWidth = qMax(0, pixels);
    update();
}

void ShapeBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), units::toQColor(m_fill));
    if (m_borderWidth == 0)
        return;
    // The border lies inside the shape, as the original drew it.
    const int half = m_borderWidth / 2;
    QPen pen(units::toQColor(m_border), m_borderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(half, half, -half - (m_borderWidth % 2), -half - (m_borderWidth % 2)));
}

} // namespace tools
