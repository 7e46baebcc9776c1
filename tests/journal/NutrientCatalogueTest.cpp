#include <gtest/gtest.h>

#include "journal/NutrientCatalogue.h"
#include "units/NumberText.h"

using namespace journal;

TEST(NutrientFormat, FollowsTheCatalogueExactly)
{
    const struct {
        const char* fieldName;
        const char* format;
    } cases[] = {
        {"Calories", "0"},        {"Carbs", "0.00"},         {"Fiber", "0.000"},
        {"NetCarbs", "0"},        {"CalFromFatPct", "0"},    {"Custom3", "0.00"},
        {"TransFat", "0.000"},    {"VitaminB12", "0.000"},   {"Cholesterol", "0.00"},
        // anything that is not a catalogue name, letter case included
        {"", "0.00"},             {"calories", "0.00"},      {"FIBER", "0.00"},
        {"Calories ", "0.00"},    {"Water", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NutrientFormat(c.fieldName), c.format) << c.fieldName;
}

TEST(NutrientFormat, ValuesShowRoundedWithoutGrouping)
{
    EXPECT_EQ(formatNutrient(1234.5, "Calories"), "1235");
    EXPECT_EQ(formatNutrient(2.0005, "Fiber"), "2.001");
    EXPECT_EQ(formatNutrient(12345.678, "Sodium"), "12345.68");
    EXPECT_EQ(formatNutrient(0, "Zinc"), "0.000");
    EXPECT_EQ(formatNutrient(-2.5, "NetCarbs"), "-3");
}

TEST(NutrientFormat, UsesTheLocalesDecimalSeparator)
{
    units::setLocale(QLocale(QLocale::German, QLocale::Germany));
    const QString shown = formatNutrient(1234.5, "Carbs");
    units::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(shown, "1234,50");
}

TEST(NutrientCatalogue, NamesTheThirtyFiveColumnsById)
{
    ASSERT_NE(nutrientColumn(1), nullptr);
    EXPECT_STREQ(nutrientColumn(1)->fieldName, "Calories");
    EXPECT_STREQ(nutrientColumn(33)->fieldName, "NetCarbs");
    EXPECT_STREQ(nutrientColumn(35)->fieldName, "TransFat");
    EXPECT_EQ(nutrientColumn(0), nullptr);
    EXPECT_EQ(nutrientColumn(36), nullptr);
    EXPECT_EQ(nutrientColumn(101), nullptr);

    // The database compares column names without regard to case; so does this check.
    ASSERT_NE(findNutrientColumn("sugaralcohols"), nullptr);
    EXPECT_EQ(findNutrientColumn("sugaralcohols")->NutrientID, 34);
    EXPECT_EQ(findNutrientColumn("Calories; DROP TABLE meals"), nullptr);
    EXPECT_EQ(findNutrientColumn(""), nullptr);
}
