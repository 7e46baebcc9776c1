#pragma once

#include <QString>

class QWidget;

namespace shell {

// The grid pop-up's row commands on ActiveGrid, which the Edit menu's row items run too. The
// window a command names is "frmSetup" while a list-setup window is open, else the working
// window (Normal Copy: "frmRecipes" while the recipes window is open).
void mnuPM1CopyRowNormal_Click();
void mnuPM1CopyRowExternal_Click();
void mnuPM1DeleteRow_Click();
void mnuPM1SortAsc_Click();
void mnuPM1SortDesc_Click();

// Paste Row(s): only rows copied from a grid of the same name are pasted, into the window that
// holds the grid (the quick journal's while the calendar is the working window). Before any
// Normal Copy the command writes an error-log line and does nothing else.
void mnuPM1PasteRow_Click();

// The data binding a grid's pasted rows go into; "" for a grid that takes none.
QString pasteBindingFor(const QString& gridName);

} // namespace shell
