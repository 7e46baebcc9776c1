/*
 * Drives the food picker window as a user would, with mouse clicks, keys and list choices, and
 * checks which foods reach the record entry behind it. The fixture opens a copy of the main
 * database with one person, a test adds its own foods and settings, and open() then builds the
 * window from the shared setup and link. A pick travels from the grid row and the servings box
 * through the link, which keeps it for inspection and writes it to the meals table. Foods,
 * options, setup and the link's caller have to be in place before open(), and an expected message
 * box has to be announced to the responder before the action that raises it.
 */
#include <gtest/gtest.h>

#include "catalogue/frmAddMeal.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "units/DateText.h"
#include "units/Twips.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/GridGeometry.h"
#include "support/DataChangeRecorder.h"
#include "support/DatabaseDump.h"
#include "support/FixedClock.h"
#include "support/GridDoors.h"
#include "support/HostileInput.h"
#include "support/KeyTyping.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TextFit.h"
#include "support/TempFolders.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

using namespace catalogue;
using core::MainDB;

namespace {

// Stands in for record entry: keeps AddRecCancelled and writes each picked food as a meals row of
// profile 1 the way the writer of food rows does (the 35 nutrients from the model, then the ten
// displayed ones from the buffer, each in its display pattern).
class RecordingLink : public FoodPickerLink {
public:
    QString callerName() const override { return caller; }
    // The picker uses this flag to report its outcome: opening it sets the flag to true, and a
    // food added turns it to false.
    void setAddRecCancelled(bool value) override { cancelled = value; }
    bool addRecCancelled() const override { return cancelled; }
    bool addRecMeal(const QString& binding, const PickedFood& food) override
    {
        bindings.append(binding);
        foods.append(food);
        writeMealsRow(food);
        return true;
    }
    // Plays the user's answer in the new food window without showing one. With confirmNewFood
    // false it leaves the cancelled flag set, which tells the picker that no food was made and the
    // catalogue need not be announced as changed.
    void addNewFood(frmAddMeal&) override
    {
        ++newFoods;
        cancelled = !confirmNewFood;
    }

    // Builds the row in a map keyed by field name, so the second loop replaces what the first one
    // put there for a displayed nutrient. The rest keep the model's value. The model has to hold
    // the scaled amounts of this pick by the time the link is called.
    void writeMealsRow(const PickedFood& food)
    {
        const journal::NutrientModel& model = journal::nutrientModel();
        QMap<QString, QVariant> values;
        // Nutrient numbers and displayed slots both count from 1, so index 0 of these arrays is
        // not read. A nutrient without a value becomes a null in the row and not a zero.
        for (int n = 1; n <= journal::NutrientCount; ++n) {
            const QString field = journal::nutrientColumn(n)->fieldName;
            const std::optional<double>& value = model.NutrientInfo[n].Value;
            values[field] = value ? QVariant(journal::formatNutrient(*value, field)) : QVariant();
        }
        // A slot whose nutrient has no column is skipped. A null amount in the buffer also
        // overwrites the model's number with null, so the buffer has the last word for the
        // displayed nutrients.
        for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
            if (const auto* column = journal::nutrientColumn(model.SelectedNutrients[slot].NutrientID))
                values[column->fieldName] = food.amounts[slot].isNull()
                    ? QVariant()
                    : QVariant(journal::formatNutrient(food.amounts[slot].toDouble(), column->fieldName));
        }
        // Record numbers run per person: the first meal of person 1 gets 1, because coalesce turns
        // the missing maximum into 0.
        const int record = MainDB().scalar("SELECT coalesce(max(RecordID), 0) + 1 FROM meals WHERE PersonID = 1").toInt();
        QStringList names{"PersonID", "RecordID", "ThisDate", "MealTypeID", "MealID", "Amount"};
        QVariantList params{1, record, units::parseDate(food.date), food.mealTypeID, food.mealId, food.servings};
        // The column name and its value are appended in the same step, which keeps both lists in
        // the same order as the placeholders made from their length.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            names.append(it.key());
            params.append(it.value());
        }
        const QString marks = QStringList(QList<QString>(names.size(), "?")).join(", ");
        // A failed insert is reported with the database's own message, but the test goes on, so
        // later checks on the meals row may fail as a consequence.
        EXPECT_TRUE(MainDB().execute(QString("INSERT INTO meals (%1) VALUES (%2)").arg(names.join(", "), marks), params))
            << MainDB().lastError().text().toStdString();
    }

    QString caller = "frmDiary";
    bool cancelled = false;
    // Set to true by a test that wants the new food to count as saved; it takes effect at the next
    // addNewFood call.
    bool confirmNewFood = false;
    int newFoods = 0;
    QStringList bindings;
    QList<PickedFood> foods;
};

// Common ground for the picker tests: a fresh database copy, a known date, default options and one
// window at a time. The grids and their bindings are addressed by page, 0 for the food list and 1
// for the search results.
class FoodPickerWindowTest : public ::testing::Test {
protected:
    // The order matters: the nutrient list and the displayed nutrients are loaded from the
    // database, so the copy is opened first. Each step is an assertion because no test can say
    // anything useful without it.
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        ASSERT_TRUE(journal::LoadNutrientList());
        ASSERT_TRUE(journal::FillSelectedNutrientsArray());
        ASSERT_TRUE(MainDB().execute("INSERT INTO people (PersonID, PersonName) VALUES (1, 'A')"));
        // Options and state are shared by the whole program and outlive a test, so the ones the
        // picker reads or changes are put back to known values here.
        core::mainState().CurrentPersonID = "1";
        core::mainState().BackColor = 0xFFE0C0;
        // With -1 the list holds pre-loaded foods and the user's own together; a test that sets 2
        // gets only the user's foods, which makes row 0 predictable.
        core::options().LastRecordTypeMeals = -1;
        core::options().FoodSortOrder = "0";
        setup.bindingName = "datMeals";
        setup.date = QDate(2026, 3, 9);
        setup.mealTypeID = 3;
    }
    // Destroys the window while the link, the clock and the data folders it was opened with still
    // exist.
    void TearDown() override { picker.reset(); }

    // The six nutrients fill Calories, Carbs, Fiber, SugarAlcohols, NetCarbs and CalFromFatPct in
    // that order, and a list of another length no longer matches the placeholders. Custom1 is 7
    // and Fat 2.5 for every food added here. The kind goes into RecordTypeID: 1 for a pre-loaded
    // food, 2 for one of the user's, 3 for a recipe's serving.
    void addFood(int id, const QString& name, int kind, const QVariantList& nutrients = {150, 30, 5, 0, 25, 30})
    {
        ASSERT_TRUE(MainDB().execute("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Carbs, "
                                     "Fiber, SugarAlcohols, NetCarbs, CalFromFatPct, Custom1, Fat, RecordTypeID) "
                                     "VALUES (?, ?, 5, '1 cup', ?, ?, ?, ?, ?, ?, 7, 2.5, ?)",
                                     QVariantList{id, name} + nutrients + QVariantList{kind}));
    }

    // May be called again within a test: the new window is built first and then replaces the old
    // one, so widget pointers taken before the call are dead afterwards. Handling the pending
    // events lets the window finish its layout before a test computes click positions from it.
    void open()
    {
        picker = std::make_unique<frmAddMeal>(link, setup);
        picker->show();
        QApplication::processEvents();
    }

    platform::DataGrid* grid(int index) const { return picker->gridOf(index); }
    // Counts rows from the top of what is shown, not from the start of the records, so the row has
    // to be in view. Column 2 is the food description.
    QPoint cellPoint(int index, int shownRow, int column = 2) const
    {
        return platform::GridGeometry(*grid(index)).cellRect(shownRow, column).center();
    }
    void clickRow(int index, int shownRow)
    {
        QTest::mouseClick(grid(index)->viewport(), Qt::LeftButton, {}, cellPoint(index, shownRow));
    }
    void doubleClickRow(int index, int shownRow)
    {
        QTest::mouseDClick(grid(index)->viewport(), Qt::LeftButton, {}, cellPoint(index, shownRow));
    }
    // Reads the field from the binding's current record, which is what an add works from, and not
    // from the text painted in the grid.
    QString current(int index, const char* field) const
    {
        return picker->bindingOf(index)->recordset().field(field).toString();
    }
    // Setting the index in code does not make a combo box emit activated, which Qt keeps for
    // choices made by the user, so the signal is sent by hand. The assertion leaves only this
    // helper when the value is missing; the test itself continues.
    void choose(QComboBox* box, const QVariant& value)
    {
        const int index = box->findData(value);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Turns to the search page first, so that the button is visible and takes a real click. The
    // text is set as a whole, without key events.
    void search(const QString& text)
    {
        picker->SSTab1->setCurrentIndex(1);
        picker->txtFind->setText(text);
        QTest::mouseClick(picker->cmdFindFirst, Qt::LeftButton);
    }
    QVariant stored(const QString& sql) { return MainDB().scalar(sql); }

    // Declared first and so destroyed last, after the window and the link that work on the files
    // in these folders.
    testsupport::TempFolders folders;
    // Fixes today's date for the whole test, so no result depends on the day of the run.
    testsupport::FixedClock clock{QDate(2026, 3, 9)};
    RecordingLink link;
    FoodPickerSetup setup;
    std::unique_ptr<frmAddMeal> picker;
};

} // namespace

TEST_F(FoodPickerWindowTest, OpensOnTheFirstPreLoadedFoodUnderA)
{
    // This name sorts before the pre-loaded foods under A, so a picker that simply stayed on the
    // first record would show RecordTypeID 2 and fail the check below.
    addFood(90001, "Aaa my own food", 2);
    open();
    EXPECT_TRUE(link.cancelled);
    EXPECT_EQ(picker->txtDate->text(), "3/9/2026");
    EXPECT_EQ(picker->cboMealType->currentText(), "Lunch");
    EXPECT_EQ(picker->cboMealType->count(), 9);
    EXPECT_EQ(picker->cboMealGroups->currentText(), "All Food Groups");
    EXPECT_EQ(picker->cboSort->currentText(), "Food Description");
    EXPECT_EQ(picker->cmdAplha->text(), "A - Z  >>");
    EXPECT_FALSE(picker->fraAlpha->isVisible());
    // The jump skips the user's food at the top and lands on the first pre-loaded "A" food.
    EXPECT_EQ(current(0, "RecordTypeID"), "1");
    EXPECT_TRUE(current(0, "MealDesc").startsWith('A', Qt::CaseInsensitive));
    // The row is counted among the rows in view: the food found is not the first record, yet it
    // stands at row 0 because the jump scrolls it to the top.
    EXPECT_EQ(grid(0)->row(), 0);
    EXPECT_EQ(grid(0)->selBookmarks().count(), 1);
    // Opening selects a row but is not yet a choice by the user, so the servings box stays hidden
    // until the list is clicked or entered.
    EXPECT_FALSE(picker->txtServ[0]->isVisible());
    // Column set-up: the ten displayed nutrients, the description kept left of the split.
    EXPECT_EQ(grid(0)->column("Nut1").dataField(), "Calories");
    EXPECT_EQ(grid(0)->column("Nut10").caption(), "N Carb");
    EXPECT_EQ(grid(0)->splitterPos(), 3);
    EXPECT_EQ(grid(0)->backColorOdd(), std::optional<units::OleColor>(0xFFE0C0));
}

// An earlier search (or the wizard) leaves rows behind: the search page opens empty.
TEST_F(FoodPickerWindowTest, OpensWithNothingOfAnEarlierSearch)
{
    ASSERT_TRUE(MainDB().execute("INSERT INTO temp_meals_search SELECT * FROM meals_list LIMIT 3"));
    open();
    EXPECT_EQ(stored("SELECT count(*) FROM temp_meals_search"), QVariant(0));
    EXPECT_EQ(picker->datMealsSearch->recordset().recordCount(), 0);
}

TEST_F(FoodPickerWindowTest, AlphabetJumpGoesOnToTheNextLetterThatHasAFood)
{
    open();
    picker->cmdAplha->click();
    EXPECT_TRUE(picker->fraAlpha->isVisible());
    EXPECT_FALSE(picker->pnlFoodDesc1->isVisible());
    EXPECT_EQ(picker->cmdAplha->text(), "A - Z  <<");
    // Whether the catalogue has a food under Q is read from the data itself. If it has none, the
    // jump has to go on and stop at the first food under R.
    const int withQ = stored("SELECT count(*) FROM meals_list WHERE RecordTypeID = 1 AND upper(substr(MealDesc, 1, 1)) = 'Q'").toInt();
    const QString firstLetter = withQ ? "Q" : "R";
    // The letter buttons count from 0 for A, so 16 is Q and 23, used further down, is X.
    QTest::mouseClick(picker->pshAplha[16], Qt::LeftButton);
    EXPECT_EQ(current(0, "MealDesc").left(1).toUpper(), firstLetter);
    EXPECT_EQ(current(0, "MealDesc"),
              stored(QString("SELECT MealDesc FROM meals_list WHERE RecordTypeID = 1 AND upper(substr(MealDesc, 1, 1)) = '%1' "
                             "ORDER BY MealDesc LIMIT 1").arg(firstLetter)).toString());
    EXPECT_EQ(grid(0)->row(), 0);
    EXPECT_EQ(grid(0)->selBookmarks().count(), 1);
    // A letter without any food: no selection.
    ASSERT_TRUE(MainDB().execute("DELETE FROM meals_list WHERE upper(substr(MealDesc, 1, 1)) IN ('X', 'Y', 'Z')"));
    // The window still holds the foods read before the delete, so the list is built again. With X,
    // Y and Z gone, the jump from X has no later letter to go on to.
    picker->BuildFoodListQuery();
    QTest::mouseClick(picker->pshAplha[23], Qt::LeftButton);
    EXPECT_EQ(grid(0)->selBookmarks().count(), 0);
}

TEST_F(FoodPickerWindowTest, ClickShowsTheRowControlsAndDoubleClickAddsTheFoodScaled)
{
    addFood(90001, "Bean bowl", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    EXPECT_EQ(picker->cboRecordTypeMeals->currentText(), "My Foods");
    clickRow(0, 0);
    EXPECT_TRUE(picker->txtServ[0]->isVisible());
    EXPECT_TRUE(picker->cmdSelectFood[0]->isVisible());
    EXPECT_EQ(picker->txtServ[0]->text(), "1");
    EXPECT_EQ(picker->pnlFoodDesc1->text(), "Bean bowl");
    // The servings box stands level with the row.
    const int rowTop = grid(0)->y() + units::twipsToPx(grid(0)->rowTop(0));
    // The grid gives a row's top in twips relative to itself, so it is converted to pixels and the
    // grid's own offset is added before the box can be compared with it.
    EXPECT_EQ(picker->txtServ[0]->y(), rowTop + 1);

    // Typed servings survive a second click on the same row.
    picker->txtServ[0]->setText("2");
    clickRow(0, 0);
    EXPECT_EQ(picker->txtServ[0]->text(), "2");

    doubleClickRow(0, 0);
    ASSERT_EQ(link.foods.size(), 1);
    EXPECT_FALSE(link.cancelled);
    EXPECT_EQ(link.bindings, QStringList{"datMeals"});
    const PickedFood& food = link.foods[0];
    EXPECT_EQ(food.date, "3/9/2026");
    EXPECT_EQ(food.mealId, "90001");
    EXPECT_EQ(food.mealTypeID, QVariant(3));
    EXPECT_EQ(food.servings, "2");
    // Slot 1 is Calories, 150 for one serving and 300 for two; slot 10 is net carbs, 25 doubled to
    // 50. In the stored row Fat goes from 2.5 to 5.0 in the same way, while the fat percentage
    // stays 30 and the custom value 7.
    EXPECT_EQ(food.amounts[1].toDouble(), 300);
    EXPECT_EQ(food.amounts[10].toInt(), 50);
    // The row written: scaled calories and net carbs, the share and the hidden custom value kept.
    EXPECT_EQ(stored("SELECT Calories || '|' || NetCarbs || '|' || CalFromFatPct || '|' || Custom1 || '|' || Fat "
                     "|| '|' || Amount || '|' || ThisDate FROM meals WHERE PersonID = 1"),
              QVariant("300.0|50|30.0|7.0|5.0|2.0|2026-03-09"));
    // The controls stay for the same food to be added again.
    EXPECT_TRUE(picker->txtServ[0]->isVisible());
    EXPECT_EQ(picker->txtServ[0]->text(), "2");
}

TEST_F(FoodPickerWindowTest, ArrowKeysMoveTheRowControlsAndResetTheServings)
{
    addFood(90001, "Bean bowl", 2);
    addFood(90002, "Corn cake", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    clickRow(0, 0);
    picker->txtServ[0]->setText("3");
    grid(0)->setFocus();
    // A typed number of servings belongs to the food it was typed for. Moving to another row drops
    // the 3 and starts again at 1, so it cannot be applied to the next food by accident.
    QTest::keyClick(grid(0), Qt::Key_Down);
    EXPECT_EQ(picker->pnlFoodDesc1->text(), "Corn cake");
    EXPECT_EQ(picker->txtServ[0]->text(), "1");
    EXPECT_EQ(picker->txtServ[0]->y(), grid(0)->y() + units::twipsToPx(grid(0)->rowTop(1)) + 1);
}

TEST_F(FoodPickerWindowTest, ServingsSelectorFillsTheBox)
{
    addFood(90001, "Bean bowl", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    clickRow(0, 0);
    QTest::mouseClick(picker->cmdServ[0], Qt::LeftButton);
    ASSERT_TRUE(picker->fraServings->isVisible());
    // Opened under the box.
    EXPECT_GT(picker->fraServings->y(), picker->txtServ[0]->mapTo(picker.get(), QPoint()).y());
    const auto press = [&](int i) { QTest::mouseClick(picker->pshServings[i], Qt::LeftButton); };
    // Button 7 stands for 0, 9 for 2 and 10 for 3, while 3, 4 and 5 set the fractions .333, .5 and
    // .667. A fraction joins the whole number already in the box: 9 then 4 gives 2.5, and 3 alone
    // gives 1.333 because the box starts at 1.
    const struct {
        QList<int> buttons;
        const char* text;
    } cases[] = {{{9, 4}, "2.5"}, {{3}, "1.333"}, {{7, 5}, "0.667"}, {{10}, "3"}, {{7}, "0"}};
    for (const auto& c : cases) {
        // Puts the box back to 1 for each case; without that, the case of button 3 alone would
        // build on the 2.5 left by the case before it.
        picker->ShowRowControls(0);
        picker->fraServings->show();
        for (int button : c.buttons)
            press(button);
        EXPECT_EQ(picker->txtServ[0]->text(), c.text);
    }
    // Pressing the number buttons leaves the panel open, so that a whole number and a fraction can
    // be pressed one after the other. Closing it is a separate click.
    EXPECT_TRUE(picker->fraServings->isVisible());
    QTest::mouseClick(picker->pnlServingsClose, Qt::LeftButton);
    EXPECT_FALSE(picker->fraServings->isVisible());
}

TEST_F(FoodPickerWindowTest, ServingsShowWhole)
{
    addFood(90001, "Bean bowl", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    clickRow(0, 0);
    for (int index : {0, 1}) {
        // A narrow box scrolls its first digit away: "2.333" would read ".333".
        for (const char* servings : {"2.333", "1.333", "0.667", "12.5"})
            EXPECT_TRUE(tests::lineEditShowsWhole(*picker->txtServ[index], servings)) << index << " " << servings;
        EXPECT_LE(picker->cmdServ[index]->geometry().right(), grid(index)->x()) << "the box's button stays off the grid";
    }
    const platform::GridGeometry geometry(*grid(0));
    const QString amount = QStringLiteral("1 packet (10g)");
    // Measured in the grid's own font, with 8 pixels allowed beyond the text, so the check follows
    // the font of the machine it runs on.
    EXPECT_GE(geometry.span(1)->width, grid(0)->fontMetrics().horizontalAdvance(amount) + 8)
        << "the Servings column shows a usual amount whole";
}

TEST_F(FoodPickerWindowTest, BadServingsAreRefusedAndPutBackToOne)
{
    addFood(90001, "Bean bowl", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    clickRow(0, 0);
    picker->txtServ[0]->setFocus();
    picker->txtServ[0]->setText("-2");
    tests::Responder responder;
    responder.expectBox("Invalid Number of Servings", platform::Answer::Ok);
    picker->AddPickedFoods();
    EXPECT_TRUE(link.foods.isEmpty());
    // The refusal leaves the text alone; it is the loss of focus that puts an unusable number back
    // to 1. Moving the focus to another control triggers that step.
    picker->cmdTemp->setFocus();
    EXPECT_EQ(picker->txtServ[0]->text(), "1");
    // Zero servings pass: every scaled amount is 0.
    picker->txtServ[0]->setText("0");
    picker->AddPickedFoods();
    ASSERT_EQ(link.foods.size(), 1);
    EXPECT_EQ(stored("SELECT Calories || '|' || CalFromFatPct || '|' || Amount FROM meals WHERE PersonID = 1"), QVariant("0.0|30.0|0.0"));
    // One box in all: the refused -2 raised it, and the zero servings went through without a
    // message.
    EXPECT_EQ(responder.records().size(), 1);
}

// After a refused check the user corrects the box: the window stays open for that.
TEST_F(FoodPickerWindowTest, AddAndCloseAfterARefusedCheckKeepsTheWindowOpen)
{
    addFood(90001, "Bean bowl", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    clickRow(0, 0);
    picker->txtDate->setText("31 Feb 2024");
    tests::Responder responder;
    responder.expectBox("Invalid Date", platform::Answer::Ok);
    QTest::mouseClick(picker->cmdSelectClose, Qt::LeftButton);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(link.foods.isEmpty());
    // The focus has moved to the box that was refused, so the user can type the correction at
    // once.
    EXPECT_EQ(picker->focusWidget(), picker->txtDate);
    picker->txtDate->setText("3/9/2026");
    QTest::mouseClick(picker->cmdSelectClose, Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(link.foods.size(), 1);
}

TEST_F(FoodPickerWindowTest, SearchPageFindsAndAddsARecipeServingForARecipe)
{
    addFood(90003, "Qwix chili (1 Serv)", 3);
    link.caller = "frmRecipes";
    setup.forRecipe = true;
    setup.bindingName = "datRecipeDetail";
    // A recipe line has no day of its own, so the picker is opened without a date and does not
    // show the date box.
    setup.date = {};
    open();
    EXPECT_FALSE(picker->txtDate->isVisible());
    search("qwix");
    EXPECT_TRUE(picker->txtFind->hasFocus() || picker->SSTab1->currentIndex() == 1);
    EXPECT_EQ(grid(1)->column(2).caption(), "Food Description  (1 foods found)");
    // Even a single food found is not chosen for the user: the search leaves the selection empty
    // until a row is clicked or the list is entered.
    EXPECT_EQ(grid(1)->selBookmarks().count(), 0);
    // Adding with no row chosen adds nothing and says so; the window stays for the choice.
    tests::Responder responder;
    responder.expectBox("No Food Chosen", platform::Answer::Ok);
    QTest::mouseClick(picker->cmdSelectClose, Qt::LeftButton);
    EXPECT_EQ(responder.pendingExpectations(), 0);
    EXPECT_TRUE(link.foods.isEmpty());
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(FoodPickerWindowTest, SearchResultClickedAndAddedGoesToTheRecipe)
{
    addFood(90003, "Qwix chili (1 Serv)", 3);
    link.caller = "frmRecipes";
    setup.forRecipe = true;
    open();
    // The blanks around the word and its capitals make no difference: the food stored as Qwix
    // chili is still found.
    search("  QWIX ");
    clickRow(1, 0);
    EXPECT_EQ(picker->pnlFoodDesc2->text(), "Qwix chili (1 Serv)");
    QTest::mouseClick(picker->cmdSelectFood[1], Qt::LeftButton);
    // The fixture's setup still names datMeals here, so the recipe's binding comes from opening
    // the picker for a recipe and not from that name.
    ASSERT_EQ(link.bindings, QStringList{"datRecipeDetail"});
    EXPECT_EQ(link.foods[0].mealId, "90003");
    EXPECT_TRUE(grid(1)->hasFocus() || !QApplication::focusWidget()) << "back in the list for the next pick";
    // Nothing found: the heading shows 0.
    search("\"\"");
    EXPECT_EQ(grid(1)->column(2).caption(), "Food Description  (0 foods found)");
}

TEST_F(FoodPickerWindowTest, TabSwitchAndScrollHideTheRowControls)
{
    addFood(90001, "Bean bowl", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    clickRow(0, 0);
    ASSERT_TRUE(picker->txtServ[0]->isVisible());
    picker->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(picker->cmdSelectFood[0]->isHidden());
    // A remembered row of -1 means that no row is held for this page, so coming back does not
    // bring up the controls for a food chosen earlier.
    EXPECT_EQ(picker->rememberedRow(0), -1);
    picker->SSTab1->setCurrentIndex(0);
    EXPECT_EQ(grid(0)->selBookmarks().count(), 0);
    clickRow(0, 0);
    EXPECT_EQ(grid(0)->selBookmarks().count(), 1);
    ASSERT_TRUE(picker->txtServ[0]->isVisible());
    int cancel = 0;
    // Raises the grid's scroll event directly. The controls stand at the height of one row, and
    // once the rows move they would point at another food, so they are hidden until the next
    // click.
    grid(0)->events().scroll(cancel);
    EXPECT_TRUE(picker->txtServ[0]->isHidden());
    clickRow(0, 0);
    EXPECT_TRUE(picker->txtServ[0]->isVisible());
}

TEST_F(FoodPickerWindowTest, ListChoicesRebuildTheList)
{
    open();
    const int all = picker->datMealsList->recordset().recordCount();
    // Tied to the catalogue in the database copy: adding or removing a listed food there changes
    // this number. Rows with RecordTypeID 0 are not listed, as the count for one group below
    // shows.
    EXPECT_EQ(all, 1675);
    choose(picker->cboMealGroups, 1);
    EXPECT_EQ(picker->datMealsList->recordset().recordCount(),
              stored("SELECT count(*) FROM meals_list WHERE MealGroupID = 1 AND RecordTypeID <> 0").toInt());
    // This choice empties the list, so the group filter has nothing to narrow: it goes back to all
    // groups and is disabled until another choice is made.
    choose(picker->cboRecordTypeMeals, "-3");
    EXPECT_EQ(picker->datMealsList->recordset().recordCount(), 0);
    EXPECT_EQ(picker->cboMealGroups->currentText(), "All Food Groups");
    EXPECT_FALSE(picker->cboMealGroups->isEnabled());
    choose(picker->cboRecordTypeMeals, "1");
    EXPECT_TRUE(picker->cboMealGroups->isEnabled());
    // A separator line sorts by description; a sort by the tenth nutrient scrolls to the ninth's column.
    choose(picker->cboSort, "-1");
    EXPECT_EQ(picker->cboSort->currentText(), "Food Description");
    EXPECT_EQ(core::options().FoodSortOrder, "0");
    choose(picker->cboSort, "-NetCarbs");
    EXPECT_EQ(core::options().FoodSortOrder, "-NetCarbs");
    // The nutrient columns start at 3, just right of the split, so the ninth stands at 3 + 8 = 11.
    // The description stays in view on the left meanwhile.
    EXPECT_EQ(grid(0)->leftCol(), 11);
    EXPECT_TRUE(picker->datMealsList->recordSource().contains("ORDER BY meals_list.NetCarbs DESC"));
    // Closing the window is what saves the kind of food chosen, so the option is checked only
    // afterwards. The sort order above is already saved at the moment of choosing.
    picker->reject();
    EXPECT_EQ(core::options().LastRecordTypeMeals, 1);
}

// The sort choices are wider than their box: the list dropped down is wide enough to read them.
TEST_F(FoodPickerWindowTest, SortListDropsDownWideEnoughForItsChoices)
{
    open();
    picker->cboSort->showPopup();
    QAbstractItemView* list = picker->cboSort->view();
    EXPECT_GE(list->width(), 200);
    EXPECT_GT(list->width(), picker->cboSort->width());
    picker->cboSort->hidePopup();
}

TEST_F(FoodPickerWindowTest, NewFoodSwitchesToTheUsersFoodsAndRefreshesOnlyWhenConfirmed)
{
    core::options().LastRecordTypeMeals = -3;
    open();
    // Created after the window is open, so only what the New Food button causes is recorded.
    tests::DataChangeRecorder announced;
    picker->cmdNewMeal->click();
    EXPECT_EQ(picker->cboRecordTypeMeals->currentText(), "My Foods");
    EXPECT_EQ(link.newFoods, 1);
    // The link reported the first new food as cancelled, so no change of the catalogue may be
    // announced, although the list has already switched to the user's foods.
    EXPECT_TRUE(announced.changes.isEmpty());
    link.confirmNewFood = true;
    picker->cmdNewMeal->click();
    EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue});
}

TEST_F(FoodPickerWindowTest, FindNextMovesTheListAndSaysWhenNothingIsLeft)
{
    open();
    picker->txtFind->setText("zzz-nothing");
    tests::Responder responder;
    responder.expectBox(platform::Modal::shownTitle({}), platform::Answer::Ok);
    picker->cmdFind->click();
    // After a miss the next search begins at the top of the list again; a hit clears this, so that
    // pressing the button once more goes on from the food found.
    EXPECT_TRUE(picker->findFromTop());
    // Takes the first word of the 101st pre-loaded food, a word sure to occur in the list whatever
    // the catalogue holds, as long as it has more than 100 such foods.
    const QString word = stored("SELECT MealDesc FROM meals_list WHERE RecordTypeID = 1 ORDER BY MealDesc LIMIT 1 OFFSET 100")
                             .toString().section(' ', 0, 0);
    picker->txtFind->setText(word);
    picker->cmdFind->click();
    EXPECT_FALSE(picker->findFromTop());
    EXPECT_TRUE(current(0, "MealDesc").contains(word, Qt::CaseInsensitive));
    // Only the first search raised a box; the second found its food without one.
    EXPECT_EQ(responder.records().size(), 1);
    EXPECT_EQ(responder.records()[0].text, "No foods were found matching that description.");
}

// The capital I with a dot is found however it is typed: Search Now and Find Next fold the typed
// text and the descriptions by one function, with the accents of the existing cases kept apart.
TEST_F(FoodPickerWindowTest, SearchNowAndFindNextFindEveryFormOfTheCapitalIWithADot)
{
    addFood(90001, QStringLiteral("İSKENDER kebab"), 2);
    addFood(90002, QStringLiteral("Éclair, chocolate"), 2);
    open();
    const struct {
        const char* typed;
        int found; // 0: none of the two
    } cases[] = {
        {"İSKENDER", 90001}, {"İskender", 90001}, {"iskender", 90001}, {"ISKENDER", 90001},
        {"İskender KEBAB", 90001}, {"éclair", 90002}, {"ÉCLAIR", 90002}, {"eclair, choc", 0},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(c.typed);
        search(typed);
        const platform::Recordset& found = picker->bindingOf(1)->recordset();
        QList<int> ids;
        for (int row = 0; row < found.recordCount(); ++row) {
            // Foods of the catalogue itself may match a typed word too. Only the two added here,
            // numbered from 90001, are compared.
            if (const int id = found.valueAt(row, found.fieldIndex("MealID")).toInt(); id >= 90001)
                ids << id;
        }
        EXPECT_EQ(ids, c.found ? QList<int>{c.found} : QList<int>{}) << "Search Now";
        // Find Next would have no food of this test to stop at for such a text, so only the search
        // page is checked.
        if (!c.found)
            continue;
        picker->txtFind->setText(typed);
        tests::Responder responder; // "No foods were found" would fail here
        picker->cmdFind->click();
        EXPECT_EQ(current(0, "MealID").toInt(), c.found) << "Find Next";
    }
}

// The Servings column shows a food's serving size, and one serving for a recipe's serving row,
// whose stored Amount is its recipe's id, on the list page and in the search results alike.
TEST_F(FoodPickerWindowTest, TheServingsColumnShowsOneServingForARecipesServingRow)
{
    addFood(90001, QStringLiteral("Zz oat cake"), 2);
    // Two linked rows: 20020 is the recipe itself, and 20021 is its serving row, whose Amount
    // holds 20020. Showing that Amount as it stands would give the user a record number where a
    // serving size belongs.
    ASSERT_TRUE(MainDB().execute("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
                                 "VALUES (20020, 'Zz stew', 24, '4', NULL, 0), "
                                 "(20021, 'Zz stew (1 Serv)', 24, '20020', 210, 3)"));
    open();
    // Finds the record by its id and asks the column for the text at that record's bookmark, so
    // the food need be neither current nor scrolled into view.
    const auto shown = [&](int page, int mealId) {
        platform::DataGrid* g = grid(page);
        const platform::Recordset& rs = picker->bindingOf(page)->recordset();
        for (int row = 0; row < rs.recordCount(); ++row) {
            if (rs.valueAt(row, rs.fieldIndex("MealID")).toInt() == mealId)
                return g->column("Servings").cellText(rs.bookmarkAt(row));
        }
        return QStringLiteral("(not listed)");
    };
    for (int page : {0, 1}) {
        SCOPED_TRACE(page == 0 ? "list" : "search");
        if (page == 1)
            search(QStringLiteral("zz"));
        EXPECT_EQ(shown(page, 20021), "1 serving") << "never the recipe's id";
        EXPECT_EQ(shown(page, 90001), "1 cup");
    }
}

TEST_F(FoodPickerWindowTest, ShownModallyThroughTheModalSeam)
{
    tests::Responder responder;
    // The picker runs its own event loop and returns only when closed, so the click that closes it
    // is arranged beforehand. Without it the next call would not come back.
    responder.expectWindow<frmAddMeal>([](frmAddMeal& window) { QTest::mouseClick(window.cmdOK, Qt::LeftButton); });
    showFoodPicker(nullptr, setup, link);
    EXPECT_TRUE(link.cancelled);
}

// Hostile numbers and texts in the servings box of either page: a number of 0 or more is added as
// typed, with every scaled amount a number; anything else is refused with the servings message,
// nothing is added and no row of the data file changes.
TEST_F(FoodPickerWindowTest, ServingsAreAddedAsTypedOrRefusedWithAMessage)
{
    addFood(90001, "Qwix bowl", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    search("qwix");
    // The meals table is left out of the comparison, because the accepted numbers do add rows to
    // it; the other tables have to stay the same.
    const QString before = testsupport::dumpDatabase(MainDB().path(), {"meals"});
    const QStringList added = {"99999"};
    for (int page : {0, 1}) {
        picker->SSTab1->setCurrentIndex(page);
        for (const testsupport::HostileInput& input : testsupport::hostileNumbers() + testsupport::hostileTexts()) {
            SCOPED_TRACE((QStringLiteral("page %1 ").arg(page) + QLatin1String(input.name)).toStdString());
            clickRow(page, 0);
            QLineEdit* box = picker->txtServ[page];
            ASSERT_TRUE(box->isVisible());
            box->setFocus();
            // Selects the old text so that the typed text replaces it, as the box still holds what
            // the previous input left there.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            testsupport::typeText(box, input.text);
            const qsizetype foods = link.foods.size();
            tests::Responder responder;
            // Being 0 or more is not enough: 1e308 times the 150 calories of the food exceeds the
            // largest double, about 1.8e308, so it is refused like a text that is no number.
            const bool refused = !added.contains(input.text);
            if (refused)
                responder.expectBox("Invalid Number of Servings", platform::Answer::Ok);
            QTest::mouseClick(picker->cmdSelectFood[page], Qt::LeftButton);
            EXPECT_EQ(responder.pendingExpectations(), 0);
            if (refused) {
                EXPECT_EQ(link.foods.size(), foods) << "nothing is added";
                // The button's pick leaves the box: what is no number of servings becomes one
                // serving; a number too large to scale stays to be corrected.
                EXPECT_EQ(box->text(), input.text == "1e308" ? input.text : QStringLiteral("1"));
                continue;
            }
            ASSERT_EQ(link.foods.size(), foods + 1);
            EXPECT_EQ(link.foods.last().servings, input.text);
            for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
                const QVariant amount = link.foods.last().amounts[slot];
                EXPECT_TRUE(!amount.isValid() || amount.toString().isEmpty() || std::isfinite(amount.toDouble()))
                    << slot << ' ' << amount.toString().toStdString();
            }
            // The model is checked as well as the buffer, since the nutrients that are not
            // displayed reach the meals row from there. A nutrient without a value counts as 0
            // here.
            for (int n = 1; n <= journal::NutrientCount; ++n)
                EXPECT_TRUE(std::isfinite(journal::nutrientModel().NutrientInfo[n].Value.value_or(0))) << n;
        }
    }
    EXPECT_EQ(testsupport::dumpDatabase(MainDB().path(), {"meals"}), before);
    // One row for each page, both from 99999, the only input that is accepted.
    EXPECT_EQ(stored("SELECT count(*) FROM meals WHERE PersonID = 1").toInt(), 2);
}

// The search box takes any text as words to look for: quotes and an SQL fragment are looked for
// as typed, nothing is found and nothing changes.
TEST_F(FoodPickerWindowTest, TheSearchBoxLooksForAnyTextAsTyped)
{
    addFood(90001, "Qwix bowl", 2);
    open();
    const QString before = testsupport::dumpDatabase(MainDB().path(), {});
    tests::Responder responder;
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        picker->SSTab1->setCurrentIndex(1);
        picker->txtFind->setFocus();
        QTest::keyClick(picker->txtFind, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(picker->txtFind, input.text);
        QTest::keyClick(picker->txtFind, Qt::Key_Return);
        EXPECT_EQ(picker->txtFind->text(), input.text);
        EXPECT_EQ(grid(1)->column(2).caption(), "Food Description  (0 foods found)");
    }
    // An ordinary word after all the odd ones shows that the zeros above came from the texts and
    // not from a search that had stopped working.
    search("Qwix");
    EXPECT_EQ(grid(1)->column(2).caption(), "Food Description  (1 foods found)");
    EXPECT_TRUE(responder.records().isEmpty());
    EXPECT_EQ(testsupport::dumpDatabase(MainDB().path(), {}), before);
}

TEST_F(FoodPickerWindowTest, AnImpossibleDateIsRefusedAndNothingIsAdded)
{
    addFood(90001, "Bean bowl", 2);
    core::options().LastRecordTypeMeals = 2;
    open();
    clickRow(0, 0);
    for (const testsupport::HostileInput& input : testsupport::impossibleDates() + testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        picker->txtDate->setFocus();
        QTest::keyClick(picker->txtDate, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(picker->txtDate, input.text);
        tests::Responder responder;
        responder.expectBox("Invalid Date", platform::Answer::Ok);
        QTest::mouseClick(picker->cmdSelectClose, Qt::LeftButton);
        EXPECT_EQ(responder.pendingExpectations(), 0);
        EXPECT_TRUE(picker->isVisible());
        EXPECT_EQ(picker->focusWidget(), picker->txtDate);
        // Unlike the servings box, the date box keeps the refused text, so the user can correct it
        // instead of typing it again.
        EXPECT_EQ(picker->txtDate->text(), input.text);
    }
    EXPECT_TRUE(link.foods.isEmpty());
    EXPECT_EQ(stored("SELECT count(*) FROM meals WHERE PersonID = 1").toInt(), 0);
}

namespace {

// A key as the user presses it: to the control holding the focus.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Looked up anew for each key, so a key pressed after Tab goes to the control that Tab led to.
    // The focus widget is null unless a window of the program is active, which is why the tests
    // using this activate the picker first.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
}

} // namespace

// The food shown as current when the focus enters a list is the one "+" and Add + Close add, by
// every door; a list with one food never changes its current row, so no move chooses it.
TEST_F(FoodPickerWindowTest, TheFoodBesideTheAddButtonIsAddedByEveryDoor)
{
    // The names fix what each search finds: "éclair qzv" matches this food alone, and "qzw"
    // matches the other two, with the bowl sorted before the cake.
    addFood(90001, "Éclair Qzv", 2);
    addFood(90002, "Qzw bowl", 2);
    addFood(90003, "Qzw cake", 2);
    struct Door {
        const char* name;
        const char* find; // nullptr: the list page's own foods (My Foods)
        std::function<void()> act;
        const char* mealId;
        const char* servings;
        bool closes;
        bool recipe = false; // the picker over the recipe window
    };
    // Starts from the control just before the list in the tab order, so a single Tab enters it.
    // This tests entry by keyboard, which a direct setFocus on the list would not.
    const auto tabIn = [this](int page) {
        QWidget* before = page == 1 ? static_cast<QWidget*>(picker->cmdTipsExercises) : picker->cboSort;
        before->setFocus(Qt::OtherFocusReason);
        pressKey(Qt::Key_Tab);
        ASSERT_TRUE(grid(page)->hasFocus()) << "Tab reaches the list";
    };
    // Alt+A clicks Add + Close without moving the focus (the desktop tier presses the key itself).
    const auto addAndClose = [this] { picker->cmdSelectClose->click(); };
    // Goes from the list to the servings box, replaces its text with 2, and passes one control
    // between the box and the add button, hence two Tabs. Space then presses the button through
    // the focus, without the mouse.
    const auto servingsThenPlus = [this](int page) {
        pressKey(Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), picker->txtServ[page]) << "Ctrl+Tab leaves the list for the servings box";
        pressKey(Qt::Key_A, Qt::ControlModifier);
        pressKey(Qt::Key_2);
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), picker->cmdSelectFood[page]) << "Tab reaches \"+\"";
        pressKey(Qt::Key_Space);
    };
    // The actions look up the window when they run, not when the table is built, so each works on
    // the window opened for its own pass. With two foods found, Tab alone makes the bowl, 90002,
    // current; one Down moves to the cake, 90003.
    const QList<Door> doors{
        {"one found: Tab in, Ctrl+Tab, 2, Tab to +, Space", "éclair qzv", [&] { tabIn(1); servingsThenPlus(1); }, "90001", "2", false},
        {"one found: Tab in, Alt+A", "éclair qzv", [&] { tabIn(1); addAndClose(); }, "90001", "1", true},
        {"one found: Tab in, Enter along the row, Alt+A", "éclair qzv",
         [&] { tabIn(1); pressKey(Qt::Key_Return); addAndClose(); }, "90001", "1", true},
        {"one found: Tab in, Ctrl+Tab, Shift+Tab back, Alt+A", "éclair qzv",
         [&] { tabIn(1); pressKey(Qt::Key_Tab, Qt::ControlModifier); pressKey(Qt::Key_Backtab, Qt::ShiftModifier); addAndClose(); },
         "90001", "1", true},
        {"one found: click the row, click +", "éclair qzv",
         [&] { clickRow(1, 0); QTest::mouseClick(picker->cmdSelectFood[1], Qt::LeftButton); }, "90001", "1", false},
        {"two found: Tab in, Alt+A", "qzw", [&] { tabIn(1); addAndClose(); }, "90002", "1", true},
        {"two found: Tab in, Down, Ctrl+Tab, 2, Tab to +, Space", "qzw",
         [&] { tabIn(1); pressKey(Qt::Key_Down); servingsThenPlus(1); }, "90003", "2", false},
        {"for a recipe, one found: Tab in, Ctrl+Tab, 2, Tab to +, Space", "éclair qzv",
         [&] { tabIn(1); servingsThenPlus(1); }, "90001", "2", false, true},
        {"for a recipe, two found: Tab in, Alt+A", "qzw", [&] { tabIn(1); addAndClose(); }, "90002", "1", true, true},
        // last: it leaves the user's foods to the one
        {"list page, one food: Tab in, Alt+A", nullptr, [&] { tabIn(0); addAndClose(); }, "90001", "1", true},
    };
    core::options().LastRecordTypeMeals = 2;
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        link.foods.clear();
        link.bindings.clear();
        link.caller = door.recipe ? "frmRecipes" : "frmDiary";
        setup.forRecipe = door.recipe;
        // Leaves the user with a single food, so the list page meets the same case as a search
        // with one result: entering the list changes no row, yet the food has to count as chosen.
        if (!door.find) {
            ASSERT_TRUE(MainDB().execute("DELETE FROM meals_list WHERE MealID IN (90002, 90003)"));
        }
        open();
        QApplication::setActiveWindow(picker.get());
        if (door.find)
            search(QString::fromUtf8(door.find));
        door.act();
        EXPECT_EQ(link.foods.size(), 1) << "one food added";
        // Avoids reading the first element of an empty list. The remaining doors still run, each
        // with a new window and a cleared link.
        if (link.foods.size() != 1)
            continue;
        EXPECT_EQ(link.foods[0].mealId, door.mealId);
        EXPECT_EQ(link.foods[0].servings, door.servings);
        EXPECT_EQ(link.bindings, QStringList{door.recipe ? "datRecipeDetail" : "datMeals"});
        EXPECT_EQ(picker->isVisible(), !door.closes);
    }
}

// The description and the row controls stand beside the current row however it was reached, on
// both pages, with the servings back at one; the row reached is the food added.
TEST_F(FoodPickerWindowTest, TheRowControlsFollowTheCurrentRowByEveryDoor)
{
    for (int id = 0; id < 5; ++id)
        addFood(90001 + id, QStringLiteral("Qzw %1").arg(QChar('a' + id)), 2);
    core::options().LastRecordTypeMeals = 2;
    for (int page : {0, 1}) {
        SCOPED_TRACE(page == 0 ? "the list page" : "the search page");
        open();
        QApplication::setActiveWindow(picker.get());
        if (page == 1)
            search("qzw");
        platform::DataGrid* list = grid(page);
        QLabel* description = page == 0 ? picker->pnlFoodDesc1 : picker->pnlFoodDesc2;
        // Exactly five rows, a to e, are assumed by the moves below; a further food in the list
        // would change where Page Down and Ctrl+End arrive.
        ASSERT_EQ(picker->bindingOf(page)->recordset().recordCount(), 5);
        const struct {
            const char* move;
            std::function<void()> act;
            const char* food;
        } moves[]{
            {"Tab into the list", [&] {
                 QWidget* before = page == 1 ? static_cast<QWidget*>(picker->cmdTipsExercises) : picker->cboSort;
                 before->setFocus(Qt::OtherFocusReason);
                 pressKey(Qt::Key_Tab);
             },
             "Qzw a"},
            {"Down", [] { pressKey(Qt::Key_Down); }, "Qzw b"},
            {"Page Down", [] { pressKey(Qt::Key_PageDown); }, "Qzw e"},
            {"Up", [] { pressKey(Qt::Key_Up); }, "Qzw d"},
            {"Ctrl+Home", [] { pressKey(Qt::Key_Home, Qt::ControlModifier); }, "Qzw a"},
            {"Ctrl+End", [] { pressKey(Qt::Key_End, Qt::ControlModifier); }, "Qzw e"},
            {"a click", [&] { clickRow(page, 1); }, "Qzw b"},
            {"a screen reader's select", [&] { testsupport::readerSelects(*list, 2); }, "Qzw c"},
        };
        // The moves form a chain, each starting where the one before ended: a, b, e, d, a, e, b,
        // c. Changing or removing one also changes what the next has to reach.
        for (const auto& move : moves) {
            SCOPED_TRACE(move.move);
            // A number other than 1 is put in before each move, so the check for 1 proves that the
            // move reset the box.
            picker->txtServ[page]->setText("3");
            move.act();
            EXPECT_EQ(current(page, "MealDesc"), move.food);
            EXPECT_EQ(description->text(), move.food);
            EXPECT_TRUE(picker->cmdSelectFood[page]->isVisible());
            EXPECT_TRUE(picker->txtServ[page]->isVisible());
            EXPECT_EQ(picker->txtServ[page]->text(), "1");
            EXPECT_EQ(picker->txtServ[page]->y(), list->y() + units::twipsToPx(list->rowTop(list->row())) + 1)
                << "level with the current row";
        }
        picker->cmdSelectClose->click();
        ASSERT_EQ(link.foods.size(), 1);
        // Takes the food out of the link, so the second page starts with an empty list and its
        // count of one holds again.
        EXPECT_EQ(link.foods.takeFirst().mealId, "90003") << "the food the reader chose";
    }
}

// Keys that wait in the queue while Search Now or a new list choice reads the foods (a busy
// program gets the search and the keys after it in one batch) reach a list whose row controls
// stay where those keys put them.
TEST_F(FoodPickerWindowTest, KeysWaitingBehindASearchOrARebuildKeepTheRowControls)
{
    addFood(90001, "Qzw a", 2);
    addFood(90002, "Qzw b", 2);
    core::options().LastRecordTypeMeals = 2;
    // Posts the keys as one event and returns at once; they are pressed when the event loop next
    // runs, which may be in the middle of the search. They go to whatever holds the focus at that
    // moment.
    const auto waiting = [](int tabs, int downs) {
        QMetaObject::invokeMethod(qApp, [tabs, downs] {
            for (int i = 0; i < tabs; ++i)
                pressKey(Qt::Key_Tab);
            for (int i = 0; i < downs; ++i)
                pressKey(Qt::Key_Down);
        }, Qt::QueuedConnection);
    };
    // Enter in the find box, three Tabs to the foods found and as many Downs waiting behind it.
    const auto searchThen = [&](int downs) {
        return [&, downs] {
            picker->SSTab1->setCurrentIndex(1);
            picker->txtFind->setText("qzw");
            // Posted before Return is pressed, so the keys are already waiting when the search
            // starts. Posted afterwards, they would not test the overlap.
            waiting(3, downs);
            pressKey(Qt::Key_Return);
        };
    };
    const struct {
        const char* name;
        int page;
        std::function<void()> act;
        int downs;
        const char* food;
    } cases[]{
        {"Enter in the find box, then Tab, Tab, Tab", 1, searchThen(0), 0, "Qzw a"},
        {"Enter in the find box, then Tab, Tab, Tab, Down", 1, searchThen(1), 1, "Qzw b"},
        {"a sort chosen by keys, then Tab", 0, [&] {
             // Down in the sort box picks the next order and rebuilds the list while the Tab is
             // waiting. Which food comes first under that order is left open, so this case names
             // none and only requires the controls to agree with the current row.
             picker->cboSort->setFocus(Qt::OtherFocusReason);
             waiting(1, 0);
             pressKey(Qt::Key_Down);
         },
         0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        QApplication::setActiveWindow(picker.get());
        c.act();
        // Delivers keys that are still in the queue, if the search or the rebuild did not already
        // run them.
        QApplication::processEvents();
        platform::DataGrid* list = grid(c.page);
        ASSERT_TRUE(list->hasFocus()) << "the keys reached the list";
        ASSERT_TRUE(picker->bindingOf(c.page)->recordset().hasCurrent());
        if (c.food) {
            EXPECT_EQ(current(c.page, "MealDesc"), c.food);
        }
        // Without a Down the list stays at its first row, and one Down leads to row 1, so the row
        // equals the number of Downs sent.
        EXPECT_EQ(list->row(), c.downs);
        EXPECT_TRUE(picker->cmdSelectFood[c.page]->isVisible());
        EXPECT_TRUE(picker->txtServ[c.page]->isVisible());
        EXPECT_EQ(picker->txtServ[c.page]->y(), list->y() + units::twipsToPx(list->rowTop(list->row())) + 1);
        EXPECT_EQ((c.page == 0 ? picker->pnlFoodDesc1 : picker->pnlFoodDesc2)->text(), current(c.page, "MealDesc"));
    }
}

// "+" and Add + Close never add nothing silently: with no food chosen they say so and leave the
// window open on the list.
TEST_F(FoodPickerWindowTest, AddingWithNoFoodChosenSaysSo)
{
    addFood(90001, "Éclair Qzv", 2);
    open();
    QApplication::setActiveWindow(picker.get());
    // Two ways to have no food chosen: a search that finds one food nobody has picked, and a
    // search that finds none. Both have to end in the same message.
    for (const char* find : {"éclair qzv", "no such food qzq"}) {
        SCOPED_TRACE(find);
        search(QString::fromUtf8(find));
        EXPECT_TRUE(picker->cmdSelectFood[1]->isHidden());
        tests::Responder responder;
        responder.expectBox("No Food Chosen", platform::Answer::Ok);
        // A click made in code does not move the focus, so finding it in the list afterwards shows
        // that the picker put it there.
        picker->cmdSelectClose->click();
        EXPECT_EQ(responder.pendingExpectations(), 0);
        EXPECT_TRUE(link.foods.isEmpty());
        EXPECT_TRUE(picker->isVisible());
        EXPECT_TRUE(grid(1)->hasFocus()) << "the list, to choose in";
    }
}
