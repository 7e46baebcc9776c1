#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace shell {

// The one box that says a command of later work is not there yet.
void showNotAvailableBox();
// True while the hook of that name is still at its default.
bool isPending(const QString& hookName);

// Shows a window that a hook made modally over owner and deletes it afterwards. A pending hook
// makes no window (it has logged already): the box says so. Returns the window's result, or
// QDialog::Rejected when there was none.
int showModalWindow(QDialog* window, QWidget* owner);

} // namespace shell
