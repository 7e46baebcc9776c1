#include "exchange/ProgramRestart.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"

#include <QCoreApplication>

namespace exchange {

void letGoOfDataFile()
{
    core::MainState& m = core::mainState();
    m.Restarting = true;
    m.LastWeightDate = {};
    m.FirstWeightDate = {};
    m.ActiveDate = {};
    core::pendingHooks().UnloadMainWindow();
    core::closeMainDB();
    QCoreApplication::processEvents();
}

void startAgain() { core::pendingHooks().Main(); }

} // namespace exchange
