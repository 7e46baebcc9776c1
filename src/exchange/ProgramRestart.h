#pragma once

namespace exchange {

// The restart around a backup or a restore. letGoOfDataFile: Restarting set, the cached weight
// dates and the active date cleared, the main window unloaded, MainDB closed, pending events run.
// startAgain: the start-up runs again and shows a new main window (it clears Restarting once
// that window is shown).
void letGoOfDataFile();
void startAgain();

} // namespace exchange
