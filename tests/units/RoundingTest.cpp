#include <gtest/gtest.h>

#include "units/Rounding.h"

#include <string>

using namespace units;

struct RoundCase {
    double value;
    int digits;
    double halfEven;
    double halfAway;
    double halfUp;
};

class RoundingTable : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTable, EachRuleGivesItsResult)
{
    const RoundCase c = GetParam();
    EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.digits), c.halfEven) << c.value;
    EXPECT_DOUBLE_EQ(roundHalfAwayFromZero(c.value, c.digits), c.halfAway) << c.value;
    EXPECT_DOUBLE_EQ(roundHalfUp(c.value, c.digits), c.halfUp) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundingTable, ::testing::Values(
    // 2.675 is stored as 2.67499999...; its decimal text is what counts
    RoundCase{2.675, 2, 2.68, 2.68, 2.68},
    RoundCase{0.125, 2, 0.12, 0.13, 0.13},
    RoundCase{-2.5, 0, -2, -3, -2},
    RoundCase{8.4, 0, 8, 8, 8},
    RoundCase{8.5, 0, 8, 9, 9},
    RoundCase{9.5, 0, 10, 10, 10},
    RoundCase{1234.565, 2, 1234.56, 1234.57, 1234.57},
    RoundCase{-0.4, 0, 0, 0, 0},
    RoundCase{99.995, 2, 100, 100, 100},
    RoundCase{1.005, 2, 1.0, 1.01, 1.01},
    RoundCase{-1.005, 2, -1.0, -1.01, -1.0},
    RoundCase{3.14159, 3, 3.142, 3.142, 3.142},
    RoundCase{7.0, 2, 7.0, 7.0, 7.0}),
    [](const ::testing::TestParamInfo<RoundCase>& info) { return std::to_string(info.index); });

TEST(Rounding, WholeNumberConversionRoundsHalfToEven)
{
    EXPECT_EQ(roundToLong(2.5), 2);
    EXPECT_EQ(roundToLong(3.5), 4);
    EXPECT_EQ(roundToLong(-3.5), -4);
    EXPECT_EQ(roundToLong(8.4), 8);
}
