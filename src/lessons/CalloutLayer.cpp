#include "lessons/CalloutLayer.h"

#include "units/Twips.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace lessons {
namespace {

// The dot at a connector's end is 90 twips across.
constexpr double DotTwips = 90;
constexpr double ArrowHeadPx = 6;

QPointF toPx(const QPoint& twips)
{
    return QPointF(units::twipsToPixels(twips.x()), units::twipsToPixels(twips.y()));
}

void drawArrowHead(QPainter& p, const QPointF& from, const QPointF& tip)
{
    const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    const double spread = 0.45;
    const QPointF left = tip - QPointF(std::cos(angle - spread), std::sin(angle - spread)) * ArrowHeadPx;
    const QPointF right = tip - QPointF(std::cos(angle + spread), std::sin(angle + spread)) * ArrowHeadPx;
    p.drawPolygon(QPolygonF({tip, left, right}));
}

void drawConnector(QPainter& p, const Connector& c)
{
    if (c.points.size() < 2)
        return;
    QPolygonF path;
    for (const QPoint& point : c.points)
        path << toPx(point);
    p.setPen(QPen(c.color, c.widthPx, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(path);
    p.setPen(Qt::NoPen);
    p.setBrush(c.color);
    if (c.end == Connector::End::Dot) {
        const double radius = units::twipsToPixels(DotTwips) / 2;
        p.drawEllipse(path.last(), radius, radius);
    } else {
        drawArrowHead(p, path.at(path.size() - 2), path.last());
    }
}

} // namespace

CalloutLayer::CalloutLayer(const QList<Connector>& connectors, QWidget* page)
    : QWidget(page), m_connectors(connectors)
{
    setObjectName(QStringLiteral("callouts"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(page->rect());
    raise();
}

void CalloutLayer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Connector& c : m_connectors)
        drawConnector(p, c);
}

} // namespace lessons
