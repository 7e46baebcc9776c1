#include "platform/GridInput.h"

#include "platform/DataGrid.h"
#include "platform/DropDown.h"
#include "platform/GridCellEditor.h"
#include "platform/GridGeometry.h"
#include "platform/GridKeys.h"
#include "platform/GridRows.h"
#include "platform/GridStore.h"
#include "platform/input/ReaderGate.h"
#include "units/Twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace platform {

double GridInput::twipsX(int viewportX) const { return units::pixelsToTwips(viewportX + grid_.viewport()->x()); }

double GridInput::twipsY(int viewportY) const { return units::pixelsToTwips(viewportY + grid_.viewport()->y()); }

// ---- keys ----

bool GridInput::keyPress(QKeyEvent& event, bool fromEditor)
{
    // Ctrl+Tab is no key of a cell: it gives the focus up, as leaving by the mouse does.
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    if (tab && (event.modifiers() & Qt::ControlModifier)) {
        grid_.focusNeighbour(event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier));
        return true;
    }
    GridEvents& events = grid_.events_;
    int code = GridKeys::keyCode(event);
    if (code != 0 && events.keyDown) {
        events.keyDown(code, GridKeys::shift(event));
        if (code == 0)
            return true;
    }
    int ascii = GridKeys::keyAscii(event);
    if (ascii != 0 && events.keyPress) {
        const int typed = ascii;
        events.keyPress(ascii);
        if (ascii == 0)
            return true;
        if (ascii != typed) {
            typeCharacter(ascii);
            return true;
        }
    }
    return act(event, fromEditor);
}

void GridInput::keyRelease(QKeyEvent& event)
{
    int code = GridKeys::keyCode(event);
    if (code != 0 && grid_.events_.keyUp)
        grid_.events_.keyUp(code, GridKeys::shift(event));
}

// A character that a KeyPress handler put in place of the typed one.
void GridInput::typeCharacter(int keyAscii)
{
    if (keyAscii == GridKeys::Enter) {
        nextCell(true);
        return;
    }
    if (keyAscii == GridKeys::Tab) {
        tab(true);
        return;
    }
    if (keyAscii >= 32 && grid_.editor_->isOpen())
        grid_.editor_->insert(QString(QChar(keyAscii)));
}

bool GridInput::act(QKeyEvent& event, bool fromEditor)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const bool multiLine = grid_.columns_[grid_.col_].isMultiLine();
    switch (event.key()) {
    case Qt::Key_Tab:
        tab(!shift);
        return true;
    case Qt::Key_Backtab:
        tab(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (fromEditor && multiLine)
            return false; // a new line in the note
        nextCell(true);
        return true;
    case Qt::Key_Escape:
        if (grid_.store_->hasPending()) {
            grid_.store_->escape();
            return true;
        }
        // Nothing to throw away: Escape is the window's, as from its boxes (a dialog closes).
        if (fromEditor)
            passToWindow(event);
        return fromEditor;
    case Qt::Key_Down:
        if (event.modifiers() & Qt::AltModifier) {
            openCellList();
            return true;
        }
        if (fromEditor && multiLine && !caretAtEdge(false))
            return false;
        moveRows(1);
        return true;
    case Qt::Key_Up:
        if (fromEditor && multiLine && !caretAtEdge(true))
            return false;
        moveRows(-1);
        return true;
    case Qt::Key_PageDown:
        moveRows(grid_.visibleRows());
        return true;
    case Qt::Key_PageUp:
        moveRows(-grid_.visibleRows());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool forward = event.key() == Qt::Key_Right;
        if (fromEditor && !caretAtEdge(!forward))
            return false;
        const int row = grid_.absolutePosition();
        const int before = grid_.col_;
        int column = before + (forward ? 1 : -1);
        while (column >= 0 && column < grid_.columns_.count() && !grid_.columns_[column].holdsCells())
            column += forward ? 1 : -1;
        if (column >= 0 && column < grid_.columns_.count())
            grid_.moveTo(row, column);
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!ctrl)
            return fromEditor ? false : true;
        moveRows(event.key() == Qt::Key_Home ? -grid_.rows() : grid_.rows());
        return true;
    case Qt::Key_Delete:
        if (grid_.col_ >= 0)
            return false;
        if (grid_.allowDelete() && grid_.selBookmarks().count() > 0)
            grid_.deleteSelected();
        return true;
    case Qt::Key_Space:
        if (grid_.columns_[grid_.col_].style() == GridColumn::Style::CheckBox) {
            toggleTick();
            return true;
        }
        break;
    case Qt::Key_F4:
        openCellList();
        return true;
    default:
        break;
    }
    if (!fromEditor && grid_.editor_->isOpen() && !event.text().isEmpty() && event.text().at(0).isPrint()) {
        grid_.syncEditor();
        if (QWidget* editor = grid_.editor_->widget(); editor && editor->isVisible()) {
            editor->setFocus(Qt::OtherFocusReason);
            grid_.editor_->insert(event.text());
            return true;
        }
    }
    return false;
}

// A key the grid does not take, sent on from its cell editor to the grid's parent, from where
// Qt passes it up to the window (the editor would hand it back to the grid).
void GridInput::passToWindow(const QKeyEvent& event)
{
    QWidget* parent = grid_.parentWidget();
    if (!parent)
        return;
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(), event.count());
    QCoreApplication::sendEvent(parent, &copy);
}

// Whether the caret stands at the start (or end) of the cell's text, or the whole text is
// selected: then the arrow keys move between cells.
bool GridInput::caretAtEdge(bool start) const
{
    const GridCellEditor& editor = *grid_.editor_;
    const int length = int(editor.text().size());
    if (!editor.isOpen() || editor.selLength() == length)
        return true;
    if (editor.selLength() > 0)
        return false;
    return start ? editor.selStart() == 0 : editor.selStart() == length;
}

// Tab and Enter: the next cell, past the row's last one the first cell of the next row (a spacer
// holds none). A hidden current column stands for the row's first shown cell, the one a reader is
// told of.
// False when there is no such cell: the current one is the grid's last (first going back).
bool GridInput::nextCell(bool forward)
{
    QList<int> visible;
    for (int i = 0; i < grid_.columns_.count(); ++i) {
        if (grid_.columns_[i].holdsCells())
            visible.append(i);
    }
    const int row = grid_.absolutePosition();
    if (visible.isEmpty() || row < 0)
        return false;
    const int column = grid_.shownCol();
    if (forward) {
        for (int c : visible) {
            if (c > column) {
                grid_.moveTo(row, c);
                return true;
            }
        }
        if (row + 1 >= grid_.rows())
            return false;
        grid_.moveTo(row + 1, visible.first());
        return true;
    }
    for (auto it = visible.crbegin(); it != visible.crend(); ++it) {
        if (*it < column) {
            grid_.moveTo(row, *it);
            return true;
        }
    }
    if (row == 0)
        return false;
    grid_.moveTo(row - 1, visible.last());
    return true;
}

// Tab walks the cells and leaves the grid from its last one, Shift+Tab from its first, so the
// keys are never kept in it.
void GridInput::tab(bool forward)
{
    if (!nextCell(forward))
        grid_.focusNeighbour(forward);
}

void GridInput::moveRows(int delta)
{
    const int count = grid_.rows();
    if (count == 0)
        return;
    const int target = qBound(0, grid_.absolutePosition() + delta, count - 1);
    grid_.moveTo(target, grid_.col_);
}

// ---- lists and ticks of the current cell ----

void GridInput::openCellList()
{
    const GridColumn& column = grid_.columns_[grid_.col_];
    if (column.isNull() || grid_.bookmark() == 0 || !grid_.isCellWritable(grid_.col_))
        return;
    DropDown* list = column.dropDown();
    const bool valueItems = !list && !column.valueItems().isEmpty();
    if (valueItems) {
        if (!valueList_)
            valueList_ = new DropDown(&grid_);
        valueList_->fillWithTexts(column.valueItems());
        list = valueList_;
    }
    if (!list)
        return;
    grid_.store_->keepEditorText();
    const QRect cell = grid_.currentCellRect();
    const int current = grid_.col_;
    list->popupUnder(grid_.viewport()->mapToGlobal(cell.bottomLeft()), column.width(), grid_.cellValue(grid_.col_, grid_.bookmark()),
                     [this, current, valueItems](const QVariant& value, const QString& text) {
                         cellListPicked(current, value, text, valueItems);
                     });
}

void GridInput::cellListPicked(int column, const QVariant& value, const QString& text, bool fromValueList)
{
    if (column != grid_.col_ || grid_.bookmark() == 0)
        return;
    if (fromValueList)
        grid_.store_->userEdit(column, text);
    else
        grid_.store_->userValue(column, value, text);
    if (grid_.editor_->isOpen() && grid_.editor_->column() == column) {
        grid_.editor_->setText(text, false);
        grid_.editor_->setModified(false);
    }
    grid_.viewport()->update();
    if (fromValueList && grid_.events_.change)
        grid_.events_.change();
}

void GridInput::toggleTick()
{
    if (!grid_.isCellWritable(grid_.col_) || grid_.columns_[grid_.col_].style() != GridColumn::Style::CheckBox)
        return;
    const bool ticked = grid_.cellText(grid_.col_, grid_.bookmark()) == QLatin1String("-1");
    grid_.store_->userValue(grid_.col_, !ticked, ticked ? QStringLiteral("0") : QStringLiteral("-1"));
    if (grid_.events_.change)
        grid_.events_.change();
}

void GridInput::refreshLists()
{
    if (valueList_)
        valueList_->refresh();
}

// ---- mouse ----

void GridInput::mousePress(QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (grid_.events_.mouseDown)
        grid_.events_.mouseDown(GridKeys::button(event), GridKeys::shift(event), twipsX(at.x()), twipsY(at.y()));
    pressedInside_ = false;
    if (event.button() != Qt::LeftButton)
        return; // a right press never moves the current row
    const GridGeometry geometry(grid_);
    const int row = grid_.topRow() + geometry.rowAt(at.y());
    switch (geometry.areaAt(at.x(), at.y())) {
    case GridArea::ColumnHeader:
        if (geometry.onSplitter(at.x()))
            movingSplitter_ = true;
        else
            resizing_ = geometry.borderAt(at.x());
        break;
    case GridArea::RowSelector:
        if (row < grid_.rows()) {
            pressedInside_ = true;
            pressOnSelector(row, GridKeys::shift(event));
        }
        break;
    case GridArea::Data:
        if (row < grid_.rows()) {
            pressedInside_ = true;
            pressOnCell(row, geometry.columnAt(at.x()), at);
        }
        break;
    default:
        break;
    }
}

void GridInput::pressOnSelector(int row, int shift)
{
    if (!grid_.moveTo(row, -1))
        return;
    SelBookmarks& selected = grid_.selBookmarks_;
    const DataGrid::Bookmark mark = grid_.rows_->bookmarkAt(row);
    if (shift & 2) {
        if (!selected.remove(mark))
            selected.add(mark);
    } else if ((shift & 1) && anchorRow_ >= 0 && anchorRow_ < grid_.rows()) {
        for (int r = qMin(anchorRow_, row); r <= qMax(anchorRow_, row); ++r)
            selected.add(grid_.rows_->bookmarkAt(r));
    } else {
        selected.removeAll();
        selected.add(mark);
    }
    if (!(shift & 1))
        anchorRow_ = row;
    selecting_ = true;
    if (grid_.events_.selChange)
        grid_.events_.selChange(2);
}

void GridInput::pressOnCell(int row, int column, const QPoint& at)
{
    if (column < 0)
        return;
    const bool onCurrent = row == grid_.absolutePosition() && column == grid_.col_;
    if (onCurrent && grid_.hasCellButton(column) && DataGrid::cellButtonRect(grid_.currentCellRect()).contains(at)) {
        const GridColumn& c = grid_.columns_[column];
        if (c.dropDown() || !c.valueItems().isEmpty())
            openCellList();
        else if (grid_.events_.btnClick)
            grid_.events_.btnClick();
        return;
    }
    if (!grid_.moveTo(row, column, true))
        return;
    anchorRow_ = row;
    if (grid_.columns_[column].style() == GridColumn::Style::CheckBox && grid_.col_ == column
        && grid_.absolutePosition() == row)
        toggleTick();
}

// The grid takes the focus as a click gives it (the box being left may refuse and keep it, or
// bring a box that takes the click), the row becomes current in the current column, and Click is
// raised: every handler that follows a click follows the reader too.
bool GridInput::clickRow(int row)
{
    if (row < 0 || row >= grid_.rows() || !grid_.isEnabled() || !grid_.isVisible())
        return false;
    if (!focusAsTheMouseGives(&grid_) || !grid_.moveTo(row, grid_.col_))
        return false;
    anchorRow_ = row;
    if (grid_.events_.click)
        grid_.events_.click();
    return true;
}

void GridInput::dragSelect(int y)
{
    const int shown = GridGeometry(grid_).rowAt(y);
    const int row = grid_.topRow() + shown;
    if (shown < 0 || row >= grid_.rows())
        return;
    if (grid_.selBookmarks_.add(grid_.rows_->bookmarkAt(row)) && grid_.events_.selChange)
        grid_.events_.selChange(2);
}

void GridInput::mouseMove(QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (grid_.events_.mouseMove)
        grid_.events_.mouseMove(GridKeys::button(event), GridKeys::shift(event), twipsX(at.x()), twipsY(at.y()));
    if (resizing_ >= 0) {
        if (const auto span = GridGeometry(grid_).span(resizing_))
            grid_.columns_[resizing_].setWidth(units::pixelsToTwips(qMax(2, at.x() - span->x)));
        return;
    }
    if (selecting_ && (event.buttons() & Qt::LeftButton))
        dragSelect(at.y());
}

void GridInput::mouseRelease(QMouseEvent& event)
{
    const QPoint at = event.position().toPoint();
    if (resizing_ >= 0) {
        const int column = resizing_;
        resizing_ = -1;
        if (grid_.events_.colResize)
            grid_.events_.colResize(column);
    } else if (movingSplitter_) {
        movingSplitter_ = false;
        const int column = GridGeometry(grid_).columnAt(at.x());
        if (column >= 0) {
            grid_.setSplitterPos(column + 1);
            if (grid_.events_.splitterMove)
                grid_.events_.splitterMove();
        }
    }
    if (grid_.events_.mouseUp)
        grid_.events_.mouseUp(GridKeys::button(event), GridKeys::shift(event), twipsX(at.x()), twipsY(at.y()));
    if (pressedInside_ && event.button() == Qt::LeftButton && grid_.events_.click)
        grid_.events_.click();
    pressedInside_ = false;
    selecting_ = false;
}

void GridInput::mouseDoubleClick(QMouseEvent& event)
{
    const GridArea area = GridGeometry(grid_).areaAt(int(event.position().x()), int(event.position().y()));
    if ((area == GridArea::Data || area == GridArea::RowSelector) && event.button() == Qt::LeftButton
        && grid_.events_.dblClick)
        grid_.events_.dblClick();
}

void GridInput::wheel(QWheelEvent& event)
{
    const int steps = event.angleDelta().y() / 120;
    if (steps == 0)
        return;
    if (grid_.raiseUserScroll())
        grid_.setTopRow(grid_.topRow() - steps * 3);
}

} // namespace platform
