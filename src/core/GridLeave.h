#pragma once

namespace platform {
class DataGrid;
}

namespace core {

// A click on another control of the grid's window leaves its row as surely as another row does,
// so what is typed in the row is stored (or refused aloud). Another window or a menu taking the
// focus is no leave: the menu's command leaves the row itself.
void storeRowOnLeavingGrid(platform::DataGrid* grid);

} // namespace core
