#pragma once

namespace shell {

// Puts what the main window provides into the pending hooks: the start-up itself (Main, which a
// restore, a backup or an import runs again), ShowForm, the goal summary panel made again, the
// working window taken down and shown again by a profile switch, the options window (on its
// profiles page, or as it opens), the profile administrator and the splash's unload. The
// program's start calls it once.
void installShellHooks();

} // namespace shell
