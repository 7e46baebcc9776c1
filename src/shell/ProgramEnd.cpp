#include "shell/ProgramEnd.h"

#include "core/MainDb.h"

#include <QApplication>
#include <QWidget>

namespace shell {
namespace {

struct ProgramEndState {
    std::function<void()> ending;
    bool ended = false;
};

ProgramEndState& state()
{
    static ProgramEndState s;
    return s;
}

// Windows are only hidden, never closed, so their close handling does not run; main() returns
// once the event loop has ended (or without entering it when the start-up ended early).
void realEnding()
{
    core::closeMainDB();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

} // namespace

void EndProgram()
{
    state().ended = true;
    if (state().ending)
        state().ending();
    else
        realEnding();
}

bool programEnded() { return state().ended; }

void setProgramEnding(std::function<void()> ending) { state().ending = std::move(ending); }

void resetProgramEnd() { state() = ProgramEndState{}; }

} // namespace shell
