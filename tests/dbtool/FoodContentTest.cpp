// The shipped food list as a whole: every food's values are those of a real food of its kind.
#include "DbToolTestSupport.h"
#include "ShippedFile.h"
#include "SourceFoods.h"

#include "dbtool/NutrientColumns.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace dbtool;
using namespace dbtool::test;

namespace {

// Room for the two-decimal rounding of a stored value.
constexpr double kRounding = 0.005 + 1e-9;

struct ShippedFood {
    qint64 mealId = 0;
    QString code;
    QString description;
    QString amount;
    qint64 group = 0;
    qint64 recordType = 0;
    qint64 modified = 0;
    QHash<QString, std::optional<double>> values;

    // An unknown amount counts as none.
    double value(const QString& column) const { return values.value(column).value_or(0); }
};

QStringList valueColumns() { return nutrientColumns() << QStringLiteral("GIValue"); }

std::vector<ShippedFood> shippedFoods(ShippedFile& db)
{
    const QStringList columns = valueColumns();
    SqliteStatement query = db.prepare(
        QStringLiteral("SELECT MealID, USDANum, MealDesc, Amount, MealGroupID, RecordTypeID, IsModified, %1 "
                       "FROM meals_list ORDER BY MealID")
            .arg(columns.join(QStringLiteral(", "))));
    std::vector<ShippedFood> foods;
    while (query.step()) {
        ShippedFood food {query.integer(0), query.text(1), query.text(2), query.text(3), query.integer(4),
                          query.integer(5), query.integer(6), {}};
        for (int i = 0; i < columns.size(); ++i)
            food.values.insert(columns.at(i), query.isNull(7 + i) ? std::nullopt
                                                                   : std::optional<double>(query.real(7 + i)));
        foods.push_back(food);
    }
    return foods;
}

QHash<QString, const SourceFood*> sourcesByCode()
{
    QHash<QString, const SourceFood*> byCode;
    for (const SourceFood& food : sourceFoods())
        byCode.insert(food.code, &food);
    return byCode;
}

QString describe(const ShippedFood& food) { return food.code + QStringLiteral(" ") + food.description; }

// The energy of a food's parts: 4 kcal per gram of carbohydrate and protein, 9 of fat, 7 of alcohol,
// 2.4 of sugar alcohols (which the carbohydrate includes, as on a label). With fibreAware, fibre
// counts 2 kcal per gram in place of 4.
double energyOfParts(const ShippedFood& food, bool fibreAware)
{
    const double sugarAlcohols = food.value("SugarAlcohols");
    const double fibre = fibreAware ? food.value("Fiber") : 0;
    return 4 * (food.value("Carbs") - sugarAlcohols - fibre) + 2 * fibre + 4 * food.value("Protein")
        + 9 * food.value("Fat") + 7 * food.value("Alcohol") + 2.4 * sugarAlcohols;
}

// Calories per 100 g that real foods of each group lie within (water and black coffee at 0, pure
// fat at 902; the bounds leave room for the leanest and the richest food of its kind).
struct GroupRange {
    qint64 group;
    double low;
    double high;
};

const GroupRange kGroupRanges[] = {
    {1, 0, 120},   // beverages as served: water to whole-milk cocoa and shakes
    {2, 20, 400},  // light beer to cream liqueurs
    {3, 150, 560}, // stuffing and crumpets to pie crust and butter crackers
    {4, 40, 500},  // cooked hot cereals to granola
    {5, 50, 480},  // cooked grains and polenta to dry instant noodles
    {6, 20, 560},  // skim milk to dry whole milk and powdered creamer
    {7, 200, 902}, // vinaigrettes to oils and lard
    {8, 10, 400},  // rhubarb and lemon juice to dried fruit
    {9, 5, 400},   // leafy greens to sun-dried tomatoes and fried potatoes
    {10, 20, 740}, // soy milk and tofu to macadamia nuts
    {11, 80, 500}, // tripe to fatty braised ribs
    {12, 80, 820}, // lean tenderloin to salt pork and fatback
    {13, 80, 500}, // skinless breast to roasted skin
    {14, 50, 400}, // lean white fish to dried salted cod and oily fish
    {15, 80, 450}, // lean veal and venison to fatty lamb
    {16, 50, 560}, // lean deli breast to pepperoni and salami
    {17, 0, 500},  // clear broth to pesto and dry soup mixes
    {18, 250, 620}, // jerky and popcorn to chips and cheese snacks
    {19, 0, 620},  // sugar-free gelatin to chocolate
    {20, 40, 450}, // stewed vegetables to fried and buttered dishes
    {21, 50, 450}, // restaurant soups to fried sides
    {22, 0, 900},  // salt and vinegar to oil-based condiments
};

class FoodContent : public ::testing::Test {
protected:
    FoodContent() : m_foods(shippedFoods(m_db)) {}

    ShippedFile m_db {QStringLiteral("tlg2x.dat")};
    std::vector<ShippedFood> m_foods;
};

} // namespace

TEST_F(FoodContent, TheListHoldsEverySourceFoodWithItsServingValues)
{
    const QHash<QString, const SourceFood*> sources = sourcesByCode();
    ASSERT_EQ(m_foods.size(), sourceFoods().size());
    QStringList wrong;
    for (const ShippedFood& food : m_foods) {
        const SourceFood* source = sources.value(food.code);
        if (!source) {
            wrong << describe(food) + QStringLiteral(": no source");
            continue;
        }
        if (food.mealId != source->mealId || food.description != source->description || food.group != source->group
            || food.amount != source->amount || food.values.value("GIValue") != source->giValue)
            wrong << describe(food) + QStringLiteral(": describing columns");
        for (auto it = source->per100g.cbegin(); it != source->per100g.cend(); ++it) {
            const std::optional<double> stored = food.values.value(it.key());
            const bool agree = it.value() ? stored && std::abs(*stored - *it.value() * source->grams / 100) <= kRounding
                                          : !stored;
            if (!agree)
                wrong << describe(food) + QStringLiteral(": ") + it.key();
        }
    }
    EXPECT_EQ(wrong, QStringList());
}

TEST_F(FoodContent, EveryFoodHasAGroupAndAUniqueCodeOfThatGroup)
{
    const QStringList prefixes = {"BV", "AB", "BB", "BC", "GR", "DE", "FO", "FR", "VG", "LN", "BF",
                                  "PK", "PO", "FS", "LG", "SL", "SS", "SN", "SD", "PD", "FF", "CS"};
    EXPECT_EQ(m_db.integer("SELECT count(*) FROM meal_groups WHERE MealGroupID <> 24"), prefixes.size());
    QStringList wrong;
    for (const ShippedFood& food : m_foods) {
        if (food.group < 1 || food.group > prefixes.size()) {
            wrong << describe(food) + QStringLiteral(": group");
            continue;
        }
        // The legume code that marks the oldest batch of new foods keeps its historical form.
        const QRegularExpression form(QStringLiteral("^%1\\d{3}$").arg(prefixes.at(food.group - 1)));
        if (!form.match(food.code).hasMatch() && !(food.code == QLatin1String("16098B") && food.group == 10))
            wrong << describe(food) + QStringLiteral(": code of another group");
        if (food.recordType != 1 || food.modified != 0)
            wrong << describe(food) + QStringLiteral(": not a pre-loaded food");
    }
    EXPECT_EQ(wrong, QStringList());
    EXPECT_EQ(m_db.column("SELECT USDANum FROM meals_list GROUP BY USDANum HAVING count(*) > 1"), QStringList());
    EXPECT_EQ(m_db.integer("SELECT count(*) FROM meals_list WHERE MealGroupID NOT IN (SELECT MealGroupID FROM "
                           "meal_groups)"),
              0);
}

TEST_F(FoodContent, DescriptionsAreUniqueAndTidy)
{
    // Two entries of one name in a food list leave the user guessing which to take.
    EXPECT_EQ(m_db.column("SELECT MealDesc FROM meals_list GROUP BY MealDesc HAVING count(*) > 1"), QStringList());
    QStringList wrong;
    for (const ShippedFood& food : m_foods) {
        if (food.description.isEmpty() || food.description != food.description.simplified()
            || food.description.contains(QLatin1Char('"')) || food.amount.isEmpty())
            wrong << describe(food);
    }
    EXPECT_EQ(wrong, QStringList());
}

TEST_F(FoodContent, NoValueIsNegativeAndTheMainOnesAreKnown)
{
    QStringList wrong;
    for (const ShippedFood& food : m_foods) {
        for (const QString& column : valueColumns()) {
            if (food.values.value(column).value_or(0) < 0)
                wrong << describe(food) + QStringLiteral(": ") + column;
        }
        for (const char* column : {"Calories", "Carbs", "Fat", "Protein"}) {
            if (!food.values.value(QLatin1String(column)))
                wrong << describe(food) + QStringLiteral(": no ") + QLatin1String(column);
        }
    }
    EXPECT_EQ(wrong, QStringList());
}

TEST_F(FoodContent, CaloriesAgreeWithTheEnergyOfTheParts)
{
    // 15 %, or 10 kcal for a serving of few calories: published values use each food's own factors.
    QStringList wrong;
    for (const ShippedFood& food : m_foods) {
        const double calories = food.value("Calories");
        const double allowed = std::max(0.15 * calories, 10.0);
        const double off = std::min(std::abs(calories - energyOfParts(food, false)),
                                    std::abs(calories - energyOfParts(food, true)));
        if (off > allowed)
            wrong << QStringLiteral("%1: %2 kcal, parts %3").arg(describe(food)).arg(calories).arg(
                energyOfParts(food, false));
    }
    EXPECT_EQ(wrong, QStringList());
}

TEST_F(FoodContent, CaloriesPer100GramsLieInTheRangeOfTheirGroup)
{
    const QHash<QString, const SourceFood*> sources = sourcesByCode();
    QHash<qint64, int> perGroup;
    QStringList wrong;
    for (const ShippedFood& food : m_foods) {
        const SourceFood* source = sources.value(food.code);
        ASSERT_NE(source, nullptr) << describe(food).toStdString();
        const auto range = std::find_if(std::begin(kGroupRanges), std::end(kGroupRanges),
                                        [&](const GroupRange& r) { return r.group == food.group; });
        ASSERT_NE(range, std::end(kGroupRanges)) << "no range for group " << food.group;
        const double per100g = food.value("Calories") * 100 / source->grams;
        if (per100g < range->low - 0.5 || per100g > range->high + 0.5)
            wrong << QStringLiteral("%1: %2 kcal/100 g").arg(describe(food)).arg(per100g);
        ++perGroup[food.group];
    }
    EXPECT_EQ(wrong, QStringList());
    for (const GroupRange& range : kGroupRanges)
        EXPECT_GE(perGroup.value(range.group), 20) << "group " << range.group;
}

TEST_F(FoodContent, DerivedColumnsFollowTheirFormulas)
{
    struct Share {
        const char* energy;
        const char* part;
        double factor;
        const char* percent;
    };
    const Share shares[] = {{"CalFromFat", "Fat", 9, "CalFromFatPct"},
                            {"CalFromProtein", "Protein", 4, "CalFromProteinPct"},
                            {"CalFromCarb", "Carbs", 4, "CalFromCarbPct"}};
    QStringList wrong;
    for (const ShippedFood& food : m_foods) {
        const double calories = food.value("Calories");
        for (const Share& share : shares) {
            const double energy = food.value(share.energy);
            const double percent = food.value(share.percent);
            if (std::abs(energy - food.value(share.part) * share.factor) > kRounding)
                wrong << describe(food) + QStringLiteral(": ") + QLatin1String(share.energy);
            const double expected = calories == 0 ? 0 : energy / calories * 100;
            if (std::abs(percent - expected) > kWhole || percent != std::floor(percent))
                wrong << describe(food) + QStringLiteral(": ") + QLatin1String(share.percent);
        }
        const double netCarbs = food.value("NetCarbs");
        if (std::abs(netCarbs - (food.value("Carbs") - food.value("Fiber") - food.value("SugarAlcohols"))) > kWhole
            || netCarbs != std::floor(netCarbs))
            wrong << describe(food) + QStringLiteral(": NetCarbs");
        for (int i = 1; i <= 5; ++i) {
            if (food.values.value(QStringLiteral("Custom%1").arg(i)) != std::optional<double>(0))
                wrong << describe(food) + QStringLiteral(": Custom%1").arg(i);
        }
    }
    EXPECT_EQ(wrong, QStringList());
}

TEST_F(FoodContent, PartsFitInTheirWhole)
{
    QStringList wrong;
    for (const SourceFood& food : sourceFoods()) {
        auto value = [&](const char* column) { return food.per100g.value(QLatin1String(column)).value_or(0); };
        const QString name = food.code + QStringLiteral(" ") + food.description;
        if (value("Carbs") + value("Protein") + value("Fat") + value("Alcohol") > 100.01)
            wrong << name + QStringLiteral(": more than 100 g in 100 g");
        for (const char* part : {"Fiber", "Sugar", "SugarAlcohols"}) {
            if (value(part) > value("Carbs") + 0.01)
                wrong << name + QStringLiteral(": ") + QLatin1String(part) + QStringLiteral(" above Carbs");
        }
        if (value("SatFat") + value("MonoFat") + value("PolyFat") + value("TransFat") > value("Fat") + 0.05)
            wrong << name + QStringLiteral(": fatty acids above Fat");
        if (value("Sodium") > 39340) // pure salt
            wrong << name + QStringLiteral(": Sodium");
    }
    EXPECT_EQ(wrong, QStringList());
}

TEST_F(FoodContent, ServingWeightsInTheAmountMatchTheGrams)
{
    // "1 oz (28 g)": a weight in grams is the serving's grams; ounces and fluid ounces come close.
    const QRegularExpression inGrams(QStringLiteral("\\(([\\d.]+) ?g\\)"));
    const QString count = QStringLiteral("(?:^|[\\s(])((?:\\d+ )?\\d+/\\d+|[\\d.]+) ");
    const QRegularExpression inOunces(count + QStringLiteral("oz\\b"));
    const QRegularExpression inFluidOunces(count + QStringLiteral("fl oz\\b"));
    auto number = [](const QString& text) { // "2", "1.5", "1/2", "1 1/2"
        const int space = text.indexOf(QLatin1Char(' '));
        const QString fraction = text.mid(space + 1);
        const int slash = fraction.indexOf(QLatin1Char('/'));
        const double whole = space < 0 ? 0 : text.left(space).toDouble();
        return whole
            + (slash < 0 ? fraction.toDouble() : fraction.left(slash).toDouble() / fraction.mid(slash + 1).toDouble());
    };
    int checked = 0;
    QStringList wrong;
    for (const SourceFood& food : sourceFoods()) {
        const QString name = QStringLiteral("%1 \"%2\" %3 g").arg(food.code, food.amount).arg(food.grams);
        if (const auto match = inGrams.match(food.amount); match.hasMatch()) {
            ++checked;
            if (std::abs(match.captured(1).toDouble() - food.grams) > 0.01)
                wrong << name;
        }
        if (const auto match = inOunces.match(food.amount); match.hasMatch()) {
            const double grams = number(match.captured(1)) * 28.3495;
            if (food.grams < 0.9 * grams || food.grams > 1.1 * grams)
                wrong << name;
        }
        if (const auto match = inFluidOunces.match(food.amount); match.hasMatch()) {
            const double millilitres = number(match.captured(1)) * 29.5735;
            if (food.grams < 0.85 * millilitres || food.grams > 1.2 * millilitres)
                wrong << name;
        }
    }
    EXPECT_EQ(wrong, QStringList());
    EXPECT_GT(checked, 1000);
}

TEST_F(FoodContent, EverydaySearchesFindSeveralFoods)
{
    SqliteStatement search = m_db.prepare(
        QStringLiteral("SELECT count(*) FROM meals_list WHERE MealDesc LIKE '%' || ? || '%'"));
    for (const char* word : {"apple", "chicken breast", "milk", "pizza", "rice", "coffee", "beer", "egg", "bread",
                             "yogurt"}) {
        search.bind(1, QString::fromLatin1(word));
        ASSERT_TRUE(search.step());
        EXPECT_GE(search.integer(0), 3) << word;
        search.reset();
    }
}
