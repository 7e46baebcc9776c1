#pragma once

#include <QPointer>
#include <QWidget>

namespace shell {

class frmMDI;
class frmSplash;

// The main window's program-wide references. The names the other parts share (CurrentFormName,
// ToolsOpen, QuickDiaryOpen, ...) are in core::MainState; here are the windows themselves, held
// as QPointer so that a window that has gone reads as none.
struct ShellState {
    QPointer<frmMDI> MainWindow;
    // The working window shown. None for the two placeholders: "frmCalendar" before the main
    // window's first switch, and "frmSplash" while a profile switch shows the same window again.
    QPointer<QWidget> CurrentForm;
    // The quick journal sets this when it loads; the switch hides and shows it.
    QPointer<QWidget> frmQuickDiary;
    // The calendar a profile switch took down, hidden until the switch shows it again reloaded
    // for the new profile (building its cells anew is most of a switch's time).
    QPointer<QWidget> SpareCalendar;
    QPointer<frmSplash> Splash;
};

ShellState& shellState();
// Closes and deletes the windows held here, then empties the references (tests).
void resetShellState();

} // namespace shell
