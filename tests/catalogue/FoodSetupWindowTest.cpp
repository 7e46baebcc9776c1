/*
 * Drives the food setup window with simulated clicks and keys, then compares what the window shows
 * with what the database holds. The fixture seeds a few rows and wires the hooks. A test then
 * shows the window, picks a list, moves to a food by its id and presses a command. Answers to
 * message boxes and handlers for dialogs are queued in a responder before the click that opens
 * them. The checks read the tables with their own queries, so a wrong screen and a wrong write
 * show up separately.
 */
#include "CatalogueFixture.h"

#include "catalogue/FoodWindowsHooks.h"
#include "catalogue/frmSetupFoods.h"
#include "core/PendingHooks.h"
#include "core/Options.h"
#include "entry/EditAllNutrients.h"
#include "journal/NutrientCatalogue.h"
#include "support/ScopedLocale.h"
#include "units/NumberText.h"
#include "entry/EntryState.h"
#include "entry/frmAddRec.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "platform/PrintCapture.h"
#include "support/DataChangeRecorder.h"
#include "support/DataCheck.h"
#include "support/DatabaseDump.h"
#include "support/FixedClock.h"
#include "support/GridDoors.h"
#include "support/HostileInput.h"
#include "support/KeyTyping.h"
#include "support/PrintedMargins.h"
#include "support/QStringPrint.h"
#include "support/Responder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTabBar>

#include <functional>
#include <tuple>

using catalogue::frmSetupFoods;
using platform::Answer;

namespace {

// Two foods of the user's own besides the pre-loaded ones, a recipe whose serving row is stale,
// and journal entries of a profile of the user's own that use an own and a pre-loaded food.
class FoodSetupWindowTest : public CatalogueTest {
protected:
    // The base set-up runs first, then the rows go in, then the hooks. Tests build their window
    // only after this, so it opens on the seeded data and with the hooks in place.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // The same number as the person row and the two journal entries below. The list of
        // recently used foods depends on this match, since it counts the entries of the current
        // person.
        core::mainState().CurrentPersonID = QStringLiteral("7");
        exec("INSERT INTO people (PersonID, PersonName) VALUES (7, 'Tester')");
        // The two own foods have record type 2 and the recipe has type 0, so a count of type 2
        // starts at 2. Oat cake comes before rye crisp by description and also by falling calories
        // (120 against 80), so tests expect it as the first row of My Foods.
        exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, Iron, NetCarbs, Custom3, "
             "RecordTypeID) VALUES (90001, 'Zz rye crisp', 3, '2 pieces', 80, 1.5, 0.5, 12, 4, 2), "
             "(90002, 'Zz oat cake', 4, '1 cake', 120, 4, 1, 15, 0, 2), "
             "(90010, 'Zz stew', 24, '2', NULL, NULL, NULL, NULL, NULL, 0)");
        exec("UPDATE meals_list SET CalFromFat = 10, CalFromCarb = 50, CalFromProtein = 20 WHERE MealID IN (90001, 90002)");
        // Two servings of an 80 calorie food in a recipe with the amount 2 come to 2 * 80 / 2 = 80
        // calories for one serving. The closing test looks for exactly that figure.
        exec("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90010, 90001, 2)");
        // One entry uses an own food and the other a pre-loaded one. The delete test relies on
        // this: the first entry must go with its food while the second stays.
        exec("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
             "VALUES (7, 9001, '2026-03-01', 1, 90001, 1, 80, 0), (7, 9002, '2026-03-02', 1, 2801, 1, 52, 0)");
        core::PendingHooks& hooks = core::pendingHooks();
        // Writes down the call instead of opening a window, so the test of the New button can
        // compare the window name and the binding as one string. The lambda holds a pointer to the
        // fixture and must not outlive it.
        hooks.AddRec = [this](QWidget* window, const QString& binding) {
            calls << QStringLiteral("AddRec %1 %2").arg(window->objectName(), binding);
        };
        // Leads to the real editing function, so the All Nutrients tests go through the actual
        // dialog and its writes.
        hooks.EditAllNutrients = [](QWidget* owner, platform::Recordset& food) { entry::EditAllNutrients(owner, food); };
    }
    void TearDown() override
    {
        // Drops the hook that points at this fixture before the fixture is destroyed. The hooks
        // and the entry state are shared by the whole program, so the next test would otherwise
        // start with what this one left.
        core::resetPendingHooks();
        entry::resetEntryState();
        CatalogueTest::TearDown();
    }

    // The condition is pasted into the statement as it stands, so callers pass a complete SQL
    // expression with its own quotes around texts.
    int count(const QString& where) { return value("SELECT count(*) FROM meals_list WHERE " + where).toInt(); }
    // The id is bound, but the columns are pasted in and may be any SQL expression. Callers join
    // several columns with || to check them in one comparison. In SQLite one NULL part makes the
    // whole joined text NULL, which is why columns that may be empty are wrapped in ifnull or
    // quote.
    QString stored(int mealId, const QString& columns)
    {
        return value(QStringLiteral("SELECT %1 FROM meals_list WHERE MealID = ?").arg(columns), {mealId}).toString();
    }

    // Picks an entry by its data, not by its caption or position. Qt sends activated only for a
    // choice made by the user, so setCurrentIndex alone would not reach a handler of that signal
    // and it is emitted by hand. It is sent even when the entry was already current. A failed
    // assertion leaves this helper only, not the calling test.
    static void choose(QComboBox* box, const QVariant& data)
    {
        const int index = box->findData(data);
        ASSERT_GE(index, 0) << data.toString().toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Moves the current row of the source itself, without touching the grid. The food must be in
    // the list shown at that moment, so the matching list has to be chosen first.
    static void goTo(platform::DataSource* source, int mealId)
    {
        ASSERT_TRUE(source->recordset().findFirst(QStringLiteral("MealID = ?"), {mealId}));
        ASSERT_FALSE(source->recordset().noMatch()) << mealId;
    }
    // Goes to the search page the way a user does, with a click on its tab. Selecting everything
    // first lets the new words replace those of an earlier search, so the helper can be called
    // repeatedly on one window. Return starts the search.
    static void search(frmSetupFoods& w, const QString& text)
    {
        QTest::mouseClick(w.SSTab1->tabBar(), Qt::LeftButton, {}, w.SSTab1->tabBar()->tabRect(1).center());
        w.txtFind->setFocus();
        w.txtFind->selectAll();
        QTest::keyClicks(w.txtFind, text);
        QTest::keyClick(w.txtFind, Qt::Key_Return);
    }

    // The window on My Foods with that food current, deleted by deleteCurrent.
    void deleteOwnFood(frmSetupFoods& w, int mealId, const std::function<void(frmSetupFoods&)>& deleteCurrent)
    {
        showWindow(w);
        // The window opens on the pre-loaded foods, where an own food cannot be found, so My Foods
        // has to be chosen before the move.
        choose(w.cboRecordTypeMeals, 2);
        goTo(w.datMealsList, mealId);
        // Deleting asks a question, so the caller must have queued the answer before it calls this
        // helper.
        deleteCurrent(w);
    }

    // Fixes today for everything that counts back from it. The list of recent foods starts on
    // 2026-02-24, which is 13 days before 2026-03-09, so the entries of 1 and 2 March fall inside
    // it whatever the real date is.
    testsupport::FixedClock clock{QDate(2026, 3, 9)};
    QStringList calls;
    // Collects the announced data changes for the whole life of the fixture, so a test that goes
    // through several rounds has to clear it between them.
    tests::DataChangeRecorder announced;
};

} // namespace

TEST_F(FoodSetupWindowTest, OpensOnThePreLoadedFoodsWithTheirCount)
{
    frmSetupFoods w;
    showWindow(w);
    EXPECT_EQ(w.windowTitle(), "Food Setup");
    EXPECT_TRUE(core::mainState().SetupFormOpen);
    EXPECT_EQ(w.cboRecordTypeMeals->currentText(), "Pre-Loaded Foods");
    EXPECT_EQ(w.cboMealGroups->currentText(), "All Food Groups");
    EXPECT_EQ(w.cboSort->currentText(), "Food Description");
    // Read from the table and not written as a number, so the test holds when the set of
    // pre-loaded foods grows or shrinks.
    const int preLoaded = count("RecordTypeID = 1");
    EXPECT_EQ(w.datMealsList->recordset().recordCount(), preLoaded);
    // The 16 letters of the title are filled with blanks to 40 places before the count. With the
    // group column hidden the title is filled to 101 places instead, as the group test checks.
    EXPECT_EQ(w.grdMealsList->column(0).caption(),
              QString("Food Description").leftJustified(40) + QString::number(preLoaded) + " Foods Displayed");
    EXPECT_TRUE(w.grdMealsList->column(2).isVisible());
    EXPECT_EQ(w.grdMealsList->col(), frmSetupFoods::DummyColumn);
    EXPECT_EQ(w.focusWidget(), w.cboRecordTypeMeals) << "the keys start on the list's choice, not its holder";
    // The journal's ten nutrients head the nutrient columns.
    EXPECT_EQ(w.grdMealsList->column(4).dataField(), "Calories");
    EXPECT_EQ(w.grdMealsList->column(13).caption(), "N Carb");
    // The row holds only the id of the group while the grid shows its description, so the expected
    // text is looked up through that id.
    EXPECT_EQ(w.grdMealsList->column(2).text(),
              value("SELECT MealGroupDescription FROM meal_groups WHERE MealGroupID = ?",
                    {w.datMealsList->recordset().field("MealGroupID")})
                  .toString());
}

TEST_F(FoodSetupWindowTest, TheFoodColumnShowsItsWholeCaption)
{
    // The count stands at the caption's end: a column too narrow cuts the centred text at both ends.
    frmSetupFoods w;
    showWindow(w);
    // The two choices give the two layouts: with all groups the group column takes its share of
    // the width, with a single group the food column is wider and its caption is padded further.
    for (const int group : {catalogue::AllFoodGroups, 3}) {
        choose(w.cboMealGroups, group);
        const QString caption = w.grdMealsList->column(0).caption();
        const platform::GridGeometry geometry(*w.grdMealsList);
        const auto span = geometry.span(0);
        ASSERT_TRUE(span.has_value());
        const int margin = w.grdMealsList->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, w.grdMealsList);
        // The header keeps a margin on both sides of its text, so the width needed is that of the
        // caption plus two margins.
        EXPECT_LE(w.grdMealsList->fontMetrics().horizontalAdvance(caption) + 2 * margin, span->width)
            << group << " " << caption.toStdString();
    }
}

TEST_F(FoodSetupWindowTest, ListGroupAndSortChoicesRebuildTheList)
{
    frmSetupFoods w;
    showWindow(w);
    choose(w.cboRecordTypeMeals, 2);
    // Only the two foods of type 2 count. The seeded recipe has type 0 and stays out of My Foods.
    EXPECT_EQ(w.datMealsList->recordset().recordCount(), 2);
    EXPECT_EQ(w.datMealsList->recordset().field("MealDesc").toString(), "Zz oat cake");
    EXPECT_TRUE(w.grdMealsList->allowDelete());

    choose(w.cboMealGroups, 3);
    EXPECT_EQ(w.datMealsList->recordset().recordCount(), 1);
    EXPECT_FALSE(w.grdMealsList->column(2).isVisible());
    EXPECT_GE(w.grdMealsList->column(0).width(), 6752.126) << "the description takes the group column's room";
    EXPECT_EQ(w.grdMealsList->column(0).caption(), QString("Food Description").leftJustified(101) + "1 Foods Displayed");

    // This list covers all groups, so the choice of group 3 made above must be given up and the
    // box locked. Going back to My Foods below has to unlock it again.
    choose(w.cboRecordTypeMeals, -3);
    EXPECT_FALSE(w.cboMealGroups->isEnabled());
    EXPECT_EQ(w.cboMealGroups->currentText(), "All Food Groups");
    EXPECT_EQ(w.datMealsList->recordset().recordCount(), 2) << "the profile's foods from 2026-02-24 on";
    EXPECT_FALSE(w.grdMealsList->allowDelete());

    choose(w.cboRecordTypeMeals, 2);
    EXPECT_TRUE(w.cboMealGroups->isEnabled());
    // The leading minus asks for falling order, so the food with 120 calories stands before the
    // one with 80.
    choose(w.cboSort, "-Calories");
    EXPECT_EQ(w.datMealsList->recordset().field("MealDesc").toString(), "Zz oat cake");
    choose(w.cboSort, "-2");
    EXPECT_EQ(w.cboSort->currentData().toString(), "0") << "a separator sorts by description";
}

TEST_F(FoodSetupWindowTest, TheCommandsFollowTheKindOfTheCurrentFood)
{
    frmSetupFoods w;
    showWindow(w);
    // This list holds own and pre-loaded foods together, so both kinds can be reached without a
    // new choice. Own foods can be deleted but not copied, pre-loaded ones the other way round.
    choose(w.cboRecordTypeMeals, -1);
    goTo(w.datMealsList, 90001);
    EXPECT_TRUE(w.cmdDeleteMeal->isEnabled());
    EXPECT_FALSE(w.cmdCopyMeal->isEnabled());
    EXPECT_TRUE(w.grdMealsList->allowDelete());
    goTo(w.datMealsList, 2801);
    EXPECT_FALSE(w.cmdDeleteMeal->isEnabled());
    EXPECT_TRUE(w.cmdCopyMeal->isEnabled());
    EXPECT_FALSE(w.grdMealsList->allowDelete());
}

// However the row is reached, on either page, the commands follow its kind; Copy and Delete both
// enabled and All Nutrients off at the start row is right for no row, so only the move can set
// them right.
TEST_F(FoodSetupWindowTest, TheCommandsFollowTheRowByEveryDoor)
{
    frmSetupFoods w;
    showWindow(w);
    choose(w.cboRecordTypeMeals, -1);
    for (int page : {0, 1}) {
        SCOPED_TRACE(page == 0 ? "the list" : "the search");
        if (page == 1)
            search(w, "zz");
        platform::DataGrid* grid = page == 0 ? w.grdMealsList : w.grdMealsSearch;
        for (testsupport::RowDoor door : testsupport::EveryRowDoor) {
            SCOPED_TRACE(testsupport::rowDoorName(door));
            // The lambda puts the buttons into a state that fits no food, so they can be right
            // afterwards only if the move itself refreshed them. A button that merely kept its
            // earlier state would fail the checks.
            const int row = testsupport::moveRowBy(*grid, door, [&] {
                w.cmdCopyMeal->setEnabled(true);
                w.cmdDeleteMeal->setEnabled(true);
                w.cmdAllNutrients->setEnabled(false);
            });
            ASSERT_GE(row, 0);
            // The kind is taken from the table by the id in the grid's row, so the expectation
            // does not depend on the window's own idea of the current food.
            const bool preLoaded =
                value("SELECT RecordTypeID FROM meals_list WHERE MealID = ?", {grid->column("MealID").value()}).toInt() == 1;
            EXPECT_EQ(w.cmdCopyMeal->isEnabled(), preLoaded);
            EXPECT_EQ(w.cmdDeleteMeal->isEnabled(), !preLoaded);
            EXPECT_TRUE(w.cmdAllNutrients->isEnabled());
        }
    }
}

TEST_F(FoodSetupWindowTest, TypingIntoAPreLoadedFoodMarksItModifiedAndArrowsAloneDoNot)
{
    frmSetupFoods w;
    showWindow(w);
    w.grdMealsList->setFocus();
    // The window starts in the dummy column, so the arrows change the row without opening a food's
    // cell. No row may be marked by that.
    QTest::keyClick(w.grdMealsList, Qt::Key_Down);
    QTest::keyClick(w.grdMealsList, Qt::Key_Down);
    EXPECT_EQ(count("IsModified = 1"), 0);
    EXPECT_EQ(w.grdMealsList->col(), frmSetupFoods::DummyColumn);

    // The id has to be read before typing, because the Down key that ends the edit also leaves
    // this row.
    const int mealId = w.datMealsList->recordset().field("MealID").toInt();
    w.grdMealsList->setCol(1);
    QWidget* editor = w.grdMealsList->cellEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "3 slices");
    QTest::keyClick(editor, Qt::Key_Down);
    // The edited food is marked as modified but keeps record type 1: editing does not turn it into
    // an own food.
    EXPECT_EQ(stored(mealId, "Amount || '|' || IsModified || '|' || RecordTypeID"), "3 slices|1|1");
    EXPECT_EQ(count("IsModified = 1"), 1);
}

TEST_F(FoodSetupWindowTest, AFoodNameKeepsEveryTextExactlyAsTyped)
{
    frmSetupFoods w;
    showWindow(w);
    goTo(w.datMealsList, 2801);
    // Only the recipes' serving rows (and the recipe totals' work table) follow a stored food.
    const QString otherTables = testsupport::dumpDatabase(core::MainDB().path(), {"meals_list", "temp_recipes"});
    // One text made from all the other foods, compared before and after, shows whether an edit
    // reached a wrong row. Rows of type 3 are left out because they are worked out from other
    // foods and may rightly change.
    const auto otherFoods = [this] {
        return value("SELECT group_concat(MealID || MealDesc || ifnull(Calories, '') || IsModified, '|') FROM meals_list "
                     "WHERE MealID <> 2801 AND RecordTypeID <> 3").toString();
    };
    const QString othersBefore = otherFoods();
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        w.grdMealsList->setFocus();
        w.grdMealsList->setCol(0);
        QWidget* editor = w.grdMealsList->cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(editor, input.text);
        // Stores the edit without leaving the row, so each text can be checked in the table before
        // the next one is typed.
        w.datMealsList->writePendingEdits();
        EXPECT_EQ(stored(2801, "MealDesc"), input.text);
        // Finds the food again by its id. The name has just changed, and the list is sorted by it.
        goTo(w.datMealsList, 2801);
    }
    EXPECT_EQ(otherFoods(), othersBefore);
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), {"meals_list", "temp_recipes"}), otherTables);
    EXPECT_EQ(testsupport::dataFileFindings(core::MainDB()), QStringList());
}

TEST_F(FoodSetupWindowTest, ANutrientCellStoresANumberAsTypedOrRefusesItWithAMessage)
{
    struct Case {
        const char* text;
        std::optional<double> stored; // none: refused, the stored value stays
    };
    const Case cases[] = {{"99999", 99999.0}, {"-5", -5.0}, {"1e308", 1e308}, {"NaN", std::nullopt},
                          {"1,5", std::nullopt}};
    // Ties this table to the shared list of difficult numbers. When a number is added there, this
    // fails until a case here says what should become of it.
    ASSERT_EQ(testsupport::hostileNumbers().size(), std::size(cases));
    frmSetupFoods w;
    showWindow(w);
    goTo(w.datMealsList, 2801);
    ASSERT_EQ(w.grdMealsList->column(4).dataField(), "Calories");
    // Holds the value expected in the table and moves on with each accepted number. After 99999,
    // -5 and 1e308 have been stored, the refused NaN and 1,5 must both leave 1e308 in place.
    QVariant kept = value("SELECT Calories FROM meals_list WHERE MealID = 2801");
    const QString otherTables = testsupport::dumpDatabase(core::MainDB().path(), {"meals_list"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tests::Responder responder;
        // A box is expected only for a refused text.
        if (!c.stored)
            responder.expectBox("Invalid Entry", Answer::Ok);
        w.grdMealsList->setFocus();
        w.grdMealsList->setCol(4);
        QWidget* editor = w.grdMealsList->cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QLatin1String(c.text));
        w.datMealsList->writePendingEdits();
        if (c.stored)
            kept = *c.stored;
        EXPECT_EQ(value("SELECT Calories FROM meals_list WHERE MealID = 2801"), kept);
        if (!c.stored) {
            ASSERT_EQ(responder.records().size(), 1);
            EXPECT_TRUE(responder.records()[0].text.contains(QLatin1String(c.text))) << responder.records()[0].text.toStdString();
        }
        goTo(w.datMealsList, 2801);
    }
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), {"meals_list"}), otherTables);
}

TEST_F(FoodSetupWindowTest, DeleteWarnsThenTakesTheFoodAndItsJournalEntries)
{
    core::mainState().CurrentFormName = "frmDiary";
    core::options().LastDiaryView = 2;
    tests::Responder responder;
    // The answers are used in this order: the first click on Delete meets No and must change
    // nothing, the second meets Yes.
    responder.expectBox("Warning: Delete Food?", Answer::No).expectBox("Warning: Delete Food?", Answer::Yes);
    frmSetupFoods w;
    showWindow(w);
    choose(w.cboRecordTypeMeals, 2);
    goTo(w.datMealsList, 90001);
    QTest::mouseClick(w.cmdDeleteMeal, Qt::LeftButton);
    EXPECT_EQ(count("MealID = 90001"), 1) << "No deletes nothing";
    EXPECT_TRUE(announced.changes.isEmpty());
    QTest::mouseClick(w.cmdDeleteMeal, Qt::LeftButton);
    EXPECT_EQ(responder.records().last().text,
              "When you delete this food from the list, any journal entries containing this food will also be deleted.  "
              "Are you sure you want to continue?");
    EXPECT_EQ(responder.records().last().icon, platform::Icon::Question);
    EXPECT_EQ(count("MealID = 90001"), 0);
    EXPECT_EQ(value("SELECT count(*) FROM meals WHERE MealID = 90001").toInt(), 0);
    // The entry with the pre-loaded food belongs to the same person, so its survival shows that
    // entries are removed by food and not by person.
    EXPECT_EQ(value("SELECT count(*) FROM meals WHERE MealID = 2801 AND PersonID = 7").toInt(), 1);
    EXPECT_EQ(w.datMealsList->recordset().recordCount(), 1);
    EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue})
        << "the journal shows the change at once";
}

TEST_F(FoodSetupWindowTest, SeveralSelectedFoodsGetThePluralWarning)
{
    tests::Responder responder;
    responder.expectBox("Warning: Delete Food?", Answer::Yes);
    frmSetupFoods w;
    showWindow(w);
    choose(w.cboRecordTypeMeals, 2);
    // Both rows are marked through their bookmarks and not by moving to them. A single answer is
    // queued, so one question has to cover both foods.
    w.grdMealsList->selBookmarks().add(w.grdMealsList->rowBookmark(0));
    w.grdMealsList->selBookmarks().add(w.grdMealsList->rowBookmark(1));
    QTest::mouseClick(w.cmdDeleteMeal, Qt::LeftButton);
    EXPECT_TRUE(responder.records().last().text.startsWith("When you delete these foods from the list"));
    EXPECT_EQ(count("RecordTypeID = 2"), 0);
}

TEST_F(FoodSetupWindowTest, CopyPutsThePreLoadedFoodIntoMyFoods)
{
    // Taken before the copy is made, as this is the id the new food is expected to get: one above
    // the highest in use.
    const int next = value("SELECT max(MealID) + 1 FROM meals_list").toInt();
    tests::Responder responder;
    responder.expectBox("Copy Selected Food?", Answer::No).expectBox("Copy Selected Food?", Answer::Yes);
    frmSetupFoods w;
    showWindow(w);
    goTo(w.datMealsList, 2801);
    const QString name = w.grdMealsList->column(0).text();
    QTest::mouseClick(w.cmdCopyMeal, Qt::LeftButton);
    EXPECT_EQ(count("RecordTypeID = 2"), 2);
    QTest::mouseClick(w.cmdCopyMeal, Qt::LeftButton);
    EXPECT_EQ(responder.records().first().text,
              "Copy the following food: \r\n\r\n" + name + "\r\n\r\n to your personal \"My Foods\" list?");
    // The copy keeps the name and group 8 and becomes type 2. The dash stands for an empty amount,
    // which ifnull makes visible because a NULL would blank out the whole joined text.
    EXPECT_EQ(stored(next, "MealDesc || '|' || MealGroupID || '|' || RecordTypeID || '|' || ifnull(Amount, '-')"),
              name + "|8|2|-");
    EXPECT_EQ(stored(next, "Calories || '/' || Fiber"), stored(2801, "Calories || '/' || Fiber"));
    EXPECT_EQ(w.grdMealsList->column(0).caption(),
              QString("Food Description").leftJustified(40) + QString::number(count("RecordTypeID = 1")) +
                  " Foods Displayed")
        << "the list is not rebuilt";
}

TEST_F(FoodSetupWindowTest, SearchFindsEveryWordAndLeavesNewToTheListTab)
{
    frmSetupFoods w;
    showWindow(w);
    // Finds Zz rye crisp although the words come in the other order, in another case and with two
    // blanks between them.
    search(w, "crisp  ZZ");
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_FALSE(w.cmdNewMeal->isEnabled());
    ASSERT_EQ(w.datMealsSearch->recordset().recordCount(), 1);
    EXPECT_EQ(w.grdMealsSearch->column(0).caption(), "Food Description  (1 foods found)");
    EXPECT_EQ(w.txtFind->selectedText(), "crisp  ZZ");
    EXPECT_TRUE(w.cmdDeleteMeal->isEnabled()) << "an own food found";

    // Blanks alone hold no word to look for, and that must give an empty result and not every
    // food.
    search(w, "   ");
    EXPECT_EQ(w.datMealsSearch->recordset().recordCount(), 0);
    EXPECT_EQ(w.grdMealsSearch->column(0).caption(), "Food Description  (0 foods found)");
    search(w, "zz stew");
    EXPECT_EQ(w.datMealsSearch->recordset().recordCount(), 0) << "recipes are not foods of this window";

    QTest::mouseClick(w.SSTab1->tabBar(), Qt::LeftButton, {}, w.SSTab1->tabBar()->tabRect(0).center());
    EXPECT_TRUE(w.cmdNewMeal->isEnabled());
    QTest::mouseClick(w.cmdNewMeal, Qt::LeftButton);
    // New works for the list and not for the search, so the recorded call names the list's data
    // source.
    EXPECT_EQ(calls, QStringList{"AddRec frmSetupFoods datMealsList"});
}

// Every form of the capital I with a dot, typed as keys, finds the food; accents still count.
TEST_F(FoodSetupWindowTest, SearchFindsEveryFormOfTheCapitalIWithADot)
{
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) VALUES "
         "(90050, 'İSKENDER kebab', 7, '1 plate', 420, 2), (90051, 'Éclair, chocolate', 2, '1', 262, 2)");
    frmSetupFoods w;
    showWindow(w);
    const struct {
        const char* typed;
        QList<int> found;
    } cases[] = {
        {"İSKENDER", {90050}}, {"İskender", {90050}}, {"iskender", {90050}}, {"ISKENDER", {90050}},
        {"kebab İSK", {90050}}, {"ÉCLAIR", {90051}}, {"éclair", {90051}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // typed as keys, letters beyond ASCII too
        QTest::mouseClick(w.SSTab1->tabBar(), Qt::LeftButton, {}, w.SSTab1->tabBar()->tabRect(1).center());
        w.txtFind->setFocus();
        w.txtFind->selectAll();
        testsupport::typeText(w.txtFind, QString::fromUtf8(c.typed));
        QTest::keyClick(w.txtFind, Qt::Key_Return);
        const platform::Recordset& rs = w.datMealsSearch->recordset();
        QList<int> ids;
        for (int row = 0; row < rs.recordCount(); ++row) {
            // Pre-loaded foods may match some of these words too. Keeping only ids from 90050 on
            // leaves the two foods added by this test.
            if (const int id = rs.valueAt(row, rs.fieldIndex("MealID")).toInt(); id >= 90050)
                ids << id;
        }
        EXPECT_EQ(ids, c.found);
    }
}

TEST_F(FoodSetupWindowTest, AnEditedSearchResultIsTheFoodItself)
{
    frmSetupFoods w;
    showWindow(w);
    search(w, "oat cake");
    w.grdMealsSearch->setFocus();
    w.grdMealsSearch->setCol(1);
    QTest::keyClicks(w.grdMealsSearch->cellEditor(), "2 cakes");
    // Return ends the edit in the cell, and the update below then writes the row. The result is
    // read from the food table, which shows that the search grid edits the stored food and not a
    // copy.
    QTest::keyClick(w.grdMealsSearch->cellEditor(), Qt::Key_Return);
    ASSERT_TRUE(w.grdMealsSearch->update());
    EXPECT_EQ(stored(90002, "Amount || '|' || IsModified"), "2 cakes|1");
}

TEST_F(FoodSetupWindowTest, AlphabetJumpGoesToTheNextLetterThatHasAFood)
{
    frmSetupFoods w;
    showWindow(w);
    choose(w.cboRecordTypeMeals, 2);
    QTest::mouseClick(w.cmdAplha, Qt::LeftButton);
    EXPECT_TRUE(w.fraAlpha->isVisible());
    EXPECT_EQ(w.cmdAplha->text(), "A - Z  <<");
    exec("UPDATE meals_list SET MealDesc = 'Oat cake' WHERE MealID = 90002");
    // The name was changed behind the window's back, so the list is rebuilt by calling the handler
    // directly. The jump would otherwise work on the old names.
    w.cboRecordTypeMeals_Click();
    // The buttons count from 0 for A, so 1 is B and 25 is Z. The list now holds Oat cake and Zz
    // rye crisp, and the first letter from B on that has a food is O.
    QTest::mouseClick(w.pshAplha[1], Qt::LeftButton);
    EXPECT_EQ(w.datMealsList->recordset().field("MealDesc").toString(), "Oat cake") << "B to N have no food: O";
    EXPECT_EQ(w.grdMealsList->selBookmarks().count(), 1);
    QTest::mouseClick(w.pshAplha[25], Qt::LeftButton);
    EXPECT_EQ(w.datMealsList->recordset().field("MealDesc").toString(), "Zz rye crisp");
    exec("UPDATE meals_list SET MealDesc = 'Rye crisp' WHERE MealID = 90001");
    w.cboRecordTypeMeals_Click();
    // With Rye crisp as the last name there is nothing at Z or after it. The rebuilt list stands
    // on its first row, Oat cake, and must stay there.
    QTest::mouseClick(w.pshAplha[25], Qt::LeftButton);
    EXPECT_EQ(w.datMealsList->recordset().field("MealDesc").toString(), "Oat cake") << "nothing at Z: no move";
    QTest::mouseClick(w.cmdAplha, Qt::LeftButton);
    EXPECT_FALSE(w.fraAlpha->isVisible());
    EXPECT_EQ(w.cmdAplha->text(), "A - Z  >>");
}

TEST_F(FoodSetupWindowTest, PrintingTheSearchResultsNamesTheSearch)
{
    platform::PrintCapture capture(folders.dataDir());
    frmSetupFoods w;
    showWindow(w);
    // The same button prints whichever page is in front: here the list with its choices in the
    // heading, after the search the results with the words looked for.
    QTest::mouseClick(w.cmdPrintMeals, Qt::LeftButton);
    search(w, "zz");
    QTest::mouseClick(w.cmdPrintMeals, Qt::LeftButton);
    ASSERT_EQ(capture.documents().size(), 2);
    EXPECT_TRUE(capture.documents()[0].texts().contains("Food List: Pre-Loaded Foods     Food Group: All Food Groups"));
    const QStringList texts = capture.documents()[1].texts();
    EXPECT_TRUE(texts.contains("Food Search Results for: \"zz\"")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Zz oat cake"));
    EXPECT_TRUE(texts.contains("Page: 1"));
}

// A search for a long word heads the printed results with it: the heading goes on over more lines
// within the page, nothing of it left out.
TEST_F(FoodSetupWindowTest, ALongSearchHeadsThePrintWithinThePage)
{
    // Makes one word of 96 letters without a blank, so the heading cannot be broken between words.
    const QString word = QStringLiteral("Zzlong") + QString(90, u'q');
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, RecordTypeID) VALUES (90090, ?, 4, 2)", {word});
    platform::PrintCapture capture(folders.dataDir());
    frmSetupFoods w;
    showWindow(w);
    search(w, word);
    QTest::mouseClick(w.cmdPrintMeals, Qt::LeftButton);
    ASSERT_EQ(capture.documents().size(), 1);
    const platform::PrintedDocument& document = capture.documents().first();
    EXPECT_EQ(testsupport::textsOffThePage(document), QStringList());
    // the lines run together as a reader joins them, the blank at each break aside
    EXPECT_TRUE(testsupport::runTogether(document).remove(u' ').contains("FoodSearchResultsfor:\"" + word + "\""))
        << document.texts().join('|').toStdString();
}

// Whatever window is shown under it, the close announces the change once; the windows decide what
// they show of it (the follow table).
TEST_F(FoodSetupWindowTest, ClosingOverTheJournalRecomputesRecipesAndAnnouncesIt)
{
    const QList<std::tuple<QString, bool>> cases{
        {"frmDiary", false}, {"frmPlanner", false}, {"frmData", true}, {"frmData", false}, {"frmGraphs", true},
    };
    for (const auto& [form, quickOpen] : cases) {
        announced.changes.clear();
        // Removes the worked-out serving rows before each round, so the row found at the end can
        // only come from this close and not from an earlier one.
        exec("DELETE FROM meals_list WHERE RecordTypeID = 3");
        core::mainState().CurrentFormName = form;
        core::mainState().QuickDiaryOpen = quickOpen;
        frmSetupFoods w;
        showWindow(w);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(core::mainState().SetupFormOpen);
        EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue}) << form.toStdString();
        EXPECT_EQ(count("RecordTypeID = 3 AND MealDesc = 'Zz stew (1 Serv)' AND Calories = 80"), 1) << form.toStdString();
    }
}

// The close works the recipes out again. Refused, that is told only when a food was stored in the
// window: nothing else the user did waits on it, and the next close or start works them out.
TEST_F(FoodSetupWindowTest, AClosesRefusedRecipeWorkIsToldOnlyAfterAFoodWasStored)
{
    const QString log = folders.dataDir() + QStringLiteral("/errorlog.txt");
    for (const bool foodStored : {false, true}) {
        SCOPED_TRACE(foodStored ? "a food stored" : "nothing stored");
        // The log is emptied for each round, so the reason found at the end belongs to the close
        // just made.
        QFile::remove(log);
        tests::Responder responder;
        if (foodStored)
            responder.expectBox("Error Saving Data", Answer::Ok);
        frmSetupFoods w;
        showWindow(w);
        if (foodStored) {
            choose(w.cboRecordTypeMeals, 2);
            goTo(w.datMealsList, 90001);
            w.grdMealsList->setFocus();
            w.grdMealsList->setCol(1);
            QWidget* editor = w.grdMealsList->cellEditor();
            ASSERT_NE(editor, nullptr);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, "3 pieces");
            // Stores the row now, so the window has written a food before it is closed. That is
            // the only difference between the two rounds.
            w.grdMealsList->update();
            ASSERT_EQ(stored(90001, "Amount"), "3 pieces");
        }
        // Makes SQLite refuse every new row in the recipes' work table. It is created only after
        // the food has been stored, so the edit itself goes through and just the close meets the
        // refusal.
        exec("CREATE TRIGGER refuse_work BEFORE INSERT ON temp_recipes BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        // The trigger would stay in the database, and creating it again under the same name in the
        // second round would fail.
        exec("DROP TRIGGER refuse_work");
        EXPECT_FALSE(w.isVisible()) << "the close is not held";
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QLatin1String("refused"))) << "the log says why";
    }
}

TEST_F(FoodSetupWindowTest, AllNutrientsOkRewritesTheFoodRoundedToItsFormats)
{
    exec("UPDATE meals_list SET Iron = 1.23456, Fat = 2.3456, Calories = 95.6, NetCarbs = 12.4 WHERE MealID = 90001");
    tests::Responder responder;
    // The handler runs while the click on All Nutrients is still in progress and has to close the
    // dialog itself. Edit mode is therefore on inside the handler and off again once the click
    // returns.
    responder.expectWindow<entry::frmAddRec>([](entry::frmAddRec& d) {
        EXPECT_EQ(d.windowTitle(), "View/Edit All Nutrients");
        EXPECT_EQ(d.lblHeader[0]->text(), "Edit the nutrients for the selected food and click <OK>.");
        EXPECT_TRUE(entry::entryState().AddRecEditMode);
        EXPECT_EQ(d.txtAddRec0[0]->text(), "Zz rye crisp");
        EXPECT_FALSE(d.cboMealGroups->isEnabled());
        EXPECT_EQ(d.cboMealGroups->currentData().toInt(), 3);
        EXPECT_EQ(d.txtAddRec0[3]->text(), "2.3456") << "stored values, unrounded";
        EXPECT_EQ(d.txtAddRec0[30]->text(), "4") << "a custom value not shown keeps its value";
        d.txtAddRec0[0]->setText("Rye \"crisp\"");
        d.txtAddRec0[14]->setText("abc");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    frmSetupFoods w;
    showWindow(w);
    choose(w.cboRecordTypeMeals, 2);
    goTo(w.datMealsList, 90001);
    QTest::mouseClick(w.cmdAllNutrients, Qt::LeftButton);
    EXPECT_FALSE(entry::entryState().AddRecEditMode);
    // Each value is rounded to the decimals of its own format: 95.6 becomes 96, 2.3456 becomes
    // 2.35, 1.23456 becomes 1.235 and 12.4 becomes 12. The last 0 shows that an own food edited in
    // this dialog is not marked as modified.
    EXPECT_EQ(stored(90001, "MealDesc || '|' || Calories || '|' || Fat || '|' || Iron || '|' || NetCarbs || '|' || "
                            "Custom3 || '|' || ifnull(VitaminA, 0) || '|' || MealGroupID || '|' || RecordTypeID || '|' || "
                            "ifnull(IsModified, 0)"),
              "Rye \"crisp\"|96.0|2.35|1.235|12|4.0|0.0|3|2|0");
}

// A pre-loaded food edited here is marked for the import; OK with nothing changed writes
// nothing (the description keeps its quotes); an emptied value stays empty.
TEST_F(FoodSetupWindowTest, AllNutrientsKeepsWhatWasTypedAndMarksAnEditedPreLoadedFood)
{
    exec("UPDATE meals_list SET MealDesc = 'Zzown 12\" pie', VitaminA = NULL WHERE MealID = 90002");
    exec("UPDATE meals_list SET IsModified = 0 WHERE MealID = 2801");
    tests::Responder responder;
    // The two handlers serve the two clicks in turn: the first presses OK without touching
    // anything, the second changes the calories and empties the fat.
    responder.expectWindow<entry::frmAddRec>([](entry::frmAddRec& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); })
        .expectWindow<entry::frmAddRec>([](entry::frmAddRec& d) {
            d.txtAddRec0[1]->setText("61");
            d.txtAddRec0[3]->clear();
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
    frmSetupFoods w;
    showWindow(w);
    choose(w.cboRecordTypeMeals, 2);
    goTo(w.datMealsList, 90002);
    QTest::mouseClick(w.cmdAllNutrients, Qt::LeftButton);
    // The word empty shows that a NULL is still a NULL after OK and has not become 0.
    EXPECT_EQ(stored(90002, "MealDesc || '|' || ifnull(VitaminA, 'empty') || '|' || ifnull(IsModified, 0)"),
              "Zzown 12\" pie|empty|0");
    choose(w.cboRecordTypeMeals, 1);
    goTo(w.datMealsList, 2801);
    QTest::mouseClick(w.cmdAllNutrients, Qt::LeftButton);
    EXPECT_EQ(stored(2801, "Calories || '|' || ifnull(Fat, 'empty') || '|' || IsModified || '|' || RecordTypeID"),
              "61.0|empty|1|1");
}

// OK with nothing changed marks nothing under a decimal comma either: each box's text is read in the
// locale before it is compared with the stored value ("2,50" is the stored 2.5).
TEST_F(FoodSetupWindowTest, AllNutrientsOkWithNothingChangedMarksNothingInEveryLocale)
{
    // First brings every nutrient of the food to the decimals of its format. OK rounds to the same
    // decimals, so nothing is left for it to change and any mark would come from misreading the
    // text.
    for (int n = 1; n <= journal::NutrientCount; ++n) {
        const journal::NutrientColumn* column = journal::nutrientColumn(n);
        exec(QStringLiteral("UPDATE meals_list SET %1 = round_away(%1, %2) WHERE MealID = 2801")
                 .arg(QLatin1String(column->fieldName))
                 .arg(units::patternDecimals(QLatin1String(column->format))));
    }
    for (const QLocale& locale : {testsupport::englishUS(), testsupport::germanDE()}) {
        SCOPED_TRACE(locale.name().toStdString());
        // Must stand before the window is made, so that the window and its dialog live entirely
        // under this locale. It ends with the round.
        const testsupport::ScopedLocale inLocale(locale);
        exec("UPDATE meals_list SET IsModified = 0 WHERE MealID = 2801");
        tests::Responder responder;
        responder.expectWindow<entry::frmAddRec>([](entry::frmAddRec& d) { QTest::mouseClick(d.cmdOK, Qt::LeftButton); });
        frmSetupFoods w;
        showWindow(w);
        choose(w.cboRecordTypeMeals, 1);
        goTo(w.datMealsList, 2801);
        QTest::mouseClick(w.cmdAllNutrients, Qt::LeftButton);
        // Selected on its own the column comes back as a boolean and reads as false. Joined with
        // other columns, as in the tests above, it reads as 0 or 1.
        EXPECT_EQ(stored(2801, "IsModified"), "false");
    }
}

TEST_F(FoodSetupWindowTest, AllNutrientsNeedsACurrentRow)
{
    frmSetupFoods w;
    showWindow(w);
    EXPECT_TRUE(w.cmdAllNutrients->isEnabled());
    // Switches the page without searching, so the results are still empty and there is no food to
    // edit.
    w.SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(w.cmdAllNutrients->isEnabled()) << "no search yet";
    search(w, "zz rye");
    EXPECT_TRUE(w.cmdAllNutrients->isEnabled());
    search(w, "qqqqnothing");
    EXPECT_FALSE(w.cmdAllNutrients->isEnabled());
}

TEST_F(FoodSetupWindowTest, AllNutrientsCancelledOrClosedWritesNothing)
{
    const QString before = stored(90002, "MealDesc || Calories || Fat || Iron");
    tests::Responder responder;
    // The dialog is left in two ways, once by its Cancel button and once by being rejected. Both
    // times 999 has been typed, so a write would show in the stored values.
    responder.expectWindow<entry::frmAddRec>([](entry::frmAddRec& d) {
                 d.txtAddRec0[1]->setText("999");
                 QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
             })
        .expectWindow<entry::frmAddRec>([](entry::frmAddRec& d) { d.txtAddRec0[1]->setText("999"); },
                                        tests::Responder::Finish::Reject);
    frmSetupFoods w;
    showWindow(w);
    search(w, "oat");
    QTest::mouseClick(w.cmdAllNutrients, Qt::LeftButton);
    QTest::mouseClick(w.cmdAllNutrients, Qt::LeftButton);
    EXPECT_FALSE(entry::entryState().AddRecEditMode);
    EXPECT_EQ(stored(90002, "MealDesc || Calories || Fat || Iron"), before);
}

TEST_F(FoodSetupWindowTest, TheWindowHooksMakeTheTwoWindows)
{
    catalogue::installFoodWindowsHooks();
    // Made without a parent, so the pointers own the windows and delete them at the end of the
    // test.
    std::unique_ptr<QDialog> foods(core::pendingHooks().NewFoodsWindow(nullptr));
    std::unique_ptr<QDialog> recipes(core::pendingHooks().NewRecipesWindow(nullptr));
    EXPECT_EQ(foods->objectName(), "frmSetupFoods");
    EXPECT_EQ(recipes->objectName(), "frmRecipes");
}

// However a food is deleted, the ingredient rows that name it go with it and the recipe's serving
// row is worked out again: a food added next may take the deleted food's id, and no recipe may
// count it then.
TEST_F(FoodSetupWindowTest, DeletingAFoodTakesItOutOfTheRecipesThatUsedIt)
{
    struct Door {
        const char* name;
        std::function<void(frmSetupFoods&)> deleteCurrent;
    };
    const Door doors[] = {
        {"the Delete button", [](frmSetupFoods& w) { QTest::mouseClick(w.cmdDeleteMeal, Qt::LeftButton); }},
        {"the Delete key on the selected row",
         [](frmSetupFoods& w) {
             // Takes the current cell away so that the Delete key applies to the selected row and
             // not to the content of a cell.
             w.grdMealsList->setCol(-1);
             w.grdMealsList->selBookmarks().add(w.grdMealsList->bookmark());
             QTest::keyClick(w.grdMealsList, Qt::Key_Delete);
         }},
    };
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, RecordTypeID) VALUES (90003, 'Zz pot', 24, '1', 0)");
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        // The previous round leaves another food under this id, so the food and the recipe's two
        // ingredients are put back before each door is tried.
        exec("DELETE FROM meals_list WHERE MealID = 90002");
        exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
             "VALUES (90002, 'Zz oat cake', 4, '1 cake', 120, 2)");
        exec("DELETE FROM recipe_detail WHERE RecipeID = 90003");
        exec("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (90003, 90001, 1), (90003, 90002, 1)");
        {
            tests::Responder responder;
            responder.expectBox("Warning: Delete Food?", Answer::Yes);
            frmSetupFoods w;
            deleteOwnFood(w, 90002, door.deleteCurrent);
            EXPECT_EQ(count("MealID = 90002"), 0);
            EXPECT_EQ(value("SELECT count(*) FROM recipe_detail WHERE MealID = 90002").toInt(), 0);
            EXPECT_EQ(value("SELECT group_concat(MealID) FROM recipe_detail WHERE RecipeID = 90003").toString(), "90001");
            // The serving row of a recipe is found by type 3 and by its amount, which holds the
            // recipe's id as text. Before the deletion the ingredients add up to 80 + 120 = 200
            // calories, afterwards only 80 remain.
            EXPECT_EQ(stored(int(value("SELECT MealID FROM meals_list WHERE RecordTypeID = 3 AND Amount = '90003'").toInt()),
                             "MealDesc || ' ' || Calories"),
                      "Zz pot (1 Serv) 80.0");
            // The next new food takes the free id, and the window is closed.
            exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, RecordTypeID) "
                 "VALUES (90002, 'Zfood', 4, '1', 1000, 2)");
            // Closing works the recipes out once more, now with a 1000 calorie food under the
            // freed id.
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        }
        // Had an ingredient row for the deleted food been left behind, it would now point at the
        // new food and the serving would come to 80 + 1000 = 1080 calories.
        EXPECT_EQ(count("RecordTypeID = 3 AND MealDesc = 'Zz pot (1 Serv)' AND Calories = 80"), 1);
        // Counts ingredient rows that name a food which no longer exists or the newly added one.
        // Rows without a food id are passed over.
        EXPECT_EQ(value("SELECT count(*) FROM recipe_detail d WHERE d.MealID IS NOT NULL AND NOT EXISTS "
                        "(SELECT 1 FROM meals_list f WHERE f.MealID = d.MealID AND f.MealDesc <> 'Zfood')")
                      .toInt(),
                  0);
    }
}

// A recipe left without any ingredient keeps no values of the food that was deleted.
TEST_F(FoodSetupWindowTest, ARecipeWhoseLastIngredientIsDeletedHoldsNothing)
{
    // Gives the recipe a serving row with values from its only ingredient, linked by the recipe's
    // id in the amount. Without these values there would be nothing to see being cleared.
    exec("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, Fat, RecordTypeID) "
         "VALUES (90011, 'Zz stew (1 Serv)', 24, '90010', 80, 1.5, 3)");
    tests::Responder responder;
    responder.expectBox("Warning: Delete Food?", Answer::Yes);
    frmSetupFoods w;
    deleteOwnFood(w, 90001, [](frmSetupFoods& window) { QTest::mouseClick(window.cmdDeleteMeal, Qt::LeftButton); });
    EXPECT_EQ(value("SELECT count(*) FROM recipe_detail WHERE RecipeID = 90010").toInt(), 0);
    // quote turns a NULL into the word NULL, so an emptied value can be told from 0 and does not
    // blank out the joined text. The share of calories from fat is expected as 0 and not as empty.
    EXPECT_EQ(stored(90011, "quote(Calories) || ' ' || quote(Fat) || ' ' || CalFromFatPct"), "NULL NULL 0.0");
}
