#include "exchange/ProgramRestart.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace exchange {
namespace {

// How often a waiting restart looks again while a dialog or a box is open.
constexpr int RestartRetryMs = 20;

bool& restartQueued()
{
    static bool queued = false;
    return queued;
}

int loopLevel() { return int(QThread::currentThread()->loopLevel()); }

void restartNow()
{
    restartQueued() = false;
    core::MainState& m = core::mainState();
    m.LastWeightDate = {};
    m.FirstWeightDate = {};
    m.ActiveDate = {};
    core::pendingHooks().UnloadMainWindow();
    core::pendingHooks().Main();
}

// The program's own loop is level 1; a dialog's or a box's exec is deeper.
void restartAtLevel(int level, int delayMs)
{
    QTimer::singleShot(delayMs, qApp, [level] {
        if (loopLevel() > level)
            restartAtLevel(level, RestartRetryMs);
        else
            restartNow();
    });
}

} // namespace

void letGoOfDataFile()
{
    core::mainState().Restarting = true;
    core::pendingHooks().FreezeMainWindow();
    core::closeMainDB();
    QCoreApplication::processEvents();
}

void restartOnceReturned()
{
    if (restartQueued())
        return;
    restartQueued() = true;
    restartAtLevel(std::min(loopLevel(), 1), 0);
}

} // namespace exchange
