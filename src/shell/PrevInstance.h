#pragma once

namespace platform {
class SingleInstance;
}

namespace shell {

// One copy of the program runs per data folder. This copy's guard, made for the data folder on
// first use; it listens for a later copy's request to come to the front.
platform::SingleInstance& singleInstance();
// Whether another copy already runs on this data folder.
bool PrevInstance();
// Asks the running copy to restore and raise its main window and ends this copy (EndProgram).
// When no copy answers, it returns and the start goes on.
void ActivatePrevInstance();
// Forgets the guard (tests; the lock is released).
void resetSingleInstance();

} // namespace shell
