#include "charts/ChartState.h"

namespace charts {

ChartState& chartState()
{
    static ChartState state;
    return state;
}

void resetChartState() { chartState() = ChartState(); }

void clearNutrientDates()
{
    chartState().NutrientFirstDate = QDate();
}

} // namespace charts
