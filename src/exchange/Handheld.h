#pragma once

#include <QString>

namespace exchange {

// The handheld companion programs come in the shipped folder when they come at all: the
// synchronisation "handsync" and configuration "handcfg" of the Pocket PC, the configuration
// "tlgccfg" and files installer "tlgpinst" of the Palm. A missing one is reported plainly.
QString handheldProgram(const QString& name);

// PPCInstalled from a non-empty DaysHistory; ActiveSyncOnExit false only for "0".
void ReadHandheldSettings();

// Runs the synchronisation program and waits until it ends, letting events run. The desktop
// synchronisation manager of the original has no counterpart here, so startSyncManager asks
// for nothing more.
void RunHandheldSync(bool startSyncManager);

// The Mobile menus' commands.
void mnuPPCSync_Click();
void mnuPPCConfig_Click();
void mnuPalmConfig_Click();
void mnuPalmReinstall_Click();

} // namespace exchange
