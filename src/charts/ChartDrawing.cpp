/*
 * Draws the four charts of the charts window and of their magnified windows. Each DoGraph function
 * finds its window, has a ChartSetup worked out from the shared series and the options, and passes
 * it to drawSetup, which puts it on the window's graph or logs why it cannot. The series must
 * therefore be filled before drawing. Chart 1 can also rewrite the temporary week list behind its
 * date lists, and DrawChartRange redraws any of the charts for a range.
 */
#include "charts/ChartDrawing.h"

#include "charts/ChartError.h"

#include "calendar/frmMain1.h"
#include "charts/ChartWindow.h"
#include "charts/DateLists.h"
#include "charts/NRGraph.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/DataCombo.h"
#include "platform/DataSource.h"
#include "platform/Transaction.h"

#include <QLabel>
#include <QRadioButton>

namespace charts {
namespace {


// The goal summary panel's texts the charts read: the planned loss per week and the goal.
QString summaryText(QLabel* calendar::frmMain1::*panel)
{
    // With no main form loaded the text is empty, and the set-up is worked out from that.
    calendar::frmMain1* summary = calendar::frmMain1::current();
    return summary ? (summary->*panel)->text() : QString();
}

ChartTable tableOf(const ChartData& data)
{
    // Row 0 holds the labels and row 1 the values. A target adds row 2 with the same number in
    // every column, which makes it a level line: five labels with a target give a table of 3 by 5.
    const int rows = data.hasTarget ? 3 : 2;
    const int columns = int(data.labels.size());
    ChartTable table(rows, columns);
    for (int column = 0; column < columns; ++column) {
        table.set(0, column, data.labels[column]);
        table.set(1, column, data.values[column]);
        if (data.hasTarget)
            table.set(2, column, data.target);
    }
    return table;
}

// Draws a worked-out set-up on the window's chart, or logs why it could not be worked out.
void drawSetup(ChartWindow* window, int chart, const ChartSetup& setup)
{
    const QString procedure = QStringLiteral("DoGraph%1").arg(chart);
    if (!setup.ok()) {
        core::LogError(SeriesModule, procedure, setup.error);
        return;
    }
    // The window may not be loaded, in which case chartWindowFor gives null; that ends in a log
    // entry instead of a crash.
    NRGraph* graph = window ? window->gphGraph(chart) : nullptr;
    if (!graph) {
        core::LogError(SeriesModule, procedure, QStringLiteral("Object variable or With block variable not set"));
        return;
    }
    applyChartSetup(*graph, chart, setup, window->pnlTarget(chart));
    // The panel is fitted after applyChartSetup has given it its caption. The drawn range is
    // recorded last, so a set-up that failed leaves the window's earlier range as it was.
    window->fitTargetPanel(chart);
    window->setDrawnRange(chart, setup.rangeFirst, setup.rangeLast);
}

// Rewrites the week list.
bool writeWeekList(const ChartData& data, QString& error)
{
    const QString table = weekListTable(&error);
    if (table.isEmpty())
        return false;
    platform::Database& db = core::MainDB();
    // Deleting and inserting share one transaction, and commit is reached only when every insert
    // has succeeded.
    platform::Transaction transaction(db);
    if (!db.execute(QStringLiteral("DELETE FROM %1").arg(table))) {
        error = db.lastError().text();
        return false;
    }
    // A table name cannot be a bound parameter, so it goes into the text; the dates are bound.
    const QString insert = QStringLiteral("INSERT INTO %1 (ThisWeek) VALUES (?)").arg(table);
    // The weeks start at column 1, as in showWeeks, so column 0 is not listed.
    for (int column = 1; column <= data.lastColumn(); ++column) {
        if (!db.execute(insert, {data.dates[column]})) {
            error = db.lastError().text();
            return false;
        }
    }
    return transaction.commit();
}

void showWeeks(ChartWindow* window, const ChartData& data)
{
    if (!window || !window->datTempGraph1())
        return;
    // The data source is refreshed before the two lists so that they can find the rewritten weeks;
    // only then are the first and last week selected. The test of lastColumn protects the access
    // to dates[1].
    window->datTempGraph1()->refresh();
    platform::DataCombo* first = window->cboBegDate(1);
    platform::DataCombo* last = window->cboEndDate(1);
    if (!first || !last || data.lastColumn() < 1)
        return;
    first->refresh();
    setComboDate(*first, data.dates[1]);
    last->refresh();
    setComboDate(*last, data.dates[data.lastColumn()]);
}

} // namespace

QString weekListTable(QString* error)
{
    platform::Database& db = core::MainDB();
    // Repeated calls are harmless, since an existing table is kept with its rows; writeWeekList
    // empties it. The error pointer may be null.
    if (!db.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS temp_graph1 (ThisWeek DATE)"))) {
        if (error)
            *error = db.lastError().text();
        return {};
    }
    return QStringLiteral("temp_graph1");
}

ChartWindow* chartWindowFor(int chart, bool magnified)
{
    return magnified ? loadedMagnifiedWindow(chart) : loadedChartsWindow();
}

int chosenBodyMeasKind(const ChartWindow& window)
{
    const QList<QRadioButton*> options = window.optBodyType();
    for (int index = 0; index < options.size(); ++index) {
        // The buttons have to come in kind order, since the position gives the kind: the first is
        // kind 1. With none checked the result is 0, which is no kind.
        if (options[index]->isChecked())
            return index + 1;
    }
    return 0;
}

void applyChartSetup(NRGraph& chart, int n, const ChartSetup& setup, QLabel* targetPanel)
{
    const core::Options& options = core::options();
    // The option arrays are indexed by the chart number itself, without subtracting 1, so n must
    // be a chart number that they cover.
    chart.setChartNumber(QString::number(n));
    chart.setChartType(ChartLines);
    chart.setBackColor(ChartBackColor);
    chart.setPicture(QString());
    chart.SetSeriesOptions(0, units::OleColor(options.LineColor[n]), units::OleColor(options.PointColor[n]),
                           setup.legend);
    // Series 0 is the values row of tableOf and series 1 its target row, so the second series is
    // set up only when that row exists.
    if (setup.data.hasTarget)
        chart.SetSeriesOptions(1, TargetLineColor, std::nullopt, QStringLiteral("Target"));
    chart.setPlotPoints(options.PlotPoints[n]);
    chart.setDrawWidth(quint8(options.LineWidth[n]));
    chart.setGridLines(options.ShowGridlines[n]);
    chart.setDataLabels(options.ShowDataLabels[n]);
    chart.setStagger(true);
    chart.setDisplayLegend(false);
    chart.setVerticalTickInterval(setup.VerticalTickInterval);
    chart.setHorizontalTickFrequency(setup.HorizontalTickFrequency);
    chart.setLowScale(setup.LowScale);
    chart.setHighScale(setup.HighScale);
    chart.RegisterData(tableOf(setup.data));
    if (targetPanel) {
        targetPanel->setText(setup.targetCaption);
        targetPanel->setVisible(setup.data.hasTarget);
    }
    // Refresh stays last, after the settings, the table and the panel are all in place.
    chart.Refresh();
}

void DrawChartRange(int chart, const QDate& begin, const QDate& end, bool magnified)
{
    switch (chart) {
    case 1:
        // The lists of chart 1 hold the first day of each week, so six days are added to take in
        // the whole last week: an end of 1 March draws up to 7 March. The week list is not
        // refilled, which leaves the choices in the lists as they are.
        DoGraph1(begin, end.addDays(6), false, magnified);
        break;
    case 2:
        DoGraph2(begin, end, magnified);
        break;
    case 3:
        DoGraph3(begin, end, magnified);
        break;
    case 4:
        DoGraph4(begin, end, magnified);
        break;
    default:
        break;
    }
}

void DoGraph1(const QDate& BegDate, const QDate& EndDate, bool RefillWeeks, bool Magnified)
{
    // In this mode the hook draws the chart instead, and neither the week list nor the graph is
    // touched here.
    if (core::mainState().Lumara) {
        core::pendingHooks().DoGraphLumara(Magnified);
        return;
    }
    ChartWindow* window = chartWindowFor(1, Magnified);
    const ChartSetup setup = graph1Setup(chartState().WeightArray, BegDate, EndDate,
                                         summaryText(&calendar::frmMain1::txtLbsPerWeek), core::options().LossFactor);
    // The list is rewritten before drawing, and a failure there ends the call with nothing drawn.
    // A magnified call also updates the charts window, because its date lists show the same weeks.
    if (RefillWeeks) {
        QString error;
        if (!writeWeekList(setup.data, error)) {
            core::LogError(SeriesModule, QStringLiteral("DoGraph1"), error);
            return;
        }
        showWeeks(window, setup.data);
        if (Magnified)
            showWeeks(loadedChartsWindow(), setup.data);
    }
    drawSetup(window, 1, setup);
}

void DoGraph2(const QDate& BegDate, const QDate& EndDate, bool Magnified)
{
    const core::MainState& state = core::mainState();
    drawSetup(chartWindowFor(2, Magnified), 2,
              graph2Setup(chartState(), BegDate, EndDate, state.FirstWeightDate, state.LastWeightDate,
                          summaryText(&calendar::frmMain1::txtGoal)));
}

void DoGraph3(const QDate& BegDate, const QDate& EndDate, bool Magnified)
{
    const Graph3Target target = graph3Target(core::options().NutrientID, core::mainState().NutTargetID);
    drawSetup(chartWindowFor(3, Magnified), 3, graph3Setup(chartState(), BegDate, EndDate, target));
}

void DoGraph4(const QDate& BegDate, const QDate& EndDate, bool Magnified)
{
    ChartWindow* window = chartWindowFor(4, Magnified);
    // The kind comes from the option buttons of the window being drawn, so the magnified window
    // and the charts window can show different measurements.
    const int kind = window ? chosenBodyMeasKind(*window) : 0;
    drawSetup(window, 4, graph4Setup(chartState(), BegDate, EndDate, kind));
}

} // namespace charts
