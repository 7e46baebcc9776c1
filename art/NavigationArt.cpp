#include "art/PictureSets.h"

#include "art/ArtStyle.h"
#include "art/Motifs.h"
#include "units/Twips.h"

namespace art::pictures {

namespace {

using namespace art::motifs;
namespace st = art::style;

// Every picture button of the navigation frame is 1035 x 765 twips: icon above, caption below.
const QSize ButtonSize = units::twipsToPx(1035, 765);

using Icon = void (*)(QPainter&, const QRectF&);

void drawButton(QPainter& p, const QSize& size, Icon icon, const QString& caption,
                const QColor& background, const QColor& captionColour)
{
    p.fillRect(QRect(QPoint(0, 0), size), background);
    const double side = 29;
    icon(p, QRectF((size.width() - side) / 2.0, 3, side, side));
    fittedText(p, QRectF(2, 33, size.width() - 4, 16), caption, 12, QFont::Bold, captionColour);
}

ShippedPicture button(const char* fileName, Icon icon, const char* caption)
{
    return {QString::fromLatin1(fileName), ButtonSize, [icon, caption](QPainter& p, const QSize& s) {
                drawButton(p, s, icon, QString::fromLatin1(caption), st::Paper, st::Ink);
            }};
}

void calendarIcon(QPainter& p, const QRectF& r) { calendar(p, r, st::Teal); }
void journalIcon(QPainter& p, const QRectF& r) { book(p, r, st::Teal); }
void plannerIcon(QPainter& p, const QRectF& r) { clipboard(p, r, st::Orange); }
void chartsIcon(QPainter& p, const QRectF& r) { graph(p, r, st::Teal); }
void toolsIcon(QPainter& p, const QRectF& r) { calculator(p, r, st::Ink); }
void linksIcon(QPainter& p, const QRectF& r) { globe(p, r, st::Sky); }

// The journal button of the mood-and-energy programme: the journal with the programme's sun.
void lumaraJournalIcon(QPainter& p, const QRectF& r)
{
    book(p, r, st::Violet);
    sun(p, QRectF(r.right() - r.width() * 0.45, r.top() - 2, r.width() * 0.5, r.width() * 0.5), st::Sun);
}

} // namespace

std::vector<ShippedPicture> navigation()
{
    return {
        button("nav_calendar.gif", calendarIcon, "Calendar"),
        button("nav_journal.gif", journalIcon, "Journal"),
        button("nav_planner.gif", plannerIcon, "Planner"),
        button("nav_charts.gif", chartsIcon, "Charts"),
        button("nav_tools.gif", toolsIcon, "Tools"),
        button("nav_links.gif", linksIcon, "Links"),
        {QStringLiteral("blumara.gif"), ButtonSize,
         [](QPainter& p, const QSize& s) {
             drawButton(p, s, lumaraJournalIcon, QStringLiteral("Journal"), st::Lavender, st::Violet);
         }},
    };
}

} // namespace art::pictures
