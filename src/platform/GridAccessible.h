#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

#include <functional>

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
    // A reader's select does what a click on the row does (DataGrid::clickRow); the reader gate
    // runs it once the reader has its answer, and not under a box (ReaderGate.h).
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The grid's column index of a published column; -1 when there is none.
    int gridColumn(int column) const;
    int currentRow() const;
    // The published column of the current cell. A current column the reader does not see (hidden,
    // or none while a whole row is chosen) stands for the row's first published cell, so that a
    // move of the row is still heard.
    int currentColumn() const;

    // How many times the current cell was announced: a later announcement makes an earlier
    // waiting one needless.
    int announcements() const { return announcements_; }
    void countAnnouncement()
    {
        ++announcements_;
        owesCell_ = false;
    }
    // Whether the current cell was not told, being out of sight, and is to be told once it shows.
    bool owesCell() const { return owesCell_; }
    void oweCell() { owesCell_ = true; }

private:
    mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
    int announcements_ = 0;
    bool owesCell_ = false;
};

// Tells screen readers that the grid's current cell moved, when the grid has the focus: the cell
// takes the focus, as a Qt item view's current cell does.
void announceCurrentCell(DataGrid* grid);
// The same, only while the current cell is in sight: a reader is never told of a cell scrolled
// away; such a cell is told once a scroll brings it into sight (announceOwedCell).
void announceCurrentCellInSight(DataGrid* grid);
void announceOwedCell(DataGrid* grid);
// The current cell announced once the events in hand have run (Qt has told the reader of the
// grid's own focus, a scroll has moved the view), when in sight, unless a move announced it
// meanwhile.
void announceCurrentCellLater(DataGrid* grid);

// Hears every announcement of the grids as it is sent, also where no screen reader is active
// (offscreen tests); an empty function stops listening.
void setGridReaderListener(std::function<void(QAccessibleEvent&)> listener);

} // namespace platform
