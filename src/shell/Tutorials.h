#pragma once

#include "platform/OutsidePrograms.h"

namespace shell {

// The tutorial selector program, lessonpick beside the program itself.
QString tutorialSelectorPath();
// Starts the tutorial selector and returns at once. A start that failed comes back to the
// caller, with the message to show.
platform::LaunchResult LaunchTutorials();

} // namespace shell
