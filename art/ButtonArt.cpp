#include "art/PictureSets.h"

#include "art/ArtStyle.h"
#include "art/Motifs.h"
#include "units/Twips.h"

namespace art::pictures {

namespace {

using namespace art::motifs;
namespace st = art::style;
using Look = ShippedPicture::Look;

QRectF whole(const QSize& s) { return QRectF(0, 0, s.width(), s.height()); }

// The serving selector's fraction buttons carry 24 x 16 pixel pictures.
ShippedPicture fraction(const char* text, const char* fileName)
{
    return {QString::fromLatin1(fileName), QSize(24, 16),
            [text](QPainter& p, const QSize& s) {
                fittedText(p, whole(s), QString::fromLatin1(text), 12, QFont::Bold, st::Ink);
            },
            Look::Crisp};
}

// The calendar's month buttons are 375 x 300 twips, picture only.
ShippedPicture monthArrow(const char* fileName, Direction direction)
{
    return {QString::fromLatin1(fileName), units::twipsToPx(375, 300),
            [direction](QPainter& p, const QSize& s) {
                arrow(p, QRectF(4, 2, s.width() - 8, s.height() - 4), direction, st::Ink);
            },
            Look::Crisp};
}

} // namespace

std::vector<ShippedPicture> buttons()
{
    return {
        monthArrow("month_prev.gif", Direction::Left),
        monthArrow("month_next.gif", Direction::Right),
        // the quick journal button that sits on the calendar's active day (345 x 315 twips)
        {QStringLiteral("quick_journal.gif"), units::twipsToPx(345, 315),
         [](QPainter& p, const QSize& s) { book(p, QRectF(1, 2, s.width() - 2, s.height() - 3), st::Teal); },
         Look::Crisp},
        // the goal summary panel's profile button (345 x 345 twips)
        {QStringLiteral("profiles.gif"), units::twipsToPx(345, 345),
         [](QPainter& p, const QSize& s) { people(p, QRectF(1, 1, s.width() - 2, s.height() - 2), st::Teal, st::Orange); },
         Look::Crisp},
        fraction("1/8", "serving_1_8.gif"),
        fraction("1/5", "serving_1_5.gif"),
        fraction("1/4", "serving_1_4.gif"),
        fraction("1/3", "serving_1_3.gif"),
        fraction("1/2", "serving_1_2.gif"),
        fraction("2/3", "serving_2_3.gif"),
        fraction("3/4", "serving_3_4.gif"),
        // the program's window icon
        {QStringLiteral("trimlog.png"), QSize(64, 64),
         [](QPainter& p, const QSize& s) { brandMark(p, QRectF(2, 2, s.width() - 4, s.height() - 4), st::Teal); },
         Look::SmoothAlpha},
    };
}

} // namespace art::pictures
