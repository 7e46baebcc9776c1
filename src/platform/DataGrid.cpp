/*
 * Shows a scrollable table with one current cell and lets the user edit it. The rows object holds
 * the rows and the cursor, the store holds edits not yet written, the editor lies over the current
 * cell, and the input object takes keys and mouse. A move asked of the grid runs through moveTo,
 * which commits the cell, stores the row, moves the cursor, places the editor and raises
 * RowColChange, in that order. A move made by the source arrives at currentMoved instead, and
 * movingCursor_ keeps the two paths from both reporting it. The scroll bars themselves hold the
 * view's position, so their ranges must follow changes to rows, columns or sizes before the editor
 * is placed.
 */
#include "platform/DataGrid.h"

#include "platform/DataSource.h"
#include "platform/GridAccessible.h"
#include "platform/DropDown.h"
#include "platform/GridActiveCell.h"
#include "platform/GridCellEditor.h"
#include "platform/GridCellText.h"
#include "platform/GridDeletion.h"
#include "platform/GridExport.h"
#include "platform/GridGeometry.h"
#include "platform/GridInput.h"
#include "platform/GridLayoutFile.h"
#include "platform/GridPainter.h"
#include "platform/GridPrint.h"
#include "platform/GridRows.h"
#include "platform/GridStore.h"
#include "platform/Printer.h"
#include "platform/ReaderNames.h"
#include "platform/SortRewrite.h"
#include "platform/SqlText.h"
#include "units/Twips.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace platform {

// The columns get the grid before the editor and the store exist, which is why columnsChanged and
// syncEditor test for them. The signals are connected once the helpers their handlers use have
// been made.
DataGrid::DataGrid(QWidget* parent) : QAbstractScrollArea(parent), columns_(this)
{
    GridAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // Qt does not clear the background of an opaque widget, so the painter has to cover the whole
    // viewport or old pixels stay.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    rows_ = new GridRows(this);
    editor_ = std::make_unique<GridCellEditor>(viewport(), this);
    store_ = std::make_unique<GridStore>(*this);
    input_ = std::make_unique<GridInput>(*this);
    selBookmarks_.setChanged([this] { viewport()->update(); });
    pageHeaderFont_.setFamily(QStringLiteral("MS Sans Serif"));
    pageHeaderFont_.setPointSizeF(12);
    pageHeaderFont_.setBold(true);

    connect(rows_, &GridRows::reset, this, &DataGrid::rowsReset);
    connect(rows_, &GridRows::currentChanged, this, &DataGrid::currentMoved);
    connect(rows_, &GridRows::rowRemoved, this, &DataGrid::rowRemoved);
    // New data reaches the open editor only while nothing was typed into it and the store has no
    // edit for its column; otherwise it would overwrite the user's text.
    connect(rows_, &GridRows::rowChanged, this, [this](int row) {
        if (row == rows_->current() && editor_->isOpen() && !editor_->isModified() && !store_->pending(editor_->column()))
            editor_->setText(cellText(editor_->column(), bookmark()), false);
        viewport()->update();
    });
    // The actionTriggered signal comes before the bar takes its new value, so userScrolling can
    // still stop it; valueChanged comes after. Calling setValue from code emits only the second,
    // so scrolling from code raises AfterScroll without Scroll.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &DataGrid::afterScrolled);
        connect(bar, &QScrollBar::actionTriggered, this, &DataGrid::userScrolling);
    }
    updateScrollBars();
}

DataGrid::~DataGrid()
{
    // The window's close wrote the edits with their events; whatever is left goes in quietly,
    // for the handlers may belong to a window that is going away.
    events_ = GridEvents();
    // The edits are stored before the grid detaches, while the rows still have their source.
    if (store_)
        store_->storeQuietly();
    if (DataSource* source = rows_->source())
        source->detach(this);
    editor_->close();
}

// ---- binding ----

void DataGrid::setDataSource(DataSource* source)
{
    // Pending edits belong to a row of the old source, so they are forgotten, not stored; a caller
    // who wants them must call update first. The new source is attached last, once the rows
    // already point to it. A null source leaves the grid unbound.
    if (DataSource* old = rows_->source())
        old->detach(this);
    store_->forget();
    rows_->setSource(source);
    if (source)
        source->attach(this, this);
}

DataSource* DataGrid::dataSource() const { return rows_->source(); }

void DataGrid::initColumnProps()
{
    if (initialized_)
        return;
    // Set before the handler runs, so a handler that leads back here, for instance by showing the
    // grid, does not start it a second time.
    initialized_ = true;
    if (events_.initColumnProps)
        events_.initColumnProps();
}

// ---- columns ----

void DataGrid::markBuiltInColumns()
{
    builtInColumns_ = columns_.props();
    hasBuiltInColumns_ = true;
}

bool DataGrid::loadLayout(const QString& path)
{
    // The columns are remembered before the first layout replaces them. Done later, a failed read
    // would fall back to an earlier layout instead of the built-in columns.
    if (!hasBuiltInColumns_)
        markBuiltInColumns();
    const QList<GridColumnProps> before = columns_.props();
    const auto layout = GridLayoutFile::read(path);
    // A file that cannot be read still changes the grid: the built-in columns are assigned and the
    // result is false.
    QList<GridColumnProps> next = layout ? layout->columns : builtInColumns_;
    GridLayoutFile::keepSetUp(before, next);
    // The editor knows its cell by column index, and assigning columns can change what that index
    // means, so the typed text is handed to the store first.
    store_->keepEditorText();
    columns_.assign(next);
    if (layout && layout->rowHeight > 0)
        setRowHeight(layout->rowHeight);
    return layout.has_value();
}

void DataGrid::setSplitterPos(int columns)
{
    // Columns with an index below this stay out of scrollableColumns. A position past the last
    // column leaves nothing to scroll, and leftCol then returns -1.
    splitterPos_ = qMax(0, columns);
    columnsChanged();
}

QList<int> DataGrid::groupColumns(int group) const
{
    QList<int> indexes;
    // Group 0 holds all columns. Another number gets an empty list, so its width is 0 and setting
    // its width changes nothing.
    if (group != 0)
        return indexes;
    for (int i = 0; i < columns_.count(); ++i)
        indexes.append(i);
    return indexes;
}

double DataGrid::groupWidth(int group) const
{
    double width = 0;
    for (int i : groupColumns(group))
        width += columns_[i].isVisible() ? columns_[i].width() : 0;
    return width;
}

void DataGrid::setGroupWidth(int group, double twips)
{
    const QList<int> members = groupColumns(group);
    for (auto it = members.crbegin(); it != members.crend(); ++it) {
        GridColumn& last = columns_[*it];
        if (last.isVisible()) {
            // The last visible column takes the whole difference. With widths 1000, 2000 and 3000,
            // a group width of 7000 makes it 3000 + 7000 - 6000 = 4000. Hidden columns count as 0.
            last.setWidth(last.width() + twips - groupWidth(group));
            return;
        }
    }
}

double DataGrid::captionWidth(const QString& caption) const
{
    // The font metrics break lines at a plain line feed and give the width of the widest one. A
    // line of 80 pixels with a header margin of 4 needs 80 + 8 + 2 = 90 pixels.
    const QString lines = QString(caption).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return units::pxToTwips(fontMetrics().size(0, lines).width() + 2 * margin + 2);
}

void DataGrid::widenColumnsToCaptions()
{
    for (int i = 0; i < columns_.count(); ++i) {
        GridColumn& column = columns_[i];
        if (column.isVisible())
            column.setWidth(std::max(column.width(), captionWidth(column.caption())));
    }
}

// ---- the current cell and the rows ----

void DataGrid::setCol(int column)
{
    // Column -1 is accepted and means no current column; a column out of range is ignored without
    // a report.
    if (column == col_ || column < -1 || column >= columns_.count())
        return;
    moveTo(rows_->current(), column);
}

int DataGrid::rows() const { return rows_->count(); }

int DataGrid::row() const
{
    const int current = rows_->current();
    if (current < 0)
        return -1;
    // Counts from the first row in view. With top row 20 and 10 rows visible, current row 25 gives
    // 5, while row 35 is out of view and gives -1.
    const int shown = current - topRow();
    return shown >= 0 && shown < visibleRows() ? shown : -1;
}

DataGrid::Bookmark DataGrid::bookmark() const { return rows_->currentBookmark(); }

bool DataGrid::setBookmark(Bookmark row)
{
    // Returns false for a bookmark that is in no row, and also when moveTo cannot store the edits
    // of the row being left.
    const int index = rows_->rowOf(row);
    return index >= 0 && moveTo(index, col_);
}

DataGrid::Bookmark DataGrid::getBookmark(int offset) const
{
    // The offset counts from the current row, and bookmark 0 stands for no row.
    const int current = rows_->current();
    return current < 0 ? 0 : rows_->bookmarkAt(current + offset);
}

DataGrid::Bookmark DataGrid::rowBookmark(int shownRow) const { return rows_->bookmarkAt(topRow() + shownRow); }

DataGrid::Bookmark DataGrid::addItemBookmark(int index) const { return rows_->bookmarkAt(index); }

int DataGrid::absolutePosition() const { return rows_->current(); }

bool DataGrid::moveFirst() { return rows() > 0 && moveTo(0, col_); }

bool DataGrid::moveLast() { return rows() > 0 && moveTo(rows() - 1, col_); }

bool DataGrid::moveNext()
{
    const int next = rows_->current() + 1;
    return next < rows() && moveTo(next, col_);
}

bool DataGrid::movePrevious()
{
    const int previous = rows_->current() - 1;
    return previous >= 0 && moveTo(previous, col_);
}

int DataGrid::visibleRows() const { return GridGeometry(*this).visibleRows(); }

double DataGrid::rowTop(int shownRow) const
{
    return units::pixelsToTwips(viewport()->y() + GridGeometry(*this).rowTop(shownRow));
}

int DataGrid::rowContaining(double y) const
{
    // Callers measure from the grid's corner and the geometry from the viewport's, so the
    // viewport's offset is taken away after the change to pixels. The blank area under the last
    // row gives -1.
    const int shown = GridGeometry(*this).rowAt(units::twipsToPx(y) - viewport()->y());
    return shown >= 0 && topRow() + shown < rows() ? shown : -1;
}

int DataGrid::colContaining(double x) const { return GridGeometry(*this).columnAt(units::twipsToPx(x) - viewport()->x()); }

GridArea DataGrid::whereIs(double x, double y) const
{
    return GridGeometry(*this).areaAt(units::twipsToPx(x) - viewport()->x(), units::twipsToPx(y) - viewport()->y());
}

int DataGrid::topRow() const { return verticalScrollBar()->value(); }

// The bar limits the value to its range, so a row near the end shows the last page instead. After
// rows are added or removed, updateScrollBars must run first or the old limit applies.
void DataGrid::setTopRow(int row) { verticalScrollBar()->setValue(row); }

// The horizontal bar's value is an index into this list, not a column number. With the splitter at
// 2, six columns and column 3 hidden, the list is 2, 4, 5, and bar value 1 makes column 4 the
// leftmost.
QList<int> DataGrid::scrollableColumns() const
{
    QList<int> indexes;
    for (int i = splitterPos_; i < columns_.count(); ++i) {
        if (columns_[i].isVisible())
            indexes.append(i);
    }
    return indexes;
}

int DataGrid::shownCol() const
{
    if (col_ >= 0 && col_ < columns_.count() && columns_[col_].holdsCells())
        return col_;
    for (int i = 0; i < columns_.count(); ++i) {
        if (columns_[i].holdsCells())
            return i;
    }
    return -1;
}

int DataGrid::leftCol() const
{
    const QList<int> scrollable = scrollableColumns();
    if (scrollable.isEmpty())
        return -1;
    return scrollable[qBound(0, horizontalScrollBar()->value(), int(scrollable.size()) - 1)];
}

void DataGrid::setLeftCol(int column)
{
    const QList<int> scrollable = scrollableColumns();
    for (int i = 0; i < scrollable.size(); ++i) {
        // A hidden column gives way to the next visible one to its right. If there is none, the
        // view stays where it is.
        if (scrollable[i] >= column) {
            horizontalScrollBar()->setValue(i);
            return;
        }
    }
}

namespace {

// The source's text once ordered as the user chose; nothing when it cannot be.
std::optional<QString> sortedSource(const DataSource& source, const GridSort& sort)
{
    // Callers compare the result with the source's present text: if they are equal, the source is
    // still in this order.
    return SortRewrite::rewrite(source.recordSource(), sort.tablePrefix, sort.field, sort.ascending);
}

} // namespace

// Remembers the current cell by several marks at once, because a refresh may renumber the rows and
// a layout may reorder the columns: the row by key and number, the column by field and index.
// returnTo tries the key and the field first.
GridPlace DataGrid::place() const
{
    GridPlace place;
    place.row = rows_->current();
    place.rowCount = rows();
    place.shownAbove = place.row - topRow();
    if (const DataSource* source = dataSource())
        place.key = source->recordset().keyAt(place.row);
    place.column = col_;
    if (col_ >= 0)
        place.field = columns_[col_].dataField();
    place.leftColumn = leftCol();
    // The user's order, unless the window has put its own since.
    if (const DataSource* source = dataSource(); source && sort_ && sortedSource(*source, *sort_) == source->recordSource())
        place.sort = sort_;
    return place;
}

void DataGrid::returnTo(const GridPlace& place)
{
    // A window that read its rows again in its own order: the user's first, then the row in it.
    if (const DataSource* source = dataSource(); source && place.sort) {
        // Sorting comes before the search for the row, since it reads the rows again and rowsReset
        // moves the view back to the top.
        const std::optional<QString> sorted = sortedSource(*source, *place.sort);
        if (sorted && *sorted != source->recordSource())
            sortBy(place.sort->field, place.sort->ascending, place.sort->tablePrefix);
    }
    if (place.row < 0 || rows() == 0)
        return;
    int row = -1;
    if (const DataSource* source = dataSource()) {
        // Only the rows that came or went can have moved it; a few more spare a slip of the count.
        constexpr int Margin = 100;
        // With 500 rows then and 497 now, the last argument is 3 + 100 = 103.
        row = source->recordset().rowOfKey(place.key, place.row, std::abs(rows() - place.rowCount) + Margin);
    }
    // When the key is not found, the cell returns to the same row number, or to the last row if
    // there are now fewer.
    if (row < 0)
        row = std::min(place.row, rows() - 1);
    int column = place.column < columns_.count() ? place.column : col_;
    // A visible column showing the same field wins over the remembered index. Without one the
    // index is used, and if that is past the last column, the present column stays.
    for (int i = 0; i < columns_.count() && !place.field.isEmpty(); ++i) {
        if (columns_[i].dataField() == place.field && columns_[i].isVisible()) {
            column = i;
            break;
        }
    }
    // This move scrolls the cell into view by itself, so the remembered scroll positions are set
    // after it. Row 40 that had 5 rows above it gets top row 35.
    moveTo(row, column);
    // The view as the user left it, even with the current cell scrolled out of it sideways.
    setTopRow(row - std::clamp(place.shownAbove, 0, std::max(visibleRows() - 1, 0)));
    setLeftCol(place.leftColumn);
}

void DataGrid::scroll(int columns, int rows)
{
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + columns);
    setTopRow(topRow() + rows);
}

GridActiveCell DataGrid::activeCell() { return GridActiveCell(*this); }

QWidget* DataGrid::cellEditor() const { return editor_->widget(); }

// ---- editing ----

void DataGrid::setAllowUpdate(bool allow)
{
    allowUpdate_ = allow;
    syncEditor();
}

bool DataGrid::update()
{
    // Text still in the open editor has to reach the store first, or storeRow would write the row
    // without it. The result tells whether the row could be stored.
    store_->commitCell();
    return store_->storeRow();
}

void DataGrid::cancelUpdate() { store_->cancelRow(); }

bool DataGrid::hasPendingEdits() const { return store_->hasPending(); }

bool DataGrid::isCellPending(int column) const
{
    // Typed text counts as pending even before the store has it. The store keeps edits for one row
    // at a time, so its row must be the current one for its answer to apply.
    if (editor_->isOpen() && editor_->column() == column && editor_->isModified())
        return true;
    return store_->row() == bookmark() && store_->pending(column);
}

bool DataGrid::writePendingEdits()
{
    store_->commitCell();
    return store_->storeRow();
}

void DataGrid::discardPendingEdits() { store_->cancelRow(); }

QString DataGrid::pendingText() const
{
    QStringList lines;
    for (int column = 0; column < columns_.count(); ++column) {
        // Builds one line per edited column under a first line with the row's bookmark: caption
        // Name with text Miller in row 12 gives the lines "12" and "Name: Miller". A column
        // without a caption goes by its field, and an edit made by value without text shows the
        // value.
        if (const GridCellEdit* edit = store_->pending(column)) {
            const GridColumn& shown = columns_[column];
            lines.append((shown.caption().isEmpty() ? shown.dataField() : shown.caption()) + QStringLiteral(": ")
                         + (edit->hasValue && edit->text.isEmpty() ? edit->value.toString() : edit->text));
        }
    }
    if (lines.isEmpty())
        return {};
    lines.prepend(QString::number(store_->row()));
    return lines.join(u'\n');
}

bool DataGrid::deleteSelected(const std::function<bool()>& alongWith) { return GridDeletion(*this).run(alongWith); }

DataGrid::Bookmark DataGrid::addItem(const QString& tabbed)
{
    QVariantList cells;
    for (const QString& text : tabbed.split(u'\t'))
        cells.append(text);
    // If the new row becomes the current one, currentMoved ignores it, so filling a list raises no
    // RowColChange there. What that handler would have done, lastBookmark_ included, is therefore
    // done by hand below.
    ++movingCursor_;
    const Bookmark mark = rows_->addRow(cells);
    --movingCursor_;
    lastBookmark_ = bookmark();
    updateScrollBars();
    syncEditor();
    viewport()->update();
    return mark;
}

void DataGrid::removeAll()
{
    store_->forget();
    rows_->removeAll();
}

bool DataGrid::removeItem(int index) { return rows_->removeRow(index); }

bool DataGrid::sortBy(const QString& dataField, bool ascending, const QString& tablePrefix)
{
    DataSource* source = rows_->source();
    // The names become part of the SQL text, so the field must belong to a column and both names
    // must be plain identifiers.
    if (!source || columns_.indexOfField(dataField) < 0 || !SqlText::isPlainIdentifier(dataField))
        return false;
    if (!tablePrefix.isEmpty() && !SqlText::isPlainIdentifier(tablePrefix))
        return false;
    const auto text = SortRewrite::rewrite(source->recordSource(), tablePrefix, dataField, ascending);
    if (!text)
        return false;
    const QString before = source->recordSource();
    source->setRecordSource(*text, source->recordSourceParams());
    if (source->refresh()) {
        // The order is remembered only after the refresh succeeded, for place and returnTo rely on
        // it.
        sort_ = GridSort{dataField, ascending, tablePrefix};
        return true;
    }
    // The old text is put back and read again, so that the rows shown match the source's text
    // after a failed sort.
    source->setRecordSource(before, source->recordSourceParams());
    source->refresh();
    return false;
}

// ---- appearance ----

void DataGrid::setRowHeight(double twips)
{
    rowHeight_ = qMax(15.0, twips);
    // The row height decides how many rows fit, and with that the scroll range and the editor's
    // place. The caption, the selectors and the headers go the same way for the same reason.
    columnsChanged();
}

void DataGrid::setCaption(const QString& caption)
{
    caption_ = caption;
    columnsChanged();
}

void DataGrid::setRecordSelectors(bool shown)
{
    recordSelectors_ = shown;
    columnsChanged();
}

void DataGrid::setColumnHeaders(bool shown)
{
    columnHeaders_ = shown;
    columnsChanged();
}

void DataGrid::setBackColor(units::OleColor color)
{
    backColor_ = color;
    viewport()->update();
}

void DataGrid::setForeColor(units::OleColor color)
{
    foreColor_ = color;
    viewport()->update();
}

void DataGrid::setBackColorOdd(units::OleColor color)
{
    backColorOdd_ = color;
    viewport()->update();
}

void DataGrid::setBackColorEven(units::OleColor color)
{
    backColorEven_ = color;
    viewport()->update();
}

void DataGrid::setStyleSet(const QString& name, const GridStyleSet& style)
{
    // Names are kept in lower case, so a lookup ignores case and a second style of the same name
    // replaces the first.
    styleSets_.insert(name.toLower(), style);
    viewport()->update();
}

std::optional<GridStyleSet> DataGrid::styleSet(const QString& name) const
{
    if (name.isEmpty() || !styleSets_.contains(name.toLower()))
        return std::nullopt;
    return styleSets_.value(name.toLower());
}

void DataGrid::setActiveRowStyleSet(const QString& name)
{
    activeRowStyleSet_ = name;
    viewport()->update();
}

void DataGrid::setRedraw(bool redraw)
{
    redraw_ = redraw;
    // This holds back painting alone; moves, edits and events go on. Switching it on again brings
    // the scroll range and the editor up to date.
    viewport()->setUpdatesEnabled(redraw);
    if (redraw) {
        updateScrollBars();
        syncEditor();
        viewport()->update();
    }
}

void DataGrid::refreshView()
{
    input_->refreshLists();
    for (int i = 0; i < columns_.count(); ++i) {
        if (DropDown* list = columns_[i].dropDown())
            list->refresh();
    }
    updateScrollBars();
    syncEditor();
    viewport()->update();
}

// ---- export and printing ----

bool DataGrid::exportText(const QString& path, bool append) const { return GridExport(*this).write(path, append); }

bool DataGrid::printData(Printer& printer) { return GridPrint(*this).print(printer); }

bool DataGrid::printData() { return printData(Printer::standard()); }

// ---- cells ----

QVariant DataGrid::storedValue(int column, int row) const { return rows_->value(row, columns_[column]); }

QString DataGrid::cellText(int column, Bookmark row) const
{
    const GridColumn& c = columns_[column];
    if (c.isNull() || row == 0)
        return {};
    // The current row has up to three texts for a cell, and the newest wins: what is typed in the
    // editor, then the store's edit, then the stored value. cellValue follows the same order.
    if (row == bookmark()) {
        if (editor_->isOpen() && editor_->column() == column && editor_->isModified())
            return c.isMasked() ? GridCellText::mask() : editor_->text();
        if (const GridCellEdit* edit = store_->pending(column))
            return c.isMasked() && !edit->text.isEmpty() ? GridCellText::mask() : edit->text;
    }
    const int index = rows_->rowOf(row);
    return index < 0 ? QString() : GridCellText::display(c, rows_->value(index, c));
}

QVariant DataGrid::cellValue(int column, Bookmark row) const
{
    const GridColumn& c = columns_[column];
    if (c.isNull() || row == 0)
        return {};
    if (row == bookmark()) {
        // Text that does not parse as the column's kind comes back as plain text, so a caller can
        // get a string where it expects a number or a date.
        auto parsed = [&](const QString& text) {
            return GridCellText::parse(c, text, rows_->kind(c)).value_or(QVariant(text));
        };
        if (editor_->isOpen() && editor_->column() == column && editor_->isModified())
            return parsed(editor_->text());
        if (const GridCellEdit* edit = store_->pending(column))
            return edit->hasValue ? edit->value : parsed(edit->text);
    }
    const int index = rows_->rowOf(row);
    return index < 0 ? QVariant() : rows_->value(index, c);
}

void DataGrid::writeCellText(int column, const QString& text) { store_->codeWrite(column, GridCellEdit{text, {}, false}); }

void DataGrid::writeCellValue(int column, const QVariant& value)
{
    // The edit carries the value beside its text, so cellValue returns it as given and does not
    // parse the displayed form, which may show less of it.
    store_->codeWrite(column, GridCellEdit{GridCellText::display(columns_[column], value), value, true});
}

double DataGrid::columnLeft(int column) const
{
    return units::pixelsToTwips(viewport()->x()) + GridGeometry(*this).columnLeftTwips(column);
}

void DataGrid::columnsChanged()
{
    if (!editor_)
        return; // still being built
    // With column 5 current and four columns left, column 3 becomes current; with none left it is
    // -1. No RowColChange is raised for this.
    if (col_ >= columns_.count())
        col_ = columns_.count() - 1;
    updateScrollBars();
    syncEditor();
    viewport()->update();
}

// ---- moving the current cell ----

bool DataGrid::moveTo(int row, int column, bool chosen)
{
    if (column < -1 || column >= columns_.count())
        return false;
    const int current = rows_->current();
    // A negative row, or a grid without rows, keeps the present row, so the column can still
    // change.
    if (rows() == 0 || row < 0)
        row = current;
    if (row == current && column == col_)
        return true;
    const Bookmark lastRow = bookmark();
    int lastCol = col_;
    // The commit can run handlers that move the cell, which is why the old row and column were
    // saved before it.
    store_->commitCell();
    // On a move from column 2 to 3, a handler may go to column 5. A move the caller marked as
    // chosen still ends in 3; otherwise column 5 stands. The step from 2 to 5 was already
    // reported, so lastCol becomes 5.
    if (col_ != lastCol) {
        // A handler of the cell's events moved the cell, and RowColChange told of it.
        if (!chosen)
            column = col_;
        if (row == rows_->current() && column == col_)
            return true;
        lastCol = col_;
    }
    if (row != rows_->current()) {
        // While the count is raised, currentMoved ignores the cursor's signal, which would
        // otherwise raise RowColChange a second time. If the row cannot be stored, setCurrent is
        // not called, and the cursor stays on the row with its edits.
        ++movingCursor_;
        const bool moved = store_->storeRow() && rows_->setCurrent(row);
        --movingCursor_;
        if (!moved) {
            syncEditor();
            viewport()->update();
            return false;
        }
    }
    col_ = column;
    // Scrolling comes before syncEditor, which takes the editor's rectangle from the scroll
    // position.
    ensureRowShown(rows_->current());
    ensureColumnShown(col_);
    syncEditor();
    viewport()->update();
    if (bookmark() != lastRow || col_ != lastCol)
        fireRowColChange(lastRow, lastCol);
    return true;
}

void DataGrid::fireRowColChange(Bookmark lastRow, int lastCol)
{
    // Updated before the handler runs, because the handler may move the cell again and the next
    // event must name this row as the last one.
    lastBookmark_ = bookmark();
    // Within a Scroll event the reader is told nothing here; raiseUserScroll compares the cell
    // before and after and announces it later.
    if (inScrollEvent_ == 0)
        announceCurrentCell(this);
    if (events_.rowColChange)
        events_.rowColChange(lastRow, lastCol);
}

bool DataGrid::isCellWritable(int column) const
{
    if (!allowUpdate_ || column < 0 || column >= columns_.count() || bookmark() == 0)
        return false;
    const GridColumn& c = columns_[column];
    return c.isVisible() && !c.isLocked() && rows_->isWritable(c);
}

bool DataGrid::isCellEditable(int column) const
{
    // A check box can be changed but has no text, so no editor opens over it.
    return isCellWritable(column) && columns_[column].style() != GridColumn::Style::CheckBox;
}

bool DataGrid::hasCellButton(int column) const
{
    const GridColumn& c = columns_[column];
    return !c.isNull() && (c.dropDown() || !c.valueItems().isEmpty() || c.style() == GridColumn::Style::EditButton);
}

QRect DataGrid::cellButtonRect(const QRect& cell)
{
    // The right edge of a QRect is inside it, hence the + 1. A cell from x 100 to 179 and 20 high
    // gets a button 17 wide, from 163 to 179, over the full height.
    const int size = qMin(cell.height(), 17);
    return QRect(cell.right() - size + 1, cell.top(), size, cell.height());
}

QRect DataGrid::currentCellRect() const
{
    const int current = rows_->current();
    if (current < 0 || col_ < 0)
        return {};
    return GridGeometry(*this).cellRect(current - topRow(), col_);
}

void DataGrid::syncEditor()
{
    if (!editor_ || !store_)
        return;
    QWidget* focusedEditor = editor_->widget();
    // Read before the editor is closed or opened anew, for the focus may be lost on the way. The
    // new editor gets it only if the grid or the old editor had it.
    const bool focused = hasFocus() || (focusedEditor && focusedEditor->hasFocus());
    const Bookmark row = bookmark();
    // A grid whose drawing is held still takes what is typed into its cell: only the painting waits.
    if (!isCellEditable(col_) || row == 0) {
        if (editor_->isOpen()) {
            store_->keepEditorText();
            editor_->close();
        }
        editorRow_ = 0;
        return;
    }
    QRect rect = currentCellRect();
    const int current = rows_->current();
    // The row just below the last full one may be partly in view and keeps its rectangle. With top
    // row 20 and 10 visible rows, row 30 still has one and row 31 does not.
    if (!rect.isEmpty() && (current - topRow() >= visibleRows() + 1))
        rect = {};
    if (!rect.isEmpty() && hasCellButton(col_))
        rect.setRight(cellButtonRect(rect).left() - 1);
    // For the same cell the editor is only moved. Opening it again would replace the text the user
    // is typing.
    if (editor_->isOpen() && editor_->column() == col_ && editorRow_ == row) {
        editor_->place(rect);
        return;
    }
    store_->keepEditorText();
    const GridColumn& column = columns_[col_];
    // A masked column opens empty, so the stored value is not put into the editor in plain text.
    editor_->open(col_, column.isMasked() ? QString() : cellText(col_, row), column.isMultiLine(), column.alignment(), rect);
    setReaderName(editor_->widget(), editorReaderName());
    editorRow_ = row;
    if (focused && editor_->widget() && editor_->widget()->isVisible())
        editor_->widget()->setFocus(Qt::OtherFocusReason);
}

// A reader hears the editor as what it edits: the cell's column by its caption, and its row, as
// the grid tells it the cell (a column without a caption by the grid's name).
QString DataGrid::editorReaderName() const
{
    QString caption = columns_[col_].caption().simplified();
    if (caption.isEmpty())
        caption = accessibleName().isEmpty() ? caption_ : accessibleName();
    return QStringLiteral("%1, row %2").arg(caption).arg(absolutePosition() + 1);
}

void DataGrid::ensureRowShown(int row)
{
    if (row < 0)
        return;
    // Scrolls no further than needed. With top row 10 and 8 rows shown, row 18 gives top row 18 -
    // 8 + 1 = 11.
    const int top = topRow();
    const int shown = visibleRows();
    if (row < top)
        setTopRow(row);
    else if (row >= top + shown)
        setTopRow(row - shown + 1);
}

void DataGrid::ensureColumnShown(int column)
{
    // Out of sight the grid has no room of its own yet: what shows is worked out once it shows.
    if (!isVisible()) {
        // The request waits until showEvent clears the flag and asks again for the column current
        // by then.
        columnToShow_ = true;
        return;
    }
    const QList<int> scrollable = scrollableColumns();
    const int position = int(scrollable.indexOf(column));
    // Hidden columns and those left of the splitter are not in the list, and scrolling would not
    // bring them nearer.
    if (position < 0)
        return;
    QScrollBar* bar = horizontalScrollBar();
    if (position < bar->value()) {
        bar->setValue(position);
        return;
    }
    auto fits = [&] {
        const auto span = GridGeometry(*this).span(column);
        return span && span->x + span->width <= viewport()->width();
    };
    // Column widths differ, so the bar goes one step at a time and measures again. It stops at the
    // latest when the column is leftmost, even if it is wider than the view, or when the bar is at
    // its end.
    while (bar->value() < position && !fits()) {
        const int before = bar->value();
        bar->setValue(before + 1);
        if (bar->value() == before)
            break;
    }
}

// ---- scrolling ----

void DataGrid::updateScrollBars()
{
    const GridGeometry geometry(*this);
    const int shown = geometry.visibleRows();
    // With 100 rows and 12 shown, the highest top row is 88. Shrinking the range can change the
    // bar's value, and that runs afterScrolled and its event from inside this call.
    verticalScrollBar()->setRange(0, qMax(0, rows() - shown));
    verticalScrollBar()->setPageStep(shown);
    horizontalScrollBar()->setRange(0, geometry.maxScrollPosition(scrollableColumns()));
    horizontalScrollBar()->setPageStep(1);
}

void DataGrid::afterScrolled()
{
    syncEditor();
    viewport()->update();
    announceOwedCell(this);
    if (events_.afterScroll)
        events_.afterScroll();
}

// The scroll bars report what the user does before the view moves.
void DataGrid::userScrolling(int action)
{
    if (action == QAbstractSlider::SliderNoAction)
        return;
    if (!raiseUserScroll()) {
        auto* bar = qobject_cast<QScrollBar*>(sender());
        // Qt takes the bar's value from the slider position after this signal, so putting the
        // position back to the old value cancels the scroll.
        if (bar)
            bar->setSliderPosition(bar->value());
    }
}

// The park of a grid's Scroll event is no move of the user's: a reader hears of it only when it
// moved the cell the reader is on (a hidden column stands for the row's first shown cell), and
// only once the view has moved, so that the cell told of is one in sight.
bool DataGrid::raiseUserScroll()
{
    if (!events_.scroll)
        return true;
    const auto readerCell = [this] { return std::pair(bookmark(), shownCol()); };
    const auto before = readerCell();
    int cancel = 0;
    ++inScrollEvent_;
    events_.scroll(cancel);
    --inScrollEvent_;
    if (readerCell() != before)
        announceCurrentCellLater(this);
    return cancel == 0;
}

// ---- the rows' news ----

void DataGrid::rowsReset()
{
    // Edits and selection hold bookmarks of the rows that are gone, so both are dropped before the
    // new rows are shown.
    store_->forget();
    selBookmarks_.removeAll();
    // A bound grid without columns makes one for each field, named and captioned after it. Columns
    // already set up are kept.
    if (rows_->isBound() && columns_.count() == 0) {
        QList<GridColumnProps> fields;
        for (const QString& name : rows_->fieldNames())
            fields.append(GridColumnProps::make(name, name, name));
        columns_.assign(fields);
    }
    // Makes syncEditor open the editor anew; a new row with the same bookmark would otherwise keep
    // the old row's text.
    editorRow_ = 0;
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    syncEditor();
    viewport()->update();
    if (rows_->isBound())
        fireRowColChange(lastBookmark_, col_);
    else
        lastBookmark_ = bookmark();
}

void DataGrid::currentMoved(int, int now)
{
    if (movingCursor_ > 0)
        return;
    if (store_->row() != 0 && store_->row() != bookmark())
        store_->forget(); // the source could not write them before it moved
    ensureRowShown(now);
    syncEditor();
    viewport()->update();
    // The cursor has already moved by now, so the row it left is known only from lastBookmark_.
    if (now >= 0)
        fireRowColChange(lastBookmark_, col_);
}

void DataGrid::rowRemoved(int)
{
    QList<Bookmark> gone;
    // The lost bookmarks are collected first, so that the selection does not change while it is
    // being walked.
    for (Bookmark mark : selBookmarks_.items()) {
        if (rows_->rowOf(mark) < 0)
            gone.append(mark);
    }
    for (Bookmark mark : gone)
        selBookmarks_.remove(mark);
    if (store_->row() != 0 && rows_->rowOf(store_->row()) < 0)
        store_->forget();
    updateScrollBars();
    syncEditor();
    viewport()->update();
}

void DataGrid::raiseError(GridError error, const QString& description)
{
    if (events_.error)
        events_.error(error, description);
}

// ---- Qt's events ----

void DataGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    GridPainter(*this, painter).paint();
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    syncEditor();
}

void DataGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // The handler can set up columns, so it runs before the scroll ranges are worked out.
    initColumnProps();
    updateScrollBars();
    if (std::exchange(columnToShow_, false))
        ensureColumnShown(col_);
    syncEditor();
}

void DataGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Reached by the keys, the grid shows the cell a reader is told of. A click picks its cell where
    // it is; the grid's own editor hands the focus back as it stands.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        ensureRowShown(rows_->current());
        ensureColumnShown(shownCol());
    }
    if (QWidget* editor = editor_->widget(); editor && editor->isVisible())
        editor->setFocus(event->reason());
    viewport()->update();
    announceCurrentCellLater(this); // Qt tells of the grid's own focus after this handler
}

void DataGrid::keyPressEvent(QKeyEvent* event)
{
    // An ignored key goes on to the parent widget. The second argument tells whether the key came
    // through the cell editor, as it does in eventFilter.
    if (!input_->keyPress(*event, false))
        event->ignore();
}

void DataGrid::keyReleaseEvent(QKeyEvent* event) { input_->keyRelease(*event); }

bool DataGrid::clickRow(int row) { return input_->clickRow(row); }

void DataGrid::mousePressEvent(QMouseEvent* event) { input_->mousePress(*event); }

void DataGrid::mouseMoveEvent(QMouseEvent* event) { input_->mouseMove(*event); }

void DataGrid::mouseReleaseEvent(QMouseEvent* event) { input_->mouseRelease(*event); }

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) { input_->mouseDoubleClick(*event); }

void DataGrid::wheelEvent(QWheelEvent* event) { input_->wheel(*event); }

// Tab moves between cells, and leaves the grid only from its first or last one (GridInput::tab).
bool DataGrid::focusNextPrevChild(bool) { return false; }

void DataGrid::focusNeighbour(bool forward)
{
    // Since focusNextPrevChild refuses, the focus chain is walked by hand. The grid's own children
    // are skipped, or Tab would land in its editor again. If no other widget takes Tab, the loop
    // comes back to the grid and the focus stays.
    const auto takesTab = [this](const QWidget* w) {
        return !isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->window() == window() &&
               w->isVisibleTo(window()) && w->isEnabled();
    };
    for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w != this;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (takesTab(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool DataGrid::viewportEvent(QEvent* event)
{
    // The viewport also changes size when a scroll bar comes or goes, though the grid itself does
    // not.
    if (event->type() == QEvent::Resize)
        updateScrollBars();
    return QAbstractScrollArea::viewportEvent(event);
}

// The cell editor's keys reach the grid's handlers first.
bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_->widget()) {
        if (event->type() == QEvent::KeyPress)
            return input_->keyPress(*static_cast<QKeyEvent*>(event), true);
        if (event->type() == QEvent::KeyRelease) {
            input_->keyRelease(*static_cast<QKeyEvent*>(event));
            return false;
        }
        // Accepting this event makes Qt deliver the key as a normal key press and not as a
        // shortcut, so Tab and Escape reach the grid's input through the branch above.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape) {
                event->accept();
                return true;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

} // namespace platform
