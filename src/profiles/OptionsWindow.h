#pragma once

class QWidget;

namespace profiles {

// Opens the options window modally over owner (the active window when none), on a page when one
// is given (0 the profiles), and returns once it has closed.
void ShowOptionsWindow(QWidget* owner = nullptr, int page = -1);

// Makes the options window through the pending hook NewOptionsWindow (on a page when one is given);
// the main window shows it modally and owns it. The program calls this once at start.
void installOptionsHooks();

} // namespace profiles
