// Recipe structures a data file from elsewhere can hold (a recipe containing itself directly or
// through one or two others, a recipe nested 50 deep, a recipe of 10,000 ingredients) through
// every door of this part that works serving rows out: each ends within the bound, a recipe that
// contains itself keeps its serving row and is named in one box, and every other serving row
// agrees with its ingredients.
#include "CatalogueFixture.h"

#include "catalogue/RecipeOrder.h"
#include "catalogue/RecipeTotals.h"
#include "catalogue/frmRecipes.h"
#include "catalogue/frmSetupFoods.h"
#include "core/DbVersion.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "journal/NutrientLoaders.h"
#include "support/RecipeStructures.h"
#include "support/TimeBound.h"

#include <QElapsedTimer>
#include <QPushButton>

using platform::Answer;

// A namespace of its own: the files of a unity batch share the anonymous one.
namespace recipestructures {
namespace {

// A cycle never ends, so a bound far above the fraction of a second an idle machine takes still
// tells it, while a machine whose every core is busy gets its slow but finite cases through.
constexpr int BoundMs = 30000;
using testsupport::cycleLength;
using testsupport::expectedLoop1Calories;
using testsupport::FirstServing;
using testsupport::Structure;
using testsupport::structureName;
using testsupport::structureStatements;

enum class Door { Recalculation, RecipeNameLeft, RecipesOk, FoodsOk, Start };

const char* doorName(Door d)
{
    switch (d) {
    case Door::Recalculation: return "Recalculation";
    case Door::RecipeNameLeft: return "RecipeNameLeft";
    case Door::RecipesOk: return "RecipesOk";
    case Door::FoodsOk: return "FoodsOk";
    case Door::Start: return "Start";
    }
    return "";
}

struct Case {
    Structure structure;
    Door door;
};

class RecipeStructureTable : public CatalogueTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        for (const QString& statement : structureStatements(GetParam().structure))
            exec(statement);
        core::installDbVersionHook();
        catalogue::installRecipeTotalsHook();
    }
    void TearDown() override
    {
        core::resetPendingHooks();
        core::mainState().RecipesOpen = false;
        core::mainState().SetupFormOpen = false;
        CatalogueTest::TearDown();
    }

    QVariantList servingRows()
    {
        QVariantList rows;
        const auto result = core::MainDB().query(
            "SELECT MealID, MealDesc, Calories, Fat FROM meals_list WHERE RecordTypeID = 3 ORDER BY MealID");
        EXPECT_TRUE(result.has_value());
        for (const QVariantList& row : result.value_or(platform::QueryResult{}).rows)
            rows << QVariant(row);
        return rows;
    }

    // The window opened and closed by its OK, which brings the box when one is given.
    template <typename Window>
    void closeByOk(tests::Responder& responder, const QString& box)
    {
        if (!box.isEmpty())
            responder.expectBox(box, Answer::Ok);
        Window w;
        showWindow(w);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible()) << "the window closes";
    }

    // The door, with the responder expecting the box a cycle brings where the door tells it.
    void passDoor(tests::Responder& responder, bool cycle)
    {
        const QString box = QStringLiteral("Recipe Contains Itself");
        switch (GetParam().door) {
        case Door::Recalculation:
            EXPECT_TRUE(catalogue::RecalcRecipes());
            break;
        case Door::RecipeNameLeft: {
            // The name's write carries every serving row worked out again, in its transaction.
            catalogue::frmRecipes w;
            showWindow(w);
            pick(*w.cboRecipes, 91001);
            typeInto(w.txtRecipeName, "Loop 1 renamed");
            EXPECT_EQ(value("SELECT MealDesc FROM meals_list WHERE MealID = 91001"), QVariant("Loop 1 renamed"));
            // left open: its close is the next door
            break;
        }
        case Door::RecipesOk: closeByOk<catalogue::frmRecipes>(responder, cycle ? box : QString()); break;
        case Door::FoodsOk: closeByOk<catalogue::frmSetupFoods>(responder, cycle ? box : QString()); break;
        case Door::Start: {
            // A file of the version before brings the upgrade, which works every serving row out.
            exec("UPDATE version_info SET Version = 2.6");
            core::closeMainDB();
            ASSERT_TRUE(core::openMainDB().ok());
            EXPECT_EQ(core::pendingHooks().CheckDBVersionAndUpdate(), "2.6");
            EXPECT_EQ(value("SELECT Version FROM version_info"), QVariant(2.7));
            break;
        }
        }
    }
};

void PrintTo(const Case& c, std::ostream* os) { *os << structureName(c.structure) << " x " << doorName(c.door); }

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return std::string(structureName(info.param.structure)) + "_" + doorName(info.param.door);
}

QList<Case> allCases()
{
    QList<Case> cases;
    for (Structure s : testsupport::allStructures())
        for (Door d : {Door::Recalculation, Door::RecipeNameLeft, Door::RecipesOk, Door::FoodsOk, Door::Start})
            cases << Case{s, d};
    return cases;
}

} // namespace

TEST_P(RecipeStructureTable, EndsInBoundedTimeAndKeepsOrServesEveryRecipe)
{
    const Structure structure = GetParam().structure;
    const bool cycle = cycleLength(structure) > 0;
    const QVariantList before = servingRows();
    tests::Responder responder;
    qint64 took = 0;
    bool cut = false;
    {
        testsupport::ScopedTimeBound bound(BoundMs);
        ASSERT_TRUE(core::MainDB().reopen().ok()); // under the bound
        bound.restart();
        passDoor(responder, cycle);
        took = bound.elapsedMs();
        cut = bound.cut();
    }
    EXPECT_FALSE(cut) << "still working out serving rows after " << BoundMs << " ms";
    EXPECT_LT(took, BoundMs);
    const QVariant loop1 = value("SELECT Calories FROM meals_list WHERE MealID = ?", {FirstServing});
    if (cycle) {
        EXPECT_EQ(servingRows(), before) << "the serving rows of recipes that contain themselves are kept";
        if (GetParam().door == Door::RecipesOk || GetParam().door == Door::FoodsOk) {
            ASSERT_EQ(responder.records().size(), 1);
            const QString text = responder.records().first().text;
            for (int k = 1; k <= cycleLength(structure); ++k)
                EXPECT_TRUE(text.contains(QStringLiteral("\"Loop %1\"").arg(k))) << text.toStdString();
            EXPECT_TRUE(text.contains(cycleLength(structure) == 1 ? "contains itself" : "contain themselves"))
                << text.toStdString();
        }
    } else {
        EXPECT_EQ(loop1.toDouble(), *expectedLoop1Calories(structure));
        EXPECT_TRUE(responder.records().isEmpty());
    }
    journal::NutrientModel model;
    ASSERT_TRUE(journal::LoadNutrientList(core::MainDB(), model) &&
                journal::FillSelectedNutrientsArray(core::MainDB(), model));
    const std::optional<QStringList> differences = catalogue::servingRowDifferences(core::MainDB(), model);
    ASSERT_TRUE(differences.has_value());
    EXPECT_EQ(*differences, QStringList()) << "every other serving agrees with its ingredients";
    const std::optional<QStringList> named = catalogue::recipesContainingThemselves(core::MainDB());
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->size(), cycleLength(structure));
}

INSTANTIATE_TEST_SUITE_P(StructureByDoor, RecipeStructureTable, ::testing::ValuesIn(allCases()), caseName);

// The order itself: levels by what each recipe holds, cycles of every length apart, a recipe
// that holds one in a cycle still served, and a long chain in linear time.
TEST(RecipeOrder, LevelsFollowWhatEachRecipeHolds)
{
    using catalogue::RecipeHolds;
    // 1 holds 2, 2 holds 3; 4 holds itself; 5 and 6 hold each other; 7 holds 5 (a cycle's serving).
    const catalogue::RecipeOrder order = catalogue::recipeOrder(
        {1, 2, 3, 4, 5, 6, 7}, {{1, 2}, {2, 3}, {4, 4}, {5, 6}, {6, 5}, {7, 5}, {1, 99}, {1, 2}});
    EXPECT_EQ(order.levels, (QList<QList<qint64>>{{3, 7}, {2}, {1}}));
    EXPECT_EQ(order.inCycles, (QList<qint64>{4, 5, 6}));
}

TEST(RecipeOrder, ALongChainAndALongCycleEndQuickly)
{
    constexpr int n = 50000;
    QList<qint64> recipes;
    QList<catalogue::RecipeHolds> chain;
    for (int i = 1; i <= n; ++i) {
        recipes << i;
        if (i < n)
            chain << catalogue::RecipeHolds{i, i + 1};
    }
    QElapsedTimer clock;
    clock.start();
    const catalogue::RecipeOrder straight = catalogue::recipeOrder(recipes, chain);
    EXPECT_EQ(straight.levels.size(), n);
    EXPECT_TRUE(straight.inCycles.isEmpty());
    chain << catalogue::RecipeHolds{n, 1};
    const catalogue::RecipeOrder round = catalogue::recipeOrder(recipes, chain);
    EXPECT_TRUE(round.levels.isEmpty());
    EXPECT_EQ(round.inCycles.size(), n);
    EXPECT_LT(clock.elapsed(), BoundMs);
}

TEST(RecipeOrder, TheBoxNamesAFewRecipesOfMany)
{
    EXPECT_EQ(catalogue::recipesContainingThemselvesText({"Soup"}).section("\r\n", 0, 0),
              "The recipe \"Soup\" contains itself: one of its ingredients is its own serving, or a serving of a "
              "recipe that contains it.  Its serving values cannot be worked out, so they are left as they were.");
    QStringList many;
    for (int i = 1; i <= 12; ++i)
        many << QStringLiteral("R%1").arg(i);
    const QString text = catalogue::recipesContainingThemselvesText(many);
    EXPECT_TRUE(text.startsWith("The recipes \"R1\", \"R2\", \"R3\", \"R4\", \"R5\", \"R6\", \"R7\", \"R8\", \"R9\", "
                                "\"R10\" and 2 more contain themselves"))
        << text.toStdString();
}

} // namespace recipestructures
