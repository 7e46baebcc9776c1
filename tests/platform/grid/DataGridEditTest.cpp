/*
 * Drives the data grid through its keys, its cell editor and calls from code, and compares the
 * cell's text with the source's recordset and the stored row. Text typed or set in a cell waits as
 * a pending edit of the current row. Leaving the row, refreshing, moving the source's cursor, or
 * closing the window or the database stores it, and the column and row events come on the way. In
 * the tests that use bindMeals(), column 3 is Amount, column 4 is Calories and the last one shown,
 * and column 5 is hidden.
 */
#include "GridFixture.h"

#include "platform/GridActiveCell.h"
#include "platform/GridKeys.h"
#include "platform/GridStore.h"
#include "platform/Recordset.h"

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <utility>

using platform::DataGrid;
using platform::DataSource;
using platform::GridColumnProps;
using platform::GridError;

namespace {

// Person 1's notes in the grid, their text a column of several lines.
void bindNotesOfSeveralLines(DataSource& notes, DataGrid& grid)
{
    notes.setRecordSource(QStringLiteral("SELECT * FROM notes WHERE PersonID = ? ORDER BY RecordID"), {1});
    grid.setDataSource(&notes);
    ASSERT_TRUE(notes.refresh());
    // A field length of -1 is what makes the column one of several lines, so its cell opens in a
    // QPlainTextEdit and Enter adds a line. An assertion that fails in this helper ends the helper
    // alone; the calling test goes on.
    grid.column(QStringLiteral("Notes")).setFieldLen(-1);
}

// A box before the grid and a button after it in the window's Tab order.
std::pair<QLineEdit*, QPushButton*> controlsAround(QWidget& window, DataGrid* grid)
{
    // The window owns both controls as their parent. The two setTabOrder calls chain them as box,
    // grid, button, so a test can tell by the focus which way the grid was left.
    auto* before = new QLineEdit(&window);
    auto* after = new QPushButton(QStringLiteral("OK"), &window);
    window.layout()->addWidget(after);
    QWidget::setTabOrder(before, grid);
    QWidget::setTabOrder(grid, after);
    return {before, after};
}

} // namespace

TEST_F(GridTest, TypingIntoACellIsWrittenWhenTheRowIsLeftNotWhenTheCellIs)
{
    bindMeals();
    showWindow();
    grid->setCol(3);
    EXPECT_EQ(grid->bookmark(), meals.recordset().bookmark()) << "one current row";
    typeIntoCell(QStringLiteral("2.5"));
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("2.5"));
    // Tab moves from Amount to Calories in the same row. The typed 2.5 becomes a pending edit
    // there, while the file still has 1.
    press(Qt::Key_Tab);
    EXPECT_EQ(grid->col(), 4);
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 1.0) << "leaving the cell writes nothing";
    EXPECT_TRUE(grid->hasPendingEdits());

    press(Qt::Key_Down);
    EXPECT_EQ(grid->absolutePosition(), 1);
    EXPECT_EQ(meals.recordset().absolutePosition(), 1) << "the source's cursor moved with the grid";
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 2.5);
    EXPECT_FALSE(grid->hasPendingEdits());
    // The row is no longer current, so its text is read by bookmark; it shows the stored value
    // without a refresh.
    EXPECT_EQ(grid->column(3).cellText(meals.recordset().bookmarkAt(0)), QStringLiteral("2.5"));
}

// A busy window holds its grid's drawing while it reads the rows again and lets the waiting events
// run: keys among them are typed into the cell, and go on from there once the drawing is back.
TEST_F(GridTest, ACellTakesWhatIsTypedWhileTheGridsDrawingIsHeld)
{
    bindMeals();
    showWindow();
    grid->setCol(3);
    grid->setFocus();
    // The refresh and the first key both come while drawing is held. The 7 replaces the old text,
    // and the 5 must follow it: a cell opened afresh when drawing resumes would have its whole
    // text selected, and the 5 would replace the 7.
    grid->setRedraw(false);
    ASSERT_TRUE(meals.refresh());
    press(Qt::Key_7);
    grid->setRedraw(true);
    press(Qt::Key_5);
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("75"));
}

TEST_F(GridTest, EnterMovesToTheNextCellAndPastTheLastToTheNextRow)
{
    bindMeals();
    showWindow();
    grid->setCol(3);
    press(Qt::Key_Return);
    EXPECT_EQ(grid->col(), 4);
    EXPECT_EQ(grid->absolutePosition(), 0);
    // Column 4 is the last one shown, so Enter goes on to column 0 of the next row, and Shift+Tab
    // afterwards takes the same way back.
    press(Qt::Key_Return);
    EXPECT_EQ(grid->col(), 0) << "the hidden Dummy column is passed over";
    EXPECT_EQ(grid->absolutePosition(), 1);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(grid->col(), 4);
    EXPECT_EQ(grid->absolutePosition(), 0);
}

// Tab keeps to the cells; Ctrl+Tab and Ctrl+Shift+Tab give the focus to the controls either side
// of the grid, from the cell editor as from the grid, and the typed cell is kept pending.
TEST_F(GridTest, CtrlTabLeavesTheGridEitherWay)
{
    const auto [before, after] = controlsAround(window, grid);
    bindMeals();
    int tabs = 0;
    // Counts the Tab codes that reach the keyDown event. Three keys are pressed below and the
    // count must be 1, so the two with Ctrl are not told to the handler as keys of the cell.
    grid->events().keyDown = [&](int& code, int) { tabs += code == platform::GridKeys::Tab ? 1 : 0; };
    showWindow();
    grid->setCol(3);
    typeIntoCell(QStringLiteral("2.5"));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(grid->col(), 3) << "no cell was moved to";
    // Leaving by Ctrl+Tab neither drops the typed text nor moves the current cell.
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("2.5"));
    grid->setFocus();
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_EQ(tabs, 1) << "only the plain Tab is a key of the cell";
}

// Where a key sends the focus from a cell of a grid between a box and a button: Tab walks the
// cells and leaves from the last one, Shift+Tab from the first (a hidden current column stands for
// the row's first shown cell), Ctrl+Tab either way from any cell, from the cell editor too, and a
// grid without rows keeps nothing. Enter on the last cell stays.
TEST_F(GridTest, TabLeavesTheGridFromItsEndsAndCtrlTabFromAnyCell)
{
    // Before and After are the box and the button around the grid. toRow and toColumn are compared
    // for Cell alone, so the zeros in the other cases mean nothing.
    enum class Lands { Before, After, Cell };
    struct Case {
        const char* what;
        int person;
        int row;
        int column;
        bool typed;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Lands lands;
        int toRow;
        int toColumn;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Person 1 has three rows, 0 to 2, and the shown columns are 0 to 4, so row 2, column 4 is the
    // last cell. Person 9 has no rows, and row -1 skips the positioning.
    const Case cases[] = {
        {"Tab from the last cell", 1, 2, 4, false, Qt::Key_Tab, none, Lands::After, 0, 0},
        {"Tab from the last cell typed into", 1, 2, 4, true, Qt::Key_Tab, none, Lands::After, 0, 0},
        {"Shift+Tab from the first cell", 1, 0, 0, false, Qt::Key_Backtab, Qt::ShiftModifier, Lands::Before, 0, 0},
        {"Shift+Tab from the first cell typed into", 1, 0, 0, true, Qt::Key_Backtab, Qt::ShiftModifier, Lands::Before, 0, 0},
        {"Shift+Tab from a hidden column of the first row", 1, 0, 5, false, Qt::Key_Backtab, Qt::ShiftModifier, Lands::Before, 0, 0},
        {"Tab from a hidden column: the second shown cell", 1, 0, 5, false, Qt::Key_Tab, none, Lands::Cell, 0, 1},
        {"Tab from a row's last cell", 1, 1, 4, false, Qt::Key_Tab, none, Lands::Cell, 2, 0},
        {"Shift+Tab from a row's first cell", 1, 1, 0, false, Qt::Key_Backtab, Qt::ShiftModifier, Lands::Cell, 0, 4},
        {"Tab from the first cell", 1, 0, 0, false, Qt::Key_Tab, none, Lands::Cell, 0, 1},
        {"Shift+Tab from the last cell", 1, 2, 4, false, Qt::Key_Backtab, Qt::ShiftModifier, Lands::Cell, 2, 3},
        {"Ctrl+Tab from a middle cell", 1, 1, 2, false, Qt::Key_Tab, Qt::ControlModifier, Lands::After, 0, 0},
        {"Ctrl+Shift+Tab from a middle cell", 1, 1, 2, true, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Lands::Before, 0, 0},
        {"Ctrl+Tab from the first cell", 1, 0, 0, false, Qt::Key_Tab, Qt::ControlModifier, Lands::After, 0, 0},
        {"Ctrl+Shift+Tab from the last cell", 1, 2, 4, false, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, Lands::Before, 0, 0},
        {"Enter on the last cell", 1, 2, 4, false, Qt::Key_Return, none, Lands::Cell, 2, 4},
        {"Tab in a grid without rows", 9, -1, 1, false, Qt::Key_Tab, none, Lands::After, 0, 0},
        {"Shift+Tab in a grid without rows", 9, -1, 1, false, Qt::Key_Backtab, Qt::ShiftModifier, Lands::Before, 0, 0},
    };
    const auto [before, after] = controlsAround(window, grid);
    bindMeals();
    showWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case binds and reads the rows again, so it starts from a fresh result whatever the
        // case before it did.
        meals.setRecordSource(personMeals(), {c.person});
        ASSERT_TRUE(meals.refresh());
        if (c.row >= 0) {
            // The row is set on the source's recordset; the grid follows its cursor.
            ASSERT_TRUE(meals.recordset().setAbsolutePosition(c.row));
        }
        grid->setFocus();
        grid->setCol(c.column);
        if (c.typed)
            typeIntoCell(QStringLiteral("7"));
        press(c.key, c.modifiers);
        switch (c.lands) {
        case Lands::Before:
            EXPECT_TRUE(before->hasFocus());
            break;
        case Lands::After:
            EXPECT_TRUE(after->hasFocus());
            break;
        case Lands::Cell:
            // With a cell editor open the focus is on a child of the grid and not on the grid
            // itself, so either counts as having stayed.
            EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(grid->absolutePosition(), c.toRow);
            EXPECT_EQ(grid->col(), c.toColumn);
            break;
        }
        if (c.typed) {
            EXPECT_EQ(grid->column(c.column).text(), QStringLiteral("7")) << "the typed cell is kept pending";
        }
        // Drops the typed 7. Otherwise the refresh of the next case would store it first and
        // change the data for the cases after it.
        grid->cancelUpdate();
    }
}

// A spacer column is drawn but holds no cell to stand in: the grid stands past it as it opens and
// where a click on it lands, Tab, Shift+Tab and the arrows pass over it, and a reader is not told of it.
TEST_F(GridTest, ASpacerColumnIsNoStop)
{
    // The grid is not bound here. With column 0 hidden and column 1 a spacer, the cells one can
    // stand in are in columns 2 and 3, which is why the expectations below name no other column.
    grid->columns().assign({GridColumnProps::make(QStringLiteral("LinkID")),
                            GridColumnProps::make(QStringLiteral("Spacer"), QStringLiteral(" "), {}, 210),
                            GridColumnProps::make(QStringLiteral("Description"), QStringLiteral("Web Site")),
                            GridColumnProps::make(QStringLiteral("Notes"))});
    grid->column(0).setVisible(false);
    grid->column(1).setSpacer(true);
    grid->setAllowUpdate(false);
    // The item's text is split at the tabs, one part for each column, hidden and spacer columns
    // included; the empty part between the two tabs belongs to the spacer.
    grid->addItem(QStringLiteral("1\t\tA site\tfirst"));
    grid->addItem(QStringLiteral("2\t\tAnother\tsecond"));
    const auto [before, after] = controlsAround(window, grid);
    showWindow();
    const auto at = [this] { return std::pair(grid->absolutePosition(), grid->shownCol()); };
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(reader, nullptr);
    // Two of the four columns are told, without the hidden one and the spacer. The reader's
    // numbers therefore differ from the grid's: its column 0 is the grid's column 2.
    EXPECT_EQ(reader->tableInterface()->columnCount(), 2) << "the spacer is not told";
    EXPECT_EQ(reader->tableInterface()->columnDescription(0), QStringLiteral("Web Site"));
    EXPECT_EQ(at(), std::pair(0, 2)) << "the grid opens on its first cell past the spacer";
    EXPECT_EQ(reader->focusChild()->text(QAccessible::Name), QStringLiteral("A site"));

    const struct {
        const char* what;
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int toRow, toColumn;
    } cases[]{
        {"Tab from a row's last cell", 0, 3, Qt::Key_Tab, Qt::NoModifier, 1, 2},
        {"Shift+Tab from a row's first cell", 1, 2, Qt::Key_Backtab, Qt::ShiftModifier, 0, 3},
        {"Left from a row's first cell", 1, 2, Qt::Key_Left, Qt::NoModifier, 1, 2},
        {"Left from a row's second cell", 1, 3, Qt::Key_Left, Qt::NoModifier, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the grid on the case's row by the bookmark of the added item, since there is no
        // recordset to move.
        ASSERT_TRUE(grid->setBookmark(grid->addItemBookmark(c.row)));
        grid->setCol(c.column);
        press(c.key, c.modifiers);
        EXPECT_EQ(at(), std::pair(c.toRow, c.toColumn));
    }
    ASSERT_TRUE(grid->moveFirst());
    // Code may set the spacer as the current column. Shift+Tab then acts as from the row's first
    // cell, and in the first row that leads out of the grid.
    grid->setCol(1);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus()) << "Shift+Tab from the spacer of the first row leaves the grid";

    grid->setFocus();
    // The click falls on row 1, column 1: the row is taken as clicked, while the column moves on
    // to 2.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellPoint(1, 1));
    EXPECT_EQ(at(), std::pair(1, 2)) << "a click on the spacer stands on the row's first cell";
}

TEST_F(GridTest, EnterStaysInAColumnOfSeveralLines)
{
    DataSource notes(db);
    bindNotesOfSeveralLines(notes, *grid);
    showWindow();
    grid->setCol(3);
    // Puts the caret behind the five letters of First and ends the selection, so the typed letter
    // is added to the text and does not replace it.
    grid->activeCell().setSelStart(5);
    typeIntoCell(QStringLiteral("a"));
    // In this column Enter goes into the text as a line break, so the b lands in the same cell and
    // the column stays 3.
    press(Qt::Key_Return);
    typeIntoCell(QStringLiteral("b"));
    EXPECT_EQ(grid->col(), 3);
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("Firsta\nb"));
    ASSERT_TRUE(grid->update());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Notes FROM notes WHERE RecordID = 1")).toString(), QStringLiteral("Firsta\nb"));
}

// A grid builds its several-line editor only for the first cell of several lines, and goes on
// switching between the two editors after it.
TEST_F(GridTest, TheSeveralLineEditorIsMadeForTheFirstCellOfSeveralLines)
{
    DataSource notes(db);
    bindNotesOfSeveralLines(notes, *grid);
    showWindow();
    grid->setCol(2);
    // Column 2 is of one line, so no QPlainTextEdit may exist yet among the grid's children.
    EXPECT_EQ(grid->findChild<QPlainTextEdit*>(), nullptr);
    EXPECT_NE(qobject_cast<QLineEdit*>(grid->cellEditor()), nullptr);
    grid->setCol(3);
    ASSERT_NE(qobject_cast<QPlainTextEdit*>(grid->cellEditor()), nullptr);
    grid->activeCell().setSelStart(5);
    typeIntoCell(QStringLiteral("x"));
    grid->setCol(2);
    EXPECT_NE(qobject_cast<QLineEdit*>(grid->cellEditor()), nullptr);
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("Firstx"));
    // Coming back must open the pending text, which is not stored yet, and not the value in the
    // recordset.
    grid->setCol(3);
    EXPECT_EQ(grid->activeCell().text(), QStringLiteral("Firstx"));
}

// A grid that edits no cell has no cell editor; the first cell opened makes it, and it edits
// as ever.
TEST_F(GridTest, TheOneLineEditorIsMadeForTheFirstCellOpened)
{
    // Editing is switched off before the grid is bound and shown, so no cell has had a reason to
    // open an editor.
    grid->setAllowUpdate(false);
    bindMeals();
    showWindow();
    grid->setCol(3);
    EXPECT_EQ(grid->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(grid->cellEditor(), nullptr);

    grid->setAllowUpdate(true);
    // Leaves column 3 and enters it again, so that the cell is opened once more now that editing
    // is allowed.
    grid->setCol(4);
    grid->setCol(3);
    auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("1"));
    typeIntoCell(QStringLiteral("4"));
    press(Qt::Key_Down);
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 4.0);
    // The editor was used in more than one cell, yet a single QLineEdit is found.
    EXPECT_EQ(grid->findChildren<QLineEdit*>().size(), 1) << "one editor serves every cell";
}

TEST_F(GridTest, RefreshWritesPendingEditsFirstAndEmptiesTheSelection)
{
    bindMeals();
    showWindow();
    grid->setCol(4);
    typeIntoCell(QStringLiteral("99"));
    // A selected row and a kept bookmark are set up here to show that neither outlives the
    // refresh.
    grid->selBookmarks().add(grid->bookmark());
    const DataGrid::Bookmark old = grid->bookmark();
    // The refresh has to store the pending 99 before it reads the rows again; in the other order
    // the edit would be lost or shown against the wrong result.
    ASSERT_TRUE(meals.refresh());
    EXPECT_EQ(stored(QStringLiteral("Calories"), 1).toDouble(), 99.0);
    EXPECT_EQ(grid->column(4).text(), QStringLiteral("99"));
    EXPECT_EQ(grid->selBookmarks().count(), 0);
    EXPECT_FALSE(grid->setBookmark(old)) << "bookmarks of the old result are void";
    EXPECT_TRUE(meals.recordset().findFirst(QStringLiteral("RecordID = ?"), {1})) << "rows are found again by key";
}

TEST_F(GridTest, AMoveOrFindFromCodeWritesTheGridsRowFirst)
{
    bindMeals();
    showWindow();
    grid->setCol(3);
    typeIntoCell(QStringLiteral("4"));
    // The search is made on the recordset and not through the grid, and still the grid's pending 4
    // is stored for record 1 before the cursor goes to record 3.
    ASSERT_TRUE(meals.recordset().findFirst(QStringLiteral("RecordID = ?"), {3}));
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 4.0);
    EXPECT_EQ(grid->absolutePosition(), 2) << "the grid follows the source's cursor";
    // The same with a text set by code: it belongs to record 3, where the grid now stands, and
    // moving the recordset away stores it there.
    grid->column(3).setText(QStringLiteral("6"));
    meals.recordset().moveFirst();
    EXPECT_EQ(stored(QStringLiteral("Amount"), 3).toDouble(), 6.0);
}

TEST_F(GridTest, ClosingTheHostWindowWritesPendingEdits)
{
    bindMeals();
    showWindow();
    grid->setCol(3);
    typeIntoCell(QStringLiteral("7"));
    // No key has left the cell and nothing has called update(), so the text still in the open
    // editor must be taken up as well.
    window.close();
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 7.0);
}

TEST_F(GridTest, ADialogEndingWithAcceptWritesPendingEdits)
{
    QDialog dialog;
    auto* dialogGrid = new DataGrid(&dialog);
    DataSource source(db);
    source.setRecordSource(personMeals(), {1});
    dialogGrid->setDataSource(&source);
    ASSERT_TRUE(source.refresh());
    dialog.show();
    dialogGrid->setCol(source.recordset().fieldIndex(QStringLiteral("Amount")));
    // The grid is in a dialog of its own and not in the fixture's window, so the keys are sent
    // straight to its cell editor.
    QTest::keyClicks(dialogGrid->cellEditor(), QStringLiteral("8"));
    dialog.accept();
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 8.0);
}

TEST_F(GridTest, ShutDownAndTheDatabaseClosingWriteEveryLiveSource)
{
    bindMeals();
    showWindow();
    grid->column(3).setText(QStringLiteral("3"));
    // A static call with no source named: it reaches the fixture's source because that one is
    // alive and has a pending edit.
    EXPECT_TRUE(DataSource::writeAllPendingEdits());
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 3.0);

    grid->column(3).setText(QStringLiteral("5"));
    // The pending 5 must be stored while the connection still works, that is before close() has
    // finished; the database is opened again just to read it back.
    db.close();
    ASSERT_TRUE(db.reopen().ok());
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 5.0);
}

TEST_F(GridTest, AJoinGridWritesOnlyItsBaseTableAndLocksTheJoinedColumns)
{
    DataSource detail(db);
    detail.setRecordSource(QStringLiteral(
                               "SELECT recipe_detail.RecipeID, recipe_detail.MealID, meals_list.MealDesc, recipe_detail.Servings "
                               "FROM recipe_detail INNER JOIN meals_list ON meals_list.MealID = recipe_detail.MealID "
                               "WHERE recipe_detail.RecipeID = ? ORDER BY meals_list.MealDesc"),
                           {20});
    // Names the one table that is written and the two fields that find a row in it. Both key
    // fields are in the SELECT, so the grid's row holds the values needed for the WHERE.
    detail.setUpdateTable(QStringLiteral("recipe_detail"), {QStringLiteral("RecipeID"), QStringLiteral("MealID")});
    grid->setDataSource(&detail);
    ASSERT_TRUE(detail.refresh()) << detail.lastError().text().toStdString();
    grid->setAllowDelete(true);
    showWindow();

    grid->setCol(2);
    EXPECT_EQ(grid->cellEditor(), nullptr) << "the joined description cannot be typed into";
    // These keys are sent to the grid itself, as there is no editor in this column; they must not
    // change the cell.
    QTest::keyClicks(grid, QStringLiteral("xyz"));
    EXPECT_EQ(grid->column(2).text(), QStringLiteral("Apple"));

    // Code can set a text in the joined column where typing cannot. The store has to leave it out:
    // Servings is written and the food keeps the name Apple.
    grid->column(2).setText(QStringLiteral("Changed"));
    grid->setCol(3);
    typeIntoCell(QStringLiteral("3"));
    ASSERT_TRUE(grid->update());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Servings FROM recipe_detail WHERE RecipeID = 20 AND MealID = 10")).toDouble(), 3.0);
    // The other row of the recipe keeps its 2, which shows that the write was limited by both key
    // fields and not by RecipeID alone.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Servings FROM recipe_detail WHERE MealID = 11")).toDouble(), 2.0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MealDesc FROM meals_list WHERE MealID = 10")).toString(), QStringLiteral("Apple"));

    // Setting prompt to false deletes without asking; a confirmation would wait for a user the
    // test does not have.
    grid->events().beforeDelete = [](bool&, bool& prompt) { prompt = false; };
    grid->selBookmarks().add(grid->bookmark());
    ASSERT_TRUE(grid->deleteSelected());
    // One of the two detail rows is deleted, and the joined food list keeps all three of its rows.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM recipe_detail")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals_list")).toInt(), 3) << "the food stays";
}

TEST_F(GridTest, AProgrammaticWriteRaisesNoColumnEventUntilTheRowIsStored)
{
    bindMeals();
    QStringList log;
    // Both handlers write into one log, so the order between column events and the row event can
    // be compared.
    grid->events().beforeColUpdate = [&](int col, const QVariant& old, bool&) {
        log << QStringLiteral("BeforeColUpdate %1 old %2").arg(col).arg(old.toString());
    };
    grid->events().beforeUpdate = [&](bool&) { log << QStringLiteral("BeforeUpdate"); };
    grid->column(QStringLiteral("Amount")).setText(QStringLiteral("9"));
    grid->column(4).setValue(123.5);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("9"));
    EXPECT_EQ(grid->column(3).value().toDouble(), 9.0);
    EXPECT_EQ(grid->column(4).text(), QStringLiteral("123.5"));
    // The pending text is held apart from the recordset, which goes on giving the stored 1 until
    // the update.
    EXPECT_EQ(meals.recordset().field(QStringLiteral("Amount")).toDouble(), 1.0) << "the binding holds the stored value";
    ASSERT_TRUE(grid->update());
    // The events come with the store: first each changed column in column order with its old
    // value, 1 and 52, then BeforeUpdate once for the row.
    EXPECT_EQ(log, QStringList({QStringLiteral("BeforeColUpdate 3 old 1"), QStringLiteral("BeforeColUpdate 4 old 52"),
                                QStringLiteral("BeforeUpdate")}));
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 9.0);
    EXPECT_EQ(stored(QStringLiteral("Calories"), 1).toDouble(), 123.5);
}

TEST_F(GridTest, WholeNumberFieldsRoundHalfToEvenAndBadTextRevertsWithAnError)
{
    meals.setRecordSource(personMeals(), {1});
    grid->setDataSource(&meals);
    ASSERT_TRUE(meals.refresh());
    QList<GridError> errors;
    grid->events().error = [&](GridError error, const QString&) { errors << error; };
    // The columns are taken from the result's fields here, so a field's index serves as its column
    // number.
    const int net = meals.recordset().fieldIndex(QStringLiteral("NetCarbs"));
    const int amount = meals.recordset().fieldIndex(QStringLiteral("Amount"));
    // 8.5 lies halfway between 8 and 9 and goes to the even 8; rounding half up would store 9.
    grid->column(net).setText(QStringLiteral("8.5"));
    grid->column(amount).setText(QStringLiteral("lots"));
    EXPECT_FALSE(grid->update()) << "a refused cell stops whatever asked for the store";
    // The refused Amount does not hold back the other cell: NetCarbs is stored although update()
    // returns false.
    EXPECT_EQ(stored(QStringLiteral("NetCarbs"), 1).toInt(), 8);
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 1.0);
    EXPECT_EQ(errors, QList<GridError>({GridError::Conversion}));
    EXPECT_EQ(grid->column(amount).text(), QStringLiteral("1")) << "the cell shows the stored value again";
}

TEST_F(GridTest, NotANumberAndInfinityAreNoValuesOfANumberField)
{
    meals.setRecordSource(personMeals(), {1});
    grid->setDataSource(&meals);
    ASSERT_TRUE(meals.refresh());
    QList<GridError> errors;
    grid->events().error = [&](GridError error, const QString&) { errors << error; };
    const int amount = meals.recordset().fieldIndex(QStringLiteral("Amount"));
    // 1e999 is spelled as a number but is too large for a double, so it is refused like the words
    // for infinity.
    for (const char* text : {"NaN", "nan", "inf", "-Infinity", "1e999"}) {
        SCOPED_TRACE(text);
        // Cleared for each text, so that exactly one Conversion error is expected every time.
        errors.clear();
        grid->column(amount).setText(QLatin1String(text));
        EXPECT_FALSE(grid->update());
        EXPECT_EQ(stored(QStringLiteral("Amount"), 1), QVariant(1.0)) << "never an empty field in its place";
        EXPECT_EQ(errors, QList<GridError>({GridError::Conversion}));
    }
}

TEST_F(GridTest, DatesShowTwoDigitYearsWhenTheFormatAsksAndAreStoredAsDates)
{
    bindMeals();
    // The format changes the text alone; value() stays a QDate whatever the number of digits
    // shown.
    grid->column(0).setNumberFormat(QStringLiteral("m/d/yy"));
    EXPECT_EQ(grid->column(0).text(), QStringLiteral("3/5/24"));
    EXPECT_EQ(grid->column(0).value(), QVariant(QDate(2024, 3, 5)));
    grid->column(0).setNumberFormat(QString());
    EXPECT_EQ(grid->column(0).text(), QStringLiteral("3/5/2024"));
    // A typed year of two digits is read as 2025, and the date goes into the file as text in
    // year-month-day order, not as it was typed.
    grid->column(0).setText(QStringLiteral("4/1/25"));
    EXPECT_EQ(grid->column(0).value(), QVariant(QDate(2025, 4, 1)));
    ASSERT_TRUE(grid->update());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ThisDate FROM meals WHERE PersonID = 1 AND RecordID = 1")).toString(),
              QStringLiteral("2025-04-01"));
}

TEST_F(GridTest, EscapeUndoesTheCellThenTheRow)
{
    bindMeals();
    showWindow();
    // Two cells of the row are pending: this one set by code and column 3 typed into. The first
    // Escape takes back the cell being edited, the second the rest of the row.
    grid->column(4).setText(QStringLiteral("77"));
    grid->setCol(3);
    typeIntoCell(QStringLiteral("5"));
    press(Qt::Key_Escape);
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("1"));
    EXPECT_EQ(grid->column(4).text(), QStringLiteral("77"));
    press(Qt::Key_Escape);
    EXPECT_EQ(grid->column(4).text(), QStringLiteral("52"));
    EXPECT_FALSE(grid->hasPendingEdits());
}

TEST_F(GridTest, ActiveCellTextAndSelection)
{
    bindMeals();
    showWindow();
    grid->setCol(4);
    // The object is a handle on the grid's active cell and not a snapshot: later reads through it
    // show what was typed or set since.
    platform::GridActiveCell cell = grid->activeCell();
    EXPECT_EQ(cell.text(), QStringLiteral("52"));
    EXPECT_EQ(cell.selLength(), 2) << "the whole text is selected, so typing replaces it";
    // Setting the start of the selection also ends it, which leaves the caret behind both digits.
    cell.setSelStart(2);
    EXPECT_EQ(cell.selStart(), 2);
    EXPECT_EQ(cell.selLength(), 0);
    cell.setText(QStringLiteral("60"));
    EXPECT_EQ(grid->column(4).text(), QStringLiteral("60"));
    typeIntoCell(QStringLiteral("1"));
    // Undo goes back to the 60 that code had set, not to the stored 52, so setText() gives the
    // editor a new starting point.
    cell.undo();
    EXPECT_EQ(cell.text(), QStringLiteral("60"));
}

TEST_F(GridTest, AnEmptyBindingHasEveryColumnAndNoRows)
{
    // No row matches, yet the result still names its fields, and the grid makes its nine columns
    // from them.
    meals.setRecordSource(QStringLiteral("SELECT meals.* FROM meals WHERE meals.PersonID=-99;"));
    grid->setDataSource(&meals);
    EXPECT_TRUE(meals.refresh());
    EXPECT_FALSE(meals.lastError().isError());
    EXPECT_EQ(grid->columns().count(), 9);
    EXPECT_EQ(grid->column(QStringLiteral("MealID")).dataField(), QStringLiteral("MealID"));
    EXPECT_EQ(grid->rows(), 0);
    // A bookmark of 0 stands for no current row.
    EXPECT_EQ(grid->bookmark(), 0);
    EXPECT_EQ(meals.recordset().recordCount(), 0);

    DataSource none(db);
    DataGrid bare;
    bare.setDataSource(&none);
    EXPECT_TRUE(none.refresh()) << "no record source at all: an empty grid, no error";
    EXPECT_EQ(bare.rows(), 0);
    EXPECT_EQ(none.recordSource(), QString());
}

TEST_F(GridTest, ABareTableNameIsTheWholeTable)
{
    DataSource types(db);
    // The source accepts a table name in place of a SELECT and gives the same name back from
    // recordSource().
    types.setRecordSource(QStringLiteral("meal_types"));
    grid->setDataSource(&types);
    ASSERT_TRUE(types.refresh());
    EXPECT_EQ(types.recordSource(), QStringLiteral("meal_types"));
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->column(1).text(), QStringLiteral("Breakfast"));
}

TEST_F(GridTest, EditedValuesFromCodeShowAtOnceInTheGrid)
{
    bindMeals();
    platform::Recordset& rs = meals.recordset();
    // The edit goes through the recordset and not through a cell, and the grid shows the new 61
    // without a refresh.
    ASSERT_TRUE(rs.edit());
    ASSERT_TRUE(rs.setField(QStringLiteral("Calories"), 61.0));
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(grid->column(4).text(), QStringLiteral("61"));
    // The new row is stored, but the grid keeps its three rows until the source is read again.
    ASSERT_TRUE(rs.addNew());
    rs.setField(QStringLiteral("PersonID"), 1);
    rs.setField(QStringLiteral("RecordID"), 4);
    ASSERT_TRUE(rs.update());
    EXPECT_EQ(grid->rows(), 3) << "an added row shows after the refresh";
    ASSERT_TRUE(meals.refresh());
    EXPECT_EQ(grid->rows(), 4);
}

TEST_F(GridTest, ParkingOnAHiddenColumnClosesTheEditor)
{
    bindMeals();
    showWindow();
    grid->setCol(3);
    ASSERT_NE(grid->cellEditor(), nullptr);
    // A hidden column can be the current one, but it has no place for an editor, so the open one
    // must go. A column of -1 means none at all.
    grid->setCol(5);
    EXPECT_EQ(grid->col(), 5);
    EXPECT_EQ(grid->cellEditor(), nullptr);
    grid->setCol(-1);
    EXPECT_EQ(grid->col(), -1);
}

TEST_F(GridTest, AnUnboundGridHoldsItsAddItemRows)
{
    grid->columns().assign({GridColumnProps::make(QStringLiteral("Description")), GridColumnProps::make(QStringLiteral("NewDuration"))});
    grid->column(0).setLocked(true);
    // The bookmark from addItem() keeps naming the same row: it equals addItemBookmark(0) after a
    // second row is added and finds the cell again after the edit.
    const DataGrid::Bookmark first = grid->addItem(QStringLiteral("Walking\t30"));
    grid->addItem(QStringLiteral("Running\t20"));
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->addItemBookmark(0), first);
    EXPECT_EQ(grid->column(QStringLiteral("Description")).cellText(grid->addItemBookmark(1)), QStringLiteral("Running"));
    showWindow();
    grid->setCol(1);
    typeIntoCell(QStringLiteral("45"));
    // The 45 is still in the open editor. With no source behind the grid, update() puts it into
    // the grid's own row.
    EXPECT_TRUE(grid->update()) << "update commits the open cell";
    EXPECT_EQ(grid->column(1).cellText(first), QStringLiteral("45"));
    grid->setCol(0);
    EXPECT_EQ(grid->cellEditor(), nullptr) << "a locked column";
    grid->removeAll();
    EXPECT_EQ(grid->rows(), 0);
}

TEST_F(GridTest, AWriteFailureRaisesErrorAndKeepsTheEdits)
{
    bindMeals();
    QStringList errors;
    grid->events().error = [&](GridError, const QString& text) { errors << text; };
    // The trigger makes SQLite refuse each UPDATE of meals with a message of its own, which is
    // then looked for in the text of the error event.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER no_edit BEFORE UPDATE ON meals BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    grid->column(3).setText(QStringLiteral("4"));
    EXPECT_FALSE(grid->update());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("refused")));
    EXPECT_TRUE(grid->hasPendingEdits());
    // Moving on tries the store again and is refused again, so the row with its pending edit stays
    // current.
    EXPECT_FALSE(grid->moveNext()) << "the user stays on a row that could not be written";
    EXPECT_EQ(grid->absolutePosition(), 0);
}

// A row that could not be written keeps its cells; the next store writes them, and a cell whose
// BeforeColUpdate came with the failed store gets its AfterColUpdate with the write that succeeds.
TEST_F(GridTest, ARowWhoseWriteFailedIsWrittenByTheNextStoreWithItsEvents)
{
    bindMeals();
    showWindow();
    QStringList events;
    grid->events().beforeColUpdate = [&](int column, const QVariant&, bool&) { events << QStringLiteral("before %1").arg(column); };
    grid->events().afterColUpdate = [&](int column) { events << QStringLiteral("after %1").arg(column); };
    grid->events().error = [&](GridError error, const QString&) {
        events << QStringLiteral("error %1").arg(static_cast<int>(error));
    };
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER no_edit BEFORE UPDATE ON meals BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    grid->setCol(3);
    typeIntoCell(QStringLiteral("4"));
    // Leaving the typed cell raises both events of column 3 at once, while the file is not touched
    // yet.
    press(Qt::Key_Tab);
    grid->column(4).setText(QStringLiteral("99")); // by code: its events come with the store
    press(Qt::Key_Down);
    // The store raises the before event of column 4 and then fails on the trigger, so the error
    // comes where the after event would have been. Column 3 had both of its events when its cell
    // was left and gets none here.
    EXPECT_EQ(events, (QStringList{QStringLiteral("before 3"), QStringLiteral("after 3"), QStringLiteral("before 4"),
                                   QStringLiteral("error 2")}));
    EXPECT_EQ(grid->absolutePosition(), 0);
    EXPECT_EQ(grid->column(3).cellText(grid->bookmark()), QStringLiteral("4"));
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 1.0);

    ASSERT_TRUE(db.execute(QStringLiteral("DROP TRIGGER no_edit")));
    events.clear();
    // The trigger is gone and the same key stores the row. Column 4 was already announced by the
    // failed attempt, so just its missing after event follows, and then the grid moves on.
    press(Qt::Key_Down);
    EXPECT_EQ(events, QStringList{QStringLiteral("after 4")}) << "no BeforeColUpdate again";
    EXPECT_EQ(grid->absolutePosition(), 1);
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 4.0);
    EXPECT_EQ(stored(QStringLiteral("Calories"), 1).toDouble(), 99.0);
    EXPECT_FALSE(grid->hasPendingEdits());
}

// The quiet store of a grid going away: a write that failed keeps the cells for a later store.
TEST_F(GridTest, AQuietStoreThatFailedKeepsTheCells)
{
    bindMeals();
    showWindow();
    platform::GridStore store(*grid);
    // Puts the edit in as code would, with no editor open, so the store is tested apart from the
    // keys.
    store.codeWrite(3, platform::GridCellEdit{QStringLiteral("6"), {}, false});
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER no_edit BEFORE UPDATE ON meals BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    EXPECT_FALSE(store.storeQuietly());
    // pending() gives a null pointer for a column without an edit, so it is checked before its
    // text is read.
    ASSERT_NE(store.pending(3), nullptr);
    EXPECT_EQ(store.pending(3)->text, QStringLiteral("6"));
    ASSERT_TRUE(db.execute(QStringLiteral("DROP TRIGGER no_edit")));
    EXPECT_TRUE(store.storeQuietly());
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 6.0);
    // Once the write has succeeded the edit is dropped, so a later store has nothing to write for
    // this column.
    EXPECT_EQ(store.pending(3), nullptr);
}

namespace {

// Qt takes a plain function as its message handler, which cannot capture a local list; the list is
// reached through this pointer instead. Null means that nothing is collected.
QStringList* g_painterWarnings = nullptr;

// Keeps the messages that begin with QPainter, the ones Qt prints when painting goes wrong. Other
// messages that come while it is installed are dropped and do not fail the test.
void collectPainterWarnings(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (g_painterWarnings && message.startsWith(QLatin1String("QPainter")))
        g_painterWarnings->append(message);
}

} // namespace

// The one-row totals grids show no column headers beside their record selectors.
TEST(GridPainting, AGridWithoutColumnHeadersPaintsWithoutPainterWarnings)
{
    platform::DataGrid grid;
    grid.columns().add(platform::GridColumnProps::make("Total1", "Total", "", 1000));
    grid.setColumnHeaders(false);
    grid.setRecordSelectors(true);
    grid.addItem(QStringLiteral("12"));
    grid.resize(200, 40);
    QStringList warnings;
    g_painterWarnings = &warnings;
    // The handler holds for the whole process, so it is in place just for the one grab() and the
    // previous one is put back before anything is checked. The pointer is cleared as well, since
    // the list it names is local.
    const QtMessageHandler previous = qInstallMessageHandler(collectPainterWarnings);
    // grab() paints the widget into a pixmap without showing it, so the painting code runs here
    // and not at some later event.
    const QPixmap shown = grid.grab();
    qInstallMessageHandler(previous);
    g_painterWarnings = nullptr;
    EXPECT_FALSE(shown.isNull());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}
