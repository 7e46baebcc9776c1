#include "art/Motifs.h"

#include "art/ArtStyle.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace art::motifs {

namespace {

// Maps the 100 x 100 design square onto r for the lifetime of the object.
class DesignSquare {
public:
    DesignSquare(QPainter& p, const QRectF& r) : m_p(p)
    {
        m_p.save();
        m_p.translate(r.topLeft());
        m_p.scale(r.width() / 100.0, r.height() / 100.0);
    }
    ~DesignSquare() { m_p.restore(); }
    DesignSquare(const DesignSquare&) = delete;
    DesignSquare& operator=(const DesignSquare&) = delete;

private:
    QPainter& m_p;
};

QPen roundPen(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void fill(QPainter& p, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
}

QPainterPath leafPath()
{
    QPainterPath path;
    path.moveTo(14, 86);
    path.cubicTo(6, 44, 40, 10, 88, 10);
    path.cubicTo(92, 56, 58, 92, 14, 86);
    return path;
}

} // namespace

void scale(QPainter& p, const QRectF& r, const QColor& body)
{
    DesignSquare d(p, r);
    fill(p, body);
    p.drawRoundedRect(QRectF(8, 18, 84, 76), 18, 18);
    fill(p, Qt::white);
    p.drawRoundedRect(QRectF(26, 28, 48, 26), 10, 10);
    p.setPen(roundPen(style::Ink, 2.5));
    for (int i = 0; i <= 4; ++i) {
        const double a = std::numbers::pi * (0.15 + 0.175 * i);
        p.drawLine(QPointF(50 - 18 * std::cos(a), 52 - 18 * std::sin(a)),
                   QPointF(50 - 14 * std::cos(a), 52 - 14 * std::sin(a)));
    }
    p.setPen(roundPen(style::Coral, 3.5));
    p.drawLine(QPointF(50, 51), QPointF(60, 35));
    fill(p, body.darker(125));
    p.drawRoundedRect(QRectF(18, 66, 64, 18), 8, 8);
}

void calendar(QPainter& p, const QRectF& r, const QColor& band)
{
    DesignSquare d(p, r);
    fill(p, Qt::white);
    p.setPen(QPen(style::Ink, 4));
    p.drawRoundedRect(QRectF(8, 14, 84, 80), 10, 10);
    fill(p, band);
    QPainterPath top;
    top.addRoundedRect(QRectF(8, 14, 84, 24), 10, 10);
    top.addRect(QRectF(8, 28, 84, 10));
    p.drawPath(top.simplified());
    p.setPen(QPen(style::Ink, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 14, 84, 80), 10, 10);
    fill(p, style::Ink);
    p.drawRoundedRect(QRectF(26, 6, 8, 18), 4, 4);
    p.drawRoundedRect(QRectF(66, 6, 8, 18), 4, 4);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const bool today = row == 1 && col == 2;
            fill(p, today ? style::Orange : style::Cloud);
            p.drawRoundedRect(QRectF(17 + col * 17.5, 45 + row * 15.5, 13, 11), 3, 3);
        }
}

void leaf(QPainter& p, const QRectF& r, const QColor& colour)
{
    DesignSquare d(p, r);
    fill(p, colour);
    p.drawPath(leafPath());
    p.setPen(roundPen(colour.lighter(150), 4));
    p.setBrush(Qt::NoBrush);
    QPainterPath vein;
    vein.moveTo(16, 84);
    vein.quadTo(44, 52, 78, 20);
    p.drawPath(vein);
    p.setPen(roundPen(colour.darker(130), 5));
    p.drawLine(QPointF(14, 86), QPointF(6, 95));
}

void graph(QPainter& p, const QRectF& r, const QColor& line)
{
    DesignSquare d(p, r);
    p.setPen(roundPen(style::Ink, 5));
    p.drawPolyline(QPolygonF({QPointF(10, 8), QPointF(10, 90), QPointF(94, 90)}));
    const QPolygonF points({QPointF(20, 24), QPointF(34, 36), QPointF(48, 32), QPointF(62, 52),
                            QPointF(76, 58), QPointF(88, 74)});
    p.setPen(roundPen(line, 6));
    p.drawPolyline(points);
    fill(p, line.darker(120));
    for (const QPointF& pt : points)
        p.drawEllipse(pt, 5.5, 5.5);
}

void book(QPainter& p, const QRectF& r, const QColor& cover)
{
    DesignSquare d(p, r);
    fill(p, cover);
    p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(50, 28), QPointF(96, 20), QPointF(96, 86),
                             QPointF(50, 94), QPointF(4, 86)}));
    fill(p, Qt::white);
    p.drawPolygon(QPolygonF({QPointF(10, 14), QPointF(48, 22), QPointF(48, 86), QPointF(10, 78)}));
    p.drawPolygon(QPolygonF({QPointF(90, 14), QPointF(52, 22), QPointF(52, 86), QPointF(90, 78)}));
    p.setPen(roundPen(style::Slate, 3));
    for (int i = 0; i < 4; ++i) {
        const double y = 34 + i * 12;
        p.drawLine(QPointF(17, y - 4), QPointF(41, y + 1));
        p.drawLine(QPointF(59, y + 1), QPointF(83, y - 4));
    }
}

void clipboard(QPainter& p, const QRectF& r, const QColor& board)
{
    DesignSquare d(p, r);
    fill(p, board);
    p.drawRoundedRect(QRectF(14, 10, 72, 86), 10, 10);
    fill(p, Qt::white);
    p.drawRoundedRect(QRectF(22, 20, 56, 68), 4, 4);
    fill(p, style::Ink);
    p.drawRoundedRect(QRectF(36, 4, 28, 14), 5, 5);
    for (int i = 0; i < 3; ++i) {
        const double y = 32 + i * 18;
        p.setPen(QPen(style::Slate, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(28, y, 10, 10));
        p.setPen(roundPen(style::Slate, 3.5));
        p.drawLine(QPointF(44, y + 5), QPointF(70, y + 5));
        if (i < 2) {
            p.setPen(roundPen(style::LeafDark, 4));
            p.drawPolyline(QPolygonF({QPointF(29, y + 4), QPointF(33, y + 9), QPointF(41, y - 3)}));
        }
    }
}

void calculator(QPainter& p, const QRectF& r, const QColor& body)
{
    DesignSquare d(p, r);
    fill(p, body);
    p.drawRoundedRect(QRectF(18, 4, 64, 92), 10, 10);
    fill(p, style::Mint);
    p.drawRoundedRect(QRectF(26, 12, 48, 20), 4, 4);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            const bool key = row == 3 && col == 2;
            fill(p, key ? style::Orange : Qt::white);
            p.drawRoundedRect(QRectF(26 + col * 17, 40 + row * 13.5, 13, 10), 3, 3);
        }
}

void globe(QPainter& p, const QRectF& r, const QColor& sea)
{
    DesignSquare d(p, r);
    fill(p, sea);
    p.drawEllipse(QRectF(8, 8, 84, 84));
    QPainterPath clip;
    clip.addEllipse(QRectF(8, 8, 84, 84));
    p.save();
    p.setClipPath(clip);
    fill(p, style::Leaf);
    p.drawEllipse(QRectF(20, 22, 30, 22));
    p.drawEllipse(QRectF(52, 50, 34, 26));
    p.drawEllipse(QRectF(28, 62, 18, 20));
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(30, 8, 40, 84));
    p.drawLine(QPointF(50, 8), QPointF(50, 92));
    p.drawLine(QPointF(8, 50), QPointF(92, 50));
    p.drawLine(QPointF(8, 30), QPointF(92, 30));
    p.drawLine(QPointF(8, 70), QPointF(92, 70));
    p.restore();
    p.setPen(QPen(sea.darker(130), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 8, 84, 84));
}

void apple(QPainter& p, const QRectF& r)
{
    DesignSquare d(p, r);
    QPainterPath body;
    body.moveTo(50, 30);
    body.cubicTo(30, 16, 6, 28, 10, 56);
    body.cubicTo(14, 84, 34, 98, 50, 90);
    body.cubicTo(66, 98, 86, 84, 90, 56);
    body.cubicTo(94, 28, 70, 16, 50, 30);
    fill(p, style::Coral);
    p.drawPath(body);
    fill(p, style::Coral.lighter(135));
    p.drawEllipse(QRectF(24, 38, 12, 18));
    p.setPen(roundPen(QColor(0x7a, 0x4e, 0x2d), 5));
    p.drawLine(QPointF(50, 32), QPointF(54, 10));
    fill(p, style::Leaf);
    QPainterPath leafShape;
    leafShape.moveTo(56, 18);
    leafShape.cubicTo(62, 4, 78, 2, 86, 8);
    leafShape.cubicTo(78, 20, 64, 22, 56, 18);
    p.drawPath(leafShape);
}

void sun(QPainter& p, const QRectF& r, const QColor& colour)
{
    DesignSquare d(p, r);
    p.setPen(roundPen(colour, 7));
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        p.drawLine(QPointF(50 + 32 * std::cos(a), 50 + 32 * std::sin(a)),
                   QPointF(50 + 45 * std::cos(a), 50 + 45 * std::sin(a)));
    }
    fill(p, colour);
    p.drawEllipse(QPointF(50, 50), 24, 24);
}

void people(QPainter& p, const QRectF& r, const QColor& front, const QColor& back)
{
    DesignSquare d(p, r);
    fill(p, back);
    p.drawEllipse(QPointF(66, 28), 15, 15);
    p.drawRoundedRect(QRectF(42, 46, 50, 44), 20, 20);
    fill(p, front);
    p.drawEllipse(QPointF(36, 38), 17, 17);
    p.drawRoundedRect(QRectF(6, 58, 60, 40), 22, 22);
}

void download(QPainter& p, const QRectF& r, const QColor& colour)
{
    DesignSquare d(p, r);
    p.setPen(roundPen(colour, 9));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(10, 64), QPointF(10, 90), QPointF(90, 90), QPointF(90, 64)}));
    p.drawLine(QPointF(50, 8), QPointF(50, 62));
    p.drawPolyline(QPolygonF({QPointF(28, 42), QPointF(50, 66), QPointF(72, 42)}));
}

void medal(QPainter& p, const QRectF& r)
{
    DesignSquare d(p, r);
    fill(p, style::Sky);
    p.drawPolygon(QPolygonF({QPointF(22, 2), QPointF(42, 2), QPointF(58, 44), QPointF(42, 50)}));
    fill(p, style::Coral);
    p.drawPolygon(QPolygonF({QPointF(78, 2), QPointF(58, 2), QPointF(42, 44), QPointF(58, 50)}));
    fill(p, style::Orange);
    p.drawEllipse(QPointF(50, 64), 32, 32);
    fill(p, style::Sun);
    p.drawEllipse(QPointF(50, 64), 25, 25);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double radius = i % 2 == 0 ? 18 : 7.5;
        star << QPointF(50 + radius * std::cos(a), 65 + radius * std::sin(a));
    }
    fill(p, Qt::white);
    p.drawPolygon(star);
}

void brandMark(QPainter& p, const QRectF& r, const QColor& tile)
{
    {
        DesignSquare d(p, r);
        fill(p, tile);
        p.drawRoundedRect(QRectF(0, 0, 100, 100), 22, 22);
    }
    const QRectF inner(r.x() + r.width() * 0.16, r.y() + r.height() * 0.14, r.width() * 0.7,
                       r.height() * 0.72);
    DesignSquare d(p, inner);
    fill(p, Qt::white);
    p.drawPath(leafPath());
    // the vein steps down like a weight line
    p.setPen(roundPen(tile, 6));
    p.drawPolyline(QPolygonF({QPointF(20, 80), QPointF(40, 56), QPointF(52, 60), QPointF(76, 24)}));
}

void arrow(QPainter& p, const QRectF& r, Direction direction, const QColor& colour)
{
    DesignSquare d(p, r);
    fill(p, colour);
    if (direction == Direction::Left)
        p.drawPolygon(QPolygonF({QPointF(72, 10), QPointF(72, 90), QPointF(24, 50)}));
    else
        p.drawPolygon(QPolygonF({QPointF(28, 10), QPointF(28, 90), QPointF(76, 50)}));
}

void fittedText(QPainter& p, const QRectF& box, const QString& text, int pixelSize,
                QFont::Weight weight, const QColor& colour, int flags)
{
    QFont f = style::font(pixelSize, weight);
    while (pixelSize > 6 && QFontMetricsF(f).horizontalAdvance(text) > box.width()) {
        --pixelSize;
        f = style::font(pixelSize, weight);
    }
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, flags, text);
}

} // namespace art::motifs
