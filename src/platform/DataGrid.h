#pragma once

#include "platform/BoundControl.h"
#include "platform/GridActiveCell.h"
#include "platform/GridColumns.h"
#include "platform/GridEvents.h"
#include "platform/GridPlace.h"
#include "platform/Recordset.h"
#include "platform/SelBookmarks.h"
#include "units/Colors.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>

#include <memory>
#include <optional>

namespace platform {

class DataSource;
class DropDown;
class GridCellEditor;
class GridInput;
class GridRows;
class GridStore;
class Printer;

// Colours of a named style set; unset colours leave the grid's own.
struct GridStyleSet {
    std::optional<units::OleColor> backColor;
    std::optional<units::OleColor> foreColor;
};

// The bound data grid (the grd... controls): a grid of columns over its DataSource's rows, or
// over rows of its own (AddItem). Its current row is the source's cursor. The current column is
// the grid's own state: it may rest on a hidden column ("parking"), and is -1 after rows were
// selected with the row selectors. Columns left of the splitter stay in place while the others
// scroll sideways, one column at a time; rows scroll one at a time.
//
// Edits: the current cell's editor, ticks and drop-down picks change a cell; leaving the cell
// raises BeforeColUpdate (cancel reverts the cell) and AfterColUpdate. The row is written when
// it is left, on update(), and whenever the source writes its pending edits; storing raises
// BeforeColUpdate for each cell changed since its last one (also by code), then BeforeUpdate
// (cancel keeps the row unwritten), the write, AfterColUpdate for those cells and AfterUpdate.
// A store asked for while one runs joins it. Writes from code (column text or value) raise
// nothing until the store. Sizes are twips; colours &HBBGGRR.
class DataGrid : public QAbstractScrollArea, public BoundControl {
    Q_OBJECT
public:
    using Bookmark = Recordset::Bookmark;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // ---- binding and events ----
    // nullptr: an unbound grid that holds the rows given to addItem().
    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    GridEvents& events() { return events_; }
    // Raises InitColumnProps once; the first showing of the grid does it when code has not.
    void initColumnProps();

    // ---- columns ----
    GridColumns& columns() { return columns_; }
    const GridColumns& columns() const { return columns_; }
    GridColumn& column(int index) { return columns_[index]; }
    GridColumn& column(const QString& name) { return columns_[name]; }
    // Remembers the present columns as those a layout file that cannot be read falls back to.
    // The first loadLayout() remembers them when code has not.
    void markBuiltInColumns();
    // Replaces the columns by those of a layout file (GridLayoutFile). Drop-downs, value lists and
    // FieldLen set up before stay with the column of the same name. False: the file could not be
    // read and the built-in columns are back.
    bool loadLayout(const QString& path);
    int splitterPos() const { return splitterPos_; }
    // The number of columns (hidden ones included) left of the split, which do not scroll.
    void setSplitterPos(int columns);
    // The sum of the group's columns' widths; one group (0) holds every column.
    QList<int> groupColumns(int group = 0) const;
    double groupWidth(int group = 0) const;
    // Makes the group as wide as given by widening or narrowing its last visible column.
    void setGroupWidth(int group, double twips);
    // The width in twips a caption needs in the grid's font: its widest line and the header's
    // margin either side.
    double captionWidth(const QString& caption) const;
    // Widens each visible column narrower than its caption needs; none is narrowed.
    void widenColumnsToCaptions();

    // ---- the current cell and the rows ----
    int col() const { return col_; }
    // The current column as a user and a reader meet it: a hidden one, a spacer, or none, stands
    // for the row's first column that holds cells (-1 when there is none).
    int shownCol() const;
    // Moves the current cell to the column (hidden ones too; -1 for none). The open cell is
    // finished first; inside that cell's own column event it raises no second BeforeColUpdate.
    void setCol(int column);
    int rows() const;
    // The current row's position among the shown rows; -1 when it is not shown or none.
    int row() const;
    Bookmark bookmark() const;
    bool setBookmark(Bookmark row);
    Bookmark getBookmark(int offset) const;
    Bookmark rowBookmark(int shownRow) const;
    Bookmark addItemBookmark(int index) const;
    int absolutePosition() const;
    bool moveFirst();
    bool moveNext();
    bool movePrevious();
    bool moveLast();
    int visibleRows() const;
    // Top of a shown row, in twips from the grid's top.
    double rowTop(int shownRow) const;
    int rowContaining(double y) const;
    int colContaining(double x) const;
    GridArea whereIs(double x, double y) const;
    int topRow() const;
    void setTopRow(int row);
    // The first scrolling column shown.
    int leftCol() const;
    void setLeftCol(int column);
    // Where the user stands, and the way back there once the rows were read again (a row gone
    // leaves the current row at its place among the rows).
    GridPlace place() const;
    void returnTo(const GridPlace& place);
    void scroll(int columns, int rows);
    GridActiveCell activeCell();
    // As a click on the row's cell of the current column, for a door without a mouse (a screen
    // reader's select): the focus as a click gives it, the move, then Click. False when the click
    // did not land: the way in was refused or brought a box, or the row could not be reached.
    bool clickRow(int row);
    SelBookmarks& selBookmarks() { return selBookmarks_; }
    const SelBookmarks& selBookmarks() const { return selBookmarks_; }

    // ---- editing ----
    bool allowUpdate() const { return allowUpdate_; }
    void setAllowUpdate(bool allow);
    bool allowDelete() const { return allowDelete_; }
    void setAllowDelete(bool allow) { allowDelete_ = allow; }
    // Stores the current row now.
    bool update();
    // Throws away the open cell edit and the row's pending edits.
    void cancelUpdate();
    // Deletes the selected rows through the binding (BeforeDelete, the grid's question when
    // asked for, the deletions, AfterDelete) as one unit with what alongWith stores (GridDeletion).
    // False when nothing was deleted.
    bool deleteSelected(const std::function<bool()>& alongWith = {});
    // Why the last deletion the data file refused was refused (its Error event tells the text).
    const DbError& deleteFailure() const { return deleteFailure_; }
    // An unbound grid's rows: "text<Tab>text...", one cell per column in order.
    Bookmark addItem(const QString& tabbed);
    void removeAll();
    bool removeItem(int index);
    // Orders the source by one of this grid's fields: the text after ORDER BY is replaced,
    // the bound values stay. False for a field that no column of the grid shows, a source
    // without ORDER BY, or a query that fails. The order is kept in the grid's place while the
    // source still asks for it.
    bool sortBy(const QString& dataField, bool ascending, const QString& tablePrefix = {});

    bool hasPendingEdits() const override;
    // Whether the current row holds a change of the column not yet stored (typed, picked or set;
    // a store that failed leaves it so).
    bool isCellPending(int column) const;
    bool writePendingEdits() override;
    void discardPendingEdits() override;
    // The row its pending edits belong to and what its changed cells hold, one "caption: text"
    // line each (empty when nothing is pending).
    QString pendingText() const;

Q_SIGNALS:
    // The row's pending edits are gone: stored, thrown away, or their row read anew.
    void pendingCleared();

public:

    // ---- appearance ----
    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double twips);
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);
    bool recordSelectors() const { return recordSelectors_; }
    void setRecordSelectors(bool shown);
    // A one-row totals grid shows no header row.
    bool columnHeaders() const { return columnHeaders_; }
    void setColumnHeaders(bool shown);
    units::OleColor backColor() const { return backColor_; }
    void setBackColor(units::OleColor color);
    units::OleColor foreColor() const { return foreColor_; }
    void setForeColor(units::OleColor color);
    std::optional<units::OleColor> backColorOdd() const { return backColorOdd_; }
    void setBackColorOdd(units::OleColor color);
    std::optional<units::OleColor> backColorEven() const { return backColorEven_; }
    void setBackColorEven(units::OleColor color);
    void setStyleSet(const QString& name, const GridStyleSet& style);
    std::optional<GridStyleSet> styleSet(const QString& name) const;
    // The style set that marks the current row; "" = none of its own.
    const QString& activeRowStyleSet() const { return activeRowStyleSet_; }
    void setActiveRowStyleSet(const QString& name);
    bool redraw() const { return redraw_; }
    // False: no painting until it is True again, then one repaint.
    void setRedraw(bool redraw);
    // Repaints and reads the rows again (no new query).
    void refreshView();

    // ---- export and printing ----
    // Appends a line of column captions and one line per row, the shown texts of the visible
    // columns separated by tabs, lines ending in CR LF, UTF-8.
    bool exportText(const QString& path, bool append = true) const;
    QFont pageHeaderFont() const { return pageHeaderFont_; }
    void setPageHeaderFont(const QFont& font) { pageHeaderFont_ = font; }
    // Prints every row under a row of column captions, hidden columns left out, after raising
    // PrintInitialize. No dialog comes first.
    bool printData(Printer& printer);
    bool printData();

    // The open cell editor, when there is one (tests, the undo command).
    QWidget* cellEditor() const;
    // Gives the focus to the control after (or before) the grid in its window's Tab order: Tab
    // moves between cells, so Ctrl+Tab and Ctrl+Shift+Tab leave the grid from any cell, as Qt's own
    // views do, and Tab past the last cell (Shift+Tab before the first).
    void focusNeighbour(bool forward);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class GridActiveCell;
    friend class GridColumn;
    friend class GridColumns;
    friend class GridGeometry;
    friend class GridInput;
    friend class GridPainter;
    friend class GridStore;
    friend class GridPrint;
    friend class GridExport;
    friend class DropDown;
    friend class GridDeletion;

    // Cell access for GridColumn.
    QString cellText(int column, Bookmark row) const;
    QVariant cellValue(int column, Bookmark row) const;
    QVariant storedValue(int column, int row) const;
    void writeCellText(int column, const QString& text);
    void writeCellValue(int column, const QVariant& value);
    double columnLeft(int column) const;
    void columnsChanged();

    // Moves the current cell; one RowColChange for the whole move. False when the row could
    // not be left (its store was refused or failed). A handler of the cell left may move the
    // current column, and a key's move follows it; a cell the user chose (clicked) becomes current
    // all the same, since what is typed next is meant for it.
    bool moveTo(int row, int column, bool chosen = false);
    void fireRowColChange(Bookmark lastRow, int lastCol);
    bool isCellEditable(int column) const;
    // Opens, moves or closes the editor to match the current cell.
    void syncEditor();
    QString editorReaderName() const;
    QRect currentCellRect() const;
    static QRect cellButtonRect(const QRect& cell);
    bool isCellWritable(int column) const;
    bool hasCellButton(int column) const;
    void ensureColumnShown(int column);
    void ensureRowShown(int row);
    void updateScrollBars();
    void afterScrolled();
    void userScrolling(int action);
    // Raises Scroll before the user scrolls (the wheel, a scroll bar); false when cancelled. A move
    // its handler makes (a park) is told to a reader once the view has moved.
    bool raiseUserScroll();
    void rowsReset();
    void currentMoved(int previous, int now);
    void rowRemoved(int row);
    QList<int> scrollableColumns() const;
    void raiseError(GridError error, const QString& description);

    GridColumns columns_;
    GridRows* rows_ = nullptr;
    GridEvents events_;
    SelBookmarks selBookmarks_;
    // Destroyed after the store and the keys' input, which use it, and before the viewport (the
    // base's) its editors sit on.
    std::unique_ptr<GridCellEditor> editor_;
    std::unique_ptr<GridStore> store_;
    std::unique_ptr<GridInput> input_;

    int col_ = 0;
    Bookmark lastBookmark_ = 0;
    DbError deleteFailure_;
    int leftCol_ = -1;
    int splitterPos_ = 0;
    double rowHeight_ = 255;
    QString caption_;
    bool allowUpdate_ = true;
    bool allowDelete_ = false;
    bool recordSelectors_ = true;
    bool columnHeaders_ = true;
    units::OleColor backColor_ = units::systemColorValue(units::SystemColor::Window);
    units::OleColor foreColor_ = units::systemColorValue(units::SystemColor::WindowText);
    std::optional<units::OleColor> backColorOdd_;
    std::optional<units::OleColor> backColorEven_;
    QHash<QString, GridStyleSet> styleSets_;
    QString activeRowStyleSet_;
    bool redraw_ = true;
    bool initialized_ = false;
    std::optional<GridSort> sort_; // the order last chosen by sortBy
    QFont pageHeaderFont_;
    QList<GridColumnProps> builtInColumns_;
    bool hasBuiltInColumns_ = false;
    Bookmark editorRow_ = 0;
    int movingCursor_ = 0;
    // Inside the Scroll event of a user's scroll: a move is not told yet.
    int inScrollEvent_ = 0;
    // A column made current while the grid was out of sight, to scroll into view once it shows.
    bool columnToShow_ = false;
};

} // namespace platform
