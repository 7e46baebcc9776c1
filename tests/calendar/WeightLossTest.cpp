#include <gtest/gtest.h>

#include "calendar/WeightLoss.h"
#include "units/NumberText.h"

using namespace calendar;

TEST(WeightLoss, TypedTexts)
{
    EXPECT_EQ(checkWeightText(""), WeightCheck::Empty);
    EXPECT_EQ(checkWeightText("185.5"), WeightCheck::Valid);
    EXPECT_EQ(checkWeightText("1,085.5"), WeightCheck::Valid);
    EXPECT_EQ(checkWeightText("abc"), WeightCheck::NotNumeric);
    EXPECT_EQ(checkWeightText("18o"), WeightCheck::NotNumeric);
    EXPECT_EQ(checkWeightText("inf"), WeightCheck::NotNumeric);
    EXPECT_EQ(checkWeightText("0"), WeightCheck::NotPositive);
    EXPECT_EQ(checkWeightText("-3"), WeightCheck::NotPositive);
    EXPECT_TRUE(weightTextPasses(""));
    EXPECT_FALSE(weightTextPasses("-3"));
    EXPECT_EQ(refusalFor(WeightCheck::NotNumeric).title, "Invalid Weight");
    EXPECT_EQ(refusalFor(WeightCheck::NotNumeric).text,
              "The weight that you entered is invalid.  Please enter a numeric value for your weight.");
    EXPECT_EQ(refusalFor(WeightCheck::NotPositive).text,
              "The weight that you entered is invalid.  Please enter a positive value for your weight.");
    EXPECT_EQ(typedWeight("180.25"), 180.25);
    EXPECT_FALSE(typedWeight(""));
}

TEST(WeightLoss, ShownTexts)
{
    EXPECT_EQ(shownLossText(1.5, 1), "1.5");
    EXPECT_EQ(shownLossText(1.5, -1), "-1.5");
    EXPECT_EQ(shownLossText(0, 1), "0.0");
    EXPECT_EQ(shownLossText(0, -1), "0.0");
    EXPECT_EQ(shownLossText(1.25, 1), "1.3"); // one decimal, halves away from zero
    EXPECT_EQ(units::formatGeneral(185), "185");
    EXPECT_EQ(units::formatGeneral(185.5), "185.5");
    EXPECT_EQ(units::formatGeneral(1085.25), "1085.25");
    EXPECT_EQ(unitLossPattern(1), "0.0");
    EXPECT_EQ(unitLossPattern(2), "0.00");
}

TEST(WeightLoss, FirstWeighInShowsZero)
{
    const LossPlan plan = planLoss({180.0, std::nullopt, std::nullopt, 1, 1});
    EXPECT_EQ(plan.dayLossText, "0");
    EXPECT_FALSE(plan.nextStoredLoss);
    EXPECT_EQ(storedLossFromLabel(plan.dayLossText, 1), 0.0);
}

TEST(WeightLoss, DayBetweenTwoWeighIns)
{
    const LossPlan plan = planLoss({178.5, 180.0, 177.25, 1, 1});
    EXPECT_EQ(plan.dayLossText, "1.5");
    ASSERT_TRUE(plan.nextStoredLoss);
    EXPECT_DOUBLE_EQ(*plan.nextStoredLoss, 1.25);
    EXPECT_EQ(plan.nextLossText, "1.3"); // pounds: one decimal
}

TEST(WeightLoss, ClearingAWeightRebasesTheNext)
{
    const LossPlan plan = planLoss({std::nullopt, 180.0, 177.0, 1, 1});
    EXPECT_EQ(plan.dayLossText, "");
    EXPECT_DOUBLE_EQ(*plan.nextStoredLoss, 3.0);
    // With nothing before it, the next weigh-in becomes the first.
    const LossPlan first = planLoss({std::nullopt, std::nullopt, 177.0, 1, 1});
    EXPECT_DOUBLE_EQ(*first.nextStoredLoss, 0.0);
    EXPECT_EQ(first.nextLossText, "0.0");
}

TEST(WeightLoss, NegativeLossFactorChangesOnlyWhatIsShown)
{
    const LossPlan plan = planLoss({178.5, 180.0, 179.0, -1, 1});
    EXPECT_EQ(plan.dayLossText, "-1.5");
    EXPECT_EQ(storedLossFromLabel(plan.dayLossText, -1), 1.5);
    EXPECT_DOUBLE_EQ(*plan.nextStoredLoss, -0.5); // a gain, stored without the display sign
    EXPECT_EQ(plan.nextLossText, "0.5");
}

TEST(WeightLoss, KilogramsShowTwoDecimalsOnlyForTheRebasedEntry)
{
    const LossPlan plan = planLoss({80.37, 81.0, 80.0, 1, 2});
    EXPECT_EQ(plan.dayLossText, "0.6");
    EXPECT_EQ(storedLossFromLabel(plan.dayLossText, 1), 0.6); // rounded to one decimal by its label
    EXPECT_EQ(plan.nextLossText, "0.37");
    EXPECT_EQ(standardValue(*plan.nextStoredLoss), 0.37);
}

TEST(WeightLoss, StandardKeepsTwoDecimals)
{
    EXPECT_EQ(standardValue(185.456), 185.46);
    EXPECT_EQ(standardValue(2.675), 2.68);
    EXPECT_EQ(standardValue(-0.125), -0.13);
}
