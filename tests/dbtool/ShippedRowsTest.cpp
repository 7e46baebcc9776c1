// The reference rows of the shipped tlg2x.dat.
#include "DbToolTestSupport.h"

#include "dbtool/NutrientColumns.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dbtool;
using namespace dbtool::test;

namespace {

class ShippedRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = std::make_unique<SqliteDb>(copyShipped(m_dir));
    }

    SqliteDb& db() { return *m_db; }

    QTemporaryDir m_dir;
    std::unique_ptr<SqliteDb> m_db;
};

} // namespace

TEST_F(ShippedRows, MealTypesAreTheNineOfTheCurrentStructure)
{
    EXPECT_EQ(column(db(), "SELECT MealTypeID || ' ' || MealTypeDesc FROM meal_types ORDER BY MealTypeID"),
              QStringList({"1 Breakfast", "2 Morn. Snack", "3 Lunch", "4 Aft. Snack", "5 Dinner", "6 Dessert",
                           "7 Late Snack", "8 Drink", "9 Supplement"}));
}

TEST_F(ShippedRows, UnitSystemsShowLbsAndKg)
{
    EXPECT_EQ(column(db(), "SELECT UomID || ' ' || UomDisplay FROM uom ORDER BY UomID"),
              QStringList({"1 Lbs", "2 Kg"}));
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM uom WHERE UomDescription IS NULL"), 0);
    EXPECT_EQ(column(db(), "SELECT GenderID || ' ' || GenderDescription FROM genders ORDER BY GenderID"),
              QStringList({"1 Male", "2 Female"}));
}

TEST_F(ShippedRows, NutrientsZeroTo35NameTheColumnsInOrderWithTheirFormats)
{
    EXPECT_EQ(column(db(), "SELECT NutrientID FROM nutrients ORDER BY NutrientID").size(), 36);
    QStringList names = column(db(), "SELECT NutFieldName FROM nutrients WHERE NutrientID > 0 ORDER BY NutrientID");
    EXPECT_EQ(names, nutrientColumns());

    const char* formats[35]
        = {"0",     "0.00",  "0.00", "0.00",  "0.000", "0.00",  "0.000", "0.00",  "0.00",  "0.000", "0.00", "0.000",
           "0.000", "0.000", "0.00", "0.000", "0.000", "0.000", "0.00",  "0.000", "0.000", "0",     "0",    "0",
           "0",     "0",     "0",    "0.00",  "0.00",  "0.00",  "0.00",  "0.00",  "0",     "0.000", "0.000"};
    const QStringList stored = column(db(), "SELECT NutFormat FROM nutrients WHERE NutrientID > 0 ORDER BY NutrientID");
    ASSERT_EQ(stored.size(), 35);
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(stored.at(i), QLatin1String(formats[i])) << "NutrientID " << i + 1;
}

TEST_F(ShippedRows, TheThreeLaterNutrientsAreAsTheUpgradeInsertsThem)
{
    EXPECT_EQ(column(db(),
                     "SELECT NutrientID || '|' || NutDescription || '|' || NutShortDescription || '|' || "
                     "NutFieldName || '|' || NutFormat || '|' || NutSortOrder || '|' || NutUoMShort || '|' || "
                     "NutUoMLong || '|' || NutDescPlusUoM FROM nutrients WHERE NutrientID >= 33 ORDER BY NutrientID"),
              QStringList({"33|Net Carbs (Atkins)|N Carb|NetCarbs|0|15|g|grams|Net Carbs (Atkins) (g)",
                           "34|Sugar Alcohols|Sug Al|SugarAlcohols|0.000|22|g|grams|Sugar Alcohols (g)",
                           "35|Trans Fat|Trn Fat|TransFat|0.000|24|g|grams|Trans Fat (g)"}));
}

TEST_F(ShippedRows, EveryNutrientRowCanBeListedAndSorted)
{
    // Lists show NutDescPlusUoM and order by NutSortOrder: neither may be missing or repeated.
    EXPECT_EQ(integer(db(), "SELECT count(*) FROM nutrients WHERE NutDescPlusUoM IS NULL OR NutSortOrder IS NULL"), 0);
    EXPECT_EQ(integer(db(), "SELECT count(DISTINCT NutSortOrder) FROM nutrients"), 36);
    EXPECT_EQ(text(db(), "SELECT NutUoMShort FROM nutrients WHERE NutFieldName = 'Calories'"), "kcal");
    EXPECT_EQ(text(db(), "SELECT NutUoMShort FROM nutrients WHERE NutFieldName = 'Sodium'"), "mg");
    EXPECT_EQ(text(db(), "SELECT NutUoMShort FROM nutrients WHERE NutFieldName = 'VitaminB12'"), "ug");
    EXPECT_EQ(text(db(), "SELECT NutUoMShort FROM nutrients WHERE NutFieldName = 'CalFromFatPct'"), "%");
}
