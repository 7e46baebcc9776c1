#pragma once

namespace exchange {

// The restart around a backup, a restore or an import.
// letGoOfDataFile: Restarting set, what is being typed written, the main window taking no more
// input, MainDB closed, pending events run. The old windows stay until the restart.
// restartOnceReturned: the restart (the cached weight dates and the active date cleared, the
// main window unloaded, the start-up run again) runs from the event loop once every handler that
// led here has returned, so no window is deleted under a handler of its own. It runs when the
// event loop is no deeper than where it was asked for, and never inside a dialog's or a box's own
// loop; asking again while it waits changes nothing.
void letGoOfDataFile();
void restartOnceReturned();

} // namespace exchange
