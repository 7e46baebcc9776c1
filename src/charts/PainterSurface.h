#pragma once

#include "charts/ChartSurface.h"
#include "charts/SurfaceState.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

class QColor;
class QPainter;

namespace charts {

// An image drawn at 96 dots per inch, so that it counts 15 twips a pixel.
inline constexpr int DotsPerMeter96 = 3780;

// A chart surface over a QPainter on any device (the control's image, a screenshot, a printer):
// twips become device pixels by the device's resolution (15 twips a pixel at 96 dots per inch).
// The surface's colours, font, pen and position live in a SurfaceState the owner keeps.
class PainterSurface : public ChartSurface {
public:
    PainterSurface(QPainter& painter, SurfaceState& state);

    double width() const override;
    double height() const override;
    void clear() override;

    QFont font() const override { return m_state.Font; }
    void setFont(const QFont& font) override { m_state.Font = font; }
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

    double currentX() const override { return m_state.CurrentX; }
    double currentY() const override { return m_state.CurrentY; }
    void setCurrentX(double x) override { m_state.CurrentX = x; }
    void setCurrentY(double y) override { m_state.CurrentY = y; }
    void print(const QString& text) override;

    int drawWidth() const override { return m_state.DrawWidth; }
    void setDrawWidth(int pixels) override;
    units::OleColor foreColor() const override { return m_state.ForeColor; }
    void setForeColor(units::OleColor color) override { m_state.ForeColor = color; }

    using ChartSurface::line;
    void line(double x1, double y1, double x2, double y2, units::OleColor color) override;
    void box(double x1, double y1, double x2, double y2, units::OleColor color) override;
    void filledBox(double x1, double y1, double x2, double y2, units::OleColor color) override;

    // A twips position as a whole device pixel.
    int toPixel(double twips) const;
    QRect toPixels(double x1, double y1, double x2, double y2) const;

private:
    double pixelsPerTwip() const { return m_pixelsPerTwip; }
    QPointF toDevice(double x, double y) const;
    const QFontMetricsF& metrics() const;
    void usePainterFont();
    QList<QGlyphRun> shaped(const QString& text) const;
    void outlineOnePixel(const QRect& area, const QColor& color);

    QPainter& m_painter;
    SurfaceState& m_state;
    double m_pixelsPerTwip = 1;
    QSize m_dpi;
    // Measuring asks the font engine anew each time: a chart of thousands of texts keeps the
    // current font's metrics, and the font the painter was last given, until the font changes.
    mutable std::optional<QFontMetricsF> m_metrics;
    mutable QFont m_measuredFont;
    std::optional<QFont> m_painterFont;
};

} // namespace charts
