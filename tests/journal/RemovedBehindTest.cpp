/*
 * Runs a table of cases in which a second database connection deletes a profile, food, exercise or
 * recipe while an open window still shows it, then tries to save through that window. The fixture
 * holds the second connection, the windows it opened and a text snapshot of the stored rows taken
 * just after the deletion. For each case the test restores the data, queues answers for the
 * dialogs to come, opens the window and lets a helper delete the row just before the saving click
 * or keystroke. It then compares the error text, whether the window is still visible, and the
 * stored rows against the snapshot. The order matters: answers are queued before a dialog can
 * open, and windows are closed before the next case restores the data.
 */
#include "DiaryWindowFixture.h"

#include "catalogue/frmAddMeal.h"
#include "catalogue/frmRecipes.h"
#include "core/MainDb.h"
#include "entry/AddRec.h"
#include "entry/EntryState.h"
#include "entry/frmAddActivity.h"
#include "entry/frmAddRec.h"
#include "entry/frmConfirmMealUpdates.h"
#include "journal/JournalColumns.h"
#include "journal/QuickPlannerHooks.h"
#include "journal/frmPlannedActivities.h"
#include "journal/frmPlannedMeals.h"
#include "journal/frmPlanner.h"
#include "journal/frmQuickDiary.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/GridGeometry.h"
#include "support/EventBound.h"
#include "support/KeyTyping.h"
#include "units/DateText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

#include <functional>

using tests::Responder;

namespace {

// The order is fixed: removeBehind uses the value as an index into its array of DELETE statements,
// so Recipe, the fourth value, runs the fourth statement. A new value needs its statement at the
// same position.
enum class Gone { Profile, Food, Exercise, Recipe };
// Recipes does not lead to a journal window. The test sends it to openRecipes, and the other three
// to openCaller.
enum class Caller { Journal, Planner, QuickJournal, Recipes };

void clickShownCell(platform::DataGrid& grid, int row, int column)
{
    // The click goes to the viewport because the cell rectangle is measured there, and to the
    // centre so that it can't land on a cell border.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, platform::GridGeometry(grid).cellRect(row, column).center());
}

// Ticks a row of a planned-items list as the user does: the row, the tick column, Space.
void tickRow(platform::DataGrid& grid, int row)
{
    // Making the row current through its bookmark avoids any need for it to be scrolled into view,
    // as a mouse click would.
    grid.setBookmark(grid.dataSource()->recordset().bookmarkAt(row));
    grid.setCol(1);
    QTest::keyClick(&grid, Qt::Key_Space);
}

// Types over a grid cell's text and moves down a row, which stores the row left; withReturn, Return
// first (which leaves the cell, not the row).
void typeAndMoveDown(platform::DataGrid& grid, int column, const QString& text, bool withReturn = false)
{
    grid.setFocus();
    // A failed ASSERT returns from this helper only. The calling test carries on, and its own
    // checks at the end of the case then run as well.
    ASSERT_TRUE(grid.moveFirst());
    grid.setCol(column);
    // Ctrl+A selects the old text so that the typing replaces it. Without it a "3" would be added
    // to what the cell already holds.
    QTest::keyClick(grid.cellEditor(), Qt::Key_A, Qt::ControlModifier);
    testsupport::typeText(grid.cellEditor(), text);
    if (withReturn)
        QTest::keyClick(grid.cellEditor(), Qt::Key_Return);
    // After Return the cell may have no editor any more, so Down then goes to the grid itself.
    // There has to be a second row to move to, which is why the grid cases start with two.
    QTest::keyClick(grid.cellEditor() ? grid.cellEditor() : static_cast<QWidget*>(&grid), Qt::Key_Down);
}

// The page of the window's tabs that holds the grid, shown.
void showPageOf(QTabWidget& tabs, QWidget& grid)
{
    for (int i = 0; i < tabs.count(); ++i) {
        // The grid can lie several levels below the page, so the test asks for an ancestor and not
        // for a direct parent.
        if (tabs.widget(i)->isAncestorOf(&grid))
            tabs.setCurrentIndex(i);
    }
}

} // namespace

// Another program removes what a row names (its profile, its food, its exercise, its recipe) while
// a window of ours still lists it. Every door that would write such a row (the add-exercise dialog,
// the notes and measurements dialogs, the food picker, Today's Plan, a journal grid, the recipe
// window's ingredient list and its copy) refuses it before anything is written and names the row
// and why in "Error Saving Data", as a paste does; its window stays, to try something else.
class RemovedBehindTest : public DiaryWindowFixture {
protected:
    // removeBehind writes the ids of Food, Exercise and Recipe as plain digits in its SQL, so a
    // change here has to be made there too. OtherFood is never deleted: it is the ingredient
    // picked in the recipe window and the second row of the meal lists.
    static constexpr int Food = 90030;
    static constexpr int OtherFood = 90031;
    static constexpr int Recipe = 90040;
    static constexpr int Exercise = 90050;

    void SetUp() override
    {
        DiaryWindowFixture::SetUp();
        // openCaller reaches the planner and the quick journal through core::pendingHooks(), so
        // the hooks have to be in place before the first case runs.
        journal::installQuickPlannerHooks();
        core::pendingHooks().AddRec = [](QWidget* window, const QString& binding) { entry::AddRec(window, binding); };
        // 2 is also the RecordTypeID that restore() gives both foods.
        core::options().LastRecordTypeMeals = 2;
        // Clearing type 0 leaves "Aa soup", which restore() adds, as the only recipe. openRecipes
        // relies on that when it expects the window to come up with this recipe chosen.
        exec(QStringLiteral("DELETE FROM meals_list WHERE RecordTypeID IN (0, 3)"));
        // A connection of its own to the same data file, so its deletions reach our windows only
        // through the file, as those of another process would.
        ASSERT_TRUE(otherProgram.open(db.path(), platform::OpenMode::DataFile).ok());
        // it tries again while a window of ours reads, rather than waiting on a lock held meanwhile
        ASSERT_TRUE(otherProgram.execute(QStringLiteral("PRAGMA busy_timeout = 0")));
    }
    void TearDown() override
    {
        // Our windows go first, then the second connection, and the base fixture last, since the
        // first two steps still work with the database it set up.
        closeWindows();
        otherProgram.close();
        entry::resetEntryState();
        DiaryWindowFixture::TearDown();
    }

    // The profile, the two foods, the exercise and the recipe holding both foods, as at the start.
    void restore()
    {
        // OR IGNORE keeps the rows that are still there, so only what the last case deleted is
        // added again. Profiles, foods, exercises and the recipe come before recipe_detail because
        // its rows name them.
        exec(QStringLiteral("INSERT OR IGNORE INTO people (PersonID, PersonName, BirthDate, HeightFeet, HeightInches, "
                            "GenderID, BackColor, NutTargetID) VALUES (3, 'Tester', '1980-01-01', 5, 10, 1, 16769216, 200)"));
        exec(QStringLiteral("INSERT OR IGNORE INTO meals_list (MealID, MealDesc, MealGroupID, Amount, Calories, "
                            "RecordTypeID) VALUES (?, 'Aa bean bowl', 5, '1 cup', 150, 2), (?, 'Ab oat cake', 5, "
                            "'1 cake', 120, 2), (?, 'Aa soup', 24, '4', NULL, 0)"),
             {Food, OtherFood, Recipe});
        exec(QStringLiteral("INSERT OR IGNORE INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, "
                            "RecordTypeID) VALUES (?, 'Aa aqua jog', 30, 300, 2)"),
             {Exercise});
        // Ingredients are deleted and written afresh, since an earlier case may have taken some
        // with the recipe or left them behind. The recipe then holds one serving of Food and two
        // of OtherFood.
        exec(QStringLiteral("DELETE FROM recipe_detail WHERE RecipeID = ?"), {Recipe});
        exec(QStringLiteral("INSERT INTO recipe_detail (RecipeID, MealID, Servings) VALUES (?, ?, 1), (?, ?, 2)"),
             {Recipe, Food, Recipe, OtherFood});
        // Rows that stayed behind a deleted profile are cleared here by their PersonID, so each
        // case starts with no journal rows for the profile and adds just the ones it needs.
        for (const char* table : {"meals", "activities", "notes", "measurements", "other_daily_data"})
            exec(QStringLiteral("DELETE FROM %1 WHERE PersonID = ?").arg(QLatin1String(table)), {Person});
    }

    // Another program deletes the row, once our windows hold no lock that would keep it out. One
    // that keeps no relations of the file (keysOff, as SQLite's own shell) leaves the rows that
    // name it.
    void removeBehind(Gone gone, bool keysOff = false)
    {
        if (keysOff) {
            // SQLite keeps this setting per connection, so our own windows go on enforcing the
            // relations while the second connection does not.
            ASSERT_TRUE(otherProgram.execute(QStringLiteral("PRAGMA foreign_keys = OFF")));
        }
        // Indexed by Gone, in the order of that enum. Gone::Exercise is 2 and so picks the DELETE
        // on activities_list.
        const char* const statements[] = {"DELETE FROM people WHERE PersonID = 3",
                                          "DELETE FROM meals_list WHERE MealID = 90030",
                                          "DELETE FROM activities_list WHERE ActivityID = 90050",
                                          "DELETE FROM meals_list WHERE MealID = 90040"};
        const QString sql = QLatin1String(statements[int(gone)]);
        // With a busy timeout of 0 a locked file makes execute fail at once. qWaitFor then runs
        // our event loop before the next try, which gives our windows the chance to finish reading
        // and let go of the lock.
        ASSERT_TRUE(QTest::qWaitFor([&] { return otherProgram.execute(sql); }, testsupport::EventBoundMs));
        // Exactly one row shows that the deletion found its target. With none, the door would be
        // tested against data that is still complete.
        ASSERT_EQ(otherProgram.rowsAffected(), 1);
        if (keysOff) {
            // The connection is shared by the whole table of cases, so the setting has to be put
            // back before the next one runs.
            ASSERT_TRUE(otherProgram.execute(QStringLiteral("PRAGMA foreign_keys = ON")));
        }
        // Taken after the deletion, so that rows which went with the deleted one are not counted
        // against the door. Only what is written later can make a difference.
        afterRemoval = journalRows();
    }

    // The other program removes the row, then the user presses the window's button; whether the
    // window is still open.
    bool pressWhenRemoved(Gone gone, QWidget& window, QAbstractButton* button)
    {
        // No keysOff is passed on, so doors that go through here delete with the relations
        // enforced.
        removeBehind(gone);
        QTest::mouseClick(button, Qt::LeftButton);
        // Read after the click has been handled, by which time a dialog that had accepted the save
        // would have closed itself.
        return window.isVisible();
    }

    // Opens the journal window a case starts from. The planner belongs to the fixture, the quick
    // journal is looked up through openQuickDiary(), and the ordinary journal comes from the base
    // fixture. closeWindows has to deal with all three.
    journal::JournalWindow& openCaller(Caller caller)
    {
        switch (caller) {
        case Caller::Planner:
            // The day is set before the planner is created, so the planner finds it when it loads.
            core::mainState().ActiveDate = Day;
            planner.reset(dynamic_cast<journal::frmPlanner*>(core::pendingHooks().NewPlanner(nullptr)));
            planner->show();
            planner->Form_Activate();
            return *planner;
        case Caller::QuickJournal:
            core::pendingHooks().OpenQuickDiary(Day);
            QApplication::setActiveWindow(journal::openQuickDiary());
            return *journal::openQuickDiary();
        case Caller::Journal:
        // The test never passes Recipes here; it is listed to cover the enum and would open the
        // ordinary journal.
        case Caller::Recipes: break;
        }
        return openDiary();
    }

    catalogue::frmRecipes& openRecipes()
    {
        recipes = std::make_unique<catalogue::frmRecipes>();
        recipes->show();
        QApplication::setActiveWindow(recipes.get());
        // Lets the window handle its pending events before the chosen recipe is read from the
        // combo box.
        QCoreApplication::processEvents();
        EXPECT_EQ(recipes->cboRecipes->value().toInt(), Recipe);
        return *recipes;
    }

    // Called after every case and again from TearDown, so it has to cope with windows that were
    // never opened or are already gone.
    void closeWindows()
    {
        if (recipes)
            recipes->close();
        recipes.reset();
        planner.reset();
        if (journal::frmQuickDiary* quick = journal::openQuickDiary())
            quick->close();
        diary.reset();
        // Windows that delete themselves later wait for an event loop that this test doesn't
        // return to between cases. Sending these events now destroys them before the next case
        // starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The rows of the tables a refused row would have gone to, with whether they are planned.
    QString journalRows()
    {
        // Joins the rows into one text, so that an added, changed or missing row shows up in a
        // single comparison. After restore() alone it holds "ingredient90040:90030:1",
        // "ingredient90040:90031:2" and "recipe90040". Ingredients and recipes are read for the
        // whole table, so a copied recipe would appear under its new id.
        return scalar(QStringLiteral(
                          "SELECT group_concat(r, ' ') FROM ("
                          "SELECT 'meal' || RecordID || ':' || IsPlanned || ':' || ThisDate || ':' || Amount AS r "
                          "FROM meals WHERE PersonID = 3 UNION ALL "
                          "SELECT 'exercise' || RecordID || ':' || IsPlanned || ':' || ThisDate || ':' || Duration "
                          "FROM activities "
                          "WHERE PersonID = 3 UNION ALL "
                          "SELECT 'note' || RecordID || ':' || Notes FROM notes WHERE PersonID = 3 UNION ALL "
                          "SELECT 'water' || RecordID || ':' || WaterConsumed FROM other_daily_data "
                          "WHERE PersonID = 3 UNION ALL "
                          "SELECT 'measurement' || RecordID FROM measurements WHERE PersonID = 3 UNION ALL "
                          "SELECT 'ingredient' || RecipeID || ':' || MealID || ':' || Servings FROM recipe_detail "
                          "UNION ALL SELECT 'recipe' || MealID FROM meals_list WHERE RecordTypeID = 0)"))
            .toString();
    }

    // Stands in for the other program. SetUp opens it on the same file, and removeBehind is the
    // only place that deletes through it.
    platform::Database otherProgram;
    QString afterRemoval; // what the journal held once the other program removed its row
    std::unique_ptr<journal::frmPlanner> planner;
    std::unique_ptr<catalogue::frmRecipes> recipes;
};

// The table drives everything: Door decides which script runs, Caller which window it starts from,
// Gone what is deleted, and row and why the text expected. The closing checks are EXPECTs, so one
// failing case doesn't keep the later ones from running, and SCOPED_TRACE puts its name in the
// report.
TEST_F(RemovedBehindTest, EveryDoorNamesTheRowAndWhyAndWritesNothing)
{
    // A new door may need work in two places: the first switch queues the dialogs it will open,
    // and the second switch, or the recipe branch, performs the user's action.
    enum class Door {
        AddExercise,
        AddNote,
        AddMeasurements,
        PickFood,
        PickIngredient,
        PlannedMeals,
        PlannedExercises,
        EditMealRow,
        EditMealAmountAdjusted,
        EditExerciseRow,
        NoteBox,
        Water,
        EditIngredient,
        CopyRecipe,
    };
    struct Case {
        const char* name;
        Door door;
        Caller caller;
        Gone gone;
        const char* row; // "%1" is the day the door showed
        const char* why;
        // Read where the test calls removeBehind itself for the meal and exercise grids, the note
        // box, the water and the recipe copy. The dialogs and the ingredient list always delete
        // with the relations enforced.
        bool keysOff = false; // the other program keeps no relations: the row that names it stays
    };
    const char* const profileGone = "it belongs to a profile that is no longer there.";
    const char* const foodGone = "its food is no longer in the food list.";
    const char* const exerciseGone = "its exercise is no longer in the exercise list.";
    const char* const recipeGone = "its recipe is no longer in the recipe list.";
    // The cases don't depend on their order, since each begins with restore() and ends with
    // closeWindows().
    const Case cases[] = {
        {"journal, new exercise, exercise gone", Door::AddExercise, Caller::Journal, Gone::Exercise,
         "The row of %1, \"Aa aqua jog\"", exerciseGone},
        {"planner, new exercise, exercise gone", Door::AddExercise, Caller::Planner, Gone::Exercise,
         "The row of %1, \"Aa aqua jog\"", exerciseGone},
        {"quick journal, new exercise, exercise gone", Door::AddExercise, Caller::QuickJournal, Gone::Exercise,
         "The row of %1, \"Aa aqua jog\"", exerciseGone},
        {"journal, new exercise, profile gone", Door::AddExercise, Caller::Journal, Gone::Profile,
         "The row of %1, \"Aa aqua jog\"", profileGone},
        {"journal, new note, profile gone", Door::AddNote, Caller::Journal, Gone::Profile,
         "The row of %1, \"Swim at seven\"", profileGone},
        {"quick journal, new note, profile gone", Door::AddNote, Caller::QuickJournal, Gone::Profile,
         "The row of %1, \"Swim at seven\"", profileGone},
        {"journal, new measurements, profile gone", Door::AddMeasurements, Caller::Journal, Gone::Profile,
         "The row of %1", profileGone},
        {"journal, food picker, profile gone", Door::PickFood, Caller::Journal, Gone::Profile,
         "The row of %1, \"Aa bean bowl\"", profileGone},
        {"planner, food picker, profile gone", Door::PickFood, Caller::Planner, Gone::Profile,
         "The row of %1, \"Aa bean bowl\"", profileGone},
        {"recipe window, food picker, recipe gone", Door::PickIngredient, Caller::Recipes, Gone::Recipe,
         "The row \"Ab oat cake\"", recipeGone},
        {"quick journal, today's plan, food gone", Door::PlannedMeals, Caller::QuickJournal, Gone::Food,
         "The row of %1, \"Aa bean bowl\"", foodGone},
        {"journal, today's plan, profile gone", Door::PlannedMeals, Caller::Journal, Gone::Profile,
         "The row of %1, \"Aa bean bowl\"", profileGone},
        {"quick journal, today's plan, exercise gone", Door::PlannedExercises, Caller::QuickJournal, Gone::Exercise,
         "The row of %1, \"Aa aqua jog\"", exerciseGone},
        {"journal, meals grid, food gone", Door::EditMealRow, Caller::Journal, Gone::Food,
         "The row of %1, \"Aa bean bowl\"", foodGone},
        // The row stays behind the food: its cell writes must not store it over what is gone.
        {"journal, meals grid, food gone, row left behind", Door::EditMealRow, Caller::Journal, Gone::Food,
         "The row of %1, \"Aa bean bowl\"", foodGone, true},
        {"journal, meals grid, amount adjusted, food gone, row left behind", Door::EditMealAmountAdjusted,
         Caller::Journal, Gone::Food, "The row of %1, \"Aa bean bowl\"", foodGone, true},
        {"planner, meals grid, food gone, row left behind", Door::EditMealRow, Caller::Planner, Gone::Food,
         "The row of %1, \"Aa bean bowl\"", foodGone, true},
        {"quick journal, meals grid, amount adjusted, food gone, row left behind", Door::EditMealAmountAdjusted,
         Caller::QuickJournal, Gone::Food, "The row of %1, \"Aa bean bowl\"", foodGone, true},
        {"journal, exercises grid, exercise gone, row left behind", Door::EditExerciseRow, Caller::Journal,
         Gone::Exercise, "The row of %1, \"Aa aqua jog\"", exerciseGone, true},
        {"planner, exercises grid, exercise gone, row left behind", Door::EditExerciseRow, Caller::Planner,
         Gone::Exercise, "The row of %1, \"Aa aqua jog\"", exerciseGone, true},
        {"quick journal, exercises grid, exercise gone, row left behind", Door::EditExerciseRow,
         Caller::QuickJournal, Gone::Exercise, "The row of %1, \"Aa aqua jog\"", exerciseGone, true},
        {"journal, meals grid, profile gone, row left behind", Door::EditMealRow, Caller::Journal, Gone::Profile,
         "The row of %1, \"Aa bean bowl\"", profileGone, true},
        {"journal, note box, profile gone", Door::NoteBox, Caller::Journal, Gone::Profile,
         "The row of %1, \"Swim at seven\"", profileGone},
        // The day's note and water stay behind the profile: what is typed must not be stored over it.
        {"journal, note box, profile gone, row left behind", Door::NoteBox, Caller::Journal, Gone::Profile,
         "The row of %1, \"Swim at seven\"", profileGone, true},
        {"quick journal, water, profile gone", Door::Water, Caller::QuickJournal, Gone::Profile, "The row of %1",
         profileGone},
        {"quick journal, water, profile gone, row left behind", Door::Water, Caller::QuickJournal, Gone::Profile,
         "The row of %1", profileGone, true},
        {"recipe window, ingredient list, recipe gone", Door::EditIngredient, Caller::Recipes, Gone::Recipe,
         "The row \"Aa bean bowl\"", recipeGone},
        {"recipe window, copy, recipe gone", Door::CopyRecipe, Caller::Recipes, Gone::Recipe,
         "The row \"Copy of Aa soup\"", recipeGone},
        // The ingredient's row stays behind its food: a copy would name the food that is gone.
        {"recipe window, copy, ingredient's food gone, row left behind", Door::CopyRecipe, Caller::Recipes,
         Gone::Food, "The row \"Copy of Aa soup\"", foodGone, true},
    };
    // The default for windows in which the test reads no date. The dialogs for a new exercise,
    // note, measurement or meal overwrite shownDay with the date they display.
    const QString dayText = units::shortDate(Day);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        if (c.door == Door::PlannedMeals || c.door == Door::EditMealRow || c.door == Door::EditMealAmountAdjusted) {
            // Today's Plan and the planner work on planned rows and the journals on entered ones.
            // The same meals grid door therefore gets planned rows from Caller::Planner and
            // unplanned ones from Caller::Journal.
            const bool planned = c.door == Door::PlannedMeals || c.caller == Caller::Planner;
            addMeal(1, Day, 1, {{"MealID", Food}, {"Calories", 150}}, planned);
            // The second meal gives the Down key a row to move to in the grid cases, and a second
            // item to tick in Today's Plan.
            addMeal(2, Day, 2, {{"MealID", OtherFood}, {"Calories", 120}}, planned);
        }
        // The case later types " at seven" after this "Swim", which gives the "Swim at seven" that
        // the message has to name.
        if (c.door == Door::NoteBox)
            insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "Swim"}});
        if (c.door == Door::PlannedExercises || c.door == Door::EditExerciseRow) {
            const bool planned = c.door == Door::PlannedExercises || c.caller == Caller::Planner;
            // Two exercises for the grid, so that Down can leave the first row, and one for
            // Today's Plan, whose script checks for a count of 1.
            for (int record = 1; record <= (c.door == Door::EditExerciseRow ? 2 : 1); ++record) {
                insert(QStringLiteral("activities"), {{"PersonID", Person}, {"RecordID", record}, {"ThisDate", Day},
                                                      {"ActivityID", Exercise}, {"Duration", 30}, {"IsPlanned", planned}});
            }
        }
        // Only the adjusted door expects the meal update prompt and queues an answer for it. The
        // other doors run with 0 and queue none.
        core::options().ConfirmMealsUpdates = c.door == Door::EditMealAmountAdjusted ? 2 : 0;
        core::options().ConfirmExerciseUpdates = 0; // new minutes leave the calories, unasked
        core::pendingHooks().AskMealUpdates = [] { return entry::MealUpdatesWanted(); };
        QString shownDay = dayText;
        bool stillOpen = false;
        // One responder per case, so answers left over from one case can't serve the next. It is
        // declared after shownDay and stillOpen because its callbacks write to both.
        Responder boxes;
        // Queues what the door will bring up before anything is opened. A modal dialog doesn't
        // return to the test until it is closed, so its script has to be waiting by then.
        switch (c.door) {
        case Door::AddExercise:
            boxes.expectWindow<entry::frmAddActivity>(
                [&](entry::frmAddActivity& w) {
                    // Read from the dialog itself, because the message names the day the dialog
                    // showed.
                    shownDay = w.txtDate->text();
                    clickShownCell(*w.grdActivitiesList, 0, 1);
                    // Confirms that row 0 is the exercise about to be deleted. If not, the
                    // callback ends here, stillOpen stays false and the case fails at the end too.
                    ASSERT_EQ(w.grdActivitiesList->column(1).text(), QStringLiteral("Aa aqua jog"));
                    stillOpen = pressWhenRemoved(c.gone, w, w.cmdOK);
                },
                Responder::Finish::Reject);
            // Reject in the call above closes the dialog after the callback. The refused save
            // leaves it open, and the click that opened it would otherwise not return.
            break;
        case Door::AddNote:
        case Door::AddMeasurements:
            boxes.expectWindow<entry::frmAddRec>(
                [&](entry::frmAddRec& w) {
                    if (c.door == Door::AddNote) {
                        shownDay = w.txtAddRecDate3->text();
                        w.txtAddRec3[0]->setFocus();
                        QTest::keyClicks(w.txtAddRec3[0], QStringLiteral("Swim at seven"));
                    } else {
                        shownDay = w.txtAddRecDate4->text();
                        w.txtAddRec4[1]->setFocus();
                        // Selects what the field already holds, so that "34" replaces it.
                        w.txtAddRec4[1]->selectAll();
                        QTest::keyClicks(w.txtAddRec4[1], QStringLiteral("34"));
                    }
                    stillOpen = pressWhenRemoved(c.gone, w, w.cmdOK);
                },
                Responder::Finish::Reject);
            break;
        case Door::PickFood:
        case Door::PickIngredient:
            boxes.expectWindow<catalogue::frmAddMeal>(
                [&](catalogue::frmAddMeal& w) {
                    shownDay = w.txtDate->text();
                    // The ingredient case works on the second page and searches for "oat cake", so
                    // it picks OtherFood. The journal cases take row 0 of the first page, which
                    // has to be Food.
                    const int page = c.door == Door::PickIngredient ? 1 : 0;
                    if (page == 1) {
                        w.SSTab1->setCurrentIndex(1);
                        w.txtFind->setText(QStringLiteral("oat cake"));
                        QTest::mouseClick(w.cmdFindFirst, Qt::LeftButton);
                    }
                    clickShownCell(*w.gridOf(page), 0, 2);
                    // Checks the chosen record before the deletion, so a wrong pick can't pass for
                    // a refusal.
                    ASSERT_EQ(w.bindingOf(page)->recordset().field("MealID").toInt(), page == 1 ? OtherFood : Food);
                    stillOpen = pressWhenRemoved(c.gone, w, w.cmdSelectFood[page]);
                },
                Responder::Finish::Reject);
            break;
        case Door::PlannedMeals:
            boxes.expectWindow<journal::frmPlannedMeals>(
                [&](journal::frmPlannedMeals& w) {
                    ASSERT_EQ(w.datMeals->recordset().recordCount(), 2);
                    tickRow(*w.grdMeals, 0);
                    // Both meals are ticked although the food case deletes only the first one's
                    // food. Meal 2 names food 90031, which still exists, so an unchanged snapshot
                    // shows that one bad row holds back the whole batch.
                    tickRow(*w.grdMeals, 1);
                    stillOpen = pressWhenRemoved(c.gone, w, w.cmdOK);
                },
                Responder::Finish::Reject);
            break;
        case Door::PlannedExercises:
            boxes.expectWindow<journal::frmPlannedActivities>(
                [&](journal::frmPlannedActivities& w) {
                    ASSERT_EQ(w.datActivities->recordset().recordCount(), 1);
                    tickRow(*w.grdActivities, 0);
                    stillOpen = pressWhenRemoved(c.gone, w, w.cmdOK);
                },
                Responder::Finish::Reject);
            break;
        // The copy asks first, so this answer is queued ahead of the one for the error box.
        case Door::CopyRecipe: boxes.expectBox(QStringLiteral("Copy Selected Recipe?"), platform::Answer::Yes); break;
        case Door::EditMealAmountAdjusted:
            boxes.expectWindow<entry::frmConfirmMealUpdates>(
                [](entry::frmConfirmMealUpdates& prompt) { prompt.cmdOK->click(); });
            break;
        case Door::EditMealRow:
        case Door::EditExerciseRow:
        case Door::EditIngredient: break;
        }
        // Queued last for every door, since the refusal comes after the door's own dialog or
        // question.
        boxes.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);

        if (c.caller == Caller::Recipes) {
            catalogue::frmRecipes& window = openRecipes();
            if (c.door == Door::PickIngredient) {
                // The script queued for the picker does the rest, including the deletion, before
                // this click returns.
                QTest::mouseClick(window.cmdNewRecipeDetail, Qt::LeftButton);
            } else if (c.door == Door::CopyRecipe) {
                removeBehind(c.gone, c.keysOff);
                QTest::mouseClick(window.cmdCopyRecipe, Qt::LeftButton);
                stillOpen = window.isVisible();
            } else {
                removeBehind(c.gone);
                typeAndMoveDown(*window.grdRecipeDetail, 1, QStringLiteral("3"));
                stillOpen = window.isVisible();
                // Drops the refused edit, so the window doesn't still hold it when closeWindows
                // closes it. The journal doors do the same with their grid or data source.
                window.grdRecipeDetail->cancelUpdate();
            }
        } else {
            journal::JournalWindow& window = openCaller(c.caller);
            switch (c.door) {
            // click() returns only after the dialog has closed, so shownDay and stillOpen already
            // hold what the script stored in them.
            case Door::AddExercise: window.cmdNewActivity->click(); break;
            case Door::AddNote: window.cmdNewNote->click(); break;
            case Door::AddMeasurements: window.cmdNewMeasurement->click(); break;
            case Door::PickFood: window.cmdNewMeal->click(); break;
            case Door::PlannedMeals: window.cmdPlannedMeals->click(); break;
            case Door::PlannedExercises: window.cmdPlannedActivities->click(); break;
            case Door::EditMealRow:
            case Door::EditMealAmountAdjusted:
                // The grid's page has to be in front before keys are sent, since a widget on a
                // hidden page can't take the focus.
                showPageOf(*window.SSTab1, *window.grdMeals);
                removeBehind(c.gone, c.keysOff);
                // The adjusted door presses Return first, so the cell is left before the row is.
                typeAndMoveDown(*window.grdMeals, journal::mealcol::Servings, QStringLiteral("3"),
                                c.door == Door::EditMealAmountAdjusted);
                stillOpen = window.form()->isVisible();
                window.grdMeals->cancelUpdate();
                break;
            case Door::EditExerciseRow:
                showPageOf(*window.SSTab1, *window.grdActivities);
                removeBehind(c.gone, c.keysOff);
                typeAndMoveDown(*window.grdActivities, journal::activitycol::Minutes, QStringLiteral("45"));
                stillOpen = window.form()->isVisible();
                window.grdActivities->cancelUpdate();
                break;
            case Door::NoteBox:
                window.SSTab1->setCurrentIndex(0);
                removeBehind(c.gone, c.keysOff);
                window.txtNotes->setFocus();
                // Typing has to go after the stored "Swim"; at the start of the box it would give
                // a different text from the one the message should name.
                window.txtNotes->moveCursor(QTextCursor::End);
                QTest::keyClicks(window.txtNotes, QStringLiteral(" at seven"));
                // Moving the focus away is what makes the window try to store the note; no button
                // is pressed.
                window.txtDate->setFocus();
                stillOpen = window.form()->isVisible();
                window.datNotes->cancelUpdate();
                break;
            case Door::Water:
                window.SSTab1->setCurrentIndex(1);
                removeBehind(c.gone, c.keysOff);
                // Nothing is typed here: the arrow changes the value, and the expected message
                // carries the day without a quoted name.
                clickArrow(*window.sclWater, true);
                stillOpen = window.form()->isVisible();
                window.datOtherDailyData->cancelUpdate();
                break;
            // Each of these doors has Caller::Recipes in the table and is handled in the branch
            // above, so none of them gets here.
            case Door::PickIngredient:
            case Door::CopyRecipe:
            case Door::EditIngredient: break;
            }
        }
        // Stays empty when no such box appeared, and the comparison below then fails.
        QString told;
        for (const tests::ModalRecord& box : boxes.records(tests::ModalRecord::Kind::MessageBox))
            if (box.title == QLatin1String("Error Saving Data"))
                told = box.text;
        QString row = QString::fromUtf8(c.row);
        // Rows from the recipe window name no day and have no %1, so they are used as they stand.
        if (row.contains(QLatin1String("%1")))
            row = row.arg(shownDay);
        // For the ingredient picker this gives, after the opening sentence and a blank line: The
        // row "Ab oat cake" was not accepted: its recipe is no longer in the recipe list.  Nothing
        // was saved. The two spaces before the last sentence are part of the expected text.
        EXPECT_EQ(told, QStringLiteral("An error occurred while saving your data.\r\n\r\n") + row
                            + QStringLiteral(" was not accepted: ")
                            + QString::fromUtf8(c.why) + QStringLiteral("  Nothing was saved."));
        // stillOpen starts as false, so a door whose script never reached its saving step fails
        // here as well.
        EXPECT_TRUE(stillOpen) << "the window stays, for another try";
        EXPECT_EQ(journalRows(), afterRemoval) << "nothing was written";
        // Closed before the loop goes round, so that restore() doesn't change the data underneath
        // a window of this case.
        closeWindows();
    }
}
