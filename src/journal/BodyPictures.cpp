#include "journal/BodyPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace journal {
namespace {

constexpr int Width = 72;
constexpr int Height = 176;

// The figure's outline: the man broad at the shoulders, the woman at the hips.
QPainterPath figure(BodySet set)
{
    const bool man = set == BodySet::Man;
    const double shoulder = man ? 25 : 20;
    const double waist = man ? 15 : 12;
    const double hip = man ? 17 : 21;
    QPainterPath path;
    path.addEllipse(QPointF(36, 14), 10, 12);
    QPainterPath body;
    body.moveTo(36 - shoulder, 32);
    body.lineTo(36 + shoulder, 32);
    body.lineTo(36 + waist, 76);
    body.lineTo(36 + hip, 92);
    body.lineTo(36 + 14, 170);
    body.lineTo(36 + 3, 170);
    body.lineTo(36, 100);
    body.lineTo(36 - 3, 170);
    body.lineTo(36 - 14, 170);
    body.lineTo(36 - hip, 92);
    body.lineTo(36 - waist, 76);
    body.closeSubpath();
    path.addPath(body);
    // Arms hang beside the body.
    path.addRoundedRect(QRectF(36 - shoulder - 9, 32, 8, 64), 4, 4);
    path.addRoundedRect(QRectF(36 + shoulder + 1, 32, 8, 64), 4, 4);
    return path;
}

// Where each measurement is taken: a band across the figure (the arm's for bicep and forearm).
QLineF mark(BodySet set, int index)
{
    const double shoulder = set == BodySet::Man ? 25 : 20;
    const double armLeft = 36 + shoulder - 1;
    switch (index) {
    case 0: return {16, 70, 56, 70};
    case 1: return {12, 44, 60, 44};
    case 2: return {armLeft, 48, armLeft + 12, 48};
    case 3: return {armLeft, 78, armLeft + 12, 78};
    case 4: return {18, 74, 54, 74};
    case 5: return {14, 92, 58, 92};
    case 6: return {10, 116, 38, 116};
    case 7: return {12, 150, 36, 150};
    default: return {};
    }
}

} // namespace

QPixmap bodyPicture(BodySet set, int index)
{
    if (index < 0 || index > 7)
        return {};
    QPixmap picture(Width, Height);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(set == BodySet::Man ? QColor(198, 214, 236) : QColor(240, 206, 214));
    painter.drawPath(figure(set));
    painter.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(mark(set, index));
    if (index == 0) {
        // Body fat: the waist pinched between two arrows.
        painter.drawLine(QLineF(8, 64, 16, 70));
        painter.drawLine(QLineF(64, 64, 56, 70));
    }
    return picture;
}

} // namespace journal
