#include "colorbox/OpalPaletteGrid.h"

#include <cstdlib>

#include "colorbox/OpalLibColor.h"
#include "colorbox/OpalPaletteMode.h"

namespace {


PaletteCell makeCell(qint32 hue, qint32 saturation, qint32 luminance, const QString& name,
                     bool chromatic, bool inMainGrid)
{
    PaletteCell cell;
    cell.InMainGrid = inMainGrid;
    cell.Hue = hue;
    cell.Saturation = saturation;
    cell.Luminance = luminance;
    cell.Color = OpalLibColor::HLSToRGB({hue, saturation, luminance});
    cell.Chromatic = chromatic;
    cell.Name = name;
    cell.Used = true;
    return cell;
}

qint32 hlsDistance(const PaletteCell& cell, const HLSColor& hls)
{
    return std::abs(cell.Luminance - hls.Luminance) + std::abs(cell.Hue - hls.Hue)
        + std::abs(cell.Saturation - hls.Saturation);
}

// Strictly smaller distances win, so the first of equal cells stays. The one cleared cell of
// a ramp not built yet takes part as black, so black then selects no cell rather than white.
void nearestIn(const QList<PaletteCell>& cells, const HLSColor& hls, qint32& best,
               PaletteCell& result)
{
    for (const PaletteCell& cell : cells) {
        const qint32 distance = hlsDistance(cell, hls);
        if (distance < best) {
            best = distance;
            result = cell;
        }
    }
}

} // namespace

OpalPaletteGrid::OpalPaletteGrid()
    : RampCells(1)
{
}

bool OpalPaletteGrid::BuildPalette(qint32 palette)
{
    const OpalPaletteMode* mode = OpalPaletteMode::find(palette);
    if (!mode)
        return false;
    m_mode = mode;
    CellGap = mode->CellGap;
    CellSize = mode->CellSize;
    MainCols = mode->MainCols;
    MainRows = mode->MainRows;
    HasRamp = mode->HasRamp;

    MainCells.clear();
    for (const OpalNamedValue& hue : mode->Hues) {
        for (const OpalNamedValue& level : mode->Levels) {
            const QString name = mode->LevelIsSuffix
                ? QString::fromLatin1(hue.Name) + QString::fromLatin1(level.Name)
                : QString::fromLatin1(level.Name) + QString::fromLatin1(hue.Name);
            MainCells.append(makeCell(hue.Value, 240, level.Value, name, true, true));
        }
    }
    for (const OpalNamedValue& grey : mode->Greys)
        MainCells.append(makeCell(0, 0, grey.Value, QString::fromLatin1(grey.Name), false, true));
    MainCellUpper = qint32(MainCells.size()) - 1;
    RampCells = QList<PaletteCell>(1);
    RampCellUpper = 0;
    LayoutMainCells(true, MainRows, Margin, Margin);
    return true;
}

void OpalPaletteGrid::BuildRamp()
{
    if (!RampBase.Used || !m_mode || !m_mode->HasRamp)
        return;
    const bool chromatic = RampBase.Chromatic;
    const auto rows = chromatic ? m_mode->ChromaticRows : m_mode->GreyRows;
    RampCols = m_mode->RampCols;
    RampRows = m_mode->RampRows;

    RampCells.clear();
    const qint32 columns = qint32(m_mode->Saturations.size());
    for (qint32 i = 0; i < columns; ++i) {
        for (const OpalNamedValue& row : rows) {
            if (chromatic) {
                RampCells.append(makeCell(RampBase.Hue, m_mode->Saturations[std::size_t(i)],
                                          row.Value, QString::fromLatin1(row.Name) + RampBase.Name,
                                          true, false));
            } else {
                RampCells.append(makeCell(RampBase.Hue, 0, row.Value - m_mode->GreyStep * i,
                                          QString::fromLatin1(row.Name), false, false));
            }
        }
    }
    if (!chromatic) // a run of greys ends in black
        RampCells.last() = makeCell(RampBase.Hue, 0, 0, QStringLiteral("Black"), false, false);
    RampCellUpper = qint32(RampCells.size()) - 1;
    LayoutRampCells(true, RampRows, pitch() * MainCols + 10 + CellGap, Margin);
}

void OpalPaletteGrid::LayoutMainCells(bool byColumn, qint32 perLine, qint32 x0, qint32 y0)
{
    layoutCells(MainCells, byColumn, perLine, x0, y0);
}

void OpalPaletteGrid::LayoutRampCells(bool byColumn, qint32 perLine, qint32 x0, qint32 y0)
{
    layoutCells(RampCells, byColumn, perLine, x0, y0);
}

void OpalPaletteGrid::layoutCells(QList<PaletteCell>& cells, bool byColumn, qint32 perLine,
                                  qint32 x0, qint32 y0) const
{
    const qint32 p = pitch();
    for (qint32 k = 0; k < qint32(cells.size()); ++k) {
        const qint32 column = byColumn ? k / perLine : k % perLine;
        const qint32 row = byColumn ? k % perLine : k / perLine;
        OpalRect& b = cells[k].Bounds;
        b.Left = x0 + p * column;
        b.Right = b.Left + CellSize;
        b.Top = y0 + p * row;
        b.Bottom = b.Top + CellSize;
    }
}

PaletteCell OpalPaletteGrid::FindNearestCell(qint32 color) const
{
    const HLSColor hls = OpalLibColor::RGBToHLS(color);
    qint32 best = 720;
    PaletteCell result;
    nearestIn(MainCells, hls, best, result);
    if (best > 0 && HasRamp)
        nearestIn(RampCells, hls, best, result);
    return result;
}

PaletteCell OpalPaletteGrid::FindRampBase(qint32 color) const
{
    const HLSColor hls = OpalLibColor::RGBToHLS(color);
    const bool grey = hls.Saturation == 0;
    qint32 best = 240;
    PaletteCell result;
    for (const PaletteCell& cell : MainCells) {
        if (cell.Chromatic == grey)
            continue;
        const qint32 distance = grey ? std::abs(cell.Luminance - hls.Luminance)
                                     : std::abs(cell.Hue - hls.Hue);
        if (distance < best) {
            best = distance;
            result = cell;
        }
    }
    return result;
}

PaletteCell OpalPaletteGrid::HitTest(qint32 x, qint32 y) const
{
    for (const PaletteCell& cell : MainCells) {
        if (cell.Used && cell.Bounds.contains(x, y))
            return cell;
    }
    if (HasRamp) {
        for (const PaletteCell& cell : RampCells) {
            if (cell.Used && cell.Bounds.contains(x, y))
                return cell;
        }
    }
    return {};
}

// The ramp's size comes from the mode, so a ramp not built yet (no base found for the
// selected colour) still has its room when a press builds it.
QSize OpalPaletteGrid::popupSize() const
{
    const qint32 p = pitch();
    if (!HasRamp)
        return {p * MainCols + 2 * Margin - CellGap, p * MainRows + 2 * Margin - CellGap};
    return {p * MainCols + Margin + 2 + p * m_mode->RampCols + Margin,
            p * std::max(MainRows, m_mode->RampRows) + 2 * Margin - CellGap};
}

qint32 OpalPaletteGrid::separatorX() const { return Margin + pitch() * MainCols + 1; }
