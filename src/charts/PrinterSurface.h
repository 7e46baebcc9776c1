#pragma once

#include "charts/ChartSurface.h"

namespace platform {
class Printer;
}

namespace charts {

// A chart surface over the program's printer: the page is the printable area, and a printer
// that fails (none set up, one that will not start) ends the step with its error.
class PrinterSurface : public ChartSurface {
public:
    explicit PrinterSurface(platform::Printer& printer) : m_printer(printer) {}

    double width() const override;
    double height() const override;
    // A page is never cleared: it starts blank.
    void clear() override {}

    QFont font() const override;
    void setFont(const QFont& font) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;

    double currentX() const override;
    double currentY() const override;
    void setCurrentX(double x) override;
    void setCurrentY(double y) override;
    void print(const QString& text) override;

    int drawWidth() const override;
    void setDrawWidth(int pixels) override;
    units::OleColor foreColor() const override;
    void setForeColor(units::OleColor color) override;

    using ChartSurface::line;
    void line(double x1, double y1, double x2, double y2, units::OleColor color) override;
    void box(double x1, double y1, double x2, double y2, units::OleColor color) override;
    void filledBox(double x1, double y1, double x2, double y2, units::OleColor color) override;

private:
    void check() const;

    platform::Printer& m_printer;
};

} // namespace charts
