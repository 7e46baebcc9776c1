#pragma once

#include <QString>

class QMenu;

namespace platform {
class DataGrid;
}

namespace shell {

// Which items of the grid pop-up (mnuPM1) are shown for a grid, its selection and the column
// under the pointer.
struct GridPopupItems {
    bool cellText = false;  // Cut, Copy, Paste
    bool copyRow = false;   // Copy Row(s)
    bool pasteRow = false;  // Paste Row(s)
    bool deleteRow = false; // Delete Row(s)
    bool sort = false;      // the separator and the two sort items
    bool nutrients = false; // the separator, Nutritional Targets..., Nutrient Selections...
};
GridPopupItems gridPopupItems(const QString& gridName, int selectedRows, const QString& popupColumn);

// Which of the Edit menu's three row items are enabled for a grid's selection.
struct EditRowItems {
    bool copyRow = false;
    bool pasteRow = false;
    bool deleteRow = false;
};
EditRowItems editRowItems(int selectedRows);

// The pop-up's items shown or hidden for the grid (items found in the menu by their object
// names, "mnuPM1Cut" ...); then the grid becomes ActiveGrid. A null menu only sets ActiveGrid.
void SetGridMenuItems(platform::DataGrid* grid, QMenu* mnuPM1);
// The Edit menu's row items ("mnuEditCopyRow", "mnuEditPasteRow", "mnuEditDeleteRow") enabled
// for the grid's selection; then the grid becomes ActiveGrid.
void SetEditMenuItems(platform::DataGrid* grid, QMenu* mnuEdit);
// The three row items off; ActiveGrid stays.
void DisableEditMenuItems(QMenu* mnuEdit);

// A right press on a grid: PopupColumn := the field of the column under the pointer (x in twips
// from the grid's left); then the main window sets its grid pop-up's items for the grid
// (SetGridMenuItems) and shows it at the pointer.
void OpenGridPopup(platform::DataGrid* grid, double x);

// The cell commands on a grid's current cell: the selected text to the clipboard (Cut then
// empties the selection), the clipboard's text in place of the selection or at the caret, undo of
// the cell's edit (false when no cell is being edited), undo of the row's edits (two Escapes to
// the focused control, then the grid shows its cells again on the column it had).
void copyCellText(platform::DataGrid& grid);
void cutCellText(platform::DataGrid& grid);
void pasteCellText(platform::DataGrid& grid);
bool undoCellText(platform::DataGrid& grid);
void undoRowEdits(platform::DataGrid& grid);

// The pop-up's cell commands on ActiveGrid's current cell.
void CutGridText();
void CopyGridText();
void PasteGridText();
void UndoGridText();
void UndoGridRow();

} // namespace shell
