#include <gtest/gtest.h>

#include "core/HealthCalcs.h"
#include "tools/CaloricNeeds.h"

using namespace tools;

TEST(CaloricNeeds, WorkedExamples)
{
    const struct {
        double weight;
        int age, height, genderId, uomId;
        const char* resting;
        const char* columns[3];
    } cases[] = {
        {180, 40, 70, 1, 1, "1808 calories.", {"2440 calories", "2856 calories", "3435 calories"}},
        {65, 30, 165, 2, 2, "1442 calories.", {"1946 calories", "2278 calories", "2739 calories"}},
    };
    for (const auto& c : cases) {
        const double bmr = core::bmrFor(c.weight, c.age, c.height, c.genderId, c.uomId);
        EXPECT_EQ(restingCaloriesText(bmr), c.resting) << bmr;
        for (int column = 0; column < ActivityLevelCount; ++column)
            EXPECT_EQ(activityCaloriesText(bmr, column), c.columns[column]) << bmr << " column " << column;
    }
}

TEST(CaloricNeeds, FiguresRoundHalvesToEvenFromTheUnroundedRate)
{
    EXPECT_EQ(restingCaloriesText(1522.5), "1522 calories.");
    EXPECT_EQ(restingCaloriesText(1523.5), "1524 calories.");
    // 1522.5 x 1.58 = 2405.55: the column is rounded from the unrounded rate, not from 1522.
    EXPECT_EQ(activityCaloriesText(1522.5, 1), "2406 calories");
    EXPECT_EQ(activityCaloriesText(1000, 0), "1350 calories");
    EXPECT_EQ(activityCaloriesText(1250, 2), "2375 calories");
}

TEST(CaloricNeeds, ActivityColumns)
{
    const auto& levels = activityLevels();
    EXPECT_EQ(levels[0].caption, "Light");
    EXPECT_EQ(levels[1].examples, "Biking, Swimming, Tennis, Mowing");
    EXPECT_EQ(levels[2].opening, "If you can maintain a heavy activity level");
    EXPECT_EQ(levels[0].connectorX, 3360);
    EXPECT_EQ(levels[1].connectorX, 5160);
    EXPECT_EQ(levels[2].connectorX, 6960);
}

TEST(CaloricNeeds, AdviceForTheCurrentWeight)
{
    EXPECT_EQ(caloricAdvice(0, QStringLiteral("2440 calories"), QStringLiteral("1808 calories."), true),
              "With a light activity level you will need to consume 2440 calories per day to maintain your current "
              "weight.  If you're trying to lose weight by cutting calories, a healthy idea would be to consume less "
              "than 2440 calories without going much less than your BMR of 1808 calories, or your metabolism may "
              "slow down as a result.  In addition, most experts agree that 500-1000 calories per day is the most you "
              "can safely cut from your diet.");
}

TEST(CaloricNeeds, AdviceForTheGoalWeight)
{
    EXPECT_EQ(caloricAdvice(2, QStringLiteral("3435 calories"), QStringLiteral("1808 calories."), false),
              "If you can maintain a heavy activity level you'll need to consume 3435 calories each day to maintain "
              "your goal weight.  If you're trying to lose weight by cutting your calories, this doesn't necessarily "
              "mean that 3435 calories should be your goal right now.  Most experts agree that 500-1000 calories per "
              "day is the most you can safely cut from your diet.  In any case, try not to go much less than your BMR "
              "of 1808 calories or this may slow your metabolism and make it harder to burn fat.");
}

TEST(CaloricNeeds, Heights)
{
    EXPECT_EQ(heightCaption(5, 10, 1), "70 Inches");
    EXPECT_EQ(heightCaption(5, 10.5, 1), "70.5 Inches");
    EXPECT_EQ(heightCaption(1, 75, 2), "175 Cm");
    EXPECT_EQ(formulaHeight(1, 75, 2), 175);
    EXPECT_EQ(formulaHeight(5, 10.5, 1), 70) << "halves to even";
    EXPECT_EQ(formulaHeight(5, 11.5, 1), 72);
    EXPECT_EQ(formulaHeight(5000, 0, 1), std::nullopt) << "beyond a 16-bit whole number";
}

TEST(CaloricNeeds, CurrentAgeIsCalendarYears)
{
    EXPECT_EQ(calendarYearsOld(QDate(1990, 12, 31), QDate(2026, 1, 1)), 36);
    EXPECT_EQ(calendarYearsOld(QDate(1980, 12, 15), QDate(2026, 12, 12)), 46);
}

TEST(CaloricNeeds, WhatCanBeEstimated)
{
    const CaloricInputs good{180.0, 40, 70, 1};
    EXPECT_TRUE(canEstimate(good));
    const struct {
        CaloricInputs inputs;
        const char* why;
    } refused[] = {
        {{std::nullopt, 40, 70, 1}, "no weight"},
        {{0.0, 40, 70, 1}, "a weight of 0"},
        {{-10.0, 40, 70, 1}, "a negative weight"},
        {{5000.0, 40, 70, 1}, "an impossible weight"},
        {{180.0, std::nullopt, 70, 1}, "no age"},
        {{180.0, -1, 70, 1}, "a negative age"},
        {{180.0, 400, 70, 1}, "an impossible age"},
        {{180.0, 40, std::nullopt, 1}, "no height"},
        {{180.0, 40, 0, 1}, "a height of 0"},
        {{180.0, 40, 70, std::nullopt}, "no gender"},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(canEstimate(c.inputs)) << c.why;
    EXPECT_TRUE(canEstimate({180.0, 0, 70, 2})) << "a newborn's age";
}

TEST(CaloricNeeds, Prompts)
{
    EXPECT_EQ(caloricNeedsPrompt(), "Click the <Calculate Now> button to see your results.");
    EXPECT_EQ(caloricNeedsLeadIn(), "So, if you did nothing but lie awake in bed all day, you would burn");
}
