#include "charts/ChartsHooks.h"

#include "charts/frmGraphs.h"
#include "core/PendingHooks.h"

namespace charts {

void installChartsHooks()
{
    core::pendingHooks().NewCharts = [](QWidget* parent) -> QWidget* { return new frmGraphs(parent); };
}

} // namespace charts
