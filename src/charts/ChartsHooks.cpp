#include "charts/ChartsHooks.h"

#include "charts/frmGraphs.h"
#include "core/PendingHooks.h"

namespace charts {

void installChartsHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.NewCharts = [](QWidget* parent) -> QWidget* { return new frmGraphs(parent); };
}

} // namespace charts
