#include "charts/ChartMenu.h"

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "charts/NRGraph.h"
#include "charts/frmGraphProperties.h"
#include "core/PendingHooks.h"
#include "platform/Modal.h"
#include "units/Twips.h"

#include <QAction>
#include <QPointer>
#include <QPushButton>

namespace charts {
namespace {

QList<QPointer<QAction>>& menuItems()
{
    static QList<QPointer<QAction>> items;
    return items;
}

// The one rule for the menu, the mouse's and a reader's: a chart remembered in its window,
// showing something (not its notice, not a profile without its series).
bool menuApplies()
{
    const ChartState& state = chartState();
    const auto* chart = qobject_cast<const NRGraph*>(state.ActiveChart.data());
    return state.ActiveChartForm && chart && chart->model().Data.isAllocated();
}

void enableMenuItems()
{
    const bool applies = menuApplies();
    for (const QPointer<QAction>& item : menuItems())
        if (item)
            item->setEnabled(applies);
}

// The remembered chart tells the items when what it shows changes, and when it goes.
void followChart(QWidget* chart)
{
    static QMetaObject::Connection changed;
    static QMetaObject::Connection gone;
    QObject::disconnect(changed);
    QObject::disconnect(gone);
    if (!chart)
        return;
    if (auto* graph = qobject_cast<NRGraph*>(chart))
        changed = QObject::connect(graph, &NRGraph::DataChanged, graph, &enableMenuItems);
    gone = QObject::connect(chart, &QObject::destroyed, [] {
        for (const QPointer<QAction>& item : menuItems())
            if (item)
                item->setEnabled(false);
    });
}

// The button of a command for the remembered chart: "<command><n>" on the charts window,
// "<command>" on a magnified window.
void pressButton(const QString& command)
{
    const ChartState& state = chartState();
    auto* window = qobject_cast<ChartWindow*>(state.ActiveChartForm.data());
    if (!window)
        return;
    QString name = command;
    if (!window->isMagnified()) {
        const int chart = ChartWindow::chartNumber(state.ActiveChart);
        if (chart == 0)
            return;
        name += QString::number(chart);
    }
    if (auto* button = window->findChild<QPushButton*>(name))
        button->click();
}

} // namespace

bool SetChartMenuItems(QWidget* chart, ChartWindow* window)
{
    ChartState& state = chartState();
    state.ActiveChart = chart;
    state.ActiveChartForm = window;
    followChart(chart);
    enableMenuItems();
    return window && !window->isMagnified();
}

void popUpChartMenu(NRGraph* chart, ChartWindow* window, const QPointF& twips)
{
    // A chart that shows nothing (its notice, or a profile without its series) has nothing to
    // redraw, print or magnify, and its remembered range is another profile's.
    if (!chart->model().Data.isAllocated())
        return;
    const bool magnify = SetChartMenuItems(chart, window);
    const QPoint at = chart->mapToGlobal(
        QPoint(units::twipsToPx(twips.x()), units::twipsToPx(twips.y())));
    core::pendingHooks().PopupChartMenu(window, at, magnify);
}

void offerChartMenuItems(const QList<QAction*>& items)
{
    menuItems().clear();
    for (QAction* item : items)
        menuItems().append(item);
    enableMenuItems();
}

void mnuPM2Redraw_Click() { pressButton(QStringLiteral("cmdRedraw")); }

void mnuPM2Print_Click() { pressButton(QStringLiteral("cmdPrint")); }

void mnuPM2Magnify_Click() { pressButton(QStringLiteral("cmdZoom")); }

void mnuPM2Properties_Click(QWidget* mainWindow)
{
    auto* window = qobject_cast<ChartWindow*>(chartState().ActiveChartForm.data());
    if (!window)
        return;
    QWidget* owner = window->isMagnified() ? static_cast<QWidget*>(window) : mainWindow;
    frmGraphProperties properties(owner);
    platform::Modal::showModal(properties, owner);
}

} // namespace charts
