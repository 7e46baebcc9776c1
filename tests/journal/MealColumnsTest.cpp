#include <gtest/gtest.h>

#include "DataFileFixture.h"

#include "journal/MealColumns.h"
#include "journal/NutrientLoaders.h"

using namespace journal;

namespace {

// A model with the catalogue entries the captions need and the given slot ids.
NutrientModel modelWith(const std::array<int, 10>& ids)
{
    NutrientModel model;
    model.NutrientInfo[1] = {"Calories", "Calories", "Calories (kcal)", "kcal", "kilocalories", 0};
    model.NutrientInfo[16] = {"Saturated Fat", "SatFat", "Saturated Fat (g)", "g", "grams", 0};
    model.NutrientInfo[28] = {"Custom 1", "Custom1", "Custom 1", "", "", 0};
    model.NutrientInfo[35] = {"Trans Fat", "TransFat", "Trans Fat (g)", "g", "grams", 0};
    for (int k = 1; k <= 10; ++k)
        model.SelectedNutrients[std::size_t(k)] = {ids[std::size_t(k - 1)], QString("Name%1").arg(k), true, {}};
    return model;
}

} // namespace

TEST(MealColumns, BindingAndCaptionOfEachKindOfSlot)
{
    const NutrientModel model = modelWith({1, 16, 35, 28, 0, 0, 0, 0, 0, 0});
    const struct {
        int slot;
        const char* dataField;
        const char* caption;
    } cases[] = {
        {1, "Calories", "Name1\n(kcal)"},
        {2, "SatFat", "Name2\n(g)"},
        {3, "TransFat", "Name3\n(Est. g)"},
        {4, "Custom1", "Name4"},
        {5, "", ""}, // no nutrient: unbound, no caption
    };
    for (const auto& c : cases) {
        const auto column = mealColumn(model, c.slot);
        ASSERT_TRUE(column.has_value()) << c.slot;
        EXPECT_EQ(column->DataField, c.dataField) << c.slot;
        EXPECT_EQ(column->Caption, c.caption) << c.slot;
    }
}

TEST(MealColumns, SetMealFieldsBindsTheTenColumnsThenRefreshes)
{
    const NutrientModel model = modelWith({1, 16, 35, 28, 0, 1, 0, 0, 0, 16});
    QStringList bound;
    int refreshes = 0;
    ASSERT_TRUE(SetMealFields(
        model, [&](int slot, const MealColumn& c) { bound << QString("Nut%1=%2").arg(slot).arg(c.DataField); },
        [&] { ++refreshes; }));
    EXPECT_EQ(bound, (QStringList{"Nut1=Calories", "Nut2=SatFat", "Nut3=TransFat", "Nut4=Custom1", "Nut5=",
                                  "Nut6=Calories", "Nut7=", "Nut8=", "Nut9=", "Nut10=SatFat"}));
    EXPECT_EQ(refreshes, 1);
}

TEST(MealColumns, AnIdOutsideTheCatalogueStopsTheBindingWithoutRefresh)
{
    const NutrientModel model = modelWith({1, 16, 35, 40, 0, 0, 0, 0, 0, 0});
    QList<int> bound;
    int refreshes = 0;
    QString error;
    EXPECT_FALSE(SetMealFields(
        model, [&](int slot, const MealColumn&) { bound << slot; }, [&] { ++refreshes; }, &error));
    EXPECT_EQ(bound, (QList<int>{1, 2, 3}));
    EXPECT_EQ(refreshes, 0);
    EXPECT_TRUE(error.contains("Nut4")) << error.toStdString();
    EXPECT_FALSE(mealColumn(modelWith({-1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 1).has_value());
}

TEST(MealColumns, TotalsRowIsElevenEmptyCells)
{
    const QStringList cells = emptyTotalsRowText().split('\t');
    EXPECT_EQ(cells.size(), 11);
    for (const QString& cell : cells)
        EXPECT_TRUE(cell.isEmpty());
}

TEST(MealColumns, TotalsFollowTheMealsGridSideways)
{
    // Columns 0..14 of a meals grid with two fixed columns; Left <= 0 for the scrolling columns up
    // to the leftmost one shown.
    const int nut1 = 900, amount = 600;
    const struct {
        const char* what;
        QList<int> lefts;
        TotalsAlignment expected;
    } cases[] = {
        {"not scrolled", {0, 0, 0, 1200, 1800, 2700, 3600, 4500, 5400, 6300, 7200, 8100, 9000, 9900, 10800},
         {1, nut1 + amount}},
        {"scrolled by two", {0, 0, 0, 0, 0, 2100, 3000, 3900, 4800, 5700, 6600, 7500, 8400, 9300, 10200},
         {2, nut1}},
        {"scrolled to the end", QList<int>(15, 0), {12, nut1}},
    };
    for (const auto& c : cases) {
        const TotalsAlignment a = alignTotalsColumns(2, c.lefts, nut1, amount);
        EXPECT_EQ(a.LeftCol, c.expected.LeftCol) << c.what;
        EXPECT_EQ(a.Total1Width, c.expected.Total1Width) << c.what;
    }
}

TEST(MealColumns, OnlyTheJournalAndThePlannerAlignATargetsGrid)
{
    EXPECT_TRUE(alignsTargetsGrid("frmDiary"));
    EXPECT_TRUE(alignsTargetsGrid("frmPlanner"));
    EXPECT_FALSE(alignsTargetsGrid("frmQuickDiary"));
    EXPECT_FALSE(alignsTargetsGrid("frmdiary"));
}

namespace {
class ProgramMealColumnsTest : public DataFileTest {};
} // namespace

TEST_F(ProgramMealColumnsTest, AFailureOfTheProgramsBindingIsLogged)
{
    nutrientModel() = modelWith({1, 16, 35, 40, 0, 0, 0, 0, 0, 0});
    int bound = 0;
    EXPECT_FALSE(SetMealFields([&](int, const MealColumn&) { ++bound; }, [] {}));
    EXPECT_EQ(bound, 3);
    const QStringList lines = errorLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(" - frmDiaryFunctions, SetMealFields, ")) << lines[0].toStdString();
}

TEST_F(ProgramMealColumnsTest, TheShippedSelectionGivesTheTenColumns)
{
    ASSERT_TRUE(journal::LoadNutrientList());
    ASSERT_TRUE(journal::FillSelectedNutrientsArray());
    QStringList captions;
    QStringList fields;
    ASSERT_TRUE(SetMealFields(
        [&](int, const MealColumn& c) {
            fields << c.DataField;
            captions << c.Caption;
        },
        [] {}));
    EXPECT_EQ(fields, (QStringList{"Calories", "Fat", "SatFat", "Cholesterol", "Sodium", "Carbs", "Fiber", "Sugar",
                                   "Protein", "NetCarbs"}));
    EXPECT_EQ(captions, (QStringList{"Calories\n(kcal)", "Fat\n(g)", "Sat Fat\n(g)", "Chol\n(mg)", "Sodium\n(mg)",
                                     "Carbs\n(g)", "Fiber\n(g)", "Sugar\n(g)", "Protein\n(g)", "N Carb\n(g)"}));
}
