#pragma once

#include <QList>
#include <QSize>

#include "colorbox/OpalColorBox.h"

struct OpalPaletteMode;

// The cells of one colour box's palette: the main grid of a mode and, in the ramp modes, the
// shade ramp built from one main-grid cell. Geometry is in pop-up pixels; cells run down the
// columns.
class OpalPaletteGrid {
public:
    // Space around the cells, in pixels.
    static constexpr qint32 Margin = 8;

    OpalPaletteGrid();

    // Builds the main grid of a mode and empties the ramp; a mode outside 0 to 13 changes
    // nothing and returns false.
    bool BuildPalette(qint32 palette);
    // Builds the ramp as shades of RampBase; nothing happens when RampBase is no cell.
    void BuildRamp();

    PaletteCell FindNearestCell(qint32 color) const;
    PaletteCell FindRampBase(qint32 color) const;
    // The cell whose bounds hold a point, main grid first; the empty record in gaps.
    PaletteCell HitTest(qint32 x, qint32 y) const;

    QSize popupSize() const;
    // Left of the etched line between the grids (only with a ramp).
    qint32 separatorX() const;
    qint32 pitch() const { return CellGap + CellSize; }

    QList<PaletteCell> MainCells;
    qint32 MainCellUpper = 0;
    QList<PaletteCell> RampCells;
    qint32 RampCellUpper = 0;
    bool HasRamp = false;
    qint32 CellGap = 0;
    qint32 CellSize = 0;
    qint32 MainCols = 0;
    qint32 MainRows = 0;
    qint32 RampCols = 0;
    qint32 RampRows = 0;
    PaletteCell RampBase;

private:
    void LayoutMainCells(bool byColumn, qint32 perLine, qint32 x0, qint32 y0);
    void LayoutRampCells(bool byColumn, qint32 perLine, qint32 x0, qint32 y0);
    void layoutCells(QList<PaletteCell>& cells, bool byColumn, qint32 perLine, qint32 x0,
                     qint32 y0) const;

    const OpalPaletteMode* m_mode = nullptr;
};
