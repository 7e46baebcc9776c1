#include "charts/PainterSurface.h"

#include "charts/ChartError.h"
#include "charts/TextWidths.h"
#include "units/Twips.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <cmath>

namespace charts {
namespace {

// The resolution units::TwipsPerPixel is counted at.
constexpr double ScreenDotsPerInch = 96.0;

} // namespace

PainterSurface::PainterSurface(QPainter& painter, SurfaceState& state)
    : m_painter(painter),
      m_state(state),
      m_pixelsPerTwip(units::twipsToPixels(1) * painter.device()->logicalDpiX() / ScreenDotsPerInch),
      m_dpi(painter.device()->logicalDpiX(), painter.device()->logicalDpiY())
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
}

const QFontMetricsF& PainterSurface::metrics() const
{
    // The owner's state may be given another font between two drawings, so the font is compared.
    if (!m_metrics || !(m_measuredFont == m_state.Font)) {
        m_measuredFont = m_state.Font;
        m_metrics.emplace(m_state.Font, m_painter.device());
    }
    return *m_metrics;
}

void PainterSurface::usePainterFont()
{
    if (m_painterFont && *m_painterFont == m_state.Font)
        return;
    m_painter.setFont(m_state.Font);
    m_painterFont = m_state.Font;
}

int PainterSurface::toPixel(double twips) const { return int(std::lround(twips * pixelsPerTwip())); }

QPointF PainterSurface::toDevice(double x, double y) const { return {double(toPixel(x)), double(toPixel(y))}; }

QRect PainterSurface::toPixels(double x1, double y1, double x2, double y2) const
{
    return QRect(QPoint(toPixel(x1), toPixel(y1)), QPoint(toPixel(x2), toPixel(y2))).normalized();
}

double PainterSurface::width() const { return m_painter.device()->width() / pixelsPerTwip(); }

double PainterSurface::height() const { return m_painter.device()->height() / pixelsPerTwip(); }

void PainterSurface::clear()
{
    const QRect all(0, 0, m_painter.device()->width(), m_painter.device()->height());
    m_painter.fillRect(all, units::toQColor(m_state.BackColor));
    if (!m_state.Picture.isNull())
        m_painter.drawImage(QPoint(0, 0), m_state.Picture);
    m_state.CurrentX = 0;
    m_state.CurrentY = 0;
}

double PainterSurface::textWidth(const QString& text) const
{
    const double pixels = TextWidths::shared().width(m_state.Font, m_dpi, text,
                                                     [&] { return metrics().horizontalAdvance(text); });
    return pixels / pixelsPerTwip();
}

double PainterSurface::textHeight(const QString&) const { return metrics().lineSpacing() / pixelsPerTwip(); }

// The glyphs drawText lays out for text, placed on a baseline at 0.
QList<QGlyphRun> PainterSurface::shaped(const QString& text) const
{
    QTextLayout layout(text, m_state.Font, m_painter.device());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    line.setPosition(QPointF(0, -line.ascent()));
    return layout.glyphRuns();
}

void PainterSurface::print(const QString& text)
{
    usePainterFont();
    m_painter.setPen(units::toQColor(m_state.ForeColor));
    const QPointF topLeft(m_state.CurrentX * pixelsPerTwip(), m_state.CurrentY * pixelsPerTwip());
    const QPointF baseline = topLeft + QPointF(0, metrics().ascent());
    for (const QGlyphRun& run : TextWidths::shared().glyphs(m_state.Font, m_dpi, text, [&] { return shaped(text); }))
        m_painter.drawGlyphRun(baseline, run);
    m_state.CurrentX = 0;
    m_state.CurrentY += textHeight(text);
}

void PainterSurface::setDrawWidth(int pixels)
{
    if (pixels < 1)
        throw ChartError(ChartErrors::InvalidPropertyValue);
    m_state.DrawWidth = pixels;
}

void PainterSurface::line(double x1, double y1, double x2, double y2, units::OleColor color)
{
    // Wide pens end round, so that the segments of a series join smoothly.
    const Qt::PenCapStyle cap = m_state.DrawWidth > 1 ? Qt::RoundCap : Qt::SquareCap;
    m_painter.setPen(QPen(units::toQColor(color), m_state.DrawWidth, Qt::SolidLine, cap, Qt::RoundJoin));
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
    m_state.CurrentX = x2;
    m_state.CurrentY = y2;
}

void PainterSurface::box(double x1, double y1, double x2, double y2, units::OleColor color)
{
    const QRect area = toPixels(x1, y1, x2, y2);
    if (m_state.DrawWidth == 1 && area.width() > 1 && area.height() > 1) {
        outlineOnePixel(area, units::toQColor(color));
        m_state.CurrentX = x2;
        m_state.CurrentY = y2;
        return;
    }
    m_painter.setPen(QPen(units::toQColor(color), m_state.DrawWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    // Corners included: the outline runs along the first and the last pixel of each side.
    m_painter.drawRect(QRectF(area.topLeft(), QSizeF(area.width() - 1, area.height() - 1)));
    m_state.CurrentX = x2;
    m_state.CurrentY = y2;
}

// The pixels a one-pixel pen draws around the area, filled side by side: the BMI chart outlines
// hundreds of cells, and filling is much quicker than stroking.
void PainterSurface::outlineOnePixel(const QRect& area, const QColor& color)
{
    m_painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), color);
    m_painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), color);
    m_painter.fillRect(QRect(area.left(), area.top() + 1, 1, area.height() - 2), color);
    m_painter.fillRect(QRect(area.right(), area.top() + 1, 1, area.height() - 2), color);
}

void PainterSurface::filledBox(double x1, double y1, double x2, double y2, units::OleColor color)
{
    m_painter.fillRect(toPixels(x1, y1, x2, y2), units::toQColor(color));
    m_state.CurrentX = x2;
    m_state.CurrentY = y2;
}

} // namespace charts
