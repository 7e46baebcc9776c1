#include "charts/RedrawChart.h"

#include "calendar/ProfileParam.h"
#include "charts/BodyMeasSeries.h"
#include "charts/ChartDrawing.h"
#include "charts/ChartWindow.h"
#include "charts/DateLists.h"
#include "charts/Graph3Query.h"
#include "charts/NutrientSeries.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "platform/DataCombo.h"
#include "platform/DataSource.h"

#include <QLabel>
#include <QRadioButton>

namespace charts {
namespace {

void setRange(ChartWindow& window, int chart, const QDate& first, const QDate& last)
{
    if (platform::DataCombo* begin = window.cboBegDate(chart))
        setComboDate(*begin, first);
    if (platform::DataCombo* end = window.cboEndDate(chart))
        setComboDate(*end, last);
}

void refreshList(ChartWindow& window, int chart)
{
    if (platform::DataCombo* begin = window.cboBegDate(chart))
        begin->refresh();
    if (platform::DataCombo* end = window.cboEndDate(chart))
        end->refresh();
}

// Chart 3's query, title and date lists for the quantity chosen; nothing is drawn.
bool prepareChart3(ChartWindow& window)
{
    const auto prepared = prepareGraph3Query(core::options().NutrientID);
    if (!prepared)
        return false;
    if (QLabel* title = window.graph3Title())
        title->setText(prepared->title);
    if (platform::DataSource* days = window.datNetCalories()) {
        platform::SqlParams params;
        params.set(QStringLiteral("PersonID"), calendar::profileParam(core::mainState().CurrentPersonID));
        days->setRecordSource(prepared->listSource, params);
        days->refresh();
    }
    refreshList(window, 3);
    return true;
}

} // namespace

void DrawWholeBodyMeasSeries(ChartWindow& window)
{
    const ChartState& state = chartState();
    setRange(window, 4, state.MeasFirstDate, state.MeasLastDate);
    const QList<QRadioButton*> options = window.optBodyType();
    const int kind = kindFromBodyMeasDefault(core::options().BodyMeasDefault);
    window.setDefaultMeasurement(kind);
    if (kind - 1 < options.size())
        options[kind - 1]->setChecked(true);
    DoGraph4(state.MeasFirstDate, state.MeasLastDate, window.isMagnified());
}

void DrawWholeNutrientSeries(ChartWindow& window)
{
    const ChartState& state = chartState();
    setRange(window, 3, state.NutrientFirstDate, state.NutrientLastDate);
    DoGraph3(state.NutrientFirstDate, state.NutrientLastDate, window.isMagnified());
}

bool RedrawChart(QWidget* Chart, ChartWindow* Frm, int Mode)
{
    const int chart = ChartWindow::chartNumber(Chart);
    if (chart == 0 || !Frm)
        return true;
    const core::MainState& state = core::mainState();
    const bool magnified = Frm->isMagnified();
    if (Mode == 1 && chart == 1) {
        DoGraph1(state.FirstWeightDate, state.LastWeightDate, true, magnified);
    } else if (Mode == 1 && chart == 2) {
        DoGraph2(state.FirstWeightDate, state.LastWeightDate, magnified);
        setRange(*Frm, 2, state.FirstWeightDate, state.LastWeightDate);
    } else if (Mode == 1 && chart == 3) {
        return prepareChart3(*Frm);
    } else if (Mode == 1 && chart == 4) {
        FillBodyMeasArray();
        DrawWholeBodyMeasSeries(*Frm);
    } else if (Mode == 2 && chart == 3) {
        FillNutrientArray();
        DrawWholeNutrientSeries(*Frm);
    } else {
        Frm->redrawShownRange(chart);
    }
    return true;
}

} // namespace charts
