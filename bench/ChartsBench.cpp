// The charts over a large profile: the charts window opened over the whole profile (every series
// read and worked out, the four charts and the BMI chart drawn), each chart redrawn from its
// series, the BMI chart drawn, and chart 2 magnified (its window opened and drawn, then closed);
// each beside its floor, the statements it ran, run bare, and as many points painted with
// QPainter on an image of the chart's size. Beside the window, a reference that is no floor: the
// same controls built, shown, painted and destroyed in a bare QDialog (BareWindow.h).
// Usage: charts_bench [--years=N] [benchmark options]
#include "BareWindow.h"
#include "BenchSupport.h"
#include "ProgramRun.h"
#include "StatementLog.h"

#include "charts/NRGraph.h"
#include "charts/ctlBMI.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "core/MainDb.h"
#include "shell/frmMDI.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// What a chart's floor repeats: its statements, its points, its size.
struct ChartWork {
    QList<bench::LoggedStatement> statements;
    int points = 0;
    QSize size;
};

enum Extra { Bmi = 5, Magnified = 6 };

struct Charts {
    bench::ProgramRun program;
    std::array<ChartWork, 7> work; // [0] the window opened, [1] .. [4] the charts, the BMI chart, the magnified one
    bench::BareWindow windowControls;
};

Charts* run = nullptr;

charts::frmGraphs& window() { return *charts::frmGraphs::loaded(); }

int pointsOf(const charts::NRGraph& chart)
{
    return chart.model().Data.columnCount() * std::max(1, chart.model().Data.rowCount() - 1);
}

void redraw(int chart)
{
    window().cmdRedraw_Click(chart);
    window().gphGraph(chart)->repaint();
}

void drawBmi()
{
    window().ctlBMI1->DrawBMI(false);
    window().ctlBMI1->repaint();
}

void magnify()
{
    charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::Magnify(2);
    zoom->repaint();
    delete zoom;
}

// A chart without a series (the BMI chart) paints a point for each row it read.
template<typename Action>
ChartWork logged(Action action, const QWidget& drawn, int points)
{
    bench::StatementLog log;
    action();
    return ChartWork{log.statements(), points > 0 ? points : log.rowCount(), drawn.size()};
}

// The calendar, then View > Charts until the window is painted.
void openCharts()
{
    shell::mainWindow()->mnuViewData->trigger();
    bench::ProgramRun::settle();
    shell::mainWindow()->mnuViewGraphs->trigger();
    bench::ProgramRun::settle();
}

bool record(Charts& c)
{
    if (!c.program.start())
        return false;
    {
        bench::StatementLog log;
        openCharts();
        if (!charts::frmGraphs::loaded())
            return false;
        c.work[0].statements = log.statements();
    }
    c.work[0].size = window().size();
    c.windowControls = bench::takeCensus(window());
    std::fprintf(stderr, "%s: %s\n", qPrintable(c.windowControls.title),
                 qPrintable(bench::describeCensus(c.windowControls)));
    for (int chart = 1; chart <= 4; ++chart)
        c.work[0].points += pointsOf(*window().gphGraph(chart));
    for (int chart = 1; chart <= 4; ++chart) {
        redraw(chart);
        c.work[chart] = logged([chart] { redraw(chart); }, *window().gphGraph(chart), pointsOf(*window().gphGraph(chart)));
        std::fprintf(stderr, "chart %d: %d points, %lld statements\n", chart, c.work[chart].points,
                     qint64(c.work[chart].statements.size()));
    }
    c.work[Bmi] = logged(drawBmi, *window().ctlBMI1, 0);
    c.work[0].points += c.work[Bmi].points;
    std::fprintf(stderr, "charts window: %d points, %lld statements\n", c.work[0].points,
                 qint64(c.work[0].statements.size()));
    c.work[Magnified] = logged(magnify, *window().gphGraph(2), pointsOf(*window().gphGraph(2)));
    return c.work[2].points > 0;
}

void BM_OpenCharts(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        shell::mainWindow()->mnuViewData->trigger();
        bench::ProgramRun::settle();
        state.ResumeTiming();
        shell::mainWindow()->mnuViewGraphs->trigger();
        bench::ProgramRun::settle();
    }
}

void BM_OpenChartsBare(benchmark::State& state)
{
    for (auto _ : state)
        bench::showBareWindow(run->windowControls);
}

void BM_Chart(benchmark::State& state)
{
    const int chart = int(state.range(0));
    for (auto _ : state)
        redraw(chart);
}

void BM_BmiChart(benchmark::State& state)
{
    for (auto _ : state)
        drawBmi();
}

void BM_MagnifiedChart(benchmark::State& state)
{
    for (auto _ : state)
        magnify();
}

// The statements, then the points joined by a line and marked, on an image of the chart's size.
void BM_ChartFloor(benchmark::State& state)
{
    const ChartWork& work = run->work[state.range(0)];
    QImage image(work.size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bench::replay(core::MainDB(), work.statements);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPointF previous;
        for (int i = 0; i < work.points; ++i) {
            const QPointF point(double(i) * image.width() / std::max(1, work.points), (i * 37) % image.height());
            if (i > 0)
                painter.drawLine(previous, point);
            painter.drawEllipse(point, 1.5, 1.5);
            previous = point;
        }
    }
}

void registerAll()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("OpenCharts", BM_OpenCharts)->Unit(ms);
    benchmark::RegisterBenchmark("OpenChartsFloor", BM_ChartFloor)->Arg(0)->Unit(ms);
    benchmark::RegisterBenchmark("OpenChartsBare", BM_OpenChartsBare)->Unit(ms);
    for (int chart = 1; chart <= 4; ++chart) {
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Chart%1").arg(chart)), BM_Chart)->Arg(chart)->Unit(ms);
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("Chart%1Floor").arg(chart)), BM_ChartFloor)
            ->Arg(chart)
            ->Unit(ms);
    }
    benchmark::RegisterBenchmark("BmiChart", BM_BmiChart)->Unit(ms);
    benchmark::RegisterBenchmark("BmiChartFloor", BM_ChartFloor)->Arg(Bmi)->Unit(ms);
    benchmark::RegisterBenchmark("MagnifiedChart", BM_MagnifiedChart)->Unit(ms);
    benchmark::RegisterBenchmark("MagnifiedChartFloor", BM_ChartFloor)->Arg(Magnified)->Unit(ms);
}

} // namespace

int main(int argc, char** argv) { return bench::runOnProgram(argc, argv, run, record, registerAll); }
