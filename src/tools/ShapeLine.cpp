#include "tools/ShapeLine.h"

#include "units/Twips.h"

#include <QPainter>

namespace tools {

ShapeLine::ShapeLine(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ShapeLine::setPoints(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    place();
}

void ShapeLine::setLineColor(units::OleColor color)
{
    m_color = color;
    update();
}

void ShapeLine::setLineWidth(int pixels)
{
    m_width = qMax(1, pixels);
    place();
}

// The widget covers the line and its width, so it paints nothing outside it.
void ShapeLine::place()
{
    const QPoint a(units::twipsToPx(m_x1), units::twipsToPx(m_y1));
    const QPoint b(units::twipsToPx(m_x2), units::twipsToPx(m_y2));
    QRect area = QRect(a, b).normalized();
    area.setSize(area.size() + QSize(m_width, m_width));
    setGeometry(area);
    update();
}

void ShapeLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPoint origin = geometry().topLeft();
    const QPoint a = QPoint(units::twipsToPx(m_x1), units::twipsToPx(m_y1)) - origin;
    const QPoint b = QPoint(units::twipsToPx(m_x2), units::twipsToPx(m_y2)) - origin;
    // A line of width w covers w pixels to the right of and below its points.
    const QRect band = QRect(a, b).normalized().adjusted(0, 0, m_width - 1, m_width - 1);
    if (a.x() == b.x() || a.y() == b.y()) {
        painter.fillRect(band, units::toQColor(m_color));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(units::toQColor(m_color), m_width));
    painter.drawLine(a, b);
}

} // namespace tools
