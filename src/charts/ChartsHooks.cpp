#include "charts/ChartsHooks.h"

#include "charts/ChartState.h"
#include "charts/ctlBMI.h"
#include "charts/frmGraphs.h"
#include "core/PendingHooks.h"


namespace charts {

void installChartsHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.NewCharts = [](QWidget* parent) -> QWidget* { return new frmGraphs(parent); };
    // What the options window does to the charts window when it closes over it.
    hooks.ClearGraphsDrawn = [] { chartState().GraphsDrawn = false; };
    hooks.GraphsFormLoad = [] {
        if (frmGraphs* window = frmGraphs::loaded())
            window->Form_Load();
    };
    hooks.GraphsFormActivate = [] {
        if (frmGraphs* window = frmGraphs::loaded())
            window->Form_Activate();
    };
    hooks.GraphsRedraw = [](int chart) {
        if (frmGraphs* window = frmGraphs::loaded())
            window->redrawShownRange(chart);
    };
    hooks.GraphsDrawBMI = [](bool magnified) {
        if (frmGraphs* window = frmGraphs::loaded())
            window->ctlBMI1->DrawBMI(magnified);
    };
}

} // namespace charts
