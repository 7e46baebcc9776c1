#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

namespace platform {

class DataGrid;

// What a DataGrid publishes to screen readers and the desktop tests: a table of its rows and its
// visible columns, each cell's shown text, the column captions, and the current cell as the focused
// (and selected) cell. Rows are all rows of the grid, shown or scrolled away.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(DataGrid* grid);
    ~GridAccessible() override;

    // Makes every DataGrid answer through this class (once per program).
    static void install();

    DataGrid* grid() const;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override;
    int rowCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The grid's column index of a published column; -1 when there is none.
    int gridColumn(int column) const;
    int currentRow() const;
    int currentColumn() const;

private:
    mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
};

// Tells screen readers that the grid's current cell moved, when the grid has the focus.
void announceCurrentCell(DataGrid* grid);

} // namespace platform
