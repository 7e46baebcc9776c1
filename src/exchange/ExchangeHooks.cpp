/*
 * Fills the shared pending hooks so that code holding only those hooks can reach the handheld
 * work, the leftover clean-up and the conversion of data files; the conversion goes through a
 * wrapper that reduces ConvertData's outcome to yes or no and shows a message when rows could not
 * be placed.
 */
#include "exchange/ExchangeHooks.h"

#include "core/PendingHooks.h"
#include "exchange/ConvertData.h"
#include "exchange/Handheld.h"
#include "exchange/WorkFileLeftovers.h"
#include "platform/Modal.h"

namespace exchange {
namespace {

// The start-up's conversion of an older data file; rows it could not place are told of once.
bool convertAtStartup(int mode, const QString& folder, bool fromStartup)
{
    int unplaced = 0;
    // Each other outcome, NoConversionNeeded included, gives false without a message here.
    if (ConvertData(mode, folder, fromStartup, &unplaced) != ImportOutcome::Imported)
        return false;
    if (unplaced > 0)
        platform::Modal::messageBox(QStringLiteral("Your data file was converted for this version of Trimlog Vexa.  ")
                                        + unplacedRowsText(unplaced),
                                    platform::Buttons::Ok, platform::Icon::Exclamation,
                                    QStringLiteral("Data File Converted"));
    return true;
}

} // namespace

void installExchangeHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.ReadHandheldSettings = [] { ReadHandheldSettings(); };
    hooks.RunHandheldSync = [](bool startSyncManager) { RunHandheldSync(startSyncManager); };
    hooks.ConvertData = convertAtStartup;
    hooks.RemoveWorkFileLeftovers = [] { RemoveWorkFileLeftovers(); };
}

} // namespace exchange
