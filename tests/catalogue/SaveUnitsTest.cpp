// One save is one unit, for the values the catalogue derives: a recipe's serving row follows every
// store of its sources in the same transaction, whichever door stored it, so that the file agrees
// with itself at once (the consistency check, support/DataCheck.h) and after a crash at any step.

#include "CatalogueFixture.h"

#include "catalogue/RecipeTotals.h"
#include "catalogue/frmAddMeal.h"
#include "catalogue/frmNutTargets.h"
#include "catalogue/frmRecipes.h"
#include "catalogue/frmSelectedNutrients.h"
#include "catalogue/frmSetupFoods.h"
#include "core/PendingHooks.h"
#include "entry/AddRec.h"
#include "entry/EntryState.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "platform/StorePause.h"
#include "support/CrashCopy.h"
#include "support/DataCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

using catalogue::frmAddMeal;
using catalogue::frmRecipes;
using catalogue::frmSelectedNutrients;
using catalogue::frmSetupFoods;
using platform::Answer;
using Step = platform::StorePause::Step;

namespace {

// Two recipes of the user's own, their serving rows as the recipe totals make them: Soup (90010,
// 4 servings: 2 rye crisps, 1.5 oat cakes, an apple and a serving of Chili) and Chili (90020, 2
// servings: 3 oat cakes).
class SaveUnitsTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID) VALUES "
             "(90001, 'Zz rye crisp', 3, '2 pieces', 80, 1.5, 2), (90002, 'Zz oat cake', 4, '1 cake', 120, 4, 2), "
             "(90010, 'Soup', 24, '4', NULL, NULL, 0), (90020, 'Chili', 7, '2', NULL, NULL, 0)");
        exec("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 2), (90010, 90002, 1.5), "
             "(90010, 2801, 1), (90020, 90002, 3)");
        ASSERT_TRUE(catalogue::RecalcRecipes());
        exec("INSERT INTO recipe_detail (RecipeID, MealID, Servings) SELECT 90010, MealID, 1 FROM meals_list "
             "WHERE RecordTypeID = 3 AND Amount = '90020'");
        ASSERT_TRUE(catalogue::RecalcRecipes());
        ASSERT_EQ(findings(), QStringList());
        core::PendingHooks& hooks = core::pendingHooks();
        hooks.AddRec = [](QWidget* window, const QString& binding) { entry::AddRec(window, binding); };
    }
    void TearDown() override
    {
        platform::StorePause::disarm();
        core::resetPendingHooks();
        entry::resetEntryState();
        core::mainState().RecipesOpen = false;
        CatalogueTest::TearDown();
    }

    static QStringList findings() { return testsupport::dataFileFindings(core::MainDB()); }
    double soupCalories() { return value("SELECT Calories FROM meals_list WHERE RecordTypeID = 3 AND Amount = '90010'").toDouble(); }

    static void editCell(platform::DataGrid* grid, int col, const QString& text)
    {
        grid->setFocus();
        grid->setCol(col);
        QWidget* editor = grid->cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Down);
    }
    static void chooseSoup(frmRecipes& w)
    {
        pick(*w.cboRecipes, 90010);
        ASSERT_EQ(w.txtRecipeName->text(), "Soup");
    }
};

struct Door {
    const char* name;
    std::function<void()> store; // checks while the window it stores in is open
};

} // namespace

// Each door stores a source of Soup's serving row; the file agrees with itself as soon as it has,
// with the window still open (the serving rows used to wait for the window to close).
TEST_F(SaveUnitsTest, TheServingRowsFollowEveryDoorIntoARecipesSourcesAtOnce)
{
    const auto inRecipes = [this](const std::function<void(frmRecipes&)>& act) {
        return [this, act] {
            frmRecipes w;
            showWindow(w);
            chooseSoup(w);
            const double before = soupCalories();
            act(w);
            EXPECT_EQ(findings(), QStringList());
            EXPECT_NE(soupCalories(), before) << "the door changed nothing of Soup";
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        };
    };
    const auto inFoods = [this](const std::function<void(frmSetupFoods&)>& act) {
        return [this, act] {
            frmSetupFoods w;
            showWindow(w);
            const int ownFoods = w.cboRecordTypeMeals->findData(2);
            w.cboRecordTypeMeals->setCurrentIndex(ownFoods);
            emit w.cboRecordTypeMeals->activated(ownFoods);
            ASSERT_TRUE(w.datMealsList->recordset().findFirst("MealID = ?", {90002}));
            ASSERT_FALSE(w.datMealsList->recordset().noMatch());
            const double before = soupCalories();
            act(w);
            EXPECT_EQ(findings(), QStringList());
            EXPECT_NE(soupCalories(), before) << "the door changed nothing of Soup";
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        };
    };
    const Door doors[] = {
        {"the servings box, left by Tab", inRecipes([](frmRecipes& w) { typeInto(w.txtServings, "8"); })},
        {"an ingredient's servings cell, its row left",
         inRecipes([](frmRecipes& w) { editCell(w.grdRecipeDetail, 1, "3"); })},
        {"an ingredient deleted", inRecipes([](frmRecipes& w) {
             tests::Responder responder;
             responder.expectBox("Delete Rows", Answer::Yes);
             ASSERT_TRUE(w.datRecipeDetail->recordset().findFirst("MealID = ?", {2801}));
             QTest::mouseClick(w.cmdDeleteRecipeDetail, Qt::LeftButton);
         })},
        {"an ingredient picked", inRecipes([](frmRecipes& w) {
             tests::Responder responder;
             responder.expectWindow<frmAddMeal>([](frmAddMeal& picker) {
                 picker.SSTab1->setCurrentIndex(1);
                 picker.txtFind->setText("banana, raw");
                 QTest::mouseClick(picker.cmdFindFirst, Qt::LeftButton);
                 platform::DataGrid* grid = picker.gridOf(1);
                 QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                   platform::GridGeometry(*grid).cellRect(0, 2).center());
                 QTest::mouseClick(picker.cmdSelectFood[1], Qt::LeftButton);
                 QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
             });
             QTest::mouseClick(w.cmdNewRecipeDetail, Qt::LeftButton);
         })},
        {"another recipe held by it deleted", inRecipes([](frmRecipes& w) {
             tests::Responder responder;
             responder.expectBox("Warning: Delete Recipe?", Answer::Yes);
             pick(*w.cboRecipes, 90020);
             QTest::mouseClick(w.cmdDeleteRecipe, Qt::LeftButton);
         })},
        {"a food's calories cell in the food set-up, its row left",
         inFoods([](frmSetupFoods& w) { editCell(w.grdMealsList, 4, "150"); })},
        {"a food deleted in the food set-up", inFoods([](frmSetupFoods& w) {
             tests::Responder responder;
             responder.expectBox("Warning: Delete Food?", Answer::Yes);
             QTest::mouseClick(w.cmdDeleteMeal, Qt::LeftButton);
         })},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        door.store();
        ASSERT_EQ(findings(), QStringList()) << "after the window closed";
    }
}

// The nutrient selection decides which columns the serving rows count: stored, they follow.
TEST_F(SaveUnitsTest, TheServingRowsFollowTheNutrientSelection)
{
    ASSERT_EQ(value("SELECT NutrientID1 FROM selected_nutrients WHERE PersonID = 1").toInt(), 1);
    {
        frmSelectedNutrients w;
        showWindow(w);
        w.chkNutrient[0]->setChecked(false);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    }
    EXPECT_EQ(soupCalories(), 0) << "no daily totals of calories: the serving counts none";
    EXPECT_EQ(findings(), QStringList());
}

// Copying a recipe makes its serving row in the same transaction.
TEST_F(SaveUnitsTest, ACopiedRecipeIsServedAtOnce)
{
    tests::Responder responder;
    responder.expectBox("Copy Selected Recipe?", Answer::Yes);
    frmRecipes w;
    showWindow(w);
    chooseSoup(w);
    QTest::mouseClick(w.cmdCopyRecipe, Qt::LeftButton);
    EXPECT_EQ(value("SELECT Calories FROM meals_list WHERE RecordTypeID = 3 AND MealDesc = 'Copy of Soup (1 Serv)'")
                  .toDouble(),
              soupCalories());
    EXPECT_EQ(findings(), QStringList());
}

// The steps: the servings typed, Tab, OK, and a crash inside the store. Whatever step the
// crash meets, the file holds the servings with their serving row, or neither.
TEST_F(SaveUnitsTest, ACrashInsideTheStoreOfARecipesServingsLeavesBothOrNeither)
{
    for (int write = 1; write <= 4; ++write) {
        SCOPED_TRACE(write);
        exec("UPDATE meals_list SET Amount = '4' WHERE MealID = 90010");
        ASSERT_TRUE(catalogue::RecalcRecipes());
        testsupport::CrashCopy crash(core::MainDB().path(), Step::Write, write);
        {
            frmRecipes w;
            showWindow(w);
            chooseSoup(w);
            typeInto(w.txtServings, "7");
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        }
        ASSERT_TRUE(crash.taken());
        platform::Database crashed;
        ASSERT_TRUE(crashed.open(crash.path()).ok());
        const QString servings = crashed.scalar("SELECT Amount FROM meals_list WHERE MealID = 90010").toString();
        EXPECT_TRUE(servings == "4" || servings == "7") << servings.toStdString();
        EXPECT_EQ(testsupport::dataFileFindings(crashed), QStringList()) << crash.step().toStdString();
    }
}

// A target set's values and the profile's choice of it are one unit.
TEST_F(SaveUnitsTest, ACrashInsideTheStoreOfATargetSetLeavesItsValuesAndTheChoiceOrNeither)
{
    exec("INSERT INTO nutrition_targets (TargetID, TargetDesc, TargetType, Calories) VALUES (2, 'Mine', 1, 2000)");
    exec("INSERT INTO people (PersonID, PersonName, NutTargetID) VALUES (1, 'Dana', 10)");
    core::mainState().NutTargetID = 10;
    std::optional<testsupport::CrashCopy> crash;
    {
        catalogue::frmNutTargets w;
        showWindow(w);
        pick(*w.cboNutTargetID, 2);
        typeInto(w.txtTarget[1], "1800");
        crash.emplace(core::MainDB().path(), Step::Write, 2);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    }
    EXPECT_EQ(value("SELECT Calories FROM nutrition_targets WHERE TargetID = 2").toDouble(), 1800);
    EXPECT_EQ(value("SELECT NutTargetID FROM people WHERE PersonID = 1").toInt(), 2);
    ASSERT_TRUE(crash->taken());
    platform::Database crashed;
    ASSERT_TRUE(crashed.open(crash->path()).ok());
    EXPECT_EQ(crashed.scalar("SELECT Calories FROM nutrition_targets WHERE TargetID = 2").toDouble(), 2000);
    EXPECT_EQ(crashed.scalar("SELECT NutTargetID FROM people WHERE PersonID = 1").toInt(), 10);
}

// Soup holds a serving of Chili: when Chili's ingredients change, one run of the recipe totals
// serves Soup from Chili's new serving row, not from the one stored when the run began.
TEST_F(SaveUnitsTest, ARecipeHoldingAnotherOnesServingFollowsItInTheSameRun)
{
    exec("UPDATE recipe_detail SET Servings = 4 WHERE RecipeID = 90020");
    const double before = soupCalories();
    ASSERT_TRUE(catalogue::RecalcRecipes());
    EXPECT_EQ(findings(), QStringList());
    EXPECT_NE(soupCalories(), before);
}
