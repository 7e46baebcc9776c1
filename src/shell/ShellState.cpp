#include "shell/ShellState.h"

#include "shell/frmMDI.h"
#include "shell/frmSplash.h"

namespace shell {

ShellState& shellState()
{
    static ShellState state;
    return state;
}

void resetShellState()
{
    ShellState& state = shellState();
    // The main window's children (the working window among them) go with it.
    for (QWidget* window : {static_cast<QWidget*>(state.Splash.data()), state.frmQuickDiary.data(), static_cast<QWidget*>(state.MainWindow.data())}) {
        if (window) {
            window->hide();
            delete window;
        }
    }
    state = ShellState{};
}

} // namespace shell
