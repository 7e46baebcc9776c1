#include "colorbox/OpalPaletteMode.h"

#include <array>

namespace {

using NV = OpalNamedValue;

// Hues
constexpr NV Hues0[] = {{0, "Red"}, {40, "Yellow"}, {80, "Green"}, {120, "Cyan"}, {160, "Blue"},
                        {200, "Magenta"}};
constexpr NV Hues7[] = {{0, "Red"}, {20, "Orange"}, {40, "Yellow"}, {80, "Green"}, {120, "Cyan"},
                        {160, "Blue"}, {200, "Magenta"}};
constexpr NV Hues3[] = {{0, "Red"}, {12, "Copper"}, {20, "Orange"}, {30, "Gold"}, {40, "Yellow"},
                        {60, "Lime"}, {80, "Green"}, {110, "Turquoise"}, {120, "Cyan"},
                        {130, "Teal"}, {160, "Blue"}, {180, "Lavender"}, {200, "Magenta"},
                        {210, "Fuchsia"}, {220, "Pink"}};
constexpr NV Hues23[] = {{0, "Red"}, {12, "Copper"}, {20, "Orange"}, {30, "Gold"}, {35, "Topaz"},
                         {40, "Yellow"}, {50, "Lemon"}, {60, "Lime"}, {80, "Green"}, {100, "Jade"},
                         {110, "Turquoise"}, {120, "Cyan"}, {125, "Aqua"}, {130, "Teal"},
                         {140, "Azure"}, {150, "Sapphire"}, {160, "Blue"}, {180, "Lavender"},
                         {190, "Violet"}, {200, "Magenta"}, {210, "Fuchsia"}, {220, "Pink"},
                         {230, "Crimson"}};
// The ramp modes with several columns run the colour circle as a snake through the columns.
constexpr NV Hues8[] = {{0, "Red"}, {20, "Orange"}, {40, "Yellow"}, {50, "Lemon"}, {80, "Green"},
                        {110, "Turquoise"}, {220, "Pink"}, {200, "Magenta"}, {160, "Blue"},
                        {130, "Teal"}, {120, "Cyan"}};
constexpr NV Hues9[] = {{0, "Red"}, {12, "Copper"}, {20, "Orange"}, {30, "Gold"}, {40, "Yellow"},
                        {60, "Lime"}, {80, "Green"}, {110, "Turquoise"}, {220, "Pink"},
                        {210, "Fuchsia"}, {200, "Magenta"}, {180, "Lavender"}, {160, "Blue"},
                        {130, "Teal"}, {120, "Cyan"}};
constexpr NV Hues10[] = {{0, "Red"}, {12, "Copper"}, {20, "Orange"}, {30, "Gold"}, {35, "Topaz"},
                         {40, "Yellow"}, {50, "Lemon"}, {60, "Lime"}, {150, "Sapphire"},
                         {140, "Azure"}, {130, "Teal"}, {125, "Aqua"}, {120, "Cyan"},
                         {110, "Turquoise"}, {100, "Jade"}, {80, "Green"}, {160, "Blue"},
                         {180, "Lavender"}, {190, "Violet"}, {200, "Magenta"}, {210, "Fuchsia"},
                         {220, "Pink"}, {230, "Crimson"}};
constexpr NV Hues11[] = {{0, "Red"}, {12, "Copper"}, {20, "Orange"}, {25, "Bronze"}, {30, "Gold"},
                         {35, "Topaz"}, {37, "Tourmaline"}, {40, "Yellow"}, {110, "Turquoise"},
                         {100, "Jade"}, {90, "Beryl"}, {80, "Green"}, {70, "Emerald"},
                         {60, "Lime"}, {50, "Lemon"}, {45, "Citrine"}, {120, "Cyan"},
                         {125, "Aqua"}, {130, "Teal"}, {140, "Azure"}, {150, "Sapphire"},
                         {160, "Blue"}, {170, "Indigo"}, {180, "Lavender"}, {230, "Crimson"},
                         {220, "Pink"}, {210, "Fuchsia"}, {200, "Magenta"}, {195, "Cobalt"},
                         {190, "Violet"}, {185, "Amethyst"}};
constexpr NV Hues12[] = {{0, "Radiant Red"}, {12, "Cool Copper"}, {20, "Outrageous Orange"},
                         {30, "Glamorous Gold"}, {35, "Tempting Topaz"}, {40, "Youthful Yellow"},
                         {50, "Luscious Lemon"}, {60, "Lean Lime"}, {80, "Gorgeous Green"},
                         {100, "Jubilant Jade"}, {110, "Thinner Turquoise"},
                         {120, "Shapely Cyan"}, {125, "Attractive Aqua"}, {130, "Terrific Teal"},
                         {140, "Breathtaking Blue"}, {150, "Slender Sapphire"},
                         {160, "Incredible Indigo"}, {180, "Lovely Lavender"},
                         {190, "Vibrant Violet"}, {200, "Majestic Magenta"},
                         {210, "Fantastic Fuchsia"}, {220, "Pretty Pink"},
                         {230, "Confident Crimson"}};
constexpr NV Hues13[] = {{0, "Radiant Red"}, {20, "Outrageous Orange"}, {40, "Youthful Yellow"},
                         {80, "Gorgeous Green"}, {120, "Shapely Cyan"},
                         {160, "Breathtaking Blue"}, {200, "Majestic Magenta"}};

// Levels: the luminance of the hue cells and the affix of their names
constexpr NV Levels0[] = {{120, ""}, {60, "Dark "}};
constexpr NV Levels1[] = {{180, "Light "}, {120, ""}, {60, "Dark "}};
constexpr NV Levels8[] = {{225, "Faint "}, {210, "Pale "}, {180, "Light "}, {120, ""},
                          {105, "Dense "}, {90, "Deep "}, {60, "Dark "}, {40, "Pitch "}};
constexpr NV Levels10[] = {{225, "Faint "}, {210, "Pale "}, {180, "Light "}, {150, "Soft "},
                           {120, ""}, {105, "Dense "}, {90, "Deep "}, {75, "Murky "},
                           {60, "Dark "}, {40, "Pitch "}};
constexpr NV LevelsPure[] = {{120, ""}};
constexpr NV Levels12[] = {{225, " 1"}, {210, " 2"}, {180, " 3"}};
constexpr NV Levels13[] = {{210, " 1"}, {180, " 2"}, {120, " 3"}};

// Greys
constexpr NV Greys0[] = {{240, "White"}, {120, "Grey"}, {180, "Chrome"}, {0, "Black"}};
constexpr NV Greys1[] = {{240, "White"}, {180, "Chrome"}, {60, "Charcoal"}, {210, "Silver"},
                         {120, "Grey"}, {0, "Black"}};
constexpr NV Greys8[] = {{240, "White"}, {210, "Silver"}, {180, "Chrome"}, {150, "Titanium"},
                         {120, "Grey"}, {90, "Dark Grey"}, {60, "Charcoal"}, {0, "Black"}};
constexpr NV Greys10[] = {{240, "White"}, {210, "Silver"}, {180, "Chrome"}, {150, "Titanium"},
                          {120, "Grey"}, {90, "Dark Grey"}, {80, "Ebony"}, {60, "Charcoal"},
                          {30, "Pitch"}, {0, "Black"}};
constexpr NV GreysWhite[] = {{240, "White"}};
constexpr NV Greys12[] = {{240, "Weightless White"}, {210, "Slim Silver"}, {180, "Graceful Grey"}};
constexpr NV Greys13[] = {{240, "Weightless White"}, {180, "Slim Silver"}, {120, "Graceful Grey"}};

// Shade ramps
constexpr qint32 Sats4[] = {240, 180, 120, 60};
constexpr qint32 Sats6[] = {240, 200, 160, 120, 80, 40};
constexpr NV Chroma4[] = {{210, "Pale "}, {180, "Light "}, {120, ""}, {60, "Dark "}};
constexpr NV Chroma6[] = {{210, "Pale "}, {180, "Light "}, {120, ""}, {90, "Deep "},
                          {60, "Dark "}, {40, "Pitch "}};
constexpr NV Chroma8[] = {{225, "Faint "}, {210, "Pale "}, {180, "Light "}, {120, ""},
                          {105, "Dense "}, {90, "Deep "}, {60, "Dark "}, {40, "Pitch "}};
constexpr NV GreyRows4[] = {{240, "White"}, {180, "Chrome"}, {120, "Grey"}, {60, "Charcoal"}};
constexpr NV GreyRows6[] = {{240, "White"}, {200, "Platinum"}, {160, "Nickel"}, {120, "Grey"},
                            {80, "Ebony"}, {40, "Midnight"}};
constexpr NV GreyRows8[] = {{240, "White"}, {210, "Silver"}, {180, "Chrome"}, {150, "Titanium"},
                            {120, "Grey"}, {90, "Dark Grey"}, {60, "Charcoal"}, {30, "Pitch"}};

constexpr OpalPaletteMode grid(qint32 gap, qint32 size, qint32 cols, qint32 rows,
                               std::span<const NV> hues, std::span<const NV> levels,
                               std::span<const NV> greys, bool suffix = false)
{
    return {gap, size, cols, rows, hues, levels, suffix, greys, false, 0, 0, {}, {}, {}, 0};
}

constexpr OpalPaletteMode ramp(qint32 gap, qint32 size, qint32 cols, qint32 rows,
                               std::span<const NV> hues, qint32 rampCols, qint32 rampRows,
                               std::span<const qint32> sats, std::span<const NV> chroma,
                               std::span<const NV> greyRows, qint32 greyStep)
{
    return {gap, size, cols, rows, hues, LevelsPure, false, GreysWhite,
            true, rampCols, rampRows, sats, chroma, greyRows, greyStep};
}

constexpr std::array<OpalPaletteMode, 14> Modes = {
    grid(4, 14, 8, 2, Hues0, Levels0, Greys0), // ap8x2
    grid(3, 12, 9, 3, Hues7, Levels1, Greys1), // ap9x3
    grid(2, 11, 8, 8, Hues7, Levels8, Greys8), // ap8x8
    grid(2, 10, 16, 8, Hues3, Levels8, Greys8), // ap16x8
    grid(2, 9, 24, 8, Hues23, Levels8, Greys8), // ap24x8
    grid(2, 9, 24, 10, Hues23, Levels10, Greys10), // ap24x10
    ramp(3, 12, 2, 4, Hues7, 4, 4, Sats4, Chroma4, GreyRows4, 15), // ap8x4x4
    ramp(2, 11, 1, 8, Hues7, 6, 8, Sats6, Chroma8, GreyRows8, 5), // ap8x8x6
    ramp(2, 11, 2, 6, Hues8, 6, 6, Sats6, Chroma6, GreyRows6, 6), // ap12x6x6
    ramp(2, 11, 2, 8, Hues9, 6, 8, Sats6, Chroma8, GreyRows8, 5), // ap16x8x6
    ramp(2, 10, 3, 8, Hues10, 6, 8, Sats6, Chroma8, GreyRows8, 5), // ap24x8x6
    ramp(2, 10, 4, 8, Hues11, 6, 8, Sats6, Chroma8, GreyRows8, 5), // ap32x8x6
    grid(3, 12, 24, 3, Hues12, Levels12, Greys12, true), // ap24x3
    grid(3, 12, 8, 3, Hues13, Levels13, Greys13, true), // ap8x3
};

} // namespace

const OpalPaletteMode* OpalPaletteMode::find(qint32 palette)
{
    if (palette < 0 || palette >= qint32(Modes.size()))
        return nullptr;
    return &Modes[std::size_t(palette)];
}
