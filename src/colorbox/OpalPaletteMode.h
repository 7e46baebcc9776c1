#pragma once

#include <span>

#include <QtGlobal>

// The fixed lists that define each palette mode: its grid, the hues, levels and greys of the
// main grid, and the saturations and rows of its shade ramp.
struct OpalNamedValue {
    qint32 Value; // a hue, or a luminance
    const char* Name; // a hue or grey name, a level's affix, or a ramp row's prefix or name
};

struct OpalPaletteMode {
    qint32 CellGap;
    qint32 CellSize;
    qint32 MainCols;
    qint32 MainRows;
    std::span<const OpalNamedValue> Hues;
    std::span<const OpalNamedValue> Levels;
    bool LevelIsSuffix; // "Radiant Red" + " 1" rather than "Dark " + "Red"
    std::span<const OpalNamedValue> Greys;
    bool HasRamp;
    qint32 RampCols;
    qint32 RampRows;
    std::span<const qint32> Saturations; // one per ramp column
    std::span<const OpalNamedValue> ChromaticRows; // luminance and prefix
    std::span<const OpalNamedValue> GreyRows; // luminance and name
    qint32 GreyStep; // how much each ramp column of a grey darkens

    // The mode for a palette value, or nullptr outside 0 to 13.
    static const OpalPaletteMode* find(qint32 palette);
};
