/*
 * Drives the recipe window through its own controls and checks the data file, the panels and the
 * announced changes after each step. The fixture stores two recipes with known figures; a test
 * opens frmRecipes, picks a recipe, types or clicks, and reads the result back with SQL. Boxes and
 * dialogs are answered by a Responder, which must be told what to expect before the click that
 * opens them. Edits to a name or serving count are stored when the box is left, while the serving
 * rows are brought up to date when the window closes through OK. Global window state and hooks are
 * shared between tests and reset after each one.
 */
#include "CatalogueFixture.h"

#include "catalogue/RecipeSetup.h"
#include "catalogue/frmAddMeal.h"
#include "catalogue/frmRecipes.h"
#include "core/MainDb.h"
#include "core/PendingHooks.h"
#include "entry/AddRec.h"
#include "entry/EntryState.h"
#include "entry/frmAddRec.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "support/DataChangeRecorder.h"
#include "support/DataCheck.h"
#include "support/DatabaseDump.h"
#include "support/HostileInput.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>
#include <tuple>

using catalogue::frmAddMeal;
using catalogue::frmRecipes;
using platform::Answer;

namespace {

// Two recipes of the user's own: Soup (90010, 4 servings: 2 rye crisps, 1.5 oat cakes and an
// apple) and Chili (90020, 2 servings: 3 oat cakes), with Soup's stale serving row 90011.
// The journal's nutrients are Calories, Fat, Sat Fat, Chol, Sodium, Carbs, Fiber, Sugar, Protein
// and net carbs.
class RecipesWindowTest : public CatalogueTest {
protected:
    // The base fixture goes first, because the statements here need its open data file. Existing
    // masters and serving rows are removed so that the list holds just the two recipes and counts
    // by RecordTypeID are exact.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        exec("DELETE FROM meals_list WHERE RecordTypeID IN (0, 3)");
        // Serving row 90011 starts with 1 kcal and 1 g of fat, figures that cannot be right for
        // Soup, so a test can see when it is rewritten. Chili has no serving row at all, which
        // covers the case where one must be created.
        exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID) VALUES "
             "(90001, 'Zz rye crisp', 3, '2 pieces', 80, 1.5, 2), (90002, 'Zz oat cake', 4, '1 cake', 120, 4, 2), "
             "(90010, 'Soup', 24, '4', NULL, NULL, 0), (90011, 'Soup (1 Serv)', 24, '90010', 1, 1, 3), "
             "(90020, 'Chili', 7, '2', NULL, NULL, 0)");
        exec("UPDATE meals_list SET CalFromFat = 10, CalFromCarb = 50, CalFromProtein = 20 WHERE MealID IN (90001, 90002)");
        exec("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 2), (90010, 90002, 1.5), "
             "(90010, 2801, 1), (90020, 90002, 3)");
        // The New button reaches the add dialog through this hook, so it has to be set before any
        // test clicks it.
        core::PendingHooks& hooks = core::pendingHooks();
        hooks.AddRec = [](QWidget* window, const QString& binding) { entry::AddRec(window, binding); };
    }
    // Undoes the state that outlives a window, before the base fixture closes down. Several tests
    // let the window go without pressing OK, so the RecipesOpen flag is cleared here for the next
    // test.
    void TearDown() override
    {
        core::resetPendingHooks();
        entry::resetEntryState();
        core::mainState().RecipesOpen = false;
        CatalogueTest::TearDown();
    }

    int count(const QString& where) { return value("SELECT count(*) FROM meals_list WHERE " + where).toInt(); }
    // Reads the apple's figure from the data file instead of fixing it in the test, so expected
    // totals follow whatever that food holds.
    double apple(const char* field) { return value(QStringLiteral("SELECT %1 FROM meals_list WHERE MealID = 2801").arg(field)).toDouble(); }
    static QString panel(frmRecipes& w, int slot) { return w.pnlNut[slot]->text(); }
    static int rows(frmRecipes& w) { return w.datRecipeDetail->recordset().recordCount(); }
    // Searches the picker for the text and adds the first food found with its "+".
    static void addFirstFound(frmAddMeal& picker, const QString& text)
    {
        // The find box, the grid and the "+" button used below all belong to tab 1, so that tab
        // has to be in front before they can be clicked.
        picker.SSTab1->setCurrentIndex(1);
        picker.txtFind->setText(text);
        QTest::mouseClick(picker.cmdFindFirst, Qt::LeftButton);
        platform::DataGrid* grid = picker.gridOf(1);
        // Clicking a cell makes the first row found the current one, which is the row the "+" then
        // adds.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, platform::GridGeometry(*grid).cellRect(0, 2).center());
        QTest::mouseClick(picker.cmdSelectFood[1], Qt::LeftButton);
    }

    // Collects the data changes announced while a test runs, in order, so a test can check both
    // that a change was announced and that it was announced only once.
    tests::DataChangeRecorder announced;
};

// Rounds like the calorie panel, with halves away from zero: 137.5 gives "138".
QString whole(double value) { return QString::number(std::round(value)); }

} // namespace

TEST_F(RecipesWindowTest, WithoutRecipesTheWindowSaysHowToMakeOne)
{
    exec("DELETE FROM meals_list WHERE RecordTypeID = 0");
    tests::Responder responder; // any box would fail the test
    frmRecipes w;
    showWindow(w);
    EXPECT_EQ(w.windowTitle(), "Recipe Setup");
    EXPECT_EQ(w.cboRecipes->text(), "(Click <New> to create a new recipe)");
    EXPECT_EQ(rows(w), 0);
    // Opened without a recipe the panels are blank; they show "---" when a recipe has no figure
    // for a nutrient, and also after the last recipe is deleted.
    EXPECT_EQ(panel(w, 1), "");
    EXPECT_EQ(w.lblNut[1]->text(), "Calories (kcal):");
    EXPECT_TRUE(core::mainState().RecipesOpen);
    EXPECT_FALSE(w.txtRecipeName->isEnabled()) << "no recipe to type a name for";
    EXPECT_FALSE(w.txtServings->isEnabled());
    // The three buttons have nothing to work on. None of them may ask a question or change a row,
    // which the empty list of responder records confirms at the end.
    QTest::mouseClick(w.cmdCopyRecipe, Qt::LeftButton);
    QTest::mouseClick(w.cmdDeleteRecipe, Qt::LeftButton);
    QTest::mouseClick(w.cmdDeleteRecipeDetail, Qt::LeftButton);
    EXPECT_EQ(count("RecordTypeID = 0"), 0);
    EXPECT_TRUE(responder.records().isEmpty());
}

TEST_F(RecipesWindowTest, OpensOnTheFirstRecipeByNameWithOneServingsTotals)
{
    frmRecipes w;
    showWindow(w);
    // Chili comes first by name although Soup has the lower id.
    EXPECT_EQ(w.cboRecipes->value().toInt(), 90020);
    EXPECT_EQ(w.txtRecipeName->text(), "Chili");
    EXPECT_EQ(w.txtServings->text(), "2");
    EXPECT_EQ(rows(w), 1);
    EXPECT_EQ(panel(w, 1), "180") << "3 oat cakes of 120 kcal over 2 servings";
    EXPECT_EQ(panel(w, 2), "6.00");
    EXPECT_EQ(panel(w, 3), "---") << "no ingredient has saturated fat";
    EXPECT_EQ(w.lblNutrientTotals2->text(), "(out of 2 servings)");

    pick(*w.cboRecipes, 90010);
    EXPECT_EQ(w.txtRecipeName->text(), "Soup");
    EXPECT_EQ(rows(w), 3);
    // Soup makes 4 servings: 160 kcal of rye crisp, 180 of oat cake and the apple's own calories,
    // divided by 4.
    EXPECT_EQ(panel(w, 1), whole((2 * 80 + 1.5 * 120 + apple("Calories")) / 4));
    // Regaining the focus later changes nothing.
    w.hide();
    showWindow(w);
    EXPECT_EQ(w.txtRecipeName->text(), "Soup");
}

TEST_F(RecipesWindowTest, TheServingsBoxKeepsANumberAndTheTotalsFollowIt)
{
    frmRecipes w;
    showWindow(w);
    // Each case gives the text typed, the text kept, the calories for one serving and the note.
    // Chili holds 360 kcal in all, so 4 servings show 90. A kept "0" stays in the box but divides
    // by 1, hence 360. The note says "serving" only for the exact text "1", so "1.0" takes the
    // plural.
    const QList<std::tuple<QString, QString, QString, QString>> cases{
        {"-2", "1", "360", "(out of 1 serving)"},  {"", "1", "360", "(out of 1 serving)"},
        {"abc", "1", "360", "(out of 1 serving)"}, {"0", "0", "360", "(out of 0 servings)"},
        {"4", "4", "90", "(out of 4 servings)"},    {"1.0", "1.0", "360", "(out of 1.0 servings)"},
    };
    for (const auto& [typed, kept, calories, note] : cases) {
        typeInto(w.txtServings, typed);
        EXPECT_EQ(w.txtServings->text(), kept) << typed.toStdString();
        EXPECT_EQ(panel(w, 1), calories) << typed.toStdString();
        EXPECT_EQ(w.lblNutrientTotals2->text(), note) << typed.toStdString();
        EXPECT_EQ(value("SELECT Amount FROM meals_list WHERE MealID = 90020").toString(), kept)
            << typed.toStdString() << ": what the box keeps is stored as it is left, never the text typed";
    }
    pick(*w.cboRecipes, 90010);
    EXPECT_EQ(value("SELECT Amount FROM meals_list WHERE MealID = 90020").toString(), "1.0")
        << "choosing another recipe writes what was typed";
}

TEST_F(RecipesWindowTest, NewRecipeGoesThroughTheAddDialogAndIsChosen)
{
    // Two dialogs are scripted in the order the test opens them: the first is filled in and
    // accepted, the second is rejected.
    tests::Responder responder;
    responder
        .expectWindow<entry::frmAddRec>([](entry::frmAddRec& d) {
            EXPECT_EQ(d.windowTitle(), "Add a New Recipe");
            QTest::keyClicks(d.txtAddRec6[0], "Bean salad");
            d.txtAddRec6[1]->setText("3");
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        })
        .expectWindow<entry::frmAddRec>([](entry::frmAddRec&) {}, tests::Responder::Finish::Reject);
    // Read before the window opens, since the new master is expected to take the next id after the
    // highest.
    const int next = value("SELECT max(MealID) + 1 FROM meals_list").toInt();
    frmRecipes w;
    showWindow(w);
    QTest::mouseClick(w.cmdNewRecipe, Qt::LeftButton);
    EXPECT_EQ(value("SELECT MealDesc || '|' || Amount || '|' || MealGroupID || '|' || RecordTypeID FROM meals_list "
                    "WHERE MealID = ?",
                    {next})
                  .toString(),
              "Bean salad|3|24|0");
    EXPECT_EQ(w.cboRecipes->value().toInt(), next);
    EXPECT_EQ(w.cboRecipes->text(), "Bean salad");
    EXPECT_EQ(w.txtRecipeName->text(), "Bean salad");
    // A new recipe has no ingredients, so its list is empty and its panels show "---" rather than
    // 0.
    EXPECT_EQ(rows(w), 0);
    EXPECT_EQ(panel(w, 1), "---");

    // Cancelled: nothing more, the same recipe stays chosen.
    QTest::mouseClick(w.cmdNewRecipe, Qt::LeftButton);
    // Soup, Chili and Bean salad: the cancelled dialog added no fourth master.
    EXPECT_EQ(count("RecordTypeID = 0"), 3);
    EXPECT_EQ(w.cboRecipes->value().toInt(), next);

    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(count("RecordTypeID = 3 AND Amount = '" + QString::number(next) + "'"), 0)
        << "a recipe without ingredients gets no serving row";
}

TEST_F(RecipesWindowTest, CopyMakesADuplicateThatIsChosenAndServedAfterClosing)
{
    tests::Responder responder;
    // The same question is declined once and then accepted, so the first click proves that No
    // leaves the two recipes as they were.
    responder.expectBox("Copy Selected Recipe?", Answer::No).expectBox("Copy Selected Recipe?", Answer::Yes);
    const int next = value("SELECT max(MealID) + 1 FROM meals_list").toInt();
    frmRecipes w;
    showWindow(w);
    pick(*w.cboRecipes, 90010);
    QTest::mouseClick(w.cmdCopyRecipe, Qt::LeftButton);
    EXPECT_EQ(count("RecordTypeID = 0"), 2);
    QTest::mouseClick(w.cmdCopyRecipe, Qt::LeftButton);
    EXPECT_EQ(responder.records().last().text, "Make a duplicate copy of the following recipe: Soup?");
    // The copy becomes the chosen recipe at once, with the serving count and the three ingredients
    // of the original.
    EXPECT_EQ(w.cboRecipes->value().toInt(), next);
    EXPECT_EQ(w.txtRecipeName->text(), "Copy of Soup");
    EXPECT_EQ(w.txtServings->text(), "4");
    EXPECT_EQ(rows(w), 3);
    // Closing through OK works out the serving rows; only then does the copy get one of its own,
    // linked by the copy's id in Amount.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(count("RecordTypeID = 3 AND MealDesc = 'Copy of Soup (1 Serv)' AND Amount = '" + QString::number(next) + "'"),
              1);
}

TEST_F(RecipesWindowTest, DeleteTakesTheRecipeAndItsServingRowThenShowsTheFirstLeft)
{
    // A journal entry that uses Soup's serving row. Deleting the recipe has to take this entry
    // along, as the question shown to the user says.
    exec("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, IsPlanned) "
         "VALUES (-2, 9001, '2026-03-01', 1, 90011, 1, 0)");
    tests::Responder responder;
    // Three answers for three clicks: Soup declined, Soup deleted, then Chili deleted as the last
    // recipe.
    responder.expectBox("Warning: Delete Recipe?", Answer::No)
        .expectBox("Warning: Delete Recipe?", Answer::Yes)
        .expectBox("Warning: Delete Recipe?", Answer::Yes);
    frmRecipes w;
    showWindow(w);
    pick(*w.cboRecipes, 90010);
    QTest::mouseClick(w.cmdDeleteRecipe, Qt::LeftButton);
    EXPECT_EQ(count("MealID = 90010"), 1);
    EXPECT_TRUE(announced.changes.isEmpty()) << "declined, nothing changed";
    QTest::mouseClick(w.cmdDeleteRecipe, Qt::LeftButton);
    EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue})
        << "the windows showing its journal rows follow at once";
    EXPECT_EQ(responder.records().last().text, "When you delete this recipe, any journal entries containing this recipe "
                                               "will also be deleted.  Are you sure you want to continue?");
    // Master and serving row go together; the two checks after it cover the journal entry and the
    // ingredient list, so nothing is left that refers to the deleted ids.
    EXPECT_EQ(count("MealID IN (90010, 90011)"), 0);
    EXPECT_EQ(value("SELECT count(*) FROM meals WHERE MealID = 90011").toInt(), 0);
    EXPECT_EQ(value("SELECT count(*) FROM recipe_detail WHERE RecipeID = 90010").toInt(), 0);
    EXPECT_EQ(w.txtRecipeName->text(), "Chili");
    EXPECT_EQ(w.cboRecipes->value().toInt(), 90020);

    EXPECT_EQ(w.lblNutrientTotals2->text(), "(out of 2 servings)");
    QTest::mouseClick(w.cmdDeleteRecipe, Qt::LeftButton);
    EXPECT_EQ(w.cboRecipes->text(), "(Click <New> to create a new recipe)");
    EXPECT_EQ(rows(w), 0);
    // With the last recipe gone, all ten panels must lose the figures Chili showed a moment ago.
    for (int slot = 1; slot <= 10; ++slot)
        EXPECT_EQ(panel(w, slot), "---") << slot;
    EXPECT_EQ(w.lblNutrientTotals2->text(), "") << "no recipe is left to have servings";
    EXPECT_FALSE(w.txtServings->isEnabled()) << "nor a box to type them in";
    EXPECT_FALSE(w.txtRecipeName->isEnabled());
}

TEST_F(RecipesWindowTest, DeletingAnIngredientRecomputesTheTotals)
{
    tests::Responder responder;
    responder.expectBox("Delete Rows", Answer::Yes);
    frmRecipes w;
    showWindow(w);
    pick(*w.cboRecipes, 90010);
    // The delete button works on the current record of the ingredient list, so the apple is made
    // current first.
    ASSERT_TRUE(w.datRecipeDetail->recordset().findFirst("MealID = ?", {2801}));
    QTest::mouseClick(w.cmdDeleteRecipeDetail, Qt::LeftButton);
    EXPECT_EQ(value("SELECT count(*) FROM recipe_detail WHERE RecipeID = 90010").toInt(), 2);
    EXPECT_EQ(count("MealID = 2801"), 1) << "the food stays";
    // What remains is 160 + 180 = 340 kcal over 4 servings, 85 each; here the panel follows at
    // once, without another choice of recipe.
    EXPECT_EQ(panel(w, 1), whole((2 * 80 + 1.5 * 120) / 4.0));
}

TEST_F(RecipesWindowTest, AFoodPickedIsAddedOnceAndTheTotalsWaitForTheNextChoice)
{
    tests::Responder responder;
    // Kept as a separate step because both visits to the picker add the same food.
    const auto addRye = [](frmAddMeal& picker) { addFirstFound(picker, "zz rye crisp"); };
    responder.expectWindow<frmAddMeal>([&](frmAddMeal& picker) {
        EXPECT_EQ(picker.windowTitle(), "Add a Food to this Recipe");
        addRye(picker);
        QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
    });
    frmRecipes w;
    showWindow(w);
    // Chili shows 180 kcal. One rye crisp of 80 kcal would make it (360 + 80) / 2 = 220, so an
    // early recalculation would be noticed below.
    const QString before = panel(w, 1);
    QTest::mouseClick(w.cmdNewRecipeDetail, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(folders.dataDir() + "/errorlog.txt")) << "the new row is found and shown";
    // A picked food enters the recipe with 1 serving, to be changed in the grid afterwards.
    EXPECT_EQ(value("SELECT Servings FROM recipe_detail WHERE RecipeID = 90020 AND MealID = 90001").toDouble(), 1);
    EXPECT_EQ(rows(w), 2);
    EXPECT_EQ(w.grdRecipeDetail->col(), 1);
    EXPECT_EQ(panel(w, 1), before);

    // The second visit picks the food already present, so a box is expected this time and the
    // ingredient count has to stay at 2.
    responder
        .expectWindow<frmAddMeal>([&](frmAddMeal& picker) {
            addRye(picker);
            QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
        })
        .expectBox("Food Already in Recipe", Answer::Ok);
    QTest::mouseClick(w.cmdNewRecipeDetail, Qt::LeftButton);
    EXPECT_EQ(value("SELECT count(*) FROM recipe_detail WHERE RecipeID = 90020").toInt(), 2);
}

// In the recipe window's picker a recipe's serving row shows one serving in the Servings column,
// not the recipe's id its Amount holds.
TEST_F(RecipesWindowTest, ThePickersServingsColumnShowsOneServingForARecipesServingRow)
{
    frmRecipes w;
    showWindow(w);
    // Filled while the picker is open and checked after it has closed, so it must outlive the
    // handler.
    QString shown;
    tests::Responder responder;
    responder.expectWindow<frmAddMeal>([&](frmAddMeal& picker) {
        picker.SSTab1->setCurrentIndex(1);
        // The text matches "Soup (1 Serv)" but not the master "Soup", whose name lacks the
        // bracket.
        picker.txtFind->setText(QStringLiteral("soup (1"));
        QTest::mouseClick(picker.cmdFindFirst, Qt::LeftButton);
        platform::DataGrid* grid = picker.gridOf(1);
        // Reading row 0 makes sense only if the search found exactly this one row.
        ASSERT_EQ(picker.bindingOf(1)->recordset().recordCount(), 1);
        shown = grid->column("Servings").cellText(grid->rowBookmark(0));
        QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.cmdNewRecipeDetail, Qt::LeftButton);
    EXPECT_EQ(shown, "1 serving");
}

// The recipe window's picker finds a food named with the capital I with a dot however it is typed,
// and the search adds the food found.
TEST_F(RecipesWindowTest, ThePickerFindsEveryFormOfTheCapitalIWithADot)
{
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
         "(90030, 'İSKENDER kebab', 7, '1 plate', 420, 2)");
    for (const char* typed : {"İSKENDER", "İskender", "iskender", "ISKENDER"}) {
        SCOPED_TRACE(typed);
        // Removes what the previous spelling added; otherwise the food would already be in the
        // recipe and the picker would meet the duplicate box, which is not expected here.
        exec("DELETE FROM recipe_detail WHERE MealID = 90030");
        frmRecipes w;
        showWindow(w);
        tests::Responder responder;
        responder.expectWindow<frmAddMeal>([&](frmAddMeal& picker) {
            addFirstFound(picker, QString::fromUtf8(typed));
            QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
        });
        QTest::mouseClick(w.cmdNewRecipeDetail, Qt::LeftButton);
        // The window opens on Chili, the first recipe by name, so the food found must end up in
        // recipe 90020.
        EXPECT_EQ(value("SELECT count(*) FROM recipe_detail WHERE RecipeID = 90020 AND MealID = 90030").toInt(), 1);
    }
}

// Soup's serving row in Soup, or in Chili once Chili's serving is in Soup, would count a recipe
// in itself; any other serving row is a fine ingredient.
TEST_F(RecipesWindowTest, ARecipeNeverContainsItsOwnServing)
{
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, RecordTypeID) VALUES "
         "(90021, 'Chili (1 Serv)', 24, '90020', 3), (90030, 'Stock', 24, '1', 0), "
         "(90031, 'Stock (1 Serv)', 24, '90030', 3)");
    EXPECT_TRUE(catalogue::servesRecipeItself(core::MainDB(), 90010, 90011));
    // At this point Soup does not contain Chili and Chili does not contain Soup, so Chili's
    // serving may go into Soup.
    EXPECT_FALSE(catalogue::servesRecipeItself(core::MainDB(), 90010, 90021));
    EXPECT_FALSE(catalogue::servesRecipeItself(core::MainDB(), 90010, 90001)) << "a food of the user's own";
    // Builds a chain: Soup now holds a serving of Chili, and Stock holds a serving of Soup.
    exec("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90021, 1), (90030, 90011, 1)");
    // Stock holds Soup, which holds Chili: none of their servings can go into Chili.
    for (int serving : {90021, 90011, 90031})
        EXPECT_TRUE(catalogue::servesRecipeItself(core::MainDB(), 90020, serving)) << serving;
    // The rule has a direction: Stock already contains Chili by way of Soup, and adding Chili's
    // serving once more makes no loop.
    EXPECT_FALSE(catalogue::servesRecipeItself(core::MainDB(), 90030, 90021)) << "Chili holds no Stock";
}

TEST_F(RecipesWindowTest, PickingTheRecipesOwnServingIsRefusedAndTheServingStaysTheSame)
{
    const auto addSoupServing = [](frmAddMeal& picker) {
        addFirstFound(picker, "soup (1");
        QTest::mouseClick(picker.cmdOK, Qt::LeftButton);
    };
    QStringList served;
    // Three rounds, because a serving row counted in its own recipe would add its last figures at
    // every close and so change from one round to the next.
    for (int close = 0; close < 3; ++close) {
        tests::Responder responder;
        responder.expectWindow<frmAddMeal>(addSoupServing).expectBox("Recipe Cannot Contain Itself", Answer::Ok);
        frmRecipes w;
        showWindow(w);
        pick(*w.cboRecipes, 90010);
        QTest::mouseClick(w.cmdNewRecipeDetail, Qt::LeftButton);
        EXPECT_EQ(responder.records().last().text,
                  "The food: \"Soup (1 Serv)\" is a serving of your current recipe, or of a recipe that contains it, "
                  "so it cannot be part of your current recipe.");
        // Refused means not stored: no recipe at all may hold Soup's serving row.
        EXPECT_EQ(value("SELECT count(*) FROM recipe_detail WHERE MealID = 90011").toInt(), 0);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        // Read after OK has rewritten the serving rows, so each round records a newly worked out
        // figure.
        served << value("SELECT Calories FROM meals_list WHERE MealID = 90011").toString();
    }
    EXPECT_EQ(served, QStringList(3, served.first())) << "every close serves the same figures";
}

// Whatever window is shown under it, the close announces the change once; the windows decide what
// they show of it.
TEST_F(RecipesWindowTest, ClosingWritesTheNameTypedAndServesEveryRecipe)
{
    const QList<std::tuple<QString, bool>> cases{
        {"frmDiary", false}, {"frmPlanner", false}, {"frmData", true}, {"frmData", false}, {"frmGraphs", true},
    };
    for (const auto& [form, quickOpen] : cases) {
        // The recorder lives as long as the test, so it is emptied for each case; the single
        // announcement expected below then belongs to this close alone.
        announced.changes.clear();
        core::mainState().CurrentFormName = form;
        core::mainState().QuickDiaryOpen = quickOpen;
        frmRecipes w;
        showWindow(w);
        w.txtRecipeName->setFocus();
        // The stored name is expected to be just the typed text, so taking the focus must select
        // the old name for the keys to replace.
        QTest::keyClicks(w.txtRecipeName, "Hot " + form);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(core::mainState().RecipesOpen);
        EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue}) << form.toStdString();
        EXPECT_EQ(value("SELECT MealDesc FROM meals_list WHERE MealID = 90020").toString(), "Hot " + form);
        // One row, not one per close: the row made in the first pass is found again by its Amount
        // and renamed in the later ones. Its 180 kcal are Chili's 360 over 2 servings.
        EXPECT_EQ(count("RecordTypeID = 3 AND Amount = '90020' AND MealDesc = 'Hot " + form + " (1 Serv)' AND Calories = 180"),
                  1);
        // Puts the name back so that each case starts from the same recipe list.
        exec("UPDATE meals_list SET MealDesc = 'Chili' WHERE MealID = 90020");
    }
    // Soup was never chosen here, yet its row changes too, since closing works out every recipe.
    // Its two foods alone give (2 x 1.5 + 1.5 x 4) / 4 = 2.25 g of fat, above the 1 g stored at
    // the start.
    EXPECT_EQ(count("MealID = 90011 AND MealDesc = 'Soup (1 Serv)' AND Fat > 1"), 1) << "the stale row follows";
}

TEST_F(RecipesWindowTest, ARecipeNameIsStoredExactlyAsTypedAndNothingElseChanges)
{
    frmRecipes w;
    showWindow(w);
    ASSERT_EQ(w.txtRecipeName->text(), "Chili");
    // Only the serving rows (and the recipe totals' work table) follow a stored name.
    const QString otherTables = testsupport::dumpDatabase(core::MainDB().path(), {"meals_list", "temp_recipes"});
    // The names and amounts of the other masters and foods joined into one text. The edited recipe
    // and the serving rows are left out, as both may change when a name is stored.
    const auto otherFoods = [this] {
        return value("SELECT group_concat(MealID || MealDesc || Amount, '|') FROM meals_list WHERE MealID <> 90020 "
                     "AND RecordTypeID <> 3")
            .toString();
    };
    const QString othersBefore = otherFoods();
    // Each text is typed over the one before and must come back unchanged from both the data file
    // and the box.
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        typeInto(w.txtRecipeName, input.text);
        EXPECT_EQ(value("SELECT MealDesc FROM meals_list WHERE MealID = 90020").toString(), input.text);
        EXPECT_EQ(w.txtRecipeName->text(), input.text);
    }
    EXPECT_EQ(otherFoods(), othersBefore);
    // Compared once after all the texts, so damage done by any one of them to another table would
    // show here.
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), {"meals_list", "temp_recipes"}), otherTables);
    EXPECT_EQ(testsupport::dataFileFindings(core::MainDB()), QStringList());
}

TEST_F(RecipesWindowTest, ARenamedRecipeShowsUnderItsNewNameInTheList)
{
    frmRecipes w;
    showWindow(w);
    typeInto(w.txtRecipeName, "Red chili");
    // Choosing another recipe makes the list show the renamed one as an ordinary entry, so its
    // text is checked apart from the name box.
    pick(*w.cboRecipes, 90010);
    // Lets queued events run before the list is read, so a refresh left for the event loop has
    // taken place.
    QApplication::processEvents();
    // Looks the entry up by recipe id; a missing entry gives an empty text and fails the
    // comparison instead of stopping the test.
    EXPECT_EQ(w.cboRecipes->list().displayText(90020).value_or(QString()), "Red chili");
    EXPECT_EQ(w.cboRecipes->text(), "Soup");
}

// Another program holds a read of the data file, so the file refuses every save. After the refused
// Copy, choosing another recipe shows that recipe. A name typed that cannot be stored is told once
// at each door: Copy then asks nothing and copies nothing, and choosing another recipe keeps the
// window and its list on the recipe, with the name as typed; once the read ends, the choice stores
// the name and the window follows its list.
TEST_F(RecipesWindowTest, AfterARefusalTheWindowFollowsItsListAndKeepsWhatWasTyped)
{
    frmRecipes w;
    showWindow(w);
    pick(*w.cboRecipes, 90010);
    // Shortens the time SQLite waits for a lock to 100 ms, so each of the refused saves below
    // gives up quickly.
    ASSERT_TRUE(core::MainDB().execute("PRAGMA busy_timeout = 100"));
    platform::Database reader;
    ASSERT_TRUE(reader.open(core::MainDB().path()).ok());
    // In SQLite a plain BEGIN takes no lock yet. The SELECT that follows takes the read lock, and
    // the open transaction holds it until the ROLLBACK, even though the query itself has finished.
    ASSERT_TRUE(reader.execute("BEGIN"));
    ASSERT_TRUE(reader.query("SELECT count(*) FROM people").has_value());
    {
        tests::Responder responder;
        responder.expectBox("Copy Selected Recipe?", Answer::Yes).expectBox("Error Saving Data", Answer::Ok);
        // The question still comes first, because no typed text is waiting to be stored; the
        // refusal is met only when the copy is written.
        w.cmdCopyRecipe->click();
    }
    {
        tests::Responder responder; // any box fails the case
        pick(*w.cboRecipes, 90020);
        EXPECT_EQ(w.txtRecipeName->text(), "Chili");
        EXPECT_EQ(w.txtServings->text(), "2");
        EXPECT_EQ(rows(w), 1);
        EXPECT_EQ(panel(w, 1), "180");
    }
    {
        tests::Responder responder;
        responder.expectBox("Error Saving Data", Answer::Ok);
        // Leaving the name box tries to store the text, which is the first of the three refusals
        // of this name.
        typeInto(w.txtRecipeName, "Red chili");
    }
    {
        tests::Responder responder;
        responder.expectBox("Error Saving Data", Answer::Ok);
        // Only the error box is expected: the waiting name is tried before the question, and when
        // that fails Copy stops there.
        w.cmdCopyRecipe->click();
    }
    EXPECT_EQ(count("MealDesc LIKE 'Copy of%'"), 0);
    {
        tests::Responder responder;
        responder.expectBox("Error Saving Data", Answer::Ok);
        // The choice also tries the waiting name first. As it fails again, the window must not
        // move on to Soup, or the typed text would be lost.
        pick(*w.cboRecipes, 90010);
    }
    EXPECT_EQ(w.cboRecipes->value().toInt(), 90020) << "the list goes back to the recipe shown";
    EXPECT_EQ(w.txtRecipeName->text(), "Red chili") << "what was typed is kept for another try";
    EXPECT_EQ(rows(w), 1);
    // Ends the reader's transaction and with it the read lock, so saves work from here on.
    ASSERT_TRUE(reader.execute("ROLLBACK"));
    {
        tests::Responder responder;
        // No answer is scripted: the same choice that was refused before now has to pass without a
        // box.
        pick(*w.cboRecipes, 90010);
    }
    EXPECT_EQ(w.txtRecipeName->text(), "Soup");
    EXPECT_EQ(rows(w), 3);
    EXPECT_EQ(value("SELECT MealDesc FROM meals_list WHERE MealID = 90020").toString(), "Red chili");
}
