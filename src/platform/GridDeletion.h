#pragma once

#include "platform/Recordset.h"

#include <QList>

#include <functional>

namespace platform {

class DataGrid;

// Deleting a grid's selected rows: their pending edits go, BeforeDelete, the grid's question
// (unless the handler switched it off), then one unit: one DELETE per row on the base table
// through the binding (the database cascades) and what the caller stores along with them. A
// failure undoes all of it: the binding reads its rows again and, for a failing DELETE, Error is
// raised. Then the cursor goes to the row after the last one deleted, and AfterDelete runs.
class GridDeletion {
public:
    using Bookmark = Recordset::Bookmark;
    // Runs inside the unit once the rows are gone; false undoes the deletion (the caller tells why).
    using AlongWith = std::function<bool()>;

    explicit GridDeletion(DataGrid& grid) : grid_(grid) {}
    // False when nothing was deleted.
    bool run(const AlongWith& alongWith = {});

private:
    QList<Bookmark> selectedRows() const;
    bool confirmed(int count) const;
    // The rows deleted, all or none; the index of the last one in *after.
    int deleteAsOneUnit(const QList<Bookmark>& rows, const AlongWith& alongWith, int* after);
    // The rows deleted until one failed (its reason in *failure); the index of the last in *after.
    int deleteRows(const QList<Bookmark>& rows, int* after, DbError* failure);

    DataGrid& grid_;
};

} // namespace platform
