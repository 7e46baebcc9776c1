#include "platform/GridPrint.h"

#include "platform/DataGrid.h"
#include "platform/GridExport.h"
#include "platform/GridRows.h"
#include "platform/Printer.h"
#include "units/NumberText.h"

namespace platform {
namespace {

constexpr double CellPadding = 60;
constexpr double BandGap = 180;

} // namespace

bool GridPrint::print(Printer& printer)
{
    if (grid_.events().printInitialize)
        grid_.events().printInitialize(info_);
    printer.setOrientation(info_.portrait ? Printer::Orientation::Portrait : Printer::Orientation::Landscape);
    layoutColumns(printer);
    startPage(printer);
    for (int row = 0; row < grid_.rows(); ++row) {
        const DataGrid::Bookmark mark = grid_.rows_->bookmarkAt(row);
        QStringList cells;
        for (int column : std::as_const(columns_))
            cells.append(grid_.cellText(column, mark));
        if (y_ + printRow(printer, cells, info_.wrapCells, true) > bottom_) {
            endPage(printer);
            printer.newPage();
            startPage(printer);
        }
        y_ += printRow(printer, cells, info_.wrapCells, false);
    }
    endPage(printer);
    return printer.endDoc();
}

void GridPrint::layoutColumns(Printer& printer)
{
    double total = 0;
    for (int i = 0; i < grid_.columns().count(); ++i) {
        if (grid_.columns()[i].isVisible()) {
            columns_.append(i);
            widths_.append(grid_.columns()[i].width());
            total += grid_.columns()[i].width();
        }
    }
    const double scale = total > printer.pageWidth() && total > 0 ? printer.pageWidth() / total : 1.0;
    for (double& width : widths_)
        width *= scale;
}

void GridPrint::useGridFont(Printer& printer, bool bold)
{
    printer.setFontName(grid_.font().family());
    printer.setFontSize(grid_.font().pointSizeF() > 0 ? grid_.font().pointSizeF() : 8.25);
    printer.setFontBold(bold);
}

// One band of "left<Tab>centre<Tab>right" at the given height.
void GridPrint::printBand(Printer& printer, const QString& text, double y)
{
    const QStringList parts = QString(text).replace(QLatin1String("<page number>"), QString::number(printer.page())).split(u'\t');
    for (int i = 0; i < qMin(3, int(parts.size())); ++i) {
        if (parts[i].isEmpty())
            continue;
        const double width = printer.textWidth(parts[i]);
        const double x = i == 0 ? 0 : i == 1 ? (printer.pageWidth() - width) / 2 : printer.pageWidth() - width;
        printer.setCurrentX(qMax(0.0, x));
        printer.setCurrentY(y);
        printer.print(parts[i], Printer::LineEnd::Stay);
    }
}

void GridPrint::startPage(Printer& printer)
{
    y_ = 0;
    if (!info_.pageHeader.isEmpty()) {
        const QFont font = grid_.pageHeaderFont();
        printer.setFontName(font.family());
        printer.setFontSize(font.pointSizeF());
        printer.setFontBold(font.bold());
        printBand(printer, info_.pageHeader, 0);
        y_ = printer.textHeight(QStringLiteral("X")) + BandGap;
    }
    useGridFont(printer, false);
    bottom_ = printer.pageHeight() - (info_.pageFooter.isEmpty() ? 0 : printer.textHeight(QStringLiteral("X")) + BandGap);
    QStringList captions;
    for (int column : std::as_const(columns_))
        captions.append(grid_.columns()[column].caption());
    useGridFont(printer, true);
    y_ += printRow(printer, captions, true, false);
    useGridFont(printer, false);
}

void GridPrint::endPage(Printer& printer)
{
    if (info_.pageFooter.isEmpty())
        return;
    useGridFont(printer, false);
    printBand(printer, info_.pageFooter, printer.pageHeight() - printer.textHeight(QStringLiteral("X")));
}

// A number is never cut, which would print another number: one wider than its column prints in a
// font small enough to fit it whole.
void GridPrint::fitNumber(Printer& printer, const QString& text, double width) const
{
    const double room = qMax(0.0, width - 2 * CellPadding);
    const double wide = printer.textWidth(text);
    if (wide <= room || room <= 0 || !units::parseNumber(text))
        return;
    double size = printer.fontSize() * room / wide;
    printer.setFontSize(size);
    while (size > 1 && printer.textWidth(text) > room) {
        size -= 0.25;
        printer.setFontSize(size);
    }
}

QStringList GridPrint::cellLines(Printer& printer, const QString& text, double width, bool wrap) const
{
    const double room = qMax(0.0, width - 2 * CellPadding);
    if (!wrap) {
        QString line = GridExport::flat(text);
        while (!line.isEmpty() && printer.textWidth(line) > room)
            line.chop(1);
        return {line};
    }
    QStringList lines;
    for (const QString& paragraph : QString(text).remove(u'\r').split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && printer.textWidth(longer) > room) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.append(line);
    }
    return lines;
}

// Prints a row at the present height (or only measures it); gives its height.
double GridPrint::printRow(Printer& printer, const QStringList& cells, bool wrap, bool measureOnly)
{
    const double lineHeight = printer.textHeight(QStringLiteral("X"));
    int lines = 1;
    double x = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const double size = printer.fontSize();
        if (!wrap)
            fitNumber(printer, cells[i], widths_[i]);
        const QStringList text = cellLines(printer, cells[i], widths_[i], wrap);
        lines = qMax(lines, int(text.size()));
        for (int k = 0; !measureOnly && k < text.size(); ++k) {
            if (text[k].isEmpty())
                continue;
            printer.setCurrentX(x + CellPadding);
            printer.setCurrentY(y_ + k * lineHeight);
            printer.print(text[k], Printer::LineEnd::Stay);
        }
        printer.setFontSize(size);
        x += widths_[i];
    }
    return lines * lineHeight + CellPadding;
}

} // namespace platform
