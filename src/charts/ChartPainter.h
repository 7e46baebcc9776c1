#pragma once

#include <QString>

// The one drawing of a chart, on any surface: the control's own (Refresh) and the printer's
// page (PrintChart) run the same plot steps and differ only in the frame and the pens.
namespace charts {

class ChartSurface;
struct ChartModel;

// Clears the surface and draws title, legend and plot. Never fails: each part logs its own
// failure (module "NRGraph") and what was drawn before stays.
void RefreshChart(ChartSurface& surface, ChartModel& model);
// The title centred 120 twips below the top, in the title font made bold; sets TitleBottom.
void DrawTitle(ChartSurface& surface, ChartModel& model);
// The legend at the right, one square and text per series; sets PlotRightLimit. A failure is
// logged and ends the legend.
void DrawLegend(ChartSurface& surface, ChartModel& model);
// The plot on the control's surface; a failure is logged ("Chart=<n> Error=<description>"),
// ends the plot and puts the pen width back to 1.
void PlotChart(ChartSurface& surface, const ChartModel& model);
// The plot on a printed page with the given title, in the page's own margins and pens; a
// failure ends it with a ChartError for the caller to report.
void PrintChart(ChartSurface& surface, const ChartModel& model, const QString& title);

} // namespace charts
