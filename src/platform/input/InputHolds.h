#pragma once

#include <functional>

namespace platform {

// The holds every input meets, the mouse's, the keys' and a screen reader's, each at its turn:
// - a modal box refuses input to the windows it blocks (clickReaches, ReaderGate.h);
// - long work under a progress window delays all input until it ends (LongWorkHold, here);
// - a click still on its way holds the keys typed after it, and a click made after held keys waits
//   behind them (KeysAfterClicks.h);
// - keys a listening reader's registry still holds hold the mouse's events sent after them
//   (KeysAfterClicks.h);
// - a reader's request waits for the input sent before it (afterEarlierInput, ReaderGate.h).
// What a hold refuses never runs later; what it delays runs once it ends, judged again there.

// Long work (an export, a drawing, a backup, an import, a restore) holds every input while it
// lives: the events its progress lets run are never the user's, which wait for its end, so nothing
// the work reads can go away under it. Holds nest. A box the work shows (a question, an error)
// takes input meanwhile, as it must to be answered.
class LongWorkHold {
public:
    LongWorkHold();
    ~LongWorkHold();
    LongWorkHold(const LongWorkHold&) = delete;
    LongWorkHold& operator=(const LongWorkHold&) = delete;
};

// Whether long work holds input now: one runs, and no box of its own stands over it.
bool longWorkHolds();

// How many times long work has begun to hold input: a wait that saw this change, or began while
// work held input, cannot count the input before it as handled (it may still wait behind the work).
unsigned longWorkBegun();

// Runs then now when no long work runs, else from the event loop once no work holds input: the last
// one has ended, or a box of its own stands over it (as the clicks held with it reach that box).
void afterLongWork(std::function<void()> then);

// Lets the events in hand run (a paint, a timer, the accessibility bus), the user's input left
// waiting while long work holds it.
void letWorkEventsRun();

} // namespace platform
