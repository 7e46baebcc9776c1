#pragma once

#include <QString>

namespace platform {
class DataGrid;
}

namespace shell {

// Delete Row(s): presses the Delete button that the grid's own window offers for that grid, so
// that the window's own question, deletion and refresh run. formName is "frmSetup" while a
// list-setup window is open, else the main window's working window ("frmData" with the quick
// journal's grids). Other grids and windows: nothing. A pre-loaded food or exercise (its window's
// Delete button disabled) gets the "Unable to Delete ..." box.
void DeleteGridRows(platform::DataGrid* grid, const QString& formName);

// Sort Ascending (order 1) or Descending (any other order) of the journal's and the planner's
// meals and exercises grids and the exercise list by one of the grid's fields: the text after
// the record source's ORDER BY gives way to that one key, the bound values stay, and the
// binding runs again. Other grids: nothing. A failure writes an error-log line.
void SortGridData(platform::DataGrid* grid, const QString& column, int order);

} // namespace shell
