#include "exchange/ExchangeHooks.h"

#include "core/PendingHooks.h"
#include "exchange/Handheld.h"

namespace exchange {

void installExchangeHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.ReadHandheldSettings = [] { ReadHandheldSettings(); };
    hooks.RunHandheldSync = [](bool startSyncManager) { RunHandheldSync(startSyncManager); };
}

} // namespace exchange
