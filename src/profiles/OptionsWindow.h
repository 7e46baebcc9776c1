#pragma once

class QWidget;

namespace profiles {

// Opens the options window modally over owner (the active window when none), on a page when one
// is given (0 the profiles), and returns once it has closed.
void ShowOptionsWindow(QWidget* owner = nullptr, int page = -1);

// Installs the options window into the pending hooks ShowOptionsWindow and EditProfiles (the
// latter on the profiles page). The main window calls it once with itself as the owner.
void installOptionsHooks(QWidget* owner = nullptr);

} // namespace profiles
