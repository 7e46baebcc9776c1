/*
 * Drives a data grid bound to a small table of meals with simulated keys and mouse, and checks the
 * events it raises, what their handlers may change and what reaches the database. The path under
 * test runs from the cell's editor to the column events, then to the row events around the write,
 * and last to the change of position. An event holds one handler, so a test that assigns its own
 * after creating an EventLog replaces the logging one. Grid rows count from 0 while the meals'
 * RecordID counts from 1, so row 0 is record 1.
 */
#include "GridFixture.h"

#include "platform/GridKeys.h"
#include "platform/StorePause.h"
#include "support/CrashCopy.h"
#include "support/Responder.h"

#include <QClipboard>

using platform::DataGrid;
using platform::DataSource;
using platform::GridArea;
using platform::GridColumnProps;

namespace {

// Every grid event written down in the order it came.
struct EventLog {
    // The handlers capture this, so they write into the log that was constructed; a copy of it
    // would receive nothing.
    explicit EventLog(DataGrid& grid)
    {
        auto& e = grid.events();
        // The position is read from the grid while the event runs, so the line shows the new row
        // and column, and only lastCol tells where the move began: "0,4 from col 3" is a step from
        // column 3 to 4 in the first row.
        e.rowColChange = [this, &grid](DataGrid::Bookmark, int lastCol) {
            lines << QStringLiteral("RowColChange %1,%2 from col %3").arg(grid.absolutePosition()).arg(grid.col()).arg(lastCol);
        };
        e.beforeColUpdate = [this](int col, const QVariant&, bool& cancel) {
            lines << QStringLiteral("BeforeColUpdate %1").arg(col);
            // The flag is assigned whether it is true or false, so a test switches a refusal on
            // and off between two key presses without touching the handler.
            cancel = cancelColumn;
        };
        e.afterColUpdate = [this](int col) { lines << QStringLiteral("AfterColUpdate %1").arg(col); };
        e.beforeUpdate = [this](bool& cancel) {
            lines << QStringLiteral("BeforeUpdate");
            cancel = cancelRow;
        };
        e.afterUpdate = [this] { lines << QStringLiteral("AfterUpdate"); };
        e.beforeDelete = [this](bool& cancel, bool& prompt) {
            lines << QStringLiteral("BeforeDelete");
            cancel = cancelDelete;
            // With promptDelete at its default of false the grid does not put its own question, so
            // a deletion runs without a Responder.
            prompt = promptDelete;
        };
        e.afterDelete = [this] { lines << QStringLiteral("AfterDelete"); };
    }
    // Hands over the lines and empties the log, so that the next expectation covers only what
    // happened since this call.
    QStringList take()
    {
        QStringList taken = lines;
        lines.clear();
        return taken;
    }
    QStringList lines;
    bool cancelColumn = false;
    bool cancelRow = false;
    bool cancelDelete = false;
    bool promptDelete = false;
};

} // namespace

TEST_F(GridTest, EventsOfAUserEditComeInOrder)
{
    bindMeals();
    showWindow();
    // The column is set before the log exists, which keeps this move's own RowColChange out of the
    // first expectation.
    grid->setCol(3);
    EventLog log(*grid);
    typeIntoCell(QStringLiteral("3"));
    // Tab leaves the cell but not the row: the column events come and the value stays pending,
    // with no BeforeUpdate yet.
    press(Qt::Key_Tab);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("BeforeColUpdate 3"), QStringLiteral("AfterColUpdate 3"),
                                       QStringLiteral("RowColChange 0,4 from col 3")}));
    // Leaving the row is what writes it. The write is complete before the position changes, so
    // AfterUpdate precedes RowColChange, which already reports row 1.
    press(Qt::Key_Down);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("BeforeUpdate"), QStringLiteral("AfterUpdate"),
                                       QStringLiteral("RowColChange 1,4 from col 4")}));
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 3.0);
}

TEST_F(GridTest, BeforeColUpdateCancelRevertsTheCell)
{
    bindMeals();
    showWindow();
    grid->setCol(3);
    EventLog log(*grid);
    log.cancelColumn = true;
    typeIntoCell(QStringLiteral("3"));
    press(Qt::Key_Tab);
    // A refused column gives no AfterColUpdate, yet the move to column 4 still takes place; the
    // refusal undoes the value and does not hold the user in the cell.
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("BeforeColUpdate 3"), QStringLiteral("RowColChange 0,4 from col 3")}));
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("1"));
    EXPECT_FALSE(grid->hasPendingEdits());
    // Leaving the row would write any edit still left over; the stored 1 shows that the typed 3 is
    // gone for good.
    press(Qt::Key_Down);
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 1.0);
}

TEST_F(GridTest, BeforeUpdateCancelKeepsTheRowUnwrittenAndCurrent)
{
    bindMeals();
    showWindow();
    grid->setCol(3);
    EventLog log(*grid);
    log.cancelRow = true;
    typeIntoCell(QStringLiteral("3"));
    // One key sets off both stages here: Down first accepts the cell, so AfterColUpdate comes, and
    // then asks for the row. The refusal there ends the sequence, with neither AfterUpdate nor
    // RowColChange.
    press(Qt::Key_Down);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("BeforeColUpdate 3"), QStringLiteral("AfterColUpdate 3"),
                                       QStringLiteral("BeforeUpdate")}));
    EXPECT_EQ(grid->absolutePosition(), 0);
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 1.0);
    EXPECT_EQ(grid->column(3).text(), QStringLiteral("3")) << "the edit is still pending";
    log.cancelRow = false;
    // The same key is tried again with nothing retyped, so the 3 that gets stored can only come
    // from the edit kept since the refusal.
    press(Qt::Key_Down);
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 3.0);
}

TEST_F(GridTest, BeforeDeleteCancelAndTheGridsQuestion)
{
    bindMeals();
    grid->setAllowDelete(true);
    EventLog log(*grid);
    // The row is selected once for all three attempts below: neither a cancelled event nor a No to
    // the question clears the selection.
    grid->selBookmarks().add(meals.recordset().bookmarkAt(1));
    log.cancelDelete = true;
    // A cancel from the handler settles the matter before any question, so no Responder is needed
    // to answer a box.
    EXPECT_FALSE(grid->deleteSelected());
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("BeforeDelete")}));
    EXPECT_EQ(grid->rows(), 3);

    log.cancelDelete = false;
    log.promptDelete = true;
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Delete Rows"), platform::Answer::No);
        EXPECT_FALSE(grid->deleteSelected());
    }
    EXPECT_EQ(grid->rows(), 3);
    // Drops the BeforeDelete of the attempt answered with No, which would otherwise stand in front
    // of the lines of the next one.
    log.take();
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Delete Rows"), platform::Answer::Yes);
        EXPECT_TRUE(grid->deleteSelected());
    }
    // The filter keeps only the delete events, because the position may change as well when a row
    // goes, and that is not what is compared here.
    EXPECT_EQ(log.take().filter(QStringLiteral("Delete")), QStringList({QStringLiteral("BeforeDelete"), QStringLiteral("AfterDelete")}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals WHERE PersonID = 1")).toInt(), 2);
    // Row 1 of the grid is record 2; once it is deleted, the lookup has no row to read and gives
    // an invalid QVariant.
    EXPECT_FALSE(stored(QStringLiteral("Amount"), 2).isValid());
    EXPECT_EQ(grid->rows(), 2) << "a deleted row leaves at once";
}

// A handler that recomputes another cell and stores the row from inside a column event: the
// store raises the column events again, a store asked for inside it joins it, and the outer
// event ends without a second write.
TEST_F(GridTest, AStoreInsideAColumnEventJoinsAndWritesOnce)
{
    bindMeals();
    showWindow();
    int writes = 0;
    // Counts the changes the recordset reports, which the event lines alone could not show: a
    // second write of the same values would leave the same stored numbers.
    QObject::connect(&meals.recordset(), &platform::Recordset::rowChanged, [&] { ++writes; });
    EventLog log(*grid);
    bool updating = false;
    grid->events().beforeColUpdate = [&](int col, const QVariant&, bool&) {
        log.lines << QStringLiteral("BeforeColUpdate %1%2").arg(col).arg(updating ? QStringLiteral(" (silenced)") : QString());
        // The store below raises this event again for columns 3 and 4 while updating is true.
        // Without this test the handler would call update from inside its own update over and
        // over.
        if (col != 3 || updating)
            return;
        grid->column(4).setText(QStringLiteral("150"));
        updating = true;
        // The nested store runs the whole sequence: both columns are asked again, then
        // BeforeUpdate, the two AfterColUpdate lines and AfterUpdate. Only after that does control
        // return here and the column move to 4.
        grid->update();
        updating = false;
        grid->setCol(4);
    };
    grid->events().afterColUpdate = [&](int col) {
        log.lines << QStringLiteral("AfterColUpdate %1").arg(col);
        if (col == 4) {
            // This call comes while the store begun in beforeColUpdate is still under way, between
            // BeforeUpdate and AfterUpdate. It adds no events of its own, and the next line
            // already reads the new 150 from the store.
            grid->update();
            log.lines << QStringLiteral("totals see %1").arg(stored(QStringLiteral("Calories"), 1).toDouble());
        }
    };
    grid->setCol(3);
    // Throws away the RowColChange that setCol has just logged.
    log.take();
    typeIntoCell(QStringLiteral("3"));
    press(Qt::Key_Tab);
    EXPECT_EQ(log.take(), QStringList({QStringLiteral("BeforeColUpdate 3"), QStringLiteral("BeforeColUpdate 3 (silenced)"),
                                       QStringLiteral("BeforeColUpdate 4 (silenced)"), QStringLiteral("BeforeUpdate"),
                                       QStringLiteral("AfterColUpdate 3"), QStringLiteral("AfterColUpdate 4"),
                                       QStringLiteral("totals see 150"), QStringLiteral("AfterUpdate"),
                                       QStringLiteral("RowColChange 0,4 from col 3")}));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 3.0);
    // The handler had already moved to column 4 when Tab finished. The key adds no further step,
    // so there is a single RowColChange and the column is not 5.
    EXPECT_EQ(grid->col(), 4);
    EXPECT_FALSE(grid->hasPendingEdits());
}

// A handler of the cell left moves the current column, as the journal's servings move it to the
// first nutrient: a key's move follows it, but a clicked cell, of another row or of the same one,
// becomes current all the same, and what is typed next goes into it.
TEST_F(GridTest, AClickedCellStaysCurrentWhenTheCellLeftMovesTheColumn)
{
    bindMeals();
    showWindow();
    // Runs while the click is still being carried out: the click makes the grid accept the edit in
    // column 3, and this handler then moves the column to 4 before the clicked cell becomes
    // current.
    grid->events().afterColUpdate = [this](int col) {
        if (col == 3)
            grid->setCol(4);
    };
    QWidget* view = grid->viewport();
    struct Click {
        const char* name;
        int row;
        int column;
    };
    // The first click changes row and column event in one go, landing on row 1, column 3; the
    // second stays in row 0 and goes to column 1, so no row is left by the click itself.
    for (const Click& click : {Click{"another row's cell", 1, 3}, Click{"another cell of the row", 0, 1}}) {
        // The pass before ends on the clicked row and not in column 3, so both must be set again.
        grid->moveFirst();
        grid->setCol(3);
        typeIntoCell(QStringLiteral("3"));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(click.row, click.column));
        EXPECT_EQ(grid->absolutePosition(), click.row) << click.name;
        EXPECT_EQ(grid->col(), click.column) << click.name;
        typeIntoCell(QStringLiteral("7"));
        // Two keys are needed so that either case leaves its row and so writes it: from row 1, Up
        // does it; from row 0 there is no row above, and Down does it.
        press(Qt::Key_Up);
        press(Qt::Key_Down);
        EXPECT_EQ(stored(grid->column(click.column).dataField(), click.row + 1).toDouble(), 7.0) << click.name;
        EXPECT_EQ(stored(QStringLiteral("Amount"), 1).toDouble(), 3.0) << click.name << ": the cell left";
    }

    grid->moveFirst();
    grid->setCol(3);
    typeIntoCell(QStringLiteral("2"));
    // Down alone would keep column 3; ending in column 4 shows that the handler's move counts when
    // a key, not a click, caused the leaving.
    press(Qt::Key_Down);
    EXPECT_EQ(grid->col(), 4) << "a key's move follows the handler";
}

TEST_F(GridTest, KeyHandlersComeFirstAndMayReplaceOrCancelACharacter)
{
    bindMeals();
    showWindow();
    QStringList keys;
    // The code is passed by reference: setting it to 0 swallows the key, so that no keyPress
    // follows and the cell keeps its text.
    grid->events().keyDown = [&](int& code, int) {
        keys << QStringLiteral("down %1").arg(code);
        if (code == platform::GridKeys::Delete)
            code = 0;
    };
    grid->events().keyPress = [&](int& ascii) {
        keys << QStringLiteral("press %1").arg(ascii);
        if (grid->col() == 1)
            ascii = 0; // no typing in this column, as in the journal's food column
        if (ascii == '.')
            ascii = ',';
    };
    grid->setCol(1);
    typeIntoCell(QStringLiteral("x"));
    EXPECT_EQ(grid->column(1).text(), QStringLiteral("1"));
    // Gives the clipboard some text, so that a paste slipping past the cancelled character would
    // show in the cell.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->column(1).text(), QStringLiteral("1")) << "Ctrl+V types its control character, cancelled too";
    EXPECT_FALSE(grid->hasPendingEdits()) << "a cancelled key changes nothing";
    grid->setCol(3);
    // The keypad's decimal key must arrive as 110. Delete arrives as 46, which is also the ASCII
    // number of the full stop seen by keyPress, so mixing the two up would make keyDown swallow
    // the character. The full stop is then turned into a comma.
    QTest::keyClick(grid->cellEditor(), Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(grid->activeCell().text(), QStringLiteral(","));
    EXPECT_TRUE(keys.contains(QStringLiteral("down 110"))) << "the keypad's decimal key is told apart";
    keys.clear();
    press(Qt::Key_Delete);
    EXPECT_EQ(grid->activeCell().text(), QStringLiteral(","));
    EXPECT_EQ(keys, QStringList({QStringLiteral("down 46")}));
}

TEST_F(GridTest, RowSelectorsSelectRowsInTheOrderClickedAndLeaveNoCurrentColumn)
{
    bindMeals();
    showWindow();
    int selChanges = 0;
    grid->events().selChange = [&](int type) {
        EXPECT_EQ(type, 2);
        ++selChanges;
    };
    QWidget* view = grid->viewport();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, selectorPoint(2));
    EXPECT_EQ(grid->col(), -1);
    EXPECT_EQ(grid->absolutePosition(), 2);
    // Ctrl adds to the selection. The bookmarks keep the order of the clicks, so item 0 is row 2
    // and item 1 is row 0; code that reads them must not expect them sorted by row.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, selectorPoint(0));
    ASSERT_EQ(grid->selBookmarks().count(), 2);
    EXPECT_EQ(grid->selBookmarks().item(0), meals.recordset().bookmarkAt(2));
    EXPECT_EQ(grid->selBookmarks().item(1), meals.recordset().bookmarkAt(0));
    EXPECT_EQ(selChanges, 2);

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, cellPoint(1, 3));
    EXPECT_EQ(grid->col(), 3);
    EXPECT_EQ(grid->selBookmarks().count(), 2) << "a click into a cell keeps the selection";
    grid->selBookmarks().removeAll();

    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, selectorPoint(0));
    // A drag is a move with the left button held, so the event is built by hand: NoButton, as a
    // move presses nothing, and LeftButton as the state of the buttons.
    QMouseEvent move(QEvent::MouseMove, selectorPoint(1), view->mapToGlobal(selectorPoint(1)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, selectorPoint(1));
    EXPECT_EQ(grid->selBookmarks().count(), 2) << "dragging over the selectors adds each row";

    grid->setAllowDelete(true);
    // Turns the question off, since no Responder is there to answer it.
    grid->events().beforeDelete = [](bool&, bool& prompt) { prompt = false; };
    // The key goes to the grid itself while rows are selected by their selectors and no cell is
    // current, so it deletes rows: two of the three go and one is left.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals WHERE PersonID = 1")).toInt(), 1);
}

TEST_F(GridTest, DeleteInACellEditsTextAndNeverDeletesRows)
{
    bindMeals();
    showWindow();
    grid->setAllowDelete(true);
    grid->selBookmarks().add(meals.recordset().bookmarkAt(1));
    grid->setCol(3);
    // Deleting is allowed and a row is selected, so everything a row deletion needs is in place
    // except that a cell is current. That alone turns the key into an edit of the cell's text.
    press(Qt::Key_Delete);
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->activeCell().text(), QString());
}

TEST_F(GridTest, HitTestsAndPositionsAreInTwips)
{
    bindMeals();
    showWindow();
    // The test points are in the viewport's coordinates and the hit tests take the grid's, so each
    // point is mapped first and then converted from pixels to twips.
    const QPoint inCell = grid->viewport()->mapTo(grid, cellPoint(1, 2));
    const double x = units::pixelsToTwips(inCell.x());
    const double y = units::pixelsToTwips(inCell.y());
    EXPECT_EQ(grid->whereIs(x, y), GridArea::Data);
    EXPECT_EQ(grid->rowContaining(y), 1);
    EXPECT_EQ(grid->colContaining(x), 2);
    EXPECT_EQ(grid->rowBookmark(1), meals.recordset().bookmarkAt(1));
    const QPoint selector = grid->viewport()->mapTo(grid, selectorPoint(0));
    EXPECT_EQ(grid->whereIs(units::pixelsToTwips(selector.x()), units::pixelsToTwips(selector.y())), GridArea::RowSelector);
    // The distance between two neighbouring left edges is the width of the first of them, here
    // 1200 twips for column 0.
    EXPECT_DOUBLE_EQ(grid->column(1).left() - grid->column(0).left(), 1200.0);
    EXPECT_GT(grid->rowTop(1), grid->rowTop(0));
    EXPECT_EQ(grid->getBookmark(2), meals.recordset().bookmarkAt(2));
}

TEST_F(GridTest, FrozenColumnsStayWhileTheOthersScroll)
{
    bindMeals();
    // Makes the window too narrow for all the columns; otherwise setCol(4) would have no reason to
    // scroll.
    window.resize(300, 300);
    showWindow();
    // Freezes columns 0 and 1, so the first column that can scroll is 2, and leftCol counts from
    // there even before any scrolling.
    grid->setSplitterPos(2);
    EXPECT_EQ(grid->leftCol(), 2);
    const double dateLeft = grid->column(0).left();
    int scrolled = 0;
    grid->events().afterScroll = [&] { ++scrolled; };
    grid->setCol(4);
    EXPECT_GT(grid->leftCol(), 2) << "the grid scrolled to show the current cell";
    EXPECT_EQ(grid->column(0).left(), dateLeft);
    EXPECT_GE(scrolled, 1);
    grid->setLeftCol(2);
    EXPECT_EQ(grid->leftCol(), 2);
}

TEST_F(GridTest, ARightPressNeverMovesTheCurrentRow)
{
    bindMeals();
    showWindow();
    int button = 0;
    grid->events().mouseDown = [&](int b, int, double, double) { button = b; };
    QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, cellPoint(2, 3));
    // The handler did receive the right press, reported as 2, so the unchanged row is not merely
    // the result of a click that missed.
    EXPECT_EQ(button, 2);
    EXPECT_EQ(grid->absolutePosition(), 0);
}

TEST_F(GridTest, InitColumnPropsComesOnceAtTheFirstShowing)
{
    int inits = 0;
    // Assigned before the data is bound, so that an event raised by the binding itself would be
    // counted too.
    grid->events().initColumnProps = [&] { ++inits; };
    bindMeals();
    EXPECT_EQ(inits, 0);
    showWindow();
    window.hide();
    showWindow();
    EXPECT_EQ(inits, 1);
}

TEST_F(GridTest, ATickCellTogglesRaisesChangeAndIsStoredWithTheRow)
{
    bindMeals();
    grid->columns().add(GridColumnProps::make(QStringLiteral("IsPlanned"), QStringLiteral("Planned"), QStringLiteral("IsPlanned"), 600));
    const int tick = grid->columns().indexOf(QStringLiteral("IsPlanned"));
    grid->column(tick).setStyle(platform::GridColumn::Style::CheckBox);
    showWindow();
    QStringList log;
    // Change comes while the tick cell is still current. Moving to column 5 from here makes the
    // grid accept the cell, which is why BeforeColUpdate follows the Change line although the user
    // has not left the cell.
    grid->events().change = [&] {
        log << QStringLiteral("Change %1").arg(grid->column(tick).text());
        grid->setCol(5); // park, as the planned dialogs do
    };
    grid->events().beforeColUpdate = [&](int col, const QVariant& old, bool&) {
        log << QStringLiteral("BeforeColUpdate %1 old %2").arg(col).arg(old.toBool());
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, tick));
    EXPECT_EQ(log, QStringList({QStringLiteral("Change -1"), QStringLiteral("BeforeColUpdate %1 old 0").arg(tick)}));
    // One tick has three forms: the text is "-1", the value is true and the database holds 1.
    EXPECT_EQ(grid->column(tick).value(), QVariant(true));
    EXPECT_EQ(grid->col(), 5);
    ASSERT_TRUE(meals.updateRecord());
    EXPECT_EQ(stored(QStringLiteral("IsPlanned"), 2).toInt(), 1);
}

// A secret column shows a mask and starts empty; the window turns the typed text into what is
// stored (a hash) before the row is written.
TEST_F(GridTest, AMaskedColumnNeverShowsItsTextAndStoresWhatBeforeUpdateGives)
{
    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE notes SET Notes = 'pbkdf2-secret' WHERE RecordID = 1")));
    DataSource notes(db);
    notes.setRecordSource(QStringLiteral("SELECT * FROM notes WHERE PersonID = ? ORDER BY RecordID"), {1});
    grid->setDataSource(&notes);
    ASSERT_TRUE(notes.refresh());
    const int secret = grid->columns().indexOf(QStringLiteral("Notes"));
    grid->column(secret).setMasked(true);
    // The mask is eight characters for a stored text of thirteen, so it does not give away the
    // length either.
    EXPECT_EQ(grid->column(secret).text(), QStringLiteral("********"));
    showWindow();
    grid->setCol(secret);
    EXPECT_EQ(grid->activeCell().text(), QString()) << "the editor starts empty";
    // Runs after the typed text is accepted and before the row is written. value() gives the plain
    // text even though text() gives the mask, and what setValue puts in its place is what the
    // write takes.
    grid->events().beforeUpdate = [&](bool&) {
        const QString typed = grid->column(secret).value().toString();
        grid->column(secret).setValue(QStringLiteral("hash-of-") + typed);
    };
    typeIntoCell(QStringLiteral("open sesame"));
    EXPECT_EQ(grid->column(secret).text(), QStringLiteral("********"));
    ASSERT_TRUE(grid->update());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Notes FROM notes WHERE RecordID = 1")).toString(), QStringLiteral("hash-of-open sesame"));
}

TEST_F(GridTest, ClicksAndHoverReachTheirHandlers)
{
    bindMeals();
    grid->setAllowUpdate(false);
    showWindow();
    int clicks = 0, doubles = 0;
    grid->events().click = [&] { ++clicks; };
    grid->events().dblClick = [&] { ++doubles; };
    // Button 0 means that no button is held, so this reacts to hovering only. rowContaining is
    // negative where there is no row, and must be checked before a bookmark is asked for.
    grid->events().mouseMove = [&](int button, int, double, double y) {
        if (button == 0 && grid->rowContaining(y) >= 0)
            grid->setBookmark(grid->rowBookmark(grid->rowContaining(y)));
    };
    QTest::mouseMove(grid->viewport(), cellPoint(2, 1));
    EXPECT_EQ(grid->absolutePosition(), 2) << "the hovered row becomes current";
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellPoint(1, 1));
    // Only a lower bound, because the double click may bring clicks of its own besides the single
    // one.
    EXPECT_GE(clicks, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(grid->cellEditor(), nullptr) << "a read-only grid opens no editor";
}

// Deleting selected rows is one unit: a DELETE that fails, or what the caller stores along with
// them failing, deletes none of them; the grid reads its rows again and a failed DELETE is told
// once, after the unit.
TEST_F(GridTest, ADeletionOfSeveralRowsDeletesAllOrNone)
{
    // Makes the database refuse to delete record 3, which is row 2, while the other rows can still
    // go.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TRIGGER keep_third BEFORE DELETE ON meals WHEN old.RecordID = 3 "
                                          "BEGIN SELECT RAISE(ABORT, 'the third is kept'); END")));
    bindMeals();
    grid->setAllowDelete(true);
    EventLog log(*grid);
    QStringList errors;
    grid->events().error = [&](platform::GridError, const QString& description) {
        errors << description + (db.inTransaction() ? QStringLiteral(" (told inside the unit)") : QString());
    };
    const auto personRows = [this] { return db.scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = 1")).toInt(); };
    const auto selectRows = [this](std::initializer_list<int> rows) {
        for (int row : rows)
            grid->selBookmarks().add(meals.recordset().bookmarkAt(row));
    };

    // Record 2 can be deleted and record 3 cannot, so the first DELETE succeeds and has to be
    // undone when the second fails.
    selectRows({1, 2});
    EXPECT_FALSE(grid->deleteSelected());
    EXPECT_EQ(personRows(), 3) << "the second row's deletion went with the third's";
    EXPECT_EQ(grid->rows(), 3) << "the grid shows the rows again";
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("the third is kept"))) << errors[0].toStdString();
    EXPECT_FALSE(log.take().contains(QStringLiteral("AfterDelete")));

    // The trigger does not touch records 1 and 2, so only the function returning false can stop
    // this deletion. Record 3, selected for the attempt before, is no longer in the selection, or
    // the trigger would fire again and add a second error.
    selectRows({0, 1});
    EXPECT_FALSE(grid->deleteSelected([] { return false; }));
    EXPECT_EQ(personRows(), 3) << "what goes along failed: nothing is deleted";
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(errors.size(), 1) << "the caller tells its own failure";

    {
        // Copies the database file at the second write, the moment when one row is deleted and the
        // other is not. It must exist before deleteSelected starts, and the copy must still show
        // all three rows.
        testsupport::CrashCopy crash(db.path(), platform::StorePause::Step::Write, 2);
        selectRows({0, 1});
        EXPECT_TRUE(grid->deleteSelected([this] {
            // Changes another person's meal, so that its new amount can be checked apart from the
            // deleted rows: both are stored together when the function returns true.
            return db.execute(QStringLiteral("UPDATE meals SET Amount = 9 WHERE PersonID = 2"));
        }));
        ASSERT_TRUE(crash.taken());
        platform::Database crashed;
        ASSERT_TRUE(crashed.open(crash.path()).ok());
        EXPECT_EQ(crashed.scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = 1")).toInt(), 3)
            << "a crash at the second deletion leaves both rows";
    }
    EXPECT_EQ(personRows(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Amount FROM meals WHERE PersonID = 2")).toDouble(), 9.0);
    EXPECT_EQ(grid->rows(), 1);
}
