#include "platform/GridPrint.h"

#include "platform/DataGrid.h"
#include "platform/GridExport.h"
#include "platform/GridRows.h"
#include "platform/Printer.h"
#include "platform/TextWrap.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

namespace platform {
namespace {

constexpr double CellPadding = 60;
constexpr double BandGap = 180;

TextMeasure measureOn(Printer& printer)
{
    return [&printer](const QString& text) { return units::roundToLong(printer.textWidth(text)); };
}

// The lines of a text wrapped to the width (twips), without wrapText's unused line 0.
QStringList wrapped(Printer& printer, const QString& text, double width)
{
    return wrapText(text, width, measureOn(printer)).mid(1);
}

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
        const Cells kind = info_.wrapCells ? Cells::Wrapped : Cells::OneLine;
        if (y_ + printRow(printer, cells, kind, true) > bottom_) {
            endPage(printer);
            printer.newPage();
            startPage(printer);
        }
        y_ += printRow(printer, cells, kind, false);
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

// A band's "left<Tab>centre<Tab>right", each part wrapped to the page's width: a heading naming a
// long profile goes on over more lines rather than off the page.
QList<QStringList> GridPrint::bandParts(Printer& printer, const QString& text) const
{
    QList<QStringList> parts;
    const QStringList texts =
        QString(text).replace(QLatin1String("<page number>"), QString::number(printer.page())).split(u'\t');
    for (int i = 0; i < qMin(3, int(texts.size())); ++i)
        parts << (texts[i].isEmpty() ? QStringList() : wrapped(printer, texts[i], printer.pageWidth()));
    return parts;
}

// At least one line, as a band of only empty parts has always taken.
double GridPrint::bandHeight(Printer& printer, const QList<QStringList>& parts) const
{
    qsizetype lines = 1;
    for (const QStringList& part : parts)
        lines = qMax(lines, part.size());
    return double(lines) * printer.textHeight(QStringLiteral("X"));
}

// A band's parts from the given height down.
void GridPrint::printBand(Printer& printer, const QList<QStringList>& parts, double y)
{
    const double lineHeight = printer.textHeight(QStringLiteral("X"));
    for (int i = 0; i < parts.size(); ++i) {
        for (int k = 0; k < parts[i].size(); ++k) {
            const QString& line = parts[i][k];
            if (line.isEmpty())
                continue;
            const double width = printer.textWidth(line);
            const double x = i == 0 ? 0 : i == 1 ? (printer.pageWidth() - width) / 2 : printer.pageWidth() - width;
            printer.setCurrentX(qMax(0.0, x));
            printer.setCurrentY(y + k * lineHeight);
            printer.print(line, Printer::LineEnd::Stay);
        }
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
        const QList<QStringList> header = bandParts(printer, info_.pageHeader);
        printBand(printer, header, 0);
        y_ = bandHeight(printer, header) + BandGap;
    }
    useGridFont(printer, false);
    bottom_ = printer.pageHeight()
        - (info_.pageFooter.isEmpty() ? 0 : bandHeight(printer, bandParts(printer, info_.pageFooter)) + BandGap);
    QStringList captions;
    for (int column : std::as_const(columns_))
        captions.append(grid_.columns()[column].caption());
    useGridFont(printer, true);
    y_ += printRow(printer, captions, Cells::Captions, false);
    useGridFont(printer, false);
}

void GridPrint::endPage(Printer& printer)
{
    if (info_.pageFooter.isEmpty())
        return;
    useGridFont(printer, false);
    const QList<QStringList> footer = bandParts(printer, info_.pageFooter);
    printBand(printer, footer, printer.pageHeight() - bandHeight(printer, footer));
}

// A text of the room's width at most, measured as given: the font shrinks until it fits.
void GridPrint::fitToRoom(Printer& printer, const QString& text, double room,
                          const std::function<double(const QString&)>& measure) const
{
    const double wide = measure(text);
    if (wide <= room || room <= 0)
        return;
    double size = printer.fontSize() * room / wide;
    printer.setFontSize(size);
    while (size > 1 && measure(text) > room) {
        size -= 0.25;
        printer.setFontSize(size);
    }
}

// A number is never cut, which would print another number: one wider than its column prints in a
// font small enough to fit it whole.
void GridPrint::fitNumber(Printer& printer, const QString& text, double width) const
{
    if (units::parseNumber(text))
        fitToRoom(printer, text, qMax(0.0, width - 2 * CellPadding),
                  [&printer](const QString& t) { return printer.textWidth(t); });
}

// A caption names its column: its longest word is never broken, the caption prints in a font
// small enough for that word to fit.
void GridPrint::fitWords(Printer& printer, const QString& text, double width) const
{
    QString longest;
    for (const QString& word : QString(text).simplified().split(u' '))
        if (printer.textWidth(word) > printer.textWidth(longest))
            longest = word;
    // as the wrapping measures it, so that the word is not broken after all
    fitToRoom(printer, longest, qMax(0.0, width - 2 * CellPadding),
              [measure = measureOn(printer)](const QString& t) { return double(measure(t)); });
}

QStringList GridPrint::cellLines(Printer& printer, const QString& text, double width, Cells cells) const
{
    const double room = qMax(0.0, width - 2 * CellPadding);
    if (cells == Cells::OneLine) {
        QString line = GridExport::flat(text);
        while (!line.isEmpty() && printer.textWidth(line) > room)
            line.chop(1);
        return {line};
    }
    // A cell's lines end in a line feed; the wrapping begins a line at a carriage return.
    return wrapped(printer, QString(text).remove(u'\r').replace(u'\n', u'\r'), room);
}

// Prints a row at the present height (or only measures it); gives its height.
double GridPrint::printRow(Printer& printer, const QStringList& texts, Cells cells, bool measureOnly)
{
    const double lineHeight = printer.textHeight(QStringLiteral("X"));
    int lines = 1;
    double x = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const double size = printer.fontSize();
        if (cells == Cells::OneLine)
            fitNumber(printer, texts[i], widths_[i]);
        else if (cells == Cells::Captions)
            fitWords(printer, texts[i], widths_[i]);
        const QStringList text = cellLines(printer, texts[i], widths_[i], cells);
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
