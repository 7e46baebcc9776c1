#pragma once

#include "platform/Recordset.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

namespace platform {

class DataGrid;

// A pending change of one cell of the current row: a text to be read as the column's value,
// or a value with the text it shows (a pick from a list, a tick, a value set by code).
struct GridCellEdit {
    QString text;
    QVariant value;
    bool hasValue = false;
};

// The current row's pending edits and the order of events that commits a cell and stores the
// row (see DataGrid). A store asked for while one is running joins it: the running one writes
// whatever is pending when it ends.
class GridStore {
public:
    using Bookmark = Recordset::Bookmark;

    explicit GridStore(DataGrid& grid) : grid_(grid) {}

    // Pending cells, a changed current cell or an edited cell editor.
    bool hasPending() const;
    Bookmark row() const { return row_; }
    const GridCellEdit* pending(int column) const;
    int inColumnUpdate() const { return inColumnUpdate_; }
    bool isStoring() const { return storing_; }

    // The user's change of the current cell without its editor: a tick, a pick, a text put in
    // by a button; BeforeColUpdate fires when the cell is left.
    void userEdit(int column, const QString& text);
    void userValue(int column, const QVariant& value, const QString& text);
    // Code's change of a cell: stored with the row; BeforeColUpdate fires at the store.
    void codeWrite(int column, const GridCellEdit& edit);

    // The editor is about to close or move while edited: its text becomes the cell's pending
    // text (BeforeColUpdate at the store).
    void keepEditorText() { takeEditorText(); }
    // Leaving the current cell: a changed cell raises BeforeColUpdate, then AfterColUpdate.
    void commitCell();
    // Stores the row: BeforeColUpdate for each cell changed since its last one, BeforeUpdate,
    // the write, AfterColUpdate for those cells, AfterUpdate. False when cancelled or failed;
    // the edits then stay pending, and the cells whose BeforeColUpdate was raised get their
    // AfterColUpdate after the write that succeeds. False also when a cell's text was refused
    // (Conversion): the rest of the row is written and that cell shows its stored value again.
    bool storeRow();
    // Writes the pending cells without raising events (the grid is going away). False when the
    // write failed; the edits then stay pending.
    bool storeQuietly();
    // Esc: the first throws away the current cell's change, the next the row's.
    void escape();
    void cancelRow();
    // The row left the result (new result, deletion): its edits go with it.
    void forget();

private:
    bool ensureRow();
    void clearRow();
    void takeEditorText();
    QVariant storedValue(int column) const;
    bool write();
    bool writeBound(int row);
    void writeUnbound(int row);
    void reloadEditor();

    DataGrid& grid_;
    Bookmark row_ = 0;
    QMap<int, GridCellEdit> cells_;
    QSet<int> unconfirmed_; // changed since their last BeforeColUpdate
    QSet<int> confirmed_;   // BeforeColUpdate raised for a write that failed
    int cellChanged_ = -1;  // the current cell, changed by the user without the editor
    int inColumnUpdate_ = -1;
    bool storing_ = false;
    bool again_ = false;
    bool refused_ = false; // a cell of the last write was no value of its field
};

} // namespace platform
