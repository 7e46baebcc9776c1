#pragma once

#include "platform/Recordset.h"
#include "shell/CopiedGridRow.h"

#include <QString>

namespace platform {
class DataGrid;
}

namespace shell {

inline constexpr int NormalCopy = 1;
inline constexpr int ExternalCopy = 0;

// Copy Row(s) of a grid's selected rows, in the order they were selected. Mode 1 (Normal Copy)
// replaces CopiedRows with one record per row and one empty record after them; any other mode
// puts the rows on the clipboard as text (see externalRowsText) and leaves CopiedRows alone.
// formName is the window the command came from ("frmSetup" while a list-setup window is open).
void CopyGridRows(platform::DataGrid* grid, const QString& formName, int mode);

// One row of the grid as Normal Copy keeps it. Ids and dates are read from the cells' values,
// text fields from the shown text, numbers from the shown text read in the locale; a column the
// grid lacks or a text that is no number leaves its field empty. A row of the food search grid
// is kept as a row of the foods list.
CopiedGridRow copiedGridRow(platform::DataGrid& grid, platform::Recordset::Bookmark row);

// The selected rows as tab-separated text: each visible column's shown text followed by a tab,
// a row ending in CR LF; the food, meal-type, exercise and food-group ids of the journal's and
// the food setup's grids written as their descriptions. Spaces at either end are dropped.
QString externalRowsText(platform::DataGrid& grid, const QString& formName);

} // namespace shell
