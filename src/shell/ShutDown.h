#pragma once

#include <QString>

#include <functional>

namespace shell {

class frmMDI;

// The shut-down, run by every way of closing the main window. In this order: the tools window
// closes; then, unless a restart is under way (Restarting), the working window and the quick
// journal write what is being typed (WorkingWindow::commitPendingEdit) and the registered
// commit steps run; the main window's geometry (and the quick journal's size) is saved; the
// last real profile and the food picker's last list are saved; both sample profiles get their
// shipped journal back in one transaction; a handheld is synchronised when one is set up; the
// registered closing steps run; the data file is closed and the program ends. A failing step is
// passed over.
//
// Later parts add steps of their own; each stage runs its steps in the order they were added.
enum class ShutDownStage {
    CommitEdits, // with the working window's commit, before anything is saved
    Closing,     // after the saves, before the data file is closed
};
void addShutDownStep(ShutDownStage stage, const QString& name, std::function<void()> step);
void removeShutDownStep(const QString& name);
void clearShutDownSteps();

// The working window and the quick journal write what is being typed, then the commit steps run.
void CommitPendingEdits();

// The main window's QueryUnload.
void QueryUnload(frmMDI& mdi);

} // namespace shell
