#include "exchange/ExchangeHooks.h"

#include "core/PendingHooks.h"
#include "exchange/ConvertData.h"
#include "exchange/Handheld.h"

namespace exchange {

void installExchangeHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.ReadHandheldSettings = [] { ReadHandheldSettings(); };
    hooks.RunHandheldSync = [](bool startSyncManager) { RunHandheldSync(startSyncManager); };
    hooks.ConvertData = [](int mode, const QString& folder, bool fromStartup) {
        return ConvertData(mode, folder, fromStartup) == ImportOutcome::Imported;
    };
}

} // namespace exchange
