#pragma once

#include "platform/GridEvents.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

class DataGrid;
class Printer;

// A grid's print: PrintInitialize first, then on each page the heading (in the grid's page
// heading font), a row of column captions in bold, the rows, and the footer; hidden columns
// are left out. Captions keep their line breaks and wrap (wrapText), in a smaller font when their
// longest word would not fit; cells are cut at the column's border unless the print information
// asks for wrapping, except a number, which prints whole in a smaller font; a word wider than its
// wrapped column is broken between characters.
// Columns keep their widths, narrowed together when they are wider than the page. Heading and
// footer are "left<Tab>centre<Tab>right", each part wrapped to the page's width; "<page number>"
// is the page's number.
class GridPrint {
public:
    explicit GridPrint(DataGrid& grid) : grid_(grid) {}
    bool print(Printer& printer);

private:
    void layoutColumns(Printer& printer);
    void startPage(Printer& printer);
    void endPage(Printer& printer);
    QList<QStringList> bandParts(Printer& printer, const QString& text) const;
    double bandHeight(Printer& printer, const QList<QStringList>& parts) const;
    void printBand(Printer& printer, const QList<QStringList>& parts, double y);
    // How a row's cells take their room: one line each, cut (a number fitted whole); wrapped, a
    // word wider than the column broken; the captions, wrapped in a font their longest word fits.
    enum class Cells { OneLine, Wrapped, Captions };

    double printRow(Printer& printer, const QStringList& texts, Cells cells, bool measureOnly);
    QStringList cellLines(Printer& printer, const QString& text, double width, Cells cells) const;
    void fitToRoom(Printer& printer, const QString& text, double room,
                   const std::function<double(const QString&)>& measure) const;
    void fitNumber(Printer& printer, const QString& text, double width) const;
    void fitWords(Printer& printer, const QString& text, double width) const;
    void useGridFont(Printer& printer, bool bold);

    DataGrid& grid_;
    GridPrintInfo info_;
    QList<int> columns_;
    QList<double> widths_;
    double y_ = 0;
    double bottom_ = 0;
};

} // namespace platform
