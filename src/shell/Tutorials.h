#pragma once

#include "platform/OutsidePrograms.h"

class QWidget;

namespace shell {

// The tutorial selector program, lessonpick beside the program itself.
QString tutorialSelectorPath();
// Starts the tutorial selector and returns at once. A start that failed comes back to the
// caller, with the message to show.
platform::LaunchResult LaunchTutorials();
// Starts the tutorial selector once the window is active, so the selector shows over it: the
// window manager raises a window it activates, and the start-up's activation of the main window
// can come after the selector mapped. When the window is not activated, a few seconds after the
// call (or after it shows). The start-up calls it once its last box is answered. A failed start
// is not reported: the start-up goes on without the selector.
void LaunchTutorialsOver(QWidget& window);

// Test seam: the selector's path; an empty one puts the default back.
void setTutorialSelectorPath(const QString& path);

} // namespace shell
