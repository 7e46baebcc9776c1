#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace shell {

// The one box that says a command of later work is not there yet.
void showNotAvailableBox();
// A command of later work that is not a hook of the table: logs "<name>: not available yet" as
// the hooks do, then shows the box.
void commandNotAvailable(const QString& name);
// True while the hook of that name is still at its default.
bool isPending(const QString& hookName);

// Shows a window that a hook made modally over owner and deletes it afterwards. A pending hook
// makes no window (it has logged already): the box says so. Returns the window's result, or
// QDialog::Rejected when there was none.
int showModalWindow(QDialog* window, QWidget* owner);

} // namespace shell
