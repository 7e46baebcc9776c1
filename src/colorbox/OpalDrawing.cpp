#include "colorbox/OpalDrawing.h"

#include <algorithm>

#include <QPainter>

namespace OpalDrawing {
namespace {

// One ring on the outermost pixels of a rectangle (Right and Bottom exclusive); the bottom and
// right sides are drawn last and own the corners they share with the top and left.
void ring(QPainter& painter, const OpalRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    box(painter, r.Left, r.Top, r.Right - 1, r.Top, topLeft);
    box(painter, r.Left, r.Top, r.Left, r.Bottom - 1, topLeft);
    box(painter, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, bottomRight);
    box(painter, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, bottomRight);
}

OpalRect inset(const OpalRect& r) { return {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}; }

} // namespace

QColor systemColor(units::SystemColor role) { return units::toQColor(units::systemColorValue(role)); }

QColor oleColor(qint32 value) { return units::toQColor(units::OleColor(value)); }

void line(QPainter& painter, QPoint from, QPoint to, const QColor& color)
{
    if (from.y() == to.y() && from.x() != to.x()) {
        const int step = from.x() < to.x() ? 1 : -1;
        box(painter, from.x(), from.y(), to.x() - step, from.y(), color);
    } else if (from.x() == to.x() && from.y() != to.y()) {
        const int step = from.y() < to.y() ? 1 : -1;
        box(painter, from.x(), from.y(), from.x(), to.y() - step, color);
    }
}

void box(QPainter& painter, qint32 x1, qint32 y1, qint32 x2, qint32 y2, const QColor& color)
{
    // Not QRect::normalized(): it moves swapped corners by a pixel.
    const QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    painter.fillRect(r, color);
}

void raisedEdge(QPainter& painter, const OpalRect& rect)
{
    using units::SystemColor;
    ring(painter, rect, systemColor(SystemColor::Light3D), systemColor(SystemColor::DarkShadow3D));
    ring(painter, inset(rect), systemColor(SystemColor::ButtonHighlight),
         systemColor(SystemColor::ButtonShadow));
}

void sunkenFlatEdge(QPainter& painter, const OpalRect& rect)
{
    using units::SystemColor;
    const QColor shadow = systemColor(SystemColor::ButtonShadow);
    const QColor face = systemColor(SystemColor::ButtonFace);
    ring(painter, rect, shadow, shadow);
    ring(painter, inset(rect), face, face);
}

void etchedLine(QPainter& painter, qint32 x, qint32 top, qint32 bottom)
{
    using units::SystemColor;
    line(painter, {x, top}, {x, bottom}, systemColor(SystemColor::ButtonShadow));
    line(painter, {x + 1, top}, {x + 1, bottom}, systemColor(SystemColor::ButtonHighlight));
}

} // namespace OpalDrawing
