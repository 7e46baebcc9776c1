#pragma once

#include "charts/ChartSetup.h"

#include <QDate>

class QLabel;

// The set-up of charts 1 to 4 on a window: the chart's table, scale and settings from the
// current series, the chart's setting set and the date range, then the drawing.
namespace charts {

class ChartWindow;
class NRGraph;

// The loaded charts window, and the loaded magnified window of a chart (nullptr when none).
ChartWindow* loadedChartsWindow();
ChartWindow* loadedMagnifiedWindow(int chart);
// Closes every magnified chart window, the BMI one too (at Log Off: they show a profile's data).
void UnloadMagnifiedCharts();
// The window a set-up draws on.
ChartWindow* chartWindowFor(int chart, bool magnified);

// Chart 1: the weight lost per week, from the Sunday of BegDate's week to EndDate. With
// RefillWeeks the week list (temp_graph1) is written again and the week lists of the window, and
// of the charts window when drawing magnified, are set to the first and the last week.
void DoGraph1(const QDate& BegDate, const QDate& EndDate, bool RefillWeeks, bool Magnified);
// Chart 2: the weight of each weigh-in against the goal.
void DoGraph2(const QDate& BegDate, const QDate& EndDate, bool Magnified);
// Chart 3: the quantity of NutrientID by day against its nutrition target.
void DoGraph3(const QDate& BegDate, const QDate& EndDate, bool Magnified);
// Chart 4: the measurement chosen on the window's options by day.
void DoGraph4(const QDate& BegDate, const QDate& EndDate, bool Magnified);

// Draws chart 1 to 4 on the window from begin to end (chart 1: from the week of begin to the week
// of end), with no check of the range: the caller's.
void DrawChartRange(int chart, const QDate& begin, const QDate& end, bool magnified);

// Puts a worked-out set-up on a chart with setting set n of the options, in the order every
// chart is set up, and draws it; the target caption goes to the panel (when there is one).
void applyChartSetup(NRGraph& chart, int n, const ChartSetup& setup, QLabel* targetPanel);

// The week list chart 1's set-up writes and the week lists of the windows read. Every user makes
// it first: it lives in the connection's temporary schema, where it hides the data file's table
// of the same name, so that drawing chart 1 never writes to the data file nor waits for the disk.
// Returns the table's name, or an empty text (and the error) when it cannot be made.
QString weekListTable(QString* error = nullptr);

// The measurement kind (1 to 8) of the first option set; 0 when none is.
int chosenBodyMeasKind(const ChartWindow& window);

// Fixed values of every chart of the windows.
inline constexpr unsigned ChartBackColor = 0xC0C0C0;
inline constexpr unsigned TargetLineColor = 49152;

} // namespace charts
