#pragma once

#include "platform/GridEvents.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

class DataGrid;
class Printer;

// A grid's print: PrintInitialize first, then on each page the heading (in the grid's page
// heading font), a row of column captions in bold, the rows, and the footer; hidden columns
// are left out. Captions keep their line breaks and wrap at blanks; cells are cut at the
// column's border unless the print information asks for wrapping, except a number, which prints
// whole in a smaller font. Columns keep their widths, narrowed together when they are wider than the page.
// Heading and footer are "left<Tab>centre<Tab>right"; "<page number>" is the page's number.
class GridPrint {
public:
    explicit GridPrint(DataGrid& grid) : grid_(grid) {}
    bool print(Printer& printer);

private:
    void layoutColumns(Printer& printer);
    void startPage(Printer& printer);
    void endPage(Printer& printer);
    void printBand(Printer& printer, const QString& text, double y);
    double printRow(Printer& printer, const QStringList& cells, bool wrap, bool measureOnly);
    QStringList cellLines(Printer& printer, const QString& text, double width, bool wrap) const;
    void fitNumber(Printer& printer, const QString& text, double width) const;
    void useGridFont(Printer& printer, bool bold);

    DataGrid& grid_;
    GridPrintInfo info_;
    QList<int> columns_;
    QList<double> widths_;
    double y_ = 0;
    double bottom_ = 0;
};

} // namespace platform
