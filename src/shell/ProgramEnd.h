#pragma once

#include <functional>

namespace shell {

// Ends the program at once, as after a failed start or at the end of the shut-down: the data
// file is closed and the event loop is told to end; no window's own close handling runs.
// Whoever called it returns straight away.
void EndProgram();
// Whether EndProgram was called in this run (the start-up stops at once when it was).
bool programEnded();

// Test seam: what ending does, in place of closing the data file and leaving the event loop.
// An empty function puts the real ending back; resetProgramEnd also forgets that it ended.
void setProgramEnding(std::function<void()> ending);
void resetProgramEnd();

} // namespace shell
