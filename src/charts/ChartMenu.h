#pragma once

#include <QList>
#include <QPointF>
#include <QtGlobal>

class QAction;
class QWidget;

// The chart side of the main window's chart pop-up menu (Redraw, Print, Magnify, Properties):
// a right-click on a chart remembers the chart and its window and pops the menu up; the menu's
// items then act on the chart remembered (ActiveChart on ActiveChartForm).
namespace charts {

class ChartWindow;
class NRGraph;

inline constexpr qint16 RightButton = 2;

// Remembers the chart and its window; answers whether the menu offers Magnify (only on the
// charts window: a magnified window offers no further magnification).
bool SetChartMenuItems(QWidget* chart, ChartWindow* window);
// A right-click on a chart at a point in twips of the chart: SetChartMenuItems, then the main
// window's chart menu there; none over a chart that shows nothing.
void popUpChartMenu(NRGraph* chart, ChartWindow* window, const QPointF& twips);
// The menu's items, enabled only while the remembered chart shows something: a reader, who runs
// them without the menu, reaches no more than the mouse, which has no menu over an empty chart.
void offerChartMenuItems(const QList<QAction*>& items);

// The menu's items. On the charts window they press the button of the remembered chart's number
// (cmdRedraw1, cmdPrint1, cmdZoom1 for gphGraph1, ...); on a magnified window its cmdRedraw and
// cmdPrint. Properties shows the chart properties window, modal over the main window (for the
// charts window) or over the magnified window.
void mnuPM2Redraw_Click();
void mnuPM2Print_Click();
void mnuPM2Magnify_Click();
void mnuPM2Properties_Click(QWidget* mainWindow);

} // namespace charts
