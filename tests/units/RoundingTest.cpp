#include <gtest/gtest.h>

#include "units/Rounding.h"

#include <cmath>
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

// A product or a sum of two amounts is rounded as the decimal result, not as its nearest binary
// double: 25 x 1.333 is 33.325 (binary 33.324999999999996), which a shown value rounds up.
struct DecimalCase {
    double a;
    double b;
    double product;
    double sum;
};

class DecimalArithmetic : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalArithmetic, ProductsAndSumsAreTheDecimalResults)
{
    const DecimalCase c = GetParam();
    EXPECT_EQ(decimalProduct(c.a, c.b), c.product) << c.a << " x " << c.b;
    EXPECT_EQ(decimalProduct(c.b, c.a), c.product);
    EXPECT_EQ(decimalSum(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(decimalSum(c.b, c.a), c.sum);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalArithmetic, ::testing::Values(
    DecimalCase{25, 1.333, 33.325, 26.333},
    DecimalCase{1.5, 1.333, 1.9995, 2.833},
    DecimalCase{0.1, 0.2, 0.02, 0.3},
    DecimalCase{-2.5, 1.333, -3.3325, -1.167},
    DecimalCase{0, 1.333, 0, 1.333},
    DecimalCase{1e20, 3, 3e20, 1e20},
    DecimalCase{1234567.891, 0.001, 1234.567891, 1234567.892}),
    [](const ::testing::TestParamInfo<DecimalCase>& info) { return std::to_string(info.index); });

TEST(Rounding, ADecimalProductRoundsAsItsDecimalText)
{
    EXPECT_EQ(25 * 1.333, 33.324999999999996) << "the binary product this guards against";
    EXPECT_EQ(roundHalfAwayFromZero(decimalProduct(25, 1.333), 2), 33.33);
    EXPECT_EQ(roundHalfAwayFromZero(decimalProduct(1.5, 1.333), 3), 2.0);
    EXPECT_EQ(roundHalfEven(decimalProduct(25, 1.333), 2), 33.32) << "half to even keeps the even neighbour";
    EXPECT_EQ(roundHalfAwayFromZero(decimalSum(decimalSum(0.1, 0.2), 0.145), 2), 0.45);
    EXPECT_TRUE(std::isnan(decimalProduct(std::nan(""), 2)));
    EXPECT_TRUE(std::isinf(decimalSum(HUGE_VAL, 2)));
}
