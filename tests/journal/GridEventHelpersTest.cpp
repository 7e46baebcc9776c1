/*
 * Drives the grids of the journal and planner windows with keys, mouse events and scroll bar
 * actions, and checks the effect on cells, row selection, date box, totals and stored rows. A test
 * adds its rows, opens a window, brings the grid's tab page to the front and moves to a column
 * before it acts. Dialogs are modal, so their answers are given to the responder before the action
 * that opens them. An edit stays in the grid until its row is left or update() is called, which is
 * why the database is read after that. Settings such as the decimal comma and Smart Date live in
 * shared state and are set by the test that needs them.
 */
#include "JournalFixture.h"

#include "core/WindowHelpers.h"
#include "journal/GridEventHelpers.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/GridActiveCell.h"
#include "platform/GridGeometry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using journal::JournalKind;

namespace {

// The tests address columns by number. In the meals grid 0 is the date, 1 the meal type, 2 the
// food, 3 the servings and 4 the calories, so moving a column there means going through these
// tests.
class GridEventHelpersTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        // Supplies the dialog that the date button opens. Set after the base set-up, so nothing
        // there can replace it.
        core::pendingHooks().NewDatePicker = [](QWidget* owner) -> QDialog* { return new PickerStandIn(owner); };
    }

    // Brings the meals page to the front before focusing its grid, because a grid on a page that
    // is not shown cannot have the keyboard.
    tests::JournalHostWindow& mealsTab(const QDate& day = Day)
    {
        tests::JournalHostWindow& journal = openJournal(day);
        journal.SSTab1->setCurrentIndex(1);
        journal.grdMeals->setFocus();
        return journal;
    }

    static void key(platform::DataGrid& grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // An open cell editor has the keyboard in real use, so the key goes there, and to the grid
        // when no cell is being edited. The editor is asked for at each call because moving to
        // another cell can change it.
        QTest::keyClick(grid.cellEditor() ? grid.cellEditor() : static_cast<QWidget*>(&grid), key, modifiers);
    }

    static QPoint selector(const platform::DataGrid& grid, int shownRow)
    {
        const platform::GridGeometry geometry(grid);
        // The middle of the row's selector, in viewport coordinates: a selector 20 wide, with the
        // row's top at 40 and a height of 18, gives (10, 49).
        return {geometry.selectorWidth() / 2, geometry.rowTop(shownRow) + geometry.rowHeight(shownRow) / 2};
    }

    static void mouse(platform::DataGrid& grid, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
    {
        // A move is caused by no button; the buttons kept down during a drag travel in held
        // instead. A release names the left button but has nothing held any more.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &event);
    }

    // The button of the current date cell.
    static void clickDateButton(platform::DataGrid& grid)
    {
        const platform::GridGeometry geometry(grid);
        const QRect cell = geometry.cellRect(grid.row(), 0);
        // Aims 3 pixels inside the cell's right edge, where the button is: with the edge at 99 the
        // click lands at 96. The current row must be in view and column 0 current.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(cell.right() - 3, cell.center().y()));
    }
};

} // namespace

TEST_F(GridEventHelpersTest, TheFoodCellTakesNoTypingAndEnterMovesOnElsewhere)
{
    addMeal(1, Day, 1, {{"MealID", 1}, {"Amount", 2}});
    tests::JournalHostWindow& journal = mealsTab();
    platform::DataGrid& grid = *journal.grdMeals;
    grid.setCol(2);
    const QString food = grid.column(2).text();
    // With an empty food cell the comparisons below would pass even if the keys had erased
    // something.
    ASSERT_FALSE(food.isEmpty());
    key(grid, Qt::Key_X);
    key(grid, Qt::Key_Backspace);
    EXPECT_EQ(grid.column(2).text(), food);
    key(grid, Qt::Key_Delete);
    EXPECT_EQ(grid.column(2).text(), food) << "Delete does nothing there";
    // Unchanged text is not enough: the row must not be marked as edited either, or leaving it
    // would write it again.
    EXPECT_FALSE(grid.hasPendingEdits());
    grid.setCol(3);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(grid.col(), 4);
}

TEST_F(GridEventHelpersTest, EnterStaysInTheNotesTextAndMovesOnFromItsDate)
{
    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "Tired"}});
    tests::JournalHostWindow& journal = openJournal();
    // The date column is worked on in the all-dates view, so that view comes first.
    journal.optViewAll->click();
    journal.SSTab1->setCurrentIndex(0);
    platform::DataGrid& grid = *journal.grdNotes;
    grid.setFocus();
    grid.setCol(0);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(grid.col(), 1);
    // Puts the caret behind "Tired", so that Return breaks the line there and not inside the word.
    key(grid, Qt::Key_End, Qt::ControlModifier);
    key(grid, Qt::Key_Return);
    QTest::keyClicks(grid.cellEditor(), QStringLiteral("but happy"));
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.column(1).text(), QStringLiteral("Tired\nbut happy"));
}

TEST_F(GridEventHelpersTest, TheKeypadsDecimalKeyTypesACommaWhereTheLocaleWantsOneButNotInNotes)
{
    core::mainState().DecimalComma = true;
    addMeal(1, Day, 1);
    tests::JournalHostWindow& journal = mealsTab();
    platform::DataGrid& grid = *journal.grdMeals;
    grid.setCol(3);
    QTest::keyClicks(grid.cellEditor(), QStringLiteral("1"));
    // The keypad modifier is what tells this key from the full stop on the main keyboard.
    key(grid, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(grid.cellEditor(), QStringLiteral("5"));
    EXPECT_EQ(grid.column(3).text(), QStringLiteral("1,5"));

    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "x"}});
    // The note was added while the window was open. Changing the view afterwards lets the notes
    // grid pick it up.
    journal.optViewAll->click();
    journal.SSTab1->setCurrentIndex(0);
    platform::DataGrid& notes = *journal.grdNotes;
    notes.setFocus();
    notes.setCol(1);
    key(notes, Qt::Key_End);
    key(notes, Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(notes.column(1).text(), QStringLiteral("x."));
}

TEST_F(GridEventHelpersTest, DeleteInACellLetsGoOfTheSelectedRows)
{
    addMeal(1, Day, 1, {{"Calories", 20}});
    addMeal(2, Day, 3, {{"Calories", 30}});
    tests::JournalHostWindow& journal = mealsTab();
    platform::DataGrid& grid = *journal.grdMeals;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, selector(grid, 0));
    // Control adds the second row to the selection; a plain click would start a new one.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, selector(grid, 1));
    ASSERT_EQ(grid.selBookmarks().count(), 2);
    // A click into the first row's calories keeps the selection; Delete there edits the text.
    const QPoint calories = platform::GridGeometry(grid).cellRect(0, 4).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, calories);
    ASSERT_EQ(grid.absolutePosition(), 0);
    ASSERT_EQ(grid.selBookmarks().count(), 2);
    key(grid, Qt::Key_Delete);
    EXPECT_EQ(grid.selBookmarks().count(), 0);
    EXPECT_EQ(grid.column(4).text(), QString()) << "the key took the cell's text";
    // Both rows are still there, so the key was taken as an edit of the text and not as a request
    // to delete the selected rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = 3")).toInt(), 2);

    // With rows chosen by their selectors and no current cell, the key deletes them (and the totals follow).
    responder.expectBox(QStringLiteral("Delete Rows"), platform::Answer::Yes);
    // Clicking the second row's selector leaves the first row, which stores its emptied calories,
    // and also leaves no current cell, which the row deletion depends on.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, selector(grid, 1));
    ASSERT_EQ(grid.col(), -1);
    key(grid, Qt::Key_Delete);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = 3")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Calories FROM meals WHERE PersonID = 3")).toInt(), 0)
        << "the emptied cell was stored as 0 when its row was left";
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordID FROM meals WHERE PersonID = 3")).toInt(), 1);
    // The day began with 20 + 30 = 50 calories. The first row's were emptied and the second row is
    // gone, so the total must have been worked out anew to show 0.
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("0"));
}

TEST_F(GridEventHelpersTest, DraggingOverTheRowSelectorsSelectsEachRowPassed)
{
    for (int id = 1; id <= 4; ++id)
        addExercise(id, Day, 10 * id, 50 * id);
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(2);
    platform::DataGrid& grid = *journal.grdActivities;
    // Given a style name first, so that the check after the drag can see it being cleared.
    journal.grdActivities->setActiveRowStyleSet(QStringLiteral("Current"));
    const platform::GridGeometry geometry(grid);
    // The drag starts in a cell of row 0 and reaches the selectors at rows 2 and 3. Row 0 was
    // pressed outside its selector and the pointer never stops on row 1, so neither is selected.
    mouse(grid, QEvent::MouseButtonPress, geometry.cellRect(0, 3).center(), Qt::LeftButton);
    mouse(grid, QEvent::MouseMove, selector(grid, 2), Qt::LeftButton);
    mouse(grid, QEvent::MouseMove, selector(grid, 3), Qt::LeftButton);
    mouse(grid, QEvent::MouseButtonRelease, selector(grid, 3), Qt::NoButton);
    EXPECT_EQ(grid.selBookmarks().items(),
              (QList<platform::DataGrid::Bookmark>{grid.rowBookmark(2), grid.rowBookmark(3)}));
    EXPECT_EQ(grid.activeRowStyleSet(), QString());
}

TEST_F(GridEventHelpersTest, TheDateButtonPutsThePickedDayIntoTheCell)
{
    addMeal(1, Day, 1);
    tests::JournalHostWindow& journal = mealsTab();
    journal.optViewAll->click();
    platform::DataGrid& grid = *journal.grdMeals;
    grid.setCol(0);
    // The first round cancels the dialog, to show that opening it alone neither alters the cell
    // nor marks the row as edited.
    responder.expectWindow(
        QStringLiteral("frmCalendar"), [](QDialog&) {}, tests::Responder::Finish::Reject);
    clickDateButton(grid);
    EXPECT_EQ(grid.column(0).value().toDate(), Day) << "cancelled: the day stays";
    EXPECT_FALSE(grid.hasPendingEdits());

    // The picked day comes back as text in the shared DateTarget box. It is read month first, so
    // 3/9/2026 is 9 March.
    responder.expectWindow(
        QStringLiteral("frmCalendar"),
        [](QDialog&) { core::windowHelpersState().DateTarget->setText(QStringLiteral("3/9/2026")); },
        tests::Responder::Finish::Accept);
    clickDateButton(grid);
    EXPECT_EQ(grid.column(0).value().toDate(), QDate(2026, 3, 9));
    // Writes the row; until then the picked day is in the grid only.
    grid.update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ThisDate FROM meals WHERE PersonID = 3")).toString(),
              QStringLiteral("2026-03-09"));
}

TEST_F(GridEventHelpersTest, InAllDatesTheDateBoxTotalsAndWaterFollowTheCurrentRow)
{
    core::mainState().CurrentFormName = QStringLiteral("frmDiary");
    addMeal(1, Day, 1, {{"Calories", 100}});
    // Rows are shown newest first, so this older meal is the second row and moveNext reaches it.
    addMeal(2, Day.addDays(-2), 1, {{"Calories", 700}});
    tests::JournalHostWindow& journal = mealsTab();
    journal.optViewAll->click();
    platform::DataGrid& grid = *journal.grdMeals;
    ASSERT_TRUE(grid.moveNext());
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/3/2026"));
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("700"));
    // The test added no such row for the older day; moving onto the meal created it, and exactly
    // once.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM other_daily_data WHERE PersonID = 3 AND ThisDate = ?"),
                     {Day.addDays(-2)})
                  .toInt(),
              1);

    // Without Smart Date the box keeps 3/3 while the totals and their label still move to 3/5, so
    // the two have to be updated independently.
    core::options().SmartDates = false;
    ASSERT_TRUE(grid.movePrevious());
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/3/2026")) << "without Smart Date the box stays";
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("100"));
    EXPECT_EQ(journal.lblTotalsMeals->text(), QStringLiteral("Daily Totals (3/5/26)  "));
}

TEST_F(GridEventHelpersTest, ThePlannersRowsCarryItsDateBoxInAllDates)
{
    addMeal(1, Day, 1, {}, true);
    addMeal(2, Day.addDays(5), 1, {}, true);
    // Day is 5 March, so the planned meals fall on the 5th and the 10th and this exercise on the
    // 12th. Three different days show which row the date box follows.
    addExercise(1, Day.addDays(7), 10, 10, true);
    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    planner.optViewAll->click();
    // The meal on the 10th is on top, so moving down leads to the earlier day.
    ASSERT_TRUE(planner.grdMeals->moveNext());
    EXPECT_EQ(planner.txtDate->text(), QStringLiteral("3/5/2026"));
    ASSERT_TRUE(planner.grdMeals->movePrevious());
    EXPECT_EQ(planner.txtDate->text(), QStringLiteral("3/10/2026"));
    // The planner has its exercises on page 1, where the journal has them on page 2.
    planner.SSTab1->setCurrentIndex(1);
    planner.grdActivities->setCol(2);
    EXPECT_EQ(planner.txtDate->text(), QStringLiteral("3/12/2026"));
}

TEST_F(GridEventHelpersTest, OneDaysRowChangeOnlySelectsTheCellText)
{
    addExercise(1, Day, 45, 300);
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(2);
    platform::DataGrid& grid = *journal.grdActivities;
    grid.setFocus();
    grid.setCol(4);
    EXPECT_EQ(grid.activeCell().selStart(), 0);
    // The cell holds 300, so three characters selected is all of it and typing would replace the
    // number.
    EXPECT_EQ(grid.activeCell().selLength(), 3) << "the whole text";
    grid.setCol(1);
    EXPECT_EQ(grid.activeCell().selLength(), 0) << "the exercise: the caret at the start";
    EXPECT_EQ(grid.activeCell().selStart(), 0);
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/5/2026"));
}

TEST_F(GridEventHelpersTest, TheNoteBoxAndTheNotesTextPutTheCaretAfterTheText)
{
    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "Rested"}});
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(0);
    // Puts the caret at the wrong end first and then sends the focus elsewhere, so that position
    // 6, after the six letters of "Rested", can only come from entering the box.
    journal.txtNotes->moveCursor(QTextCursor::Start);
    journal.cmdTemp->setFocus();
    journal.txtNotes->setFocus();
    EXPECT_EQ(journal.txtNotes->textCursor().position(), 6);
    EXPECT_FALSE(journal.txtNotes->textCursor().hasSelection());

    journal.optViewAll->click();
    platform::DataGrid& grid = *journal.grdNotes;
    grid.setFocus();
    // The all-dates view already puts this grid on column 1. Stepping to 0 first makes the next
    // line a real change of column.
    grid.setCol(0);
    grid.setCol(1);
    EXPECT_EQ(grid.activeCell().selStart(), 6);
    EXPECT_EQ(grid.activeCell().selLength(), 0);
}

TEST_F(GridEventHelpersTest, ScrollingParksTheCurrentCellWhereNoEditorOpens)
{
    addMeal(1, Day, 1);
    addExercise(1, Day, 10, 10);
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    const struct {
        platform::DataGrid* grid;
        int tab;
        // The column the grid must be on after scrolling; it differs from grid to grid.
        int parked;
    } grids[] = {{journal.grdMeals, 1, 2}, {journal.grdActivities, 2, 8}, {journal.grdNotes, 0, 2},
                 {journal.grdMeasurements, 3, 9}};
    for (const auto& g : grids) {
        journal.SSTab1->setCurrentIndex(g.tab);
        g.grid->setCol(1);
        // Triggering the action reports a scroll by the user even when there are too few rows for
        // the bar to move.
        g.grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(g.grid->col(), g.parked) << g.grid->objectName().toStdString();
    }
    EXPECT_EQ(journal.grdActivities->cellEditor(), nullptr);
}

TEST_F(GridEventHelpersTest, AMealTypePickMovesToTheServings)
{
    addMeal(1, Day, 1);
    tests::JournalHostWindow& journal = mealsTab();
    platform::DataGrid& grid = *journal.grdMeals;
    grid.setCol(1);
    QTest::keyClick(&grid, Qt::Key_F4);
    ASSERT_TRUE(journal.ddnMealTypes->isDroppedDown());
    // The entry with bookmark 4 is Dinner. Return goes to the drop-down's own list, which has the
    // keyboard while it is open.
    journal.ddnMealTypes->list().setBookmark(journal.ddnMealTypes->list().addItemBookmark(4));
    QTest::keyClick(&journal.ddnMealTypes->list(), Qt::Key_Return);
    EXPECT_EQ(grid.column(1).text(), QStringLiteral("Dinner"));
    // The pick skips column 2, the food, which takes no typing, and lands where the next entry is
    // made.
    EXPECT_EQ(grid.col(), 3);
}
