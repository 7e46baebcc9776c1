#include "ChartTextCheck.h"

#include "LayoutCheck.h"

#include "charts/ChartModel.h"
#include "charts/ChartPainter.h"
#include "charts/NRGraph.h"
#include "charts/PainterSurface.h"
#include "charts/SurfaceState.h"

#include <QHash>
#include <QImage>
#include <QPainter>

namespace layouttest {
namespace {

// A chart's own surface that also notes every text written wholly or partly off its width.
class TextBoundsSurface : public charts::PainterSurface {
public:
    using PainterSurface::PainterSurface;

    void print(const QString& text) override
    {
        const double left = currentX();
        const double right = left + textWidth(text);
        if (!text.trimmed().isEmpty()) {
            if (left < 0 || right > width())
                outside << QStringLiteral("\"%1\" spans %2 to %3 of %4 twips")
                               .arg(text)
                               .arg(qRound(left))
                               .arg(qRound(right))
                               .arg(qRound(width()));
            noteOverlaps(text, QRectF(left, currentY(), right - left, textHeight(text)));
            noteFrameCrossing(text, QRectF(left, currentY(), right - left, textHeight(text)));
        }
        PainterSurface::print(text);
    }

    // The plot's frame is the one outline a chart draws.
    void box(double x1, double y1, double x2, double y2, units::OleColor color) override
    {
        frame = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
        PainterSurface::box(x1, y1, x2, y2, color);
    }

    QStringList outside;

private:
    // A value's label written over an axis number or a caption reads as neither. A series' own
    // labels (its colour) may crowd each other where years of points stand close.
    void noteOverlaps(const QString& text, const QRectF& place)
    {
        // Glyphs stand inside their line's height; a pixel's touch is not an overlap.
        const QRectF ink = place.adjusted(15, 30, -15, -30);
        for (auto colour = written.cbegin(); colour != written.cend(); ++colour) {
            if (colour.key() == foreColor())
                continue;
            for (const auto& [other, otherPlace] : colour.value())
                if (ink.intersects(otherPlace.adjusted(15, 30, -15, -30)))
                    outside << QStringLiteral("\"%1\" is written over \"%2\"").arg(text, other);
        }
        written[foreColor()].append({text, place});
    }

    // A text stands wholly inside the plot (a value's label) or wholly outside it (the axes' numbers
    // and dates): one written across the frame line has the line through its letters.
    void noteFrameCrossing(const QString& text, const QRectF& place)
    {
        const QRectF ink = place.adjusted(15, 30, -15, -30);
        if (frame.isValid() && ink.intersects(frame) && !frame.contains(ink))
            outside << QStringLiteral("\"%1\" is written across the plot's frame line").arg(text);
    }

    QRectF frame;
    // The texts written so far, by their colour.
    QHash<units::OleColor, QList<std::pair<QString, QRectF>>> written;
};

QStringList textsOffTheChart(const charts::NRGraph& graph)
{
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    charts::SurfaceState state;
    state.Font = graph.font();
    charts::ChartModel model = graph.model();
    QPainter painter(&image);
    TextBoundsSurface surface(painter, state);
    charts::RefreshChart(surface, model);
    return surface.outside;
}

} // namespace

QStringList chartMisfitsOf(QWidget* window)
{
    QStringList findings;
    for (const charts::NRGraph* graph : window->findChildren<charts::NRGraph*>()) {
        if (!graph->isVisible())
            continue;
        for (const QString& text : textsOffTheChart(*graph))
            findings << QStringLiteral("%1 > %2: %3").arg(windowName(window), graph->objectName(), text);
    }
    return findings;
}

} // namespace layouttest
