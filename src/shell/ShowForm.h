#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace shell {

// The five working windows' names; the main window shows exactly one of them.
inline constexpr char CalendarName[] = "frmData";
inline constexpr char JournalName[] = "frmDiary";
inline constexpr char PlannerName[] = "frmPlanner";
inline constexpr char ChartsName[] = "frmGraphs";
inline constexpr char LinksName[] = "frmLinks";
QStringList workingWindowNames();

// Replaces the working window. The menu items that depend on it are set first (and the Edit
// menu's row items switched off); when the name differs from CurrentFormName the window is
// shown in the area right of the navigation frame and below the goal summary panel, the
// previous one is closed (its closeEvent runs; it is deleted later) and the two are recorded in
// CurrentForm and CurrentFormName; when the name is the same nothing is shown or closed. Last,
// the quick journal floats over the calendar again, or is hidden over any other window.
//
// A null window means the window of that name as workingWindow() gives it, as naming a window
// loaded it in the program's old form. Before it shows a new window it sets LastViewWidth and
// LastViewHeight to the design area (or to the current one at the default main window size),
// so that the window's first resize scales it from its design layout: see WorkingWindow.h.
void ShowForm(QWidget* window, const QString& name);
void ShowForm(const QString& name);

// The window of that name: the working window shown when it has that name, else a new one made
// through its hook (a notice of its own when the hook is still pending), parented to the main
// window's client area. nullptr for a name that is no working window, or without a main window.
QWidget* workingWindow(const QString& name);

} // namespace shell
