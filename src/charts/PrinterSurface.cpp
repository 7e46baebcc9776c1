#include "charts/PrinterSurface.h"

#include "charts/ChartError.h"
#include "platform/Printer.h"

namespace charts {

void PrinterSurface::check() const
{
    if (m_printer.hasError())
        throw ChartError(m_printer.errorText());
}

double PrinterSurface::width() const { return m_printer.pageWidth(); }
double PrinterSurface::height() const { return m_printer.pageHeight(); }

QFont PrinterSurface::font() const
{
    QFont font(m_printer.fontName());
    font.setPointSizeF(m_printer.fontSize());
    font.setBold(m_printer.fontBold());
    font.setItalic(m_printer.fontItalic());
    font.setUnderline(m_printer.fontUnderline());
    return font;
}

void PrinterSurface::setFont(const QFont& font)
{
    m_printer.setFontName(font.family());
    m_printer.setFontSize(font.pointSizeF());
    m_printer.setFontBold(font.bold());
    m_printer.setFontItalic(font.italic());
    m_printer.setFontUnderline(font.underline());
}

double PrinterSurface::textWidth(const QString& text) const { return m_printer.textWidth(text); }
double PrinterSurface::textHeight(const QString& text) const { return m_printer.textHeight(text); }

double PrinterSurface::currentX() const { return m_printer.currentX(); }
double PrinterSurface::currentY() const { return m_printer.currentY(); }
void PrinterSurface::setCurrentX(double x) { m_printer.setCurrentX(x); }
void PrinterSurface::setCurrentY(double y) { m_printer.setCurrentY(y); }

void PrinterSurface::print(const QString& text)
{
    m_printer.print(text);
    check();
}

int PrinterSurface::drawWidth() const { return m_printer.drawWidth(); }

void PrinterSurface::setDrawWidth(int pixels)
{
    if (pixels < 1)
        throw ChartError(ChartErrors::InvalidPropertyValue);
    m_printer.setDrawWidth(pixels);
}

units::OleColor PrinterSurface::foreColor() const { return units::fromQColor(m_printer.foreColor()); }
void PrinterSurface::setForeColor(units::OleColor color) { m_printer.setForeColor(units::toQColor(color)); }

void PrinterSurface::line(double x1, double y1, double x2, double y2, units::OleColor color)
{
    m_printer.line(x1, y1, x2, y2, units::toQColor(color));
    check();
}

void PrinterSurface::box(double x1, double y1, double x2, double y2, units::OleColor color)
{
    m_printer.box(x1, y1, x2, y2, units::toQColor(color), platform::Printer::BoxStyle::Outline);
    check();
}

void PrinterSurface::filledBox(double x1, double y1, double x2, double y2, units::OleColor color)
{
    m_printer.box(x1, y1, x2, y2, units::toQColor(color), platform::Printer::BoxStyle::Filled);
    check();
}

} // namespace charts
