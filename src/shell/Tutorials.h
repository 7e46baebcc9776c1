#pragma once

#include "platform/OutsidePrograms.h"

namespace shell {

// The tutorial selector program, lessonpick beside the program itself.
QString tutorialSelectorPath();
// Starts the tutorial selector and returns at once. A start that failed comes back to the
// caller, with the message to show.
platform::LaunchResult LaunchTutorials();

// Test seam: the selector's path; an empty one puts the default back.
void setTutorialSelectorPath(const QString& path);

} // namespace shell
