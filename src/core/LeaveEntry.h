#pragma once

#include <QString>

#include <functional>

class QWidget;

// One way to leave a control that keeps what is typed until it is left (a weight box, a grid's
// cell, a journal box): as if by Tab, it stores the text, or refuses it with its message while
// the focus and the text stay. Doors that take no focus (a menu command, a button without focus,
// a modal question, closing a window) ask for the same leave before they act.
namespace core {

// True when the user may go on: nothing was pending, or it was stored. False when the text was
// refused or its write failed; the user was told and the control keeps the focus.
using LeaveEntry = std::function<bool()>;

// Registers how a control is left; on a window it serves every control inside it that has none
// of its own. It goes with the widget; a later call replaces it. what names what the control holds
// and drop throws it away, for a close that cannot store it (HeldClose.h).
void setLeaveEntry(QWidget* widget, LeaveEntry leave, std::function<QString()> what = {},
                   std::function<void()> drop = {});

// Leaves the control last focused inside area (its focusWidget(), kept while a menu or another
// window has the focus; the control the menu bar took the focus from while the bar has it) through
// the nearest leave registered on it or its parents up to area. True when there is none.
bool leaveFocusedEntry(QWidget* area);
// The same before a close (closing names what closes): a write that fails is asked about, and the
// user may close without what could not be stored (storeBeforeClose).
bool leaveFocusedEntryToClose(QWidget* area, const QString& closing);

// A control whose focus went to the menu bar (Alt, a menu's letter) stays unleft while the bar
// holds the focus after its menu closed (Escape once). A press of the mouse elsewhere in its window
// then leaves it first, before the control under the pointer takes the focus: refused or failed,
// the press goes no further. Installed once per program.
void watchMenuBarLeaves();

} // namespace core
