#include "art/PictureSets.h"

#include "art/ArtStyle.h"
#include "art/Motifs.h"
#include "units/Twips.h"

#include <QPainterPath>

namespace art::pictures {

namespace {

using namespace art::motifs;
namespace st = art::style;

// The splash and About picture; the band along the bottom is left plain for the window's
// version and edition labels.
constexpr QSize SplashSize(480, 320);
constexpr int SplashBand = 52;

struct SplashLook {
    QColor background;
    QColor halo;
    QColor first;   // "Trimlog"
    QColor second;  // "Vexa"
    QColor band;
};

void splashWords(QPainter& p, const SplashLook& look, const QString& subtitle, const QString& tagline)
{
    fittedText(p, QRectF(30, 40, 250, 64), QStringLiteral("Trimlog"), 56, QFont::Bold, look.first,
               Qt::AlignLeft | Qt::AlignVCenter);
    fittedText(p, QRectF(30, 100, 250, 64), QStringLiteral("Vexa"), 56, QFont::Bold, look.second,
               Qt::AlignLeft | Qt::AlignVCenter);
    int y = 176;
    if (!subtitle.isEmpty()) {
        fittedText(p, QRectF(32, y, 250, 28), subtitle, 22, QFont::Bold, look.first,
                   Qt::AlignLeft | Qt::AlignVCenter);
        y += 32;
    }
    p.setFont(st::font(15));
    p.setPen(st::Ink);
    p.drawText(QRectF(32, y, 240, 48), Qt::AlignLeft | Qt::AlignTop, tagline);
}

void splashFrame(QPainter& p, const QSize& size, const SplashLook& look)
{
    p.fillRect(QRect(QPoint(0, 0), size), look.background);
    p.setPen(Qt::NoPen);
    p.setBrush(look.halo);
    p.drawEllipse(QPointF(370, 128), 138, 138);
    p.fillRect(QRect(0, size.height() - SplashBand, size.width(), SplashBand), look.band);
}

void drawSplash(QPainter& p, const QSize& size)
{
    const SplashLook look{st::Paper, st::Mint, st::DeepTeal, st::Orange, st::Cloud};
    splashFrame(p, size, look);
    scale(p, QRectF(300, 58, 140, 140), st::Teal);
    leaf(p, QRectF(262, 150, 70, 70), st::Leaf);
    graph(p, QRectF(402, 30, 54, 54), st::Orange);
    splashWords(p, look, QString(), QStringLiteral("Your personal\nweight-management journal"));
}

void drawLumaraSplash(QPainter& p, const QSize& size)
{
    const SplashLook look{QColor(0xfd, 0xfb, 0xff), st::Lavender, st::Violet, st::Dawn,
                          QColor(0xf1, 0xec, 0xf8)};
    splashFrame(p, size, look);
    // a sun rising behind a hill
    sun(p, QRectF(318, 56, 120, 120), st::Sun);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xcd, 0xb8, 0xec));
    p.drawEllipse(QRectF(236, 146, 290, 150));
    leaf(p, QRectF(282, 112, 72, 72), st::Leaf);
    scale(p, QRectF(384, 166, 70, 70), st::Violet);
    splashWords(p, look, QStringLiteral("LUMARA Edition"),
                QStringLiteral("Weight, mood and energy\nin one journal"));
}

void drawUpdateWizard(QPainter& p, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), st::Teal);
    p.setPen(Qt::NoPen);
    p.setBrush(st::Teal.lighter(115));
    p.drawEllipse(QPointF(20, 300), 110, 110);
    p.setBrush(st::DeepTeal);
    p.drawEllipse(QPointF(150, 20), 60, 60);
    download(p, QRectF(37, 58, 90, 90), Qt::white);
    leaf(p, QRectF(96, 126, 40, 40), st::Sun);
    fittedText(p, QRectF(8, 196, 148, 30), QStringLiteral("Trimlog Vexa"), 20, QFont::Bold, Qt::white);
    fittedText(p, QRectF(8, 226, 148, 24), QStringLiteral("Program Updates"), 14, QFont::Normal,
               st::Mint);
}

// The configuration wizard's side picture: a scale and a leaf, "Setup Wizard".
void drawSetupWizard(QPainter& p, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), st::Teal);
    p.setPen(Qt::NoPen);
    p.setBrush(st::Teal.lighter(115));
    p.drawEllipse(QPointF(20, 300), 110, 110);
    p.setBrush(st::DeepTeal);
    p.drawEllipse(QPointF(150, 20), 60, 60);
    scale(p, QRectF(32, 58, 100, 100), Qt::white);
    leaf(p, QRectF(100, 126, 40, 40), st::Sun);
    fittedText(p, QRectF(8, 196, 148, 30), QStringLiteral("Trimlog Vexa"), 20, QFont::Bold, Qt::white);
    fittedText(p, QRectF(8, 226, 148, 24), QStringLiteral("Setup Wizard"), 14, QFont::Normal, st::Mint);
}

void drawCrewLogo(QPainter& p, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    people(p, QRectF(16, 4, 41, 38), st::Teal, st::Orange);
    fittedText(p, QRectF(2, 44, size.width() - 4, 16), QStringLiteral("Trimlog"), 13, QFont::Bold,
               st::DeepTeal);
    fittedText(p, QRectF(2, 60, size.width() - 4, 16), QStringLiteral("Crew"), 13, QFont::Bold,
               st::Orange);
}

void sparkle(QPainter& p, const QPointF& at, double radius)
{
    QPainterPath star;
    star.moveTo(at.x(), at.y() - radius);
    star.quadTo(at, QPointF(at.x() + radius, at.y()));
    star.quadTo(at, QPointF(at.x(), at.y() + radius));
    star.quadTo(at, QPointF(at.x() - radius, at.y()));
    star.quadTo(at, QPointF(at.x(), at.y() - radius));
    p.setPen(Qt::NoPen);
    p.setBrush(st::Sun);
    p.drawPath(star);
}

void drawReward(QPainter& p, const QSize& size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    medal(p, QRectF(14, 6, 92, 108));
    sparkle(p, QPointF(14, 70), 9);
    sparkle(p, QPointF(104, 56), 11);
    sparkle(p, QPointF(98, 100), 7);
}

} // namespace

std::vector<ShippedPicture> brand()
{
    return {
        {QStringLiteral("splash1.gif"), SplashSize, drawSplash},
        {QStringLiteral("splash_lumara.jpg"), SplashSize, drawLumaraSplash},
        {QStringLiteral("auwiz.gif"), QSize(164, 314), drawUpdateWizard},
        {QStringLiteral("auwiz.jpg"), QSize(164, 314), drawUpdateWizard},
        {QStringLiteral("wizard.gif"), QSize(164, 314), drawSetupWizard},
        // the sponsor panel of the multi-profile edition's navigation frame
        {QStringLiteral("logo1.gif"), units::twipsToPx(1095, 1170), drawCrewLogo},
        {QStringLiteral("reward.gif"), QSize(120, 120), drawReward},
    };
}

} // namespace art::pictures
