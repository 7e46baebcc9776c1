#include "art/PictureSets.h"

#include "art/ArtStyle.h"
#include "art/Motifs.h"
#include "art/NutritionLabel.h"

namespace art::pictures {

namespace {

using namespace art::motifs;
namespace st = art::style;
using Look = ShippedPicture::Look;

// The closing page's banner: the words over a bathroom scale with an apple on it.
void drawComplete(QPainter& p, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    fittedText(p, QRectF(6, 18, size.width() - 12, 36), QStringLiteral("Tutorial"), 28, QFont::Bold,
               st::DeepTeal);
    fittedText(p, QRectF(6, 54, size.width() - 12, 36), QStringLiteral("Complete!"), 28, QFont::Bold,
               st::Orange);
    p.setPen(Qt::NoPen);
    p.setBrush(st::Mint);
    p.drawEllipse(QPointF(75, 196), 68, 68);
    scale(p, QRectF(20, 150, 110, 110), st::Teal);
    apple(p, QRectF(49, 119, 52, 52));
    leaf(p, QRectF(108, 236, 34, 34), st::Leaf);
}

void drawLogo(QPainter& p, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    brandMark(p, QRectF(17, 4, 56, 56), st::Teal);
    fittedText(p, QRectF(2, 64, size.width() - 4, 22), QStringLiteral("Trimlog Vexa"), 13, QFont::Bold,
               st::Ink);
}

void drawBullet(QPainter& p, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(st::Teal);
    p.drawEllipse(QRectF(1, 1, size.width() - 2, size.height() - 2));
    p.setBrush(st::Mint);
    p.drawEllipse(QRectF(3.5, 3.5, 3.5, 3.5));
}

void drawLessonIcon(QPainter& p, const QSize& size)
{
    brandMark(p, QRectF(2, 2, size.width() - 4, size.height() - 4), st::Teal);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(size.width() - 17, size.height() - 17), 15, 15);
    book(p, QRectF(size.width() - 29, size.height() - 28, 24, 22), st::Orange);
}

} // namespace

std::vector<ShippedPicture> lessons()
{
    return {
        {QStringLiteral("lesson_complete.gif"), QSize(150, 300), drawComplete},
        {QStringLiteral("lesson_logo.gif"), QSize(90, 90), drawLogo},
        {QStringLiteral("lesson_bullet.gif"), QSize(12, 12), drawBullet},
        {QStringLiteral("lesson_nutrition_label.gif"), QSize(191, 237), drawNutritionLabel},
        // the lessons' window icon
        {QStringLiteral("lesson.png"), QSize(64, 64), drawLessonIcon, Look::SmoothAlpha},
    };
}

} // namespace art::pictures
