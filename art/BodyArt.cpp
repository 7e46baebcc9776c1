#include "art/PictureSets.h"

#include "art/ArtStyle.h"
#include "art/Motifs.h"

#include <QLineF>
#include <QPainterPath>

namespace art::pictures {

namespace {

namespace st = art::style;

// One picture per measurement of the journal, in the journal's order.
enum class Part { BodyFat = 0, Chest, Bicep, Forearm, Waist, Hips, Thigh, Calf };
constexpr int PartCount = 8;
constexpr QSize BodySize(96, 192);

const QColor Skin{0xcf, 0xdc, 0xe8};
const QColor Hair{0x8a, 0x5a, 0x44};
const QColor Tape = st::Orange;

struct Limb {
    QPointF top, joint, end;
    double upperWidth, lowerWidth;
};

struct Figure {
    QPainterPath torso;
    QRectF head;
    bool longHair;
    Limb arm;  // the figure's right arm, drawn on the viewer's left; mirrored for the other
    Limb leg;
    double chestY, waistY, hipY;
};

Figure man()
{
    QPainterPath torso;
    torso.moveTo(26, 43);
    torso.quadTo(48, 37, 70, 43);
    torso.quadTo(71, 52, 68, 62);
    torso.quadTo(66, 90, 64, 106);
    torso.lineTo(32, 106);
    torso.quadTo(30, 90, 28, 62);
    torso.quadTo(25, 52, 26, 43);
    return {torso, QRectF(37, 7, 22, 26), false,
            {{28, 47}, {20, 78}, {16, 106}, 11, 9},
            {{40, 104}, {38, 144}, {38, 180}, 15, 11},
            58, 90, 101};
}

Figure woman()
{
    QPainterPath torso;
    torso.moveTo(30, 43);
    torso.quadTo(48, 39, 66, 43);
    torso.cubicTo(68, 50, 67, 56, 66, 62);
    torso.cubicTo(66, 70, 60, 76, 60, 84);
    torso.cubicTo(60, 92, 67, 96, 67, 110);
    torso.lineTo(29, 110);
    torso.cubicTo(29, 96, 36, 92, 36, 84);
    torso.cubicTo(36, 76, 30, 70, 30, 62);
    torso.cubicTo(29, 56, 28, 50, 30, 43);
    return {torso, QRectF(38, 8, 20, 25), true,
            {{31, 47}, {23, 78}, {19, 104}, 9, 8},
            {{41, 108}, {39, 146}, {39, 180}, 15, 10},
            56, 84, 102};
}

QPointF mirrored(const QPointF& pt) { return {BodySize.width() - pt.x(), pt.y()}; }

Limb mirrored(const Limb& l)
{
    return {mirrored(l.top), mirrored(l.joint), mirrored(l.end), l.upperWidth, l.lowerWidth};
}

void drawLimb(QPainter& p, const Limb& limb, const QColor& colour)
{
    p.setPen(QPen(colour, limb.upperWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(limb.top, limb.joint);
    p.setPen(QPen(colour, limb.lowerWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(limb.joint, limb.end);
}

void drawFigure(QPainter& p, const Figure& f, const QColor& torsoColour)
{
    p.setPen(Qt::NoPen);
    if (f.longHair) {
        p.setBrush(Hair);
        p.drawRoundedRect(f.head.adjusted(-4, -3, 4, 8), 11, 11);
    }
    for (const Limb& arm : {f.arm, mirrored(f.arm)})
        drawLimb(p, arm, Skin);
    for (const Limb& leg : {f.leg, mirrored(f.leg)})
        drawLimb(p, leg, Skin);
    p.setPen(Qt::NoPen);
    p.setBrush(Skin);
    p.drawRect(QRectF(43, 28, 10, 14));
    p.drawEllipse(f.head);
    if (f.longHair) {
        // a fringe over the top of the head
        p.save();
        p.setClipRect(QRectF(f.head.left() - 2, f.head.top() - 3, f.head.width() + 4, f.head.height() * 0.4 + 3));
        p.setBrush(Hair);
        p.drawEllipse(f.head.adjusted(-1, -2, 1, 0));
        p.restore();
    }
    p.setBrush(torsoColour);
    p.drawPath(f.torso);
}

// A strip of tape across the torso at height y, a little wider than the body there.
void torsoBand(QPainter& p, const Figure& f, double y)
{
    QPainterPath strip;
    strip.addRect(QRectF(0, y - 0.5, BodySize.width(), 1));
    const QRectF across = f.torso.intersected(strip).boundingRect();
    p.setPen(QPen(Tape, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(across.left() - 3, y), QPointF(across.right() + 3, y));
}

// A strip of tape around a limb segment, at a fraction of its length.
void limbBand(QPainter& p, const QPointF& from, const QPointF& to, double at, double width)
{
    const QLineF segment(from, to);
    const QPointF centre = segment.pointAt(at);
    QLineF across = segment.normalVector();
    across.setLength(width / 2.0 + 3);
    const QPointF offset = across.p2() - across.p1();
    p.setPen(QPen(Tape, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre - offset, centre + offset);
}

void percentBadge(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(st::Coral);
    p.drawEllipse(QPointF(78, 80), 12, 12);
    art::motifs::fittedText(p, QRectF(66, 68, 24, 24), QStringLiteral("%"), 15, QFont::Bold, Qt::white);
}

void drawMeasurement(QPainter& p, const Figure& f, Part part)
{
    switch (part) {
    case Part::BodyFat: percentBadge(p); break;
    case Part::Chest: torsoBand(p, f, f.chestY); break;
    case Part::Waist: torsoBand(p, f, f.waistY); break;
    case Part::Hips: torsoBand(p, f, f.hipY); break;
    case Part::Bicep: limbBand(p, f.arm.top, f.arm.joint, 0.45, f.arm.upperWidth); break;
    case Part::Forearm: limbBand(p, f.arm.joint, f.arm.end, 0.4, f.arm.lowerWidth); break;
    case Part::Thigh: limbBand(p, f.leg.top, f.leg.joint, 0.35, f.leg.upperWidth); break;
    case Part::Calf: limbBand(p, f.leg.joint, f.leg.end, 0.35, f.leg.lowerWidth); break;
    }
}

void drawBody(QPainter& p, const QSize& size, const Figure& f, Part part)
{
    p.fillRect(QRect(QPoint(0, 0), size), st::Paper);
    p.setPen(Qt::NoPen);
    p.setBrush(st::Cloud);
    p.drawEllipse(QRectF(18, 178, 60, 12));
    const QColor torso = part == Part::BodyFat ? QColor(0xfb, 0xd9, 0xb0) : Skin;
    drawFigure(p, f, torso);
    drawMeasurement(p, f, part);
}

void addSet(std::vector<ShippedPicture>& out, const QString& prefix, Figure (*figure)())
{
    for (int i = 0; i < PartCount; ++i)
        out.push_back({QStringLiteral("%1%2.gif").arg(prefix).arg(i), BodySize,
                       [figure, i](QPainter& p, const QSize& s) { drawBody(p, s, figure(), Part(i)); }});
}

} // namespace

std::vector<ShippedPicture> body()
{
    std::vector<ShippedPicture> out;
    addSet(out, QStringLiteral("body_man_"), man);
    addSet(out, QStringLiteral("body_woman_"), woman);
    return out;
}

} // namespace art::pictures
