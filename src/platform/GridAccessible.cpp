#include "platform/GridAccessible.h"

#include "platform/DataGrid.h"
#include "platform/GridGeometry.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>

namespace platform {

namespace {

// The grid's columns a reader sees: the visible ones but a spacer, in order.
QList<int> gridColumnsOf(const DataGrid& grid)
{
    QList<int> shown;
    for (int i = 0; i < grid.columns().count(); ++i) {
        if (grid.columns()[i].holdsCells())
            shown << i;
    }
    return shown;
}

bool gridHasFocus(const DataGrid* grid)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == grid || grid->isAncestorOf(focus));
}

// One cell; it asks the grid for its text each time, so a cell never shows an old value.
class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    GridCellAccessible(DataGrid* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

    bool isValid() const override
    {
        const GridAccessible* t = tableOf();
        return t && row_ < t->rowCount() && column_ < t->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text type) const override
    {
        const GridAccessible* t = tableOf();
        if (!t || (type != QAccessible::Name && type != QAccessible::Value))
            return {};
        const int column = t->gridColumn(column_);
        if (column < 0)
            return {};
        return grid_->column(column).cellText(grid_->addItemBookmark(row_));
    }

    QRect rect() const override
    {
        const GridAccessible* t = tableOf();
        if (!t)
            return {};
        const int shownRow = row_ - grid_->topRow();
        if (shownRow < 0 || shownRow >= grid_->visibleRows())
            return {};
        const QRect cell = GridGeometry(*grid_).cellRect(shownRow, t->gridColumn(column_));
        if (cell.isEmpty())
            return {};
        return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const GridAccessible* t = tableOf();
        if (!t)
            return s;
        s.focusable = true;
        s.selectable = true;
        s.invisible = rect().isEmpty();
        const bool current = isCurrent(*t);
        s.selected = isSelected();
        s.focused = current && gridHasFocus(grid_);
        s.active = current;
        s.readOnly = !grid_->allowUpdate();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && grid_ && grid_->events().rowPress)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // As a click on the row, then the grid's press.
    void doAction(const QString& name) override
    {
        if (name == pressAction() && grid_ && grid_->events().rowPress && grid_->clickRow(row_))
            grid_->events().rowPress();
    }

    bool isSelected() const override
    {
        const GridAccessible* t = tableOf();
        return t && (isCurrent(*t) || t->isRowSelected(row_));
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    GridAccessible* tableOf() const
    {
        return grid_ ? static_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid_)) : nullptr;
    }
    bool isCurrent(const GridAccessible& t) const { return t.currentRow() == row_ && t.currentColumn() == column_; }

    QPointer<DataGrid> grid_;
    int row_;
    int column_;
};

QAccessibleInterface* gridFactory(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<DataGrid*>(object))
        return new GridAccessible(grid);
    return nullptr;
}

} // namespace

GridAccessible::GridAccessible(DataGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

GridAccessible::~GridAccessible()
{
    for (QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
}

void GridAccessible::install() { QAccessible::installFactory(gridFactory); }

DataGrid* GridAccessible::grid() const { return static_cast<DataGrid*>(widget()); }

void* GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString GridAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Name && grid()->accessibleName().isEmpty())
        return grid()->caption();
    return QAccessibleWidget::text(type);
}

int GridAccessible::childCount() const { return rowCount() * columnCount(); }

QAccessibleInterface* GridAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0)
        return nullptr;
    return cellAt(index / columns, index % columns);
}

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!cell || child->parent() != this)
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    const QPoint local = grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const GridGeometry geometry(*grid());
    const int shownRow = geometry.rowAt(local.y());
    const int column = geometry.columnAt(local.x());
    if (shownRow < 0 || column < 0)
        return nullptr;
    const int published = gridColumnsOf(*grid()).indexOf(column);
    return published < 0 ? nullptr : cellAt(grid()->topRow() + shownRow, published);
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    const int row = currentRow();
    const int column = currentColumn();
    return row < 0 || column < 0 ? nullptr : cellAt(row, column);
}

QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const QPair<int, int> key(row, column);
    auto found = cells_.constFind(key);
    if (found != cells_.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* cell = new GridCellAccessible(grid(), row, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int GridAccessible::selectedCellCount() const { return int(selectedCells().size()); }

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const QList<int> rows = selectedRows();
    for (int row : rows) {
        for (int column = 0; column < columnCount(); ++column)
            cells << cellAt(row, column);
    }
    if (QAccessibleInterface* current = focusChild(); current && !rows.contains(currentRow()))
        cells << current;
    return cells;
}

QString GridAccessible::columnDescription(int column) const
{
    const int index = gridColumn(column);
    return index < 0 ? QString() : grid()->column(index).caption();
}

int GridAccessible::columnCount() const { return int(gridColumnsOf(*grid()).size()); }

int GridAccessible::rowCount() const { return grid()->rows(); }

int GridAccessible::selectedRowCount() const { return int(selectedRows().size()); }

QList<int> GridAccessible::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (isRowSelected(row))
            rows << row;
    }
    return rows;
}

bool GridAccessible::isRowSelected(int row) const
{
    return grid()->selBookmarks().contains(grid()->addItemBookmark(row));
}

bool GridAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount() || !grid()->isEnabled())
        return false;
    grid()->clickRow(row);
    return true;
}

int GridAccessible::gridColumn(int column) const
{
    const QList<int> columns = gridColumnsOf(*grid());
    return column >= 0 && column < columns.size() ? columns[column] : -1;
}

int GridAccessible::currentRow() const { return grid()->absolutePosition(); }

int GridAccessible::currentColumn() const { return int(gridColumnsOf(*grid()).indexOf(grid()->shownCol())); }

namespace {

std::function<void(QAccessibleEvent&)>& gridReaderListener()
{
    static std::function<void(QAccessibleEvent&)> listener;
    return listener;
}

bool readerListens() { return QAccessible::isActive() || gridReaderListener(); }

GridAccessible* tableOf(DataGrid* grid)
{
    return static_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid));
}

} // namespace

void setGridReaderListener(std::function<void(QAccessibleEvent&)> listener)
{
    gridReaderListener() = std::move(listener);
}

void announceCurrentCell(DataGrid* grid)
{
    if (!readerListens() || !gridHasFocus(grid))
        return;
    GridAccessible* table = tableOf(grid);
    QAccessibleInterface* cell = table ? table->focusChild() : nullptr;
    if (!cell)
        return;
    table->countAnnouncement();
    QAccessibleEvent event(cell, QAccessible::Focus);
    if (const auto& listener = gridReaderListener())
        listener(event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
}

void announceCurrentCellInSight(DataGrid* grid)
{
    GridAccessible* table = readerListens() && gridHasFocus(grid) ? tableOf(grid) : nullptr;
    QAccessibleInterface* cell = table ? table->focusChild() : nullptr;
    if (cell && cell->rect().isEmpty())
        table->oweCell();
    else
        announceCurrentCell(grid);
}

void announceOwedCell(DataGrid* grid)
{
    GridAccessible* table = readerListens() ? tableOf(grid) : nullptr;
    if (table && table->owesCell())
        announceCurrentCellInSight(grid);
}

void announceCurrentCellLater(DataGrid* grid)
{
    GridAccessible* table = readerListens() ? tableOf(grid) : nullptr;
    if (!table)
        return;
    const int before = table->announcements();
    QMetaObject::invokeMethod(
        grid,
        [guarded = QPointer<DataGrid>(grid), before] {
            GridAccessible* now = guarded ? tableOf(guarded) : nullptr;
            if (now && now->announcements() == before)
                announceCurrentCellInSight(guarded);
        },
        Qt::QueuedConnection);
}

} // namespace platform
