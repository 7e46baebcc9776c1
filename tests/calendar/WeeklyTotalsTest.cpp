#include <gtest/gtest.h>

#include "calendar/WeeklyTotals.h"

using namespace calendar;

TEST(WeeklyTotals, LossColours)
{
    EXPECT_EQ(lossColor(1.5, 1, true), LossColorLoss);
    EXPECT_EQ(lossColor(-1.5, 1, true), LossColorGain);
    EXPECT_EQ(lossColor(0, 1, true), LossColorSame);
    // With the other sign a shown gain is a loss, and still green.
    EXPECT_EQ(lossColor(-1.5, -1, true), LossColorLoss);
    EXPECT_EQ(lossColor(1.5, -1, true), LossColorGain);
    EXPECT_EQ(lossColor(1.5, 1, false), LossColorSame);
    EXPECT_EQ(lossColor(-1.5, -1, false), LossColorSame);
    EXPECT_EQ(LossColorGain, 0xFFu);
    EXPECT_EQ(LossColorLoss, 0x8000u);
    EXPECT_FALSE(lossTextColor("", 1, true));
}

namespace {

std::array<CellLoss, CellCount + 1> emptyCells()
{
    std::array<CellLoss, CellCount + 1> cells;
    for (int i = 1; i <= CellCount; ++i)
        cells[i] = {true, true, {}};
    return cells;
}

} // namespace

TEST(WeeklyTotals, RowsWithoutLossesShowZeroInTheUnitsFormat)
{
    const auto cells = emptyCells();
    const MonthTotals pounds = monthTotals(cells, 1, 1, true);
    EXPECT_EQ(pounds.weekText[1], "0.0");
    EXPECT_EQ(pounds.weekColor[1], LossColorSame);
    EXPECT_EQ(pounds.monthText, "0.0");
    const MonthTotals kilograms = monthTotals(cells, 2, 1, true);
    EXPECT_EQ(kilograms.weekText[6], "0.00");
    EXPECT_EQ(kilograms.monthText, "0.00");
}

TEST(WeeklyTotals, NeighbourDaysCountInTheirRowOnly)
{
    auto cells = emptyCells();
    cells[2] = {true, false, "1.0"}; // a day of the previous month
    cells[5] = {true, true, "0.5"};
    cells[10] = {true, true, "-2.0"};
    cells[40] = {false, false, "3.0"}; // a hidden row does not count
    const MonthTotals totals = monthTotals(cells, 1, 1, true);
    EXPECT_EQ(totals.weekText[1], "1.5");
    EXPECT_EQ(totals.weekColor[1], LossColorLoss);
    EXPECT_EQ(totals.weekText[2], "-2.0");
    EXPECT_EQ(totals.weekColor[2], LossColorGain);
    EXPECT_EQ(totals.weekText[6], "0.0");
    EXPECT_EQ(totals.monthText, "-1.5");
    EXPECT_EQ(totals.monthColor, LossColorGain);
}

TEST(WeeklyTotals, ShownValuesAreSummedAsShown)
{
    auto cells = emptyCells();
    cells[8] = {true, true, "0.13"};
    cells[9] = {true, true, "0.13"};
    EXPECT_EQ(monthTotals(cells, 2, 1, true).weekText[2], "0.26");
    EXPECT_EQ(monthTotals(cells, 1, 1, true).weekText[2], "0.3");
}

TEST(WeeklyTotals, NegativeFactorAndColourCodingOff)
{
    auto cells = emptyCells();
    cells[15] = {true, true, "-1.5"}; // a loss with the negative sign
    cells[22] = {true, true, "0.5"};  // a gain
    const MonthTotals negative = monthTotals(cells, 1, -1, true);
    EXPECT_EQ(negative.weekText[3], "-1.5");
    EXPECT_EQ(negative.weekColor[3], LossColorLoss);
    EXPECT_EQ(negative.weekColor[4], LossColorGain);
    const MonthTotals plain = monthTotals(cells, 1, -1, false);
    for (int row = 1; row <= WeekRowCount; ++row)
        EXPECT_EQ(plain.weekColor[row], LossColorSame);
    EXPECT_EQ(plain.monthColor, LossColorSame);
}
