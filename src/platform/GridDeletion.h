#pragma once

#include "platform/Recordset.h"

#include <QList>

namespace platform {

class DataGrid;

// Deleting a grid's selected rows: their pending edits go, BeforeDelete, the grid's question
// (unless the handler switched it off), one DELETE per row on the base table through the
// binding (the database cascades), the cursor to the row after the last one deleted, then
// AfterDelete. A failing DELETE raises Error and ends the run.
class GridDeletion {
public:
    using Bookmark = Recordset::Bookmark;

    explicit GridDeletion(DataGrid& grid) : grid_(grid) {}
    // False when nothing was deleted.
    bool run();

private:
    QList<Bookmark> selectedRows() const;
    bool confirmed(int count) const;
    // The rows deleted; the index of the last one in *after.
    int deleteRows(const QList<Bookmark>& rows, int* after);

    DataGrid& grid_;
};

} // namespace platform
