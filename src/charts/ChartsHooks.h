#pragma once

namespace charts {

// Puts the charts into the pending hooks: the charts window, made by the main window when it
// shows "frmGraphs". The program's start calls it once.
void installChartsHooks();

} // namespace charts
