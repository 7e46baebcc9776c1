#pragma once

namespace charts {

// Puts the charts into the pending hooks: the charts window, made by the main window when it
// shows "frmGraphs", and what the options window does to it when it closes over it (drawn flag
// cleared, load, activation, a chart's Redraw, the BMI chart). The program's start calls it once.
void installChartsHooks();

} // namespace charts
