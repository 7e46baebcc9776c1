#pragma once

class QWidget;

namespace charts {

class ChartWindow;

// The one way a window redraws chart 1 to 4 (the chart's name "gphGraph1" to "gphGraph4"; any
// other chart does nothing):
//  Mode 1: chart 1, 2 and 4 over the whole history, their date lists set to it (chart 1 also
//          writes its week list again; chart 4 reads its series again and shows the measurement
//          of the option BodyMeasDefault); chart 3 gets its query, title and date lists for
//          NutrientID, and is not drawn.
//  Mode 2: chart 3 reads its series and is drawn over all of it, its date lists set to it.
//  Other:  the chart is drawn again for the range its window shows, as the program redraws
//          (no box about the range: ChartWindow::redrawShownRange).
// Nothing is trapped here: a failure is the caller's (the set-up procedures log their own).
// False when chart 3's quantity is none the program knows.
bool RedrawChart(QWidget* Chart, ChartWindow* Frm, int Mode);

// The drawing steps of modes 1 and 2 after the series is read, for a window that has just read
// it (FillBodyMeasArray, FillNutrientArray) to learn whether there is anything to draw.
void DrawWholeBodyMeasSeries(ChartWindow& window);
void DrawWholeNutrientSeries(ChartWindow& window);

} // namespace charts
