#include "lumara/LumaraChart.h"

#include "calendar/ProfileParam.h"
#include "charts/ChartDrawing.h"
#include "charts/DateLists.h"
#include "charts/NRGraph.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "core/Logs.h"
#include "core/MainState.h"
#include "platform/DataCombo.h"
#include "platform/DataSource.h"

#include <QLabel>
#include <QPushButton>

namespace lumara {
namespace {

constexpr int MaxScore = 50;
// Wide enough for "[Max Score = 50]" in the desktop's font.
constexpr int TargetWidth = 1350;
constexpr int TargetInset = 480;
constexpr int TargetDrop = 165;

const QString NoDataText = QStringLiteral("- Not Enough Data Yet to View this Chart -\r\n\r\nYou need at least two "
                                          "days of Dolora Inventory scores before this chart can be viewed.");

charts::ChartWindow* chartWindow(bool magnified)
{
    return charts::chartWindowFor(1, magnified);
}

QLabel* titleOf(charts::ChartWindow& window, bool magnified)
{
    if (magnified)
        return static_cast<charts::frmGraphsZoom&>(window).lblGraphTitle;
    return static_cast<charts::frmGraphs&>(window).lblGraphTitle[1];
}

// Its right edge 480 twips inside the chart's, its top 165 below the chart's top.
void placeTargetPanel(charts::ChartWindow& window)
{
    QLabel* target = window.pnlTarget(1);
    charts::NRGraph* chart = window.gphGraph(1);
    if (!target || !chart)
        return;
    const QRect graph = window.controlTwips(chart);
    const QRect place(graph.x() + graph.width() - TargetWidth - TargetInset, graph.y() + TargetDrop, TargetWidth,
                      window.controlTwips(target).height());
    window.placeControl(target, place);
}

// Only the charts window has the notice and the chart's buttons.
void showNotEnoughData(charts::ChartWindow& window)
{
    auto* charts = qobject_cast<charts::frmGraphs*>(&window);
    if (!charts)
        return;
    charts->pnlNoData[1]->setText(NoDataText);
    charts->pnlNoData[1]->show();
    charts->pnlNoData[1]->raise();
    for (QPushButton* button : {charts->cmdPrint[1], charts->cmdZoom[1], charts->cmdRedraw[1]})
        button->setEnabled(false);
}

void hideNotEnoughData(charts::ChartWindow& window)
{
    auto* charts = qobject_cast<charts::frmGraphs*>(&window);
    if (!charts)
        return;
    charts->pnlNoData[1]->hide();
    for (QPushButton* button : {charts->cmdPrint[1], charts->cmdZoom[1], charts->cmdRedraw[1]})
        button->setEnabled(true);
}

QList<ScoredDay> scoredDays(platform::DataSource& source)
{
    const platform::Recordset& rows = source.recordset();
    const int total = rows.fieldIndex(QStringLiteral("InvTotal"));
    const int day = rows.fieldIndex(QStringLiteral("ThisWeek"));
    QList<ScoredDay> days;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QVariant value = rows.valueAt(row, day);
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : QDate::fromString(value.toString(), Qt::ISODate);
        days.append({date, rows.valueAt(row, total).toDouble()});
    }
    return days;
}

void logChartError(const QString& text)
{
    core::LogError(QStringLiteral("basMain"), QStringLiteral("DoGraphLumara"), text);
}

} // namespace

QString inventoryChartQuery()
{
    const QString sum = QStringLiteral("Sum(Inventory1+Inventory2+Inventory3+Inventory4+Inventory5+Inventory6+"
                                       "Inventory7+Inventory8+Inventory9+Inventory10)");
    return QStringLiteral("SELECT %1 AS InvTotal, lumara_journal.ThisDate AS ThisWeek FROM lumara_journal "
                          "GROUP BY lumara_journal.PersonID, lumara_journal.ThisDate "
                          "HAVING %1 <> 0 AND lumara_journal.PersonID = ? "
                          "ORDER BY lumara_journal.ThisDate;")
        .arg(sum);
}

charts::ChartSetup inventoryChartSetup(const QList<ScoredDay>& days, const QDate& begin, const QDate& end)
{
    charts::ChartSetup setup;
    setup.data.hasTarget = true;
    setup.data.target = MaxScore;
    for (const ScoredDay& scored : days) {
        if (scored.day >= begin && scored.day <= end)
            setup.data.addColumn(scored.day, scored.total);
    }
    if (setup.data.labels.isEmpty()) {
        setup.error = QStringLiteral("Subscript out of range");
        return setup;
    }
    setup.LowScale = 0;
    setup.HighScale = 54;
    setup.VerticalTickInterval = 5;
    setup.HorizontalTickFrequency = charts::horizontalTickFrequency(setup.data.lastColumn());
    setup.legend = QStringLiteral("Score");
    setup.targetCaption = QStringLiteral("[Max Score = 50]");
    return setup;
}

void QueryLumaraChart(bool Magnified)
{
    charts::ChartWindow* window = chartWindow(Magnified);
    if (!window)
        return;
    if (QLabel* title = titleOf(*window, Magnified))
        title->setText(QStringLiteral("1. Dolora Inventory"));
    // The magnified window is named after the chart it shows.
    if (Magnified)
        window->setWindowTitle(QStringLiteral("Dolora Inventory"));
    placeTargetPanel(*window);
    platform::DataSource* days = window->datTempGraph1();
    if (!days)
        return;
    days->setRecordSource(inventoryChartQuery(), {calendar::profileParam(core::mainState().CurrentPersonID)});
    days->refresh();
    const platform::Recordset& rows = days->recordset();
    if (rows.recordCount() < 2) {
        showNotEnoughData(*window);
        return;
    }
    if (Magnified)
        return;
    platform::DataCombo* begin = window->cboBegDate(1);
    platform::DataCombo* end = window->cboEndDate(1);
    const QList<ScoredDay> scored = scoredDays(*days);
    begin->refresh();
    charts::setComboDate(*begin, scored.first().day);
    end->refresh();
    charts::setComboDate(*end, scored.last().day);
}

void DoGraphLumara(bool Magnified)
{
    charts::ChartWindow* window = chartWindow(Magnified);
    platform::DataSource* days = window ? window->datTempGraph1() : nullptr;
    charts::NRGraph* chart = window ? window->gphGraph(1) : nullptr;
    if (!days || !chart) {
        logChartError(QStringLiteral("Object variable or With block variable not set"));
        return;
    }
    if (days->recordset().recordCount() < 2) {
        showNotEnoughData(*window);
        return;
    }
    const QDate begin = charts::comboDate(*window->cboBegDate(1));
    const QDate end = charts::comboDate(*window->cboEndDate(1));
    if (!begin.isValid() || !end.isValid()) {
        logChartError(QStringLiteral("Type mismatch"));
        return;
    }
    hideNotEnoughData(*window);
    const charts::ChartSetup setup = inventoryChartSetup(scoredDays(*days), begin, end);
    if (!setup.ok()) {
        logChartError(setup.error);
        return;
    }
    charts::applyChartSetup(*chart, 1, setup, window->pnlTarget(1));
}

} // namespace lumara
