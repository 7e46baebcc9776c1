#include "support/GridDoors.h"

#include "platform/DataGrid.h"
#include "platform/GridGeometry.h"
#include "platform/input/ReaderGate.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>

namespace testsupport {
namespace {

int firstShownColumn(const platform::DataGrid& grid)
{
    for (int column = 0; column < grid.columns().count(); ++column) {
        if (grid.columns()[column].isVisible())
            return column;
    }
    return -1;
}

void clickRow(platform::DataGrid& grid, int row)
{
    if (row < grid.topRow() || row >= grid.topRow() + grid.visibleRows())
        grid.setTopRow(row);
    const QRect cell = platform::GridGeometry(grid).cellRect(row - grid.topRow(), firstShownColumn(grid));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

void press(platform::DataGrid& grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    grid.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&grid, key, modifiers);
}

} // namespace

const char* rowDoorName(RowDoor door)
{
    switch (door) {
    case RowDoor::Down: return "Down";
    case RowDoor::Up: return "Up";
    case RowDoor::PageDown: return "Page Down";
    case RowDoor::CtrlHome: return "Ctrl+Home";
    case RowDoor::CtrlEnd: return "Ctrl+End";
    case RowDoor::Click: return "a click";
    case RowDoor::ReaderSelect: return "a screen reader's select";
    }
    return "";
}

int moveRowBy(platform::DataGrid& grid, RowDoor door, const std::function<void()>& meanwhile)
{
    const int rows = grid.rows();
    if (rows < 3)
        return -1;
    const int start = door == RowDoor::Up || door == RowDoor::CtrlHome ? 1 : 0;
    if (!grid.setBookmark(grid.addItemBookmark(start)))
        return -1;
    if (meanwhile)
        meanwhile();
    switch (door) {
    case RowDoor::Down: press(grid, Qt::Key_Down); break;
    case RowDoor::Up: press(grid, Qt::Key_Up); break;
    case RowDoor::PageDown: press(grid, Qt::Key_PageDown); break;
    case RowDoor::CtrlHome: press(grid, Qt::Key_Home, Qt::ControlModifier); break;
    case RowDoor::CtrlEnd: press(grid, Qt::Key_End, Qt::ControlModifier); break;
    case RowDoor::Click: clickRow(grid, 1); break;
    case RowDoor::ReaderSelect: readerSelects(grid, 2); break;
    }
    QCoreApplication::processEvents();
    return grid.absolutePosition();
}

void readerSelects(platform::DataGrid& grid, int row)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(table && table->tableInterface());
    // as the reader gate takes it from the bus
    EXPECT_TRUE(platform::takeReaderRequest(table, [row](QAccessibleInterface* now) { now->tableInterface()->selectRow(row); }));
    QCoreApplication::processEvents();
}

} // namespace testsupport
