#pragma once

#include "shell/CopiedGridRow.h"

#include <QList>
#include <QPointer>

namespace platform {
class DataGrid;
}

namespace shell {

// What the grid commands share for the whole run. PopupColumn, the field under the pointer at the
// last right press, lives with the other program-wide names in core::MainState.
struct RowCommandState {
    // The grid the Edit menu's row items and the grid pop-up act on; set by SetGridMenuItems and
    // SetEditMenuItems only. It does not own the grid and reads as none once the grid has gone.
    QPointer<platform::DataGrid> ActiveGrid;
    // The last Normal Copy: the rows, then one empty record. Empty until the first copy.
    QList<CopiedGridRow> CopiedRows;
};

RowCommandState& rowCommandState();
void resetRowCommandState();
// The grid the commands act on, or null.
platform::DataGrid* activeGrid();

} // namespace shell
