#pragma once

namespace core {

// Puts the core's program-wide state back to process start: closes the progress window and
// MainDB, and empties MainState, the critical-file list, the option set and the window geometry.
// Tests start and end with it (TempFolders calls it); the pending hooks have their own reset.
void resetCoreState();

} // namespace core
