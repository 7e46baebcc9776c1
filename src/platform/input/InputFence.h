#pragma once

#include <functional>

namespace platform {

// Rounds of the posted-event queue that follow an X event before the input ahead of it counts as
// handled: the window system's events may still be queued for delivery, and what their handlers
// post (a box's answer leaving its loop) runs in the rounds after.
constexpr int InputDrainRounds = 4;

// Runs then after that many rounds of the posted-event queue.
void afterPostedRounds(int rounds, std::function<void()> then);

// Calls drained once the program has handled every event the X server had queued for it before
// this call (a key typed before it, a click) and what those events posted: a property of a window of
// the program's own is changed through the server, whose change comes back behind them, as the
// server sends one program its events in order. False, and nothing called, off X11.
bool afterQueuedInput(std::function<void()> drained);

} // namespace platform
