#pragma once

#include "units/Colors.h"

#include <QFont>
#include <QString>

namespace charts {

// What a chart draws on: the control's surface or the printer's page, with the operations the
// drawing uses. Positions in twips from the top left corner; widths of lines in pixels of the
// device. A failure of the device ends the step with a ChartError.
class ChartSurface {
public:
    virtual ~ChartSurface() = default;

    // The inner width and height.
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Back to the background; the current position returns to 0, 0.
    virtual void clear() = 0;

    virtual QFont font() const = 0;
    virtual void setFont(const QFont& font) = 0;
    // Measures in the current font; a text's height is one line's.
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    // Writes one line at the current position in the fore colour; the position then goes to the
    // start of the next line (x 0, y one line lower).
    virtual void print(const QString& text) = 0;

    virtual int drawWidth() const = 0;
    // Fails with "Invalid property value" below 1.
    virtual void setDrawWidth(int pixels) = 0;
    virtual units::OleColor foreColor() const = 0;
    virtual void setForeColor(units::OleColor color) = 0;

    virtual void line(double x1, double y1, double x2, double y2, units::OleColor color) = 0;
    void line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, foreColor()); }
    // A rectangle between two corners, both included: its outline, or filled.
    virtual void box(double x1, double y1, double x2, double y2, units::OleColor color) = 0;
    virtual void filledBox(double x1, double y1, double x2, double y2, units::OleColor color) = 0;
};

} // namespace charts
