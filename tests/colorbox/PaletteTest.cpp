/*
 * Checks the palette grid behind the pop-up: the cells each mode builds, the ramp of shades
 * derived from a base cell, the search for the nearest cell, and hit testing. BuildPalette comes
 * first and fills the main grid; in a ramp mode a test then sets RampBase and calls BuildRamp,
 * which reads it. Cells are stored column by column, so a cell's index is column * rows + row, and
 * most index arithmetic below rests on that. An unused cell, with Used false, stands for "nothing
 * here" both in the lists and in results.
 */
#include <gtest/gtest.h>

#include "ColorParts.h"

#include <tuple>

#include "colorbox/OpalLibColor.h"
#include "colorbox/OpalPaletteGrid.h"

using namespace OpalLibColor;

namespace {

using Rgb = std::tuple<int, int, int>;

// Gives each test its own grid to change. The check is not fatal, because a fatal gtest assertion
// cannot be used in a function that returns a value; a refused mode is reported and the grid is
// returned all the same.
OpalPaletteGrid built(qint32 mode)
{
    OpalPaletteGrid grid;
    EXPECT_TRUE(grid.BuildPalette(mode));
    return grid;
}

// Finds the first cell of that name, or null when there is none. The pointer leads into the list
// itself, so it holds only while the list lives unchanged.
const PaletteCell* cellNamed(const QList<PaletteCell>& cells, const QString& name)
{
    for (const PaletteCell& cell : cells) {
        if (cell.Name == name)
            return &cell;
    }
    return nullptr;
}

struct Column {
    // The last column is taken as the grey one by its position; its empty name is not read.
    const char* name; // hue name, or empty for the grey column
    Rgb rows[3];
};

// Checks a 3-row palette of named hues (suffixes " 1" to " 3") and its grey column.
void expectThreeRowPalette(qint32 mode, const std::vector<Column>& columns,
                           const char* const greys[3], const qint32 levels[3])
{
    const OpalPaletteGrid grid = built(mode);
    // Stops here on a wrong count, since the loop indexes the cells without a check. Being in a
    // helper, it ends only the helper, and the calling test goes on.
    ASSERT_EQ(grid.MainCells.size(), qsizetype(columns.size() * 3));
    EXPECT_EQ(grid.MainCellUpper, qint32(columns.size() * 3 - 1));
    EXPECT_EQ(grid.CellGap, 3);
    EXPECT_EQ(grid.CellSize, 12);
    EXPECT_FALSE(grid.HasRamp);
    for (int col = 0; col < int(columns.size()); ++col) {
        for (int row = 0; row < 3; ++row) {
            // Column 1, row 2 is index 1 * 3 + 2 = 5.
            const PaletteCell& cell = grid.MainCells[col * 3 + row];
            const bool grey = col == int(columns.size()) - 1;
            // Hue names are numbered from 1 downwards, such as "Radiant Red 1" to "Radiant Red 3",
            // while the greys have a name of their own in each row.
            const QString name = grey ? QString::fromLatin1(greys[row])
                                      : QStringLiteral("%1 %2").arg(QLatin1String(columns[col].name)).arg(row + 1);
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(cell.Name, name);
            EXPECT_EQ(rgb(cell.Color), columns[col].rows[row]);
            EXPECT_EQ(cell.Chromatic, !grey);
            EXPECT_EQ(cell.Saturation, grey ? 0 : 240);
            EXPECT_TRUE(cell.InMainGrid);
            EXPECT_TRUE(cell.Used);
            // The levels describe the hue columns only; the greys are checked through their
            // colour.
            if (!grey) {
                EXPECT_EQ(cell.Luminance, levels[row]);
            }
            // The step of 15 is the cell size 12 plus the gap 3, from a margin of 8. Column 1, row
            // 2 therefore has the bounds {23, 38, 35, 50}, with right and bottom one past the
            // cell.
            EXPECT_EQ(cell.Bounds, (OpalRect{8 + 15 * col, 8 + 15 * row, 20 + 15 * col, 20 + 15 * row}));
        }
    }
}

} // namespace

TEST(Palette, TwentyFourByThreeCellByCell)
{
    const std::vector<Column> columns = {
        {"Radiant Red", {{255, 224, 224}, {255, 192, 192}, {255, 128, 128}}},
        {"Cool Copper", {{255, 234, 224}, {255, 211, 192}, {255, 166, 128}}},
        {"Outrageous Orange", {{255, 240, 224}, {255, 224, 192}, {255, 192, 128}}},
        {"Glamorous Gold", {{255, 247, 224}, {255, 240, 192}, {255, 224, 128}}},
        {"Tempting Topaz", {{255, 252, 224}, {255, 247, 192}, {255, 240, 128}}},
        {"Youthful Yellow", {{255, 255, 224}, {255, 255, 192}, {255, 255, 128}}},
        {"Luscious Lemon", {{247, 255, 224}, {240, 255, 192}, {224, 255, 128}}},
        {"Lean Lime", {{240, 255, 224}, {224, 255, 192}, {192, 255, 128}}},
        {"Gorgeous Green", {{224, 255, 224}, {192, 255, 192}, {128, 255, 128}}},
        {"Jubilant Jade", {{224, 255, 240}, {192, 255, 224}, {128, 255, 192}}},
        {"Thinner Turquoise", {{224, 255, 247}, {192, 255, 240}, {128, 255, 224}}},
        {"Shapely Cyan", {{224, 255, 255}, {192, 255, 255}, {128, 255, 255}}},
        {"Attractive Aqua", {{224, 252, 255}, {192, 247, 255}, {128, 240, 255}}},
        {"Terrific Teal", {{224, 247, 255}, {192, 240, 255}, {128, 224, 255}}},
        {"Breathtaking Blue", {{224, 240, 255}, {192, 224, 255}, {128, 192, 255}}},
        {"Slender Sapphire", {{224, 233, 255}, {192, 208, 255}, {128, 160, 255}}},
        {"Incredible Indigo", {{224, 224, 255}, {192, 192, 255}, {128, 128, 255}}},
        {"Lovely Lavender", {{240, 224, 255}, {224, 192, 255}, {192, 128, 255}}},
        {"Vibrant Violet", {{247, 224, 255}, {240, 192, 255}, {224, 128, 255}}},
        {"Majestic Magenta", {{255, 224, 255}, {255, 192, 255}, {255, 128, 255}}},
        {"Fantastic Fuchsia", {{255, 224, 247}, {255, 192, 240}, {255, 128, 224}}},
        {"Pretty Pink", {{255, 224, 240}, {255, 192, 224}, {255, 128, 192}}},
        {"Confident Crimson", {{255, 224, 233}, {255, 192, 208}, {255, 128, 160}}},
        {"", {{255, 255, 255}, {224, 224, 224}, {192, 192, 192}}},
    };
    const char* const greys[3] = {"Weightless White", "Slim Silver", "Graceful Grey"};
    // At full saturation the level sets the weakest part: 225 gives (2 * 225 - 240) * 256 / 240 =
    // 224, 210 gives 192 and 180 gives 128.
    const qint32 levels[3] = {225, 210, 180};
    expectThreeRowPalette(ap24x3, columns, greys, levels);

    const OpalPaletteGrid grid = built(ap24x3);
    // Column 23, row 2: 8 + 15 * 23 = 353 and 8 + 15 * 2 = 38.
    EXPECT_EQ(grid.MainCells.last().Bounds.Left, 353);
    EXPECT_EQ(grid.MainCells.last().Bounds.Top, 38);
    // Covers the grey column too, whose luminance the helper leaves out.
    for (const PaletteCell& cell : grid.MainCells)
        EXPECT_GE(cell.Luminance, 180) << cell.Name.toStdString();
}

TEST(Palette, EightByThreeCellByCell)
{
    // A name does not fix a colour across modes: Breathtaking Blue 2 is {128, 128, 255} here but
    // {192, 224, 255} in ap24x3. Code that keeps a name must keep the mode with it.
    const std::vector<Column> columns = {
        {"Radiant Red", {{255, 192, 192}, {255, 128, 128}, {255, 0, 0}}},
        {"Outrageous Orange", {{255, 224, 192}, {255, 192, 128}, {255, 128, 0}}},
        {"Youthful Yellow", {{255, 255, 192}, {255, 255, 128}, {255, 255, 0}}},
        {"Gorgeous Green", {{192, 255, 192}, {128, 255, 128}, {0, 255, 0}}},
        {"Shapely Cyan", {{192, 255, 255}, {128, 255, 255}, {0, 255, 255}}},
        {"Breathtaking Blue", {{192, 192, 255}, {128, 128, 255}, {0, 0, 255}}},
        {"Majestic Magenta", {{255, 192, 255}, {255, 128, 255}, {255, 0, 255}}},
        {"", {{255, 255, 255}, {192, 192, 192}, {128, 128, 128}}},
    };
    const char* const greys[3] = {"Weightless White", "Slim Silver", "Graceful Grey"};
    // Level 120 in the last row brings the weakest part down to 0, which gives the pure hues.
    const qint32 levels[3] = {210, 180, 120};
    expectThreeRowPalette(ap8x3, columns, greys, levels);

    const OpalPaletteGrid grid = built(ap8x3);
    EXPECT_EQ(grid.MainCells[2].Name, "Radiant Red 3");
    EXPECT_EQ(grid.MainCells[2].Bounds, (OpalRect{8, 38, 20, 50}));
}

TEST(Palette, EveryModeHasItsGridAndCellCount)
{
    struct Mode {
        qint32 mode, gap, size, cols, rows, cells;
        bool ramp;
    };
    // The cell count is columns times rows in each line. In the ramp modes it covers the main grid
    // only, as in 2 * 4 = 8 for ap8x4x4; the shades are counted apart.
    const Mode modes[] = {
        {ap8x2, 4, 14, 8, 2, 16, false},     {ap9x3, 3, 12, 9, 3, 27, false},
        {ap8x8, 2, 11, 8, 8, 64, false},     {ap16x8, 2, 10, 16, 8, 128, false},
        {ap24x8, 2, 9, 24, 8, 192, false},   {ap24x10, 2, 9, 24, 10, 240, false},
        {ap8x4x4, 3, 12, 2, 4, 8, true},     {ap8x8x6, 2, 11, 1, 8, 8, true},
        {ap12x6x6, 2, 11, 2, 6, 12, true},   {ap16x8x6, 2, 11, 2, 8, 16, true},
        {ap24x8x6, 2, 10, 3, 8, 24, true},   {ap32x8x6, 2, 10, 4, 8, 32, true},
        {ap24x3, 3, 12, 24, 3, 72, false},   {ap8x3, 3, 12, 8, 3, 24, false},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.mode);
        const OpalPaletteGrid grid = built(m.mode);
        EXPECT_EQ(grid.CellGap, m.gap);
        EXPECT_EQ(grid.CellSize, m.size);
        EXPECT_EQ(grid.MainCols, m.cols);
        EXPECT_EQ(grid.MainRows, m.rows);
        EXPECT_EQ(grid.HasRamp, m.ramp);
        EXPECT_EQ(grid.MainCells.size(), m.cells);
        EXPECT_EQ(grid.MainCellUpper, m.cells - 1);
        // Without a built ramp the list still holds one unused cell, so an upper index of 0 does
        // not mean there is a shade to show.
        EXPECT_EQ(grid.RampCellUpper, 0);
        ASSERT_EQ(grid.RampCells.size(), 1);
        EXPECT_FALSE(grid.RampCells[0].Used);
        // Cells run down the columns and fill the grid exactly.
        const PaletteCell& last = grid.MainCells.last();
        // For ap24x10 the step is 2 + 9 = 11, which puts the last cell at 8 + 11 * 23 = 261 and 8
        // + 11 * 9 = 107.
        const qint32 pitch = m.gap + m.size;
        EXPECT_EQ(last.Bounds.Left, 8 + pitch * (m.cols - 1));
        EXPECT_EQ(last.Bounds.Top, 8 + pitch * (m.rows - 1));
    }
}

TEST(Palette, CheckCellsOfTheOtherModes)
{
    struct Check {
        qint32 mode;
        const char* name;
        HLSColor hls;
        Rgb rgb;
    };
    // The parts follow from the HLS values beside them. Tourmaline has hue 37, so green has
    // climbed to 240 * 37 / 40 = 222, and 222 * 256 / 240 = 236.8 rounds to 237.
    const Check checks[] = {
        {ap8x2, "Dark Red", {0, 240, 60}, {128, 0, 0}},
        {ap8x2, "Chrome", {0, 0, 180}, {192, 192, 192}},
        {ap8x8, "Pitch Blue", {160, 240, 40}, {0, 0, 85}},
        {ap8x8, "Titanium", {0, 0, 150}, {160, 160, 160}},
        {ap16x8, "Faint Gold", {30, 240, 225}, {255, 247, 224}},
        {ap24x8, "Dense Copper", {12, 240, 105}, {224, 67, 0}},
        {ap24x10, "Murky Sapphire", {150, 240, 75}, {0, 41, 160}},
        {ap24x10, "Soft Crimson", {230, 240, 150}, {255, 64, 112}},
        {ap24x10, "Ebony", {0, 0, 80}, {85, 85, 85}},
        {ap32x8x6, "Tourmaline", {37, 240, 120}, {255, 237, 0}},
        {ap32x8x6, "Amethyst", {185, 240, 120}, {160, 0, 255}},
    };
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        const OpalPaletteGrid grid = built(c.mode);
        const PaletteCell* cell = cellNamed(grid.MainCells, QString::fromLatin1(c.name));
        // Fatal, because the lines below read through the pointer.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ((HLSColor{cell->Hue, cell->Saturation, cell->Luminance}), c.hls);
        EXPECT_EQ(rgb(cell->Color), c.rgb);
    }
    // Column 0 row 1 and column 7 row 0 of the smallest palette.
    const OpalPaletteGrid grid = built(ap8x2);
    // With two rows per column, index 1 is column 0, row 1 and index 14 is column 7, row 0.
    EXPECT_EQ(grid.MainCells[1].Name, "Dark Red");
    EXPECT_EQ(grid.MainCells[14].Name, "Chrome");
}

TEST(Palette, GreysStandInTheLastColumns)
{
    // The greys take columns 6 and 7 here, so they start at index 6 * 2 = 12. The step is 4 + 14 =
    // 18.
    const OpalPaletteGrid small = built(ap8x2);
    EXPECT_EQ(small.MainCells[12].Name, "White");
    EXPECT_EQ(small.MainCells[13].Name, "Grey");
    EXPECT_EQ(small.MainCells[14].Name, "Chrome");
    EXPECT_EQ(small.MainCells[15].Name, "Black");
    EXPECT_EQ(small.MainCells[12].Bounds.Left, 8 + 18 * 6);
    EXPECT_EQ(small.MainCells[13].Bounds.Top, 8 + 18);

    const OpalPaletteGrid nine = built(ap9x3);
    // Three rows per column put column 7 at indexes 21 to 23 and column 8 at 24 to 26. The two
    // columns interleave the greys by brightness: White, Silver, Chrome and so on.
    const QStringList column7 = {nine.MainCells[21].Name, nine.MainCells[22].Name, nine.MainCells[23].Name};
    const QStringList column8 = {nine.MainCells[24].Name, nine.MainCells[25].Name, nine.MainCells[26].Name};
    EXPECT_EQ(column7, QStringList({"White", "Chrome", "Charcoal"}));
    EXPECT_EQ(column8, QStringList({"Silver", "Grey", "Black"}));
    EXPECT_EQ(nine.MainCells[0].Name, "Light Red");
    EXPECT_EQ(nine.MainCells[1].Name, "Red");
}

TEST(Palette, RampModesRunThePureHuesAsASnake)
{
    const OpalPaletteGrid four = built(ap8x4x4);
    QStringList names;
    for (const PaletteCell& cell : four.MainCells)
        names << cell.Name;
    // With two columns of four, both run downwards: Cyan is at the top of the second column,
    // beside Red. The reversed second column appears only in the twelve-cell mode below. White is
    // the last cell in both.
    EXPECT_EQ(names, QStringList({"Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Magenta", "White"}));
    EXPECT_EQ(four.MainCells[4].Bounds.Left, 8 + 15);

    // Down the first column, then up the second from Pink to Cyan.
    const OpalPaletteGrid twelve = built(ap12x6x6);
    EXPECT_EQ(twelve.MainCells[6].Name, "Pink");
    EXPECT_EQ(twelve.MainCells[10].Name, "Cyan");
    EXPECT_EQ(twelve.MainCells[11].Name, "White");
}

TEST(Palette, RampOfAHueKeepsItsNamesAcrossTheColumns)
{
    OpalPaletteGrid grid = built(ap8x4x4);
    // The base must be in place before BuildRamp, which derives the shades from it.
    grid.RampBase = grid.MainCells[0]; // Red
    grid.BuildRamp();
    EXPECT_EQ(grid.RampCols, 4);
    EXPECT_EQ(grid.RampRows, 4);
    ASSERT_EQ(grid.RampCells.size(), 16);
    EXPECT_EQ(grid.RampCellUpper, 15);
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(grid.RampCells[col * 4 + 0].Name, "Pale Red");
        EXPECT_EQ(grid.RampCells[col * 4 + 1].Name, "Light Red");
        EXPECT_EQ(grid.RampCells[col * 4 + 2].Name, "Red");
        EXPECT_EQ(grid.RampCells[col * 4 + 3].Name, "Dark Red");
    }
    // The row sets the luminance and the column the saturation, here 180. That is why the name
    // stays the same across a row while the colour fades towards grey.
    const PaletteCell& pale = grid.RampCells[4]; // column 1, row 0
    EXPECT_EQ((HLSColor{pale.Hue, pale.Saturation, pale.Luminance}), (HLSColor{0, 180, 210}));
    EXPECT_EQ(rgb(pale.Color), Rgb(247, 201, 201));
    EXPECT_FALSE(pale.InMainGrid);
    EXPECT_TRUE(pale.Chromatic);
    // The ramp starts right of the main grid, past the separator.
    EXPECT_EQ(grid.RampCells[0].Bounds, (OpalRect{43, 8, 55, 20}));
    EXPECT_EQ(grid.RampCells[15].Bounds, (OpalRect{43 + 45, 8 + 45, 55 + 45, 20 + 45}));
}

TEST(Palette, RampOfWhiteDarkensColumnByColumnAndEndsInBlack)
{
    OpalPaletteGrid grid = built(ap8x4x4);
    grid.RampBase = grid.MainCells[7]; // White
    grid.BuildRamp();
    ASSERT_EQ(grid.RampCells.size(), 16);
    // White has no saturation to reduce, so each column starts 15 darker instead: 240, 225, 210,
    // 195. Luminance 225 gives 225 * 256 / 240 = 240 for each part.
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid.RampCells[col * 4].Luminance, 240 - 15 * col);
    EXPECT_EQ(rgb(grid.RampCells[4].Color), Rgb(240, 240, 240));
    EXPECT_EQ(grid.RampCells[4].Name, "White");
    EXPECT_EQ(grid.RampCells[15].Name, "Black");
    EXPECT_EQ(grid.RampCells[15].Color, 0);
    EXPECT_FALSE(grid.RampCells[15].Chromatic);

    OpalPaletteGrid deep = built(ap32x8x6);
    deep.RampBase = deep.MainCells.last(); // White
    deep.BuildRamp();
    ASSERT_EQ(deep.RampCells.size(), 48);
    // Column 5, row 6 is index 46 of 48, the last shade before the final cell. Luminance 35 gives
    // 35 * 256 / 240 = 37.3, so 37.
    const PaletteCell& charcoal = deep.RampCells[5 * 8 + 6];
    EXPECT_EQ(charcoal.Name, "Charcoal");
    EXPECT_EQ(charcoal.Luminance, 35);
    EXPECT_EQ(rgb(charcoal.Color), Rgb(37, 37, 37));
}

TEST(Palette, RampOfBlueInTheEightRowModes)
{
    for (qint32 mode : {ap8x8x6, ap16x8x6, ap24x8x6, ap32x8x6}) {
        SCOPED_TRACE(mode);
        OpalPaletteGrid grid = built(mode);
        // The base is copied out of the main grid, so it stays valid whatever happens to that
        // list.
        grid.RampBase = *cellNamed(grid.MainCells, "Blue");
        grid.BuildRamp();
        EXPECT_EQ(grid.RampCols, 6);
        EXPECT_EQ(grid.RampRows, 8);
        // Column 1 of these six-column ramps has saturation 200, where column 1 of the four-column
        // ramp has 180. Hence {21, 21, 235} instead of pure blue.
        const PaletteCell& blue = grid.RampCells[1 * 8 + 3];
        EXPECT_EQ(blue.Name, "Blue");
        EXPECT_EQ(rgb(blue.Color), Rgb(21, 21, 235));
        const PaletteCell& pitch = grid.RampCells[0 * 8 + 7];
        EXPECT_EQ(pitch.Name, "Pitch Blue");
        EXPECT_EQ(rgb(pitch.Color), Rgb(0, 0, 85));
    }
}

TEST(Palette, ARampNeedsABaseCell)
{
    OpalPaletteGrid grid = built(ap8x4x4);
    // A default cell is unused, so BuildRamp has nothing to derive from and leaves the single
    // unused cell.
    grid.RampBase = PaletteCell();
    grid.BuildRamp();
    EXPECT_EQ(grid.RampCells.size(), 1);
    EXPECT_FALSE(grid.RampCells[0].Used);
}

TEST(Palette, LeavingARampModeEmptiesTheRamp)
{
    OpalPaletteGrid grid = built(ap8x4x4);
    grid.RampBase = grid.MainCells[0];
    grid.BuildRamp();
    ASSERT_EQ(grid.RampCells.size(), 16);
    // Building another mode drops the shades of the old one; the ramp must not survive into a
    // palette that has no place for it.
    ASSERT_TRUE(grid.BuildPalette(ap8x8));
    EXPECT_EQ(grid.RampCellUpper, 0);
    ASSERT_EQ(grid.RampCells.size(), 1);
    EXPECT_FALSE(grid.RampCells[0].Used);
}

TEST(Palette, AModeOutsideTheListChangesNothing)
{
    // The grid is filled first, ramp included, so that a refused mode would have something to
    // spoil. Callers may keep using the old palette after a false result.
    OpalPaletteGrid grid = built(ap8x4x4);
    grid.RampBase = grid.MainCells[0];
    grid.BuildRamp();
    for (qint32 bad : {14, -1}) {
        EXPECT_FALSE(grid.BuildPalette(bad));
        EXPECT_EQ(grid.MainCells.size(), 8);
        EXPECT_EQ(grid.CellGap, 3);
        EXPECT_EQ(grid.MainCols, 2);
        EXPECT_TRUE(grid.HasRamp);
        EXPECT_EQ(grid.RampCells.size(), 16);
    }
}

TEST(Palette, NearestCellByHueSaturationAndLuminance)
{
    const OpalPaletteGrid grid = built(ap8x3);
    EXPECT_EQ(grid.FindNearestCell(0x0000FF).Name, "Radiant Red 3"); // exact
    EXPECT_EQ(grid.FindNearestCell(0x0000F0).Name, "Radiant Red 3"); // near
    // Graceful Grey differs from black only in luminance, by 120. The hue cells are also 240 away
    // in saturation.
    EXPECT_EQ(grid.FindNearestCell(0x000000).Name, "Graceful Grey"); // nearest to black
    EXPECT_EQ(grid.FindNearestCell(0xFFFFFF).Name, "Weightless White");

    // Equal distances: the first cell in grid order wins. Hue 10 lies 10 from red and orange.
    const qint32 between = HLSToRGB({10, 240, 120});
    // Conversions round, so this makes sure the hue really lies midway before the tie is tested.
    EXPECT_EQ(RGBToHLS(between).Hue, 10);
    EXPECT_EQ(grid.FindNearestCell(between).Name, "Radiant Red 3");
}

TEST(Palette, NearestCellLooksIntoTheRampOnlyWithoutAnExactMatch)
{
    OpalPaletteGrid grid = built(ap8x4x4);
    grid.RampBase = grid.MainCells[0];
    grid.BuildRamp();
    EXPECT_TRUE(grid.FindNearestCell(0x0000FF).InMainGrid); // pure red is in the main grid
    // These are the values of the shade in ramp column 1, row 0. The main grid of this mode holds
    // pure hues and White, so the match can only come from the ramp.
    const PaletteCell pale = grid.FindNearestCell(HLSToRGB({0, 180, 210}));
    EXPECT_FALSE(pale.InMainGrid);
    EXPECT_EQ(pale.Name, "Pale Red");
}

TEST(Palette, BlackInARampModeWithNoRampMatchesNoCell)
{
    OpalPaletteGrid grid = built(ap8x4x4);
    // White is the only cell of this grid without a hue, and at a distance of 240 it does not
    // count as a match.
    EXPECT_FALSE(grid.FindRampBase(0).Used); // black is 240 from White
    const PaletteCell none = grid.FindNearestCell(0);
    EXPECT_FALSE(none.Used);
    // Colour 0 is also black, so a caller has to look at Used to tell "no cell" from a black one.
    EXPECT_EQ(none.Color, 0);
}

TEST(Palette, RampBaseByHueOrByLuminance)
{
    const OpalPaletteGrid grid = built(ap8x4x4);
    // For a colour with a hue only the hue decides: 150 is 10 from Blue and 30 from Cyan, whatever
    // the saturation and luminance.
    EXPECT_EQ(grid.FindRampBase(HLSToRGB({150, 200, 90})).Name, "Blue");
    EXPECT_EQ(grid.FindRampBase(HLSToRGB({30, 100, 200})).Name, "Orange"); // 10 from both: first
    // A grey has no hue to compare and goes by luminance: this one is 120 from White, near enough
    // to be its shade, while black at 240 is not.
    EXPECT_EQ(grid.FindRampBase(0x808080).Name, "White");
}

TEST(Palette, PopupSizeAndHitTesting)
{
    const OpalPaletteGrid small = built(ap8x3);
    // The cells take 15 pixels per column and row including the gap; 8 of the remaining 13 are the
    // margin before the first cell.
    EXPECT_EQ(small.popupSize(), QSize(15 * 8 + 13, 15 * 3 + 13));
    EXPECT_EQ(small.HitTest(8, 8).Name, "Radiant Red 1");
    EXPECT_EQ(small.HitTest(19, 19).Name, "Radiant Red 1");
    // Left and top belong to a cell, right and bottom do not: the first one covers 8 to 19, and
    // the next starts at 23.
    EXPECT_FALSE(small.HitTest(20, 8).Used); // Right is outside
    EXPECT_FALSE(small.HitTest(21, 8).Used); // the gap
    EXPECT_FALSE(small.HitTest(7, 8).Used); // the margin
    EXPECT_EQ(small.HitTest(23, 8).Name, "Outrageous Orange 1");
    EXPECT_EQ(small.HitTest(23, 23).Name, "Outrageous Orange 2");

    OpalPaletteGrid ramp = built(ap8x4x4);
    // The size already includes the ramp's room although no ramp is built yet, so the pop-up need
    // not change size when shades appear.
    EXPECT_EQ(ramp.popupSize(), QSize(30 + 10 + 60 + 8, 60 + 13));
    EXPECT_EQ(ramp.separatorX(), 39);
    ramp.RampBase = ramp.MainCells[5];
    ramp.BuildRamp();
    EXPECT_EQ(ramp.HitTest(43, 8).Name, "Pale Blue");
    // x 98 lies in the ramp cell from 88 to 99 and y 60 in the one from 53 to 64: column 3, row 3.
    EXPECT_EQ(ramp.HitTest(98, 60).Name, "Dark Blue");
}
