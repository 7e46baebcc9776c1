#pragma once

#include "platform/GridGeometry.h"

#include <QColor>

class QPainter;

namespace platform {

class DataGrid;

// Draws a grid on its viewport: caption bar, column headers, row selectors, cells (text, ticks),
// the selected rows, the current cell with its button, and the splitter line.
class GridPainter {
public:
    GridPainter(const DataGrid& grid, QPainter& painter);
    void paint();

private:
    void paintCaption();
    void paintHeaders();
    void paintRow(int shownRow, int row);
    void paintCell(const GridGeometry::Span& span, const QRect& cell, int row, bool selected, bool currentRow);
    void paintTick(const QRect& cell, bool ticked);
    void paintCellButton(const QRect& cell, int column);
    void paintSplitter();
    QColor rowBackground(int row, bool selected, bool currentRow) const;

    const DataGrid& grid_;
    QPainter& painter_;
    GridGeometry geometry_;
};

} // namespace platform
