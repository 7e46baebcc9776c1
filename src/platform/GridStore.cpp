#include "platform/GridStore.h"

#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/FieldText.h"
#include "platform/GridCellEditor.h"
#include "platform/GridCellText.h"
#include "platform/GridRows.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace platform {

bool GridStore::hasPending() const
{
    return !cells_.isEmpty() || cellChanged_ >= 0 || (grid_.editor_->isOpen() && grid_.editor_->isModified());
}

const GridCellEdit* GridStore::pending(int column) const
{
    if (row_ == 0 || row_ != grid_.bookmark())
        return nullptr;
    auto it = cells_.constFind(column);
    return it == cells_.constEnd() ? nullptr : &*it;
}

// The edits belong to one row: the current one when they began.
bool GridStore::ensureRow()
{
    const Bookmark current = grid_.bookmark();
    if (current == 0)
        return false;
    if (row_ != current) {
        clearRow();
        row_ = current;
    }
    return true;
}

void GridStore::userEdit(int column, const QString& text)
{
    if (!ensureRow())
        return;
    cells_[column] = GridCellEdit{text, {}, false};
    unconfirmed_.insert(column);
    cellChanged_ = column;
    grid_.viewport()->update();
}

void GridStore::userValue(int column, const QVariant& value, const QString& text)
{
    if (!ensureRow())
        return;
    cells_[column] = GridCellEdit{text, value, true};
    unconfirmed_.insert(column);
    cellChanged_ = column;
    if (grid_.editor_->isOpen() && grid_.editor_->column() == column) {
        grid_.editor_->setText(text, false);
        grid_.editor_->setModified(false);
    }
    grid_.viewport()->update();
}

void GridStore::codeWrite(int column, const GridCellEdit& edit)
{
    if (!ensureRow())
        return;
    cells_[column] = edit;
    unconfirmed_.insert(column);
    if (grid_.editor_->isOpen() && grid_.editor_->column() == column) {
        const bool typing = grid_.editor_->isModified();
        grid_.editor_->setText(edit.text, false);
        grid_.editor_->setModified(typing && column != inColumnUpdate_);
    }
    grid_.viewport()->update();
}

// The editor's text becomes the cell's pending text; the editor no longer counts as edited.
void GridStore::takeEditorText()
{
    GridCellEditor& editor = *grid_.editor_;
    if (!editor.isOpen() || !editor.isModified() || !ensureRow())
        return;
    const int column = editor.column();
    cells_[column] = GridCellEdit{editor.text(), {}, false};
    unconfirmed_.insert(column);
    editor.setModified(false);
}

QVariant GridStore::storedValue(int column) const
{
    return grid_.storedValue(column, grid_.rows_->rowOf(row_));
}

void GridStore::commitCell()
{
    const int column = grid_.col_;
    if (column < 0)
        return;
    if (column == inColumnUpdate_) {
        takeEditorText(); // a handler moved on from the cell whose event is running
        return;
    }
    const bool typed = grid_.editor_->isOpen() && grid_.editor_->column() == column && grid_.editor_->isModified();
    if (!typed && cellChanged_ != column)
        return;
    takeEditorText();
    cellChanged_ = -1;
    if (!cells_.contains(column))
        return;
    bool cancel = false;
    {
        QScopedValueRollback<int> running(inColumnUpdate_, column);
        if (grid_.events_.beforeColUpdate)
            grid_.events_.beforeColUpdate(column, storedValue(column), cancel);
    }
    if (!cells_.contains(column))
        return; // a store inside the event wrote the cell and raised its AfterColUpdate
    unconfirmed_.remove(column);
    if (cancel) {
        cells_.remove(column);
        confirmed_.remove(column);
        reloadEditor();
        grid_.viewport()->update();
        return;
    }
    if (grid_.events_.afterColUpdate)
        grid_.events_.afterColUpdate(column);
}

bool GridStore::storeRow()
{
    if (storing_) {
        again_ = true;
        return true;
    }
    takeEditorText();
    cellChanged_ = -1;
    if (cells_.isEmpty())
        return true;
    if (grid_.rows_->rowOf(row_) < 0) {
        forget();
        return false;
    }
    QScopedValueRollback<bool> running(storing_, true);
    again_ = false;
    QList<int> raised;
    for (;;) {
        QList<int> waiting;
        for (int column : std::as_const(unconfirmed_)) {
            if (!raised.contains(column))
                waiting.append(column);
        }
        if (waiting.isEmpty())
            break;
        const int column = *std::min_element(waiting.begin(), waiting.end());
        raised.append(column);
        bool cancel = false;
        {
            QScopedValueRollback<int> inColumn(inColumnUpdate_, column);
            if (grid_.events_.beforeColUpdate)
                grid_.events_.beforeColUpdate(column, storedValue(column), cancel);
        }
        takeEditorText();
        unconfirmed_.remove(column);
        if (cancel) {
            cells_.remove(column);
            confirmed_.remove(column);
            raised.removeAll(column);
        }
    }
    unconfirmed_.clear();
    bool cancel = false;
    if (grid_.events_.beforeUpdate)
        grid_.events_.beforeUpdate(cancel);
    unconfirmed_.clear(); // writes made in BeforeUpdate go into this write
    for (int column : std::as_const(confirmed_)) {
        if (!raised.contains(column))
            raised.append(column);
    }
    refused_ = false;
    if (cancel || !write()) {
        // Nothing was written: the edits stay, and their AfterColUpdate follows the write that succeeds.
        confirmed_ = QSet<int>(raised.cbegin(), raised.cend());
        return false;
    }
    // A refused cell was told and is back to its stored value: whatever asked for the store stops.
    const bool written = !std::exchange(refused_, false);
    clearRow();
    reloadEditor();
    std::sort(raised.begin(), raised.end());
    for (int column : std::as_const(raised)) {
        if (grid_.events_.afterColUpdate)
            grid_.events_.afterColUpdate(column);
    }
    if (grid_.events_.afterUpdate)
        grid_.events_.afterUpdate();
    if (again_ && !cells_.isEmpty()) {
        storing_ = false;
        return storeRow() && written;
    }
    return written;
}

bool GridStore::storeQuietly()
{
    takeEditorText();
    if (cells_.isEmpty() || grid_.rows_->rowOf(row_) < 0)
        return true;
    QScopedValueRollback<bool> running(storing_, true);
    if (!write())
        return false; // nothing was written: the edits stay for the next store
    clearRow();
    return true;
}

void GridStore::clearRow()
{
    const bool held = !cells_.isEmpty();
    cells_.clear();
    unconfirmed_.clear();
    confirmed_.clear();
    row_ = 0;
    if (held)
        Q_EMIT grid_.pendingCleared();
}

bool GridStore::write()
{
    const int row = grid_.rows_->rowOf(row_);
    if (row < 0) {
        grid_.raiseError(GridError::Write, QStringLiteral("The row is no longer in the result"));
        return false;
    }
    if (!grid_.rows_->isBound()) {
        writeUnbound(row);
        return true;
    }
    return writeBound(row);
}

void GridStore::writeUnbound(int row)
{
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
        grid_.rows_->setCell(row, it.key(), it->hasValue ? it->value : QVariant(it->text));
}

// One UPDATE of the base table by its key. Cells of unbound or read-only columns (the fields a
// join brings in) are not written; a text that is no value of its field raises Error and the
// cell goes back to its stored value.
bool GridStore::writeBound(int row)
{
    Recordset& rs = grid_.rows_->source()->recordset();
    if (rs.absolutePosition() != row && !rs.setAbsolutePosition(row)) {
        grid_.raiseError(GridError::Write, rs.lastError().text());
        return false;
    }
    if (!rs.edit()) {
        grid_.raiseError(GridError::Write, rs.lastError().text());
        return false;
    }
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        const GridColumn& column = grid_.columns_[it.key()];
        const int field = grid_.rows_->fieldIndex(column.dataField());
        if (column.isNull() || field < 0 || !rs.isFieldUpdatable(field))
            continue;
        const auto value = it->hasValue ? std::optional<QVariant>(it->value)
                                        : GridCellText::parse(column, it->text, grid_.rows_->kind(column));
        if (!value) {
            const QString name = column.caption().isEmpty() ? column.dataField() : column.caption();
            grid_.raiseError(GridError::Conversion, FieldText::refusal(it->text, name.simplified()));
            refused_ = true;
            continue;
        }
        if (!rs.setField(field, *value))
            grid_.raiseError(GridError::Write, rs.lastError().text());
    }
    if (!rs.update()) {
        const QString message = rs.lastError().text();
        rs.cancelUpdate();
        grid_.raiseError(GridError::Write, message);
        return false;
    }
    return true;
}

void GridStore::escape()
{
    const int column = grid_.col_;
    const bool typed = grid_.editor_->isOpen() && grid_.editor_->isModified();
    if (typed || (column >= 0 && cellChanged_ == column)) {
        if (cellChanged_ == column) {
            cells_.remove(column);
            unconfirmed_.remove(column);
            confirmed_.remove(column);
        }
        cellChanged_ = -1;
        reloadEditor();
    } else {
        cancelRow();
    }
    grid_.viewport()->update();
}

void GridStore::cancelRow()
{
    clearRow();
    cellChanged_ = -1;
    reloadEditor();
    grid_.viewport()->update();
}

void GridStore::forget()
{
    clearRow();
    cellChanged_ = -1;
    if (grid_.editor_->isOpen())
        grid_.editor_->setModified(false);
}

// The editor shows the cell as it now stands (pending or stored).
void GridStore::reloadEditor()
{
    GridCellEditor& editor = *grid_.editor_;
    if (!editor.isOpen())
        return;
    const int column = editor.column();
    editor.setText(grid_.columns_[column].isMasked() ? QString() : grid_.cellText(column, grid_.bookmark()), false);
    editor.setModified(false);
}

} // namespace platform
