#pragma once

class QWidget;

namespace platform {
class DataGrid;
}

namespace shell {

class frmMDI;

// The Edit menu's own commands. The text commands act on the focused control of the working
// window (the floating quick journal is never their target): a grid whose name begins with "grd"
// through its current cell, any other control through its own selection. A control with no text
// to work on writes an error-log line and the command goes on.
void mnuEditUndo_Click();
void mnuEditCut_Click();
void mnuEditCopy_Click();
void mnuEditPaste_Click();
// Two Escapes to the focused control: a grid drops the cell's edit, then the row's.
void mnuEditUndoRow_Click();
// The calendar's focused weight box emptied after the user agreed; the calendar's own commit
// deletes the weight when the box is left. The box is the one focused when the command starts.
void mnuEditDeleteWeight_Click();
// The calendar's month buttons.
void mnuEditGotoPrevious_Click();
void mnuEditGotoNext_Click();

// The control the text commands act on: the working window's focused control, or none.
QWidget* editTarget();
// The grid that holds the control (the control itself, or the grid whose cell editor it is).
platform::DataGrid* gridOf(QWidget* control);

} // namespace shell
