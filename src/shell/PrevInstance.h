#pragma once

namespace platform {
class SingleInstance;
}

namespace shell {

// One copy of the program runs per data folder. This copy's guard, made for the data folder on
// first use; it listens for a later copy's request to come to the front.
platform::SingleInstance& singleInstance();
// Whether this copy may not hold the data folder: another copy already runs on it, or its lock
// cannot be taken.
bool PrevInstance();
// What taking the data folder met (a holder that cannot be called to the front), into the error
// log: by the copy that holds the folder once the log is judged the user's own file.
void LogPrevInstanceNotes();
// Asks the running copy to restore and raise its main window, and ends this copy (EndProgram).
// When no copy answers, or the lock could not be taken, a box says so before the end.
void ActivatePrevInstance();
// Forgets the guard (tests; the lock is released).
void resetSingleInstance();

} // namespace shell
