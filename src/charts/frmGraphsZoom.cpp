/*
 * Shows one of the four charts in a top-level window of its own and keeps it in step with the
 * data. Magnify raises the window already registered for a chart number, or builds one, runs
 * Form_Load and shows it. Form_Load sizes and lays out the window, binds the date lists, then
 * copies the charts window's range and draws, in that order. After that, buttons and list choices
 * redraw through the shared chart functions, which reach this window's controls through the
 * ChartWindow overrides. A data change goes through followDataChange, which saves the user's
 * choices, rereads everything and puts the choices back. The shared state is the table of loaded
 * windows, the global chart state that holds the series, and the stored options.
 */
#include "charts/frmGraphsZoom.h"

#include "calendar/ProfileParam.h"
#include "charts/BodyMeasSeries.h"
#include "charts/ChartCommands.h"
#include "charts/ChartDrawing.h"
#include "charts/ChartMenu.h"
#include "charts/ChartWindowLook.h"
#include "charts/DateLists.h"
#include "charts/Graph3Query.h"
#include "charts/NRGraph.h"
#include "charts/NutrientSeries.h"
#include "charts/RedrawChart.h"
#include "charts/WeightSeries.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoomBMI.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/WindowHelpers.h"
#include "platform/DataCombo.h"
#include "platform/DataSource.h"
#include "units/Twips.h"
#include "platform/ReaderNames.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace charts {
namespace {

// In twips, like the other layout figures here. It is the design width of chart and band and also
// the narrowest chart allowed, since Form_Load copies it to MinWidth.
constexpr int ChartWidth = 7530;
// The client area beside and below the chart at the design size.
constexpr int ChartRightMargin = 45;
constexpr int ChartBottomMargin = 30;

// Design figures of one window in twips. The caption goes in the window's title bar, the title on
// the coloured band. In each entry chartTop is 15 less than bandHeight, so the chart starts just
// inside the lower edge of the band.
struct ZoomDesign {
    const char* caption;
    const char* title;
    int clientWidth;
    int clientHeight;
    int bandHeight;
    int chartTop;
    QRect target; // none for window 4
};
// Indexed directly by chart number, so entry 0 is an empty filler. Window 3 has no title here
// because its text depends on the chosen quantity and is set at load.
const std::array<ZoomDesign, 5> Designs = {{
    {},
    {"Weight Loss by Week", "1. Weight Lost by Week", 7575, 3600, 435, 420, QRect(6135, 585, 1050, 195)},
    {"Weight Progress by Day", "2. Weight Progress by Day", 7590, 3600, 435, 420, QRect(6210, 585, 975, 195)},
    {"Calories and Nutrients by Day", "", 7575, 3975, 795, 780, QRect(5835, 960, 1380, 195)},
    {"Your Body Measurements", "5. Your Body Measurements", 7590, 3870, 735, 720, QRect()},
}};

// Layout is computed in twips while Qt reports pixels; fractions are cut off by the conversion to
// int.
QSize twipsSize(const QWidget& window)
{
    return {int(units::pixelsToTwips(window.width())), int(units::pixelsToTwips(window.height()))};
}

// The main window's size and state, which a magnified window takes over at load.
QWidget* mainWindow()
{
    // Reached through the loaded charts window, so the result is null when that window is not
    // loaded, and callers must test for it.
    ChartWindow* charts = loadedChartsWindow();
    return charts ? charts->window() : nullptr;
}

} // namespace

// Slot 0 stays unused. Being QPointers, the slots turn null by themselves if a window is destroyed
// without passing through closeEvent.
std::array<QPointer<frmGraphsZoom>, 5> frmGraphsZoom::s_loaded;

// The range test comes before the array is indexed, so a number outside 1 to 4 gives null.
frmGraphsZoom* frmGraphsZoom::loaded(int chart) { return chart >= 1 && chart <= 4 ? s_loaded[chart].data() : nullptr; }

ChartWindow* loadedMagnifiedWindow(int chart) { return frmGraphsZoom::loaded(chart); }

void UnloadMagnifiedCharts()
{
    // Closing runs each window's closeEvent, so window 3 still hands its nutrient back to the
    // charts window here.
    for (int chart = 1; chart <= 4; ++chart) {
        if (frmGraphsZoom* window = frmGraphsZoom::loaded(chart))
            window->close();
    }
    if (frmGraphsZoomBMI* window = frmGraphsZoomBMI::loaded())
        window->close();
}

frmGraphsZoom* frmGraphsZoom::Magnify(int chart)
{
    if (chart < 1 || chart > 4)
        return nullptr;
    // A window already loaded only comes to the front. It is not loaded again, so the range chosen
    // in it stays.
    if (frmGraphsZoom* window = loaded(chart)) {
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    // Form_Load must run before show: it sets the size and draws, so the window appears with its
    // chart at the final size. The window has no owner to delete it, hence the delete-on-close
    // attribute.
    auto* window = new frmGraphsZoom(chart);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
    // Window 1 sets the same help context itself in takeOverChartsWindow. The loop reaches the
    // controls that exist by now, so one created later would not get the property.
    if (chart != 1 && core::mainState().Lumara) {
        window->setProperty(HelpContextProperty, ProgrammeHelpContext);
        for (QWidget* control : window->findChildren<QWidget*>())
            control->setProperty(HelpContextProperty, ProgrammeHelpContext);
    }
    return window;
}

// The bound keeps m_chart a valid index for Designs and s_loaded: 0 becomes 1 and 9 becomes 4. The
// rest of the class relies on this and indexes without a test.
frmGraphsZoom::frmGraphsZoom(int chart, QWidget* parent) : ChartWindow(parent), m_chart(qBound(1, chart, 4))
{
    setObjectName(QStringLiteral("frmGraphsZoom%1").arg(m_chart));
    setWindowFlag(Qt::Window);
    setWindowTitle(QString::fromLatin1(Designs[m_chart].caption));
    useChartWindowLook(*this);
    m_dates = new platform::DataSource(core::MainDB(), this);
    m_dates->setReadOnly(true);
    createControls();
    connectControls();
    // m_loaded is still false, so a resize event at this stage does not start the layout before
    // Form_Load has set the minimum sizes.
    resize(units::twipsToPx(designSize().width(), designSize().height()));
    s_loaded[m_chart] = this;
    // A change notice carries its kind, because followDataChange treats a profile switch
    // differently. A stored edit is passed on as a journal change, which keeps the user's choices.
    connect(&core::dataChanges(), &core::DataChanges::changed, this, &frmGraphsZoom::followDataChange);
    // A weight typed in the calendar or a journal row edited beside it changes what it draws.
    connect(&core::dataChanges(), &core::DataChanges::stored, this, [this] { followDataChange(core::DataChange::Journal); });
}

frmGraphsZoom::~frmGraphsZoom() = default;

QSize frmGraphsZoom::designSize() const
{
    return {Designs[m_chart].clientWidth, Designs[m_chart].clientHeight};
}

QSize frmGraphsZoom::minimumClientSize() const
{
    // Valid only after Form_Load has set MinWidth and MinHeight. The width comes to 7530 + 45 =
    // 7575 twips.
    return {MinWidth + ChartRightMargin, MinHeight - ChartBottomMargin};
}

int frmGraphsZoom::chartTop() const { return Designs[m_chart].chartTop; }

// ---- Controls ----------------------------------------------------------------------------------

void frmGraphsZoom::createControls()
{
    const ZoomDesign& design = Designs[m_chart];
    lblTitle = titleBand(this, QStringLiteral("lblTitle"));
    place(lblTitle, QRect(0, 0, ChartWidth, design.bandHeight));
    // The number and the text are separate labels in window 3, so the text can be replaced and
    // wrapped on its own while "3." stays in place.
    if (m_chart == 3) {
        lblGraphTitle3[0] = captionLabel(this, QStringLiteral("lblGraphTitle_0"), QStringLiteral("3."));
        place(lblGraphTitle3[0], QRect(75, 15, 255, 390));
        lblGraphTitle3[1] = captionLabel(this, QStringLiteral("lblGraphTitle_1"), QString());
        lblGraphTitle3[1]->setWordWrap(true);
        lblGraphTitle3[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(lblGraphTitle3[1], QRect(315, 120, 2175, 600));
    } else {
        lblGraphTitle = captionLabel(this, QStringLiteral("lblGraphTitle"), QString::fromLatin1(design.title));
        place(lblGraphTitle, QRect(105, 120, 2400, 225));
        fitCaption(*lblGraphTitle);
    }
    createHeader(m_chart == 4 ? 90 : 60, m_chart == 4 ? 75 : 60);
    if (m_chart == 3)
        createChart3Controls();
    if (m_chart == 4)
        createMeasurementOptions();

    gphGraphN = new NRGraph(this);
    gphGraphN->setObjectName(QStringLiteral("gphGraph%1").arg(m_chart));
    gphGraphN->setBackColor(ChartBackColor);
    place(gphGraphN, QRect(0, design.chartTop, ChartWidth, ChartHeight));
    // Window 4 has a default QRect, which is not valid, so its pnlTargetN stays null. Code that
    // uses the panel tests for that.
    if (design.target.isValid()) {
        pnlTargetN = targetPanel(this, QStringLiteral("pnlTarget%1").arg(m_chart));
        place(pnlTargetN, design.target);
    }
}

// Labels and underlines are placed relative to comboTop, so the row moves as one: with comboTop 60
// the word "to" sits at 105 and the thin underlines at 360.
void frmGraphsZoom::createHeader(int comboTop, int buttonTop)
{
    cboBegDateN = dateList(this, QStringLiteral("cboBegDate%1").arg(m_chart));
    place(cboBegDateN, QRect(2550, comboTop, ComboWidth, RowHeight));
    lblTo = captionLabel(this, QStringLiteral("lblTo"), QStringLiteral("to"));
    lblTo->setAlignment(Qt::AlignCenter);
    place(lblTo, QRect(3780, comboTop + 45, 300, 225));
    cboEndDateN = dateList(this, QStringLiteral("cboEndDate%1").arg(m_chart));
    place(cboEndDateN, QRect(4065, comboTop, ComboWidth, RowHeight));
    nameDateLists(*cboBegDateN, *cboEndDateN, m_chart);
    shpCombo1[0] = bar(this, QStringLiteral("shpCombo1_0"));
    place(shpCombo1[0], QRect(2355, comboTop + RowHeight, 3030, 45));
    shpCombo2[1] = bar(this, QStringLiteral("shpCombo2_1"), UnderlineColor);
    place(shpCombo2[1], QRect(2550, comboTop + 300, 1230, 30));
    shpCombo2[0] = bar(this, QStringLiteral("shpCombo2_0"), UnderlineColor);
    place(shpCombo2[0], QRect(4065, comboTop + 300, 1230, 30));

    const bool tips = m_chart == 4;
    cmdRedraw = commandButton(this, QStringLiteral("cmdRedraw"), QStringLiteral("Redraw"),
                              tips ? QStringLiteral("Click here to redraw the chart after making date changes") : QString());
    place(cmdRedraw, QRect(5415, buttonTop, 735, RowHeight));
    cmdPrint = commandButton(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"),
                             tips ? QStringLiteral("Click here to print the chart to your default printer") : QString());
    place(cmdPrint, QRect(6150, buttonTop, 495, RowHeight));
    cmdClose = commandButton(this, QStringLiteral("cmdClose"), QStringLiteral("Close"), QString());
    place(cmdClose, QRect(6645, buttonTop, 780, RowHeight));
}

void frmGraphsZoom::createChart3Controls()
{
    cboNutrientID = nutrientList(this, QStringLiteral("cboNutrientID"));
    platform::setReaderName(cboNutrientID, QStringLiteral("Nutrient, Chart 3"));
    place(cboNutrientID, QRect(2565, 420, 2760, RowHeight));
    pnlNoData = noDataPanel(this, QStringLiteral("pnlNoData3"));
    // Measured from the chart's top, 780 + 855 = 1635 twips, so the notice lies over the chart. It
    // stays hidden until showChart3Data finds too little data.
    place(pnlNoData, QRect(1920, Designs[3].chartTop + 855, 3735, 1635));
    pnlNoData->hide();
    // The object is named with a 4 but held in slot 1. That slot is null in the other windows,
    // which is why takeProfileColor tests each entry.
    shpCombo1[1] = bar(this, QStringLiteral("shpCombo1_4"));
    place(shpCombo1[1], QRect(2370, 420 + RowHeight, 3150, 45));
}

void frmGraphsZoom::createMeasurementOptions()
{
    pnlOptions = named(new QFrame(this), "pnlOptions");
    setBackgroundColor(*pnlOptions, PanelColor);
    pnlOptions->setFrameShape(QFrame::Panel);
    pnlOptions->setFrameShadow(QFrame::Sunken);
    place(pnlOptions, QRect(195, 390, 7215, 300));
    for (int index = 0; index < BodyMeasKinds; ++index) {
        const BodyMeasOption& option = bodyMeasOptions()[std::size_t(index)];
        optBodyTypes[index] = bodyTypeOption(pnlOptions, index);
        place(optBodyTypes[index], QRect(option.left, 45, option.width, 255));
    }
}

void frmGraphsZoom::connectControls()
{
    connect(cmdRedraw, &QPushButton::clicked, this, &frmGraphsZoom::cmdRedraw_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGraphsZoom::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmGraphsZoom::cmdClose_Click);
    connect(gphGraphN, &NRGraph::MouseDown, this, [this](qint16 button, qint16, float x, float y) {
        if (button == RightButton)
            popUpChartMenu(gphGraphN, this, QPointF(x, y));
    });
    // The field must exist in the record source that bindDates sets for the same window: the
    // queries of windows 2 and 4 select ThisDate, while window 1 reads the week list.
    const QString field = m_chart == 1 ? QStringLiteral("ThisWeek") : QStringLiteral("ThisDate");
    setUpDateList(*cboBegDateN, m_dates, field);
    setUpDateList(*cboEndDateN, m_dates, field);
    dropOnPress(*cboBegDateN);
    dropOnPress(*cboEndDateN);
    if (cboNutrientID) {
        dropOnPress(*cboNutrientID);
        // The list is filled before the value is set, so that the stored nutrient is among its
        // rows when it is selected. handBackNutrient follows the same order on the charts window's
        // list.
        cboNutrientID->events().initColumnProps = [this] {
            fillNutrientList(*cboNutrientID);
            cboNutrientID->setValue(core::options().NutrientID);
        };
        cboNutrientID->events().click = [this] { cboNutrientID_Click(); };
    }
    // pnlOptions exists in window 4 only. Testing it in the loop condition skips the loop
    // elsewhere, where the option buttons are null.
    for (int index = 0; index < BodyMeasKinds && pnlOptions; ++index)
        connect(optBodyTypes[index], &QRadioButton::clicked, this, [this, index] { optBodyType_Click(index); });
}

// ---- ChartWindow -------------------------------------------------------------------------------

NRGraph* frmGraphsZoom::gphGraph(int chart) const { return chart == m_chart ? gphGraphN : nullptr; }

// This window answers for its own chart number alone. Any other number gives null, here and in the
// other overrides that take a chart.
platform::DataCombo* frmGraphsZoom::cboBegDate(int chart) const { return chart == m_chart ? cboBegDateN : nullptr; }

platform::DataCombo* frmGraphsZoom::cboEndDate(int chart) const { return chart == m_chart ? cboEndDateN : nullptr; }

QLabel* frmGraphsZoom::pnlTarget(int chart) const { return chart == m_chart ? pnlTargetN : nullptr; }

QList<QRadioButton*> frmGraphsZoom::optBodyType() const
{
    if (m_chart != 4)
        return {};
    return {optBodyTypes.begin(), optBodyTypes.end()};
}

// ---- Loading -----------------------------------------------------------------------------------

void frmGraphsZoom::Form_Load()
{
    takeProfileColor();
    // The chart's least height plus its top plus 60. minimumClientSize takes 30 off again, which
    // leaves the usual 30 twips below the smallest chart.
    MinHeight = ChartHeight + chartTop() + 60;
    MinWidth = ChartWidth;
    // The controls stand at their design places now, so the design size is the right one for the
    // first Form_Resize to compare with. Left at zero, PrevWidth would make it skip the stretching
    // of chart and band.
    PrevWidth = designSize().width();
    PrevHeight = designSize().height();
    const QSize least = minimumClientSize();
    setMinimumSize(units::twipsToPx(least.width(), least.height()));
    // From here on resizeEvent runs the layout.
    m_loaded = true;

    takeMainWindowSize();
    if (m_chart == 3) {
        if (auto* charts = frmGraphs::loaded())
            lblGraphTitle3[1]->setText(charts->lblGraphTitle3[1]->text());
    }
    // The lists get their rows before takeOverChartsWindow copies dates into them and draws from
    // those dates.
    bindDates();
    takeOverChartsWindow();
}

void frmGraphsZoom::takeProfileColor()
{
    // Runs at load and again on every change followed, so that the band and bars take the colour
    // of the profile now current.
    const units::OleColor color(core::mainState().BackColor);
    setBackgroundColor(*lblTitle, color);
    for (QFrame* underline : shpCombo1) {
        if (underline)
            setBackgroundColor(*underline, color);
    }
}

// The main window's size, centred, or the whole screen with the main window maximised. The layout
// runs at once, so that the chart is drawn at its final size.
void frmGraphsZoom::takeMainWindowSize()
{
    QWidget* main = mainWindow();
    if (main && main->isMaximized()) {
        // The size is set as well as the maximised state, because the state takes effect only when
        // the window is shown and the layout below needs the final size now.
        resize(main->screen()->availableGeometry().size());
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (main) {
        resize(main->size());
        core::CenterForm(this);
    } else {
        // Without a charts window there is no size to take over, so the window keeps its design
        // size.
        core::CenterForm(this);
    }
    // Called directly because Qt holds back the resize event of a hidden window until it is shown,
    // which would be after the chart is drawn.
    Form_Resize();
}

void frmGraphsZoom::bindDates()
{
    platform::SqlParams person;
    // Windows 2 to 4 bind the person as a parameter of their query; window 1 reads the week list
    // table without one.
    person.set(QStringLiteral("PersonID"), calendar::profileParam(core::mainState().CurrentPersonID));
    switch (m_chart) {
    case 1:
        m_dates->setRecordSource(weekListTable());
        break;
    case 2:
        m_dates->setRecordSource(QStringLiteral("SELECT weight_loss.ThisDate from weight_loss WHERE "
                                                "weight_loss.PersonID=:PersonID ORDER BY weight_loss.ThisDate;"),
                                 person);
        break;
    case 3:
        // Built from the stored nutrient and the current Graph3SQL, so both must be up to date
        // before this runs.
        m_dates->setRecordSource(graph3ListSource(core::options().NutrientID, chartState().Graph3SQL), person);
        break;
    default:
        m_dates->setRecordSource(QStringLiteral("SELECT measurements.ThisDate from measurements WHERE "
                                                "measurements.PersonID=:PersonID ORDER BY measurements.ThisDate;"),
                                 person);
        break;
    }
    // The source is read first, then the two lists that show its rows.
    m_dates->refresh();
    cboBegDateN->refresh();
    cboEndDateN->refresh();
}

void frmGraphsZoom::takeOverRange(int chart)
{
    frmGraphs* charts = frmGraphs::loaded();
    if (!charts)
        return;
    copyComboValue(*cboBegDateN, *charts->cboBegDate(chart));
    copyComboValue(*cboEndDateN, *charts->cboEndDate(chart));
    const Choices chosen = charts->choices();
    // A range the user chose in the charts window is recorded as chosen here too, so that it
    // counts among this window's choices when a data change is followed. A range that was merely
    // shown is copied but not recorded.
    if (const auto range = chosen.ranges.constFind(chart); range != chosen.ranges.cend())
        rememberChosenRange(chart, range->first, range->second);
}

// Takes the charts window's range (and measurement) and draws, as each window's load does.
void frmGraphsZoom::takeOverChartsWindow()
{
    const core::MainState& state = core::mainState();
    switch (m_chart) {
    case 1:
        // Without a first weight date nothing is copied or drawn, and the window opens with an
        // empty chart. Windows 2 and 4 do the same.
        if (!state.FirstWeightDate.isValid())
            return;
        takeOverRange(1);
        if (state.Lumara) {
            core::pendingHooks().QueryLumaraChart(true);
            setProperty(HelpContextProperty, ProgrammeHelpContext);
            for (QWidget* control : findChildren<QWidget*>())
                control->setProperty(HelpContextProperty, ProgrammeHelpContext);
        }
        redrawShownRange(1);
        return;
    case 2:
        if (!state.FirstWeightDate.isValid())
            return;
        takeOverRange(2);
        DoGraph2(comboDate(*cboBegDateN), comboDate(*cboEndDateN), true);
        return;
    case 3:
        takeOverRange(3);
        // Chart 3 depends on the nutrient series and not on weights, so its own first date
        // decides. The range is copied in either case.
        if (chartState().NutrientFirstDate.isValid())
            DoGraph3(comboDate(*cboBegDateN), comboDate(*cboEndDateN), true);
        return;
    default:
        if (!state.FirstWeightDate.isValid())
            return;
        takeOverRange(4);
        if (frmGraphs* charts = frmGraphs::loaded()) {
            // Kinds count from 1, with 0 for none chosen, while the buttons count from 0: kind 3
            // checks optBodyTypes[2]. setChecked does not emit clicked, so optBodyType_Click does
            // not run and the chart is drawn once, below.
            const int kind = chosenBodyMeasKind(*charts);
            if (kind > 0)
                optBodyTypes[kind - 1]->setChecked(true);
        }
        redrawShownRange(4);
        return;
    }
}

// ---- Following changes ---------------------------------------------------------------------------

void frmGraphsZoom::followDataChange(core::DataChange change)
{
    // Read before bindDates and drawWholeHistory overwrite the lists. A profile switch starts from
    // empty choices, so one profile's range is not carried over to the next.
    const Choices kept = change == core::DataChange::Profile ? Choices{} : choices();
    // Chart 1 sets the charts window's week lists too; that window keeps what its user chose.
    ChartWindow* charts = loadedChartsWindow();
    const Choices chartsKept = charts ? charts->choices() : Choices{};
    takeProfileColor();
    bindDates();
    drawWholeHistory();
    if (charts && m_chart == 1)
        charts->restoreChoices(chartsKept);
    // The whole history has just been drawn. Only when some choice was put back is the chart drawn
    // again, over the range the lists then show.
    if (!restoreChoices(kept).isEmpty())
        redrawShownRange(m_chart);
}

// What a load draws, read afresh: the series of the profile now current over its whole history.
// A profile without it shows nothing, none of the profile before included.
void frmGraphsZoom::drawWholeHistory()
{
    const core::MainState& state = core::mainState();
    if (m_chart == 3) {
        // The order matters: this sets up the query, FillNutrientArray reads the series, and
        // showChart3Data then judges the dates left in the chart state.
        RedrawChart(gphGraphN, this, 1); // the query, title and day list of the quantity
        FillNutrientArray();
        if (showChart3Data())
            DrawWholeNutrientSeries(*this);
        return;
    }
    const bool drawn = profileHasChart();
    // Called for both outcomes, because a chart that has data again needs its buttons switched
    // back on.
    showDrawn(drawn);
    if (!drawn)
        return;
    if (m_chart == 4) {
        DrawWholeBodyMeasSeries(*this); // the measurements were read to tell
        return;
    }
    // Only windows 1 and 2 get this far; both draw from the weight series, which must be reread
    // before RedrawChart.
    FillWeightArray();
    if (m_chart == 1 && state.Lumara)
        core::pendingHooks().QueryLumaraChart(true);
    RedrawChart(gphGraphN, this, 1);
}

// Two days of the chart's series at least, as the charts window draws the chart rather than its
// notice (chart 1 with the programme on is the programme's, drawn from the first weighing).
bool frmGraphsZoom::profileHasChart()
{
    const core::MainState& state = core::mainState();
    if (!state.FirstWeightDate.isValid())
        return false;
    if (m_chart == 4) {
        // Reading the measurements here is a side effect drawWholeHistory counts on: it draws
        // window 4 without filling the array again. The first weight date is required even for
        // this window.
        FillBodyMeasArray();
        return spansTwoDays(chartState().MeasFirstDate, chartState().MeasLastDate);
    }
    return (m_chart == 1 && state.Lumara) || spansTwoDays(state.FirstWeightDate, state.LastWeightDate);
}

// Redraw and Print stand for a chart drawn. Without one the window shows no chart and no date:
// the series and the lists' values may still be the last profile's.
void frmGraphsZoom::showDrawn(bool drawn)
{
    cmdRedraw->setEnabled(drawn);
    cmdPrint->setEnabled(drawn);
    if (drawn)
        return;
    clearChart(m_chart);
    if (pnlTargetN)
        pnlTargetN->hide();
    // Emptied lists give invalid dates afterwards, so a caller that wants to keep the range has to
    // read it before calling this.
    cboBegDateN->setValue({});
    cboEndDateN->setValue({});
}

// ---- Events ------------------------------------------------------------------------------------

bool frmGraphsZoom::event(QEvent* event)
{
    // Set at the first activation and kept when the window loses focus; only closing clears it.
    // Until then Form_Resize lays out without refreshing the chart.
    if (event->type() == QEvent::WindowActivate)
        Activated = true;
    return ChartWindow::event(event);
}

void frmGraphsZoom::closeEvent(QCloseEvent* event)
{
    Activated = false;
    if (m_chart == 3)
        handBackNutrient();
    // Deletion after close is deferred, so the slot is freed at once; otherwise Magnify could
    // raise a window that is about to go. The comparison leaves the slot alone if another window
    // has registered in it since.
    if (s_loaded[m_chart] == this)
        s_loaded[m_chart] = nullptr;
    ChartWindow::closeEvent(event);
}

// Chart 3 of the charts window shows the nutrient chosen here.
void frmGraphsZoom::handBackNutrient()
{
    frmGraphs* charts = frmGraphs::loaded();
    // Skipped when the charts window is not loaded or is not the current form.
    if (!charts || core::mainState().CurrentFormName != QLatin1String(ChartsWindowName))
        return;
    charts->cboNutrientID->initColumnProps();
    charts->cboNutrientID->setValue(core::options().NutrientID);
    // Setting the value is followed by a direct call of the click handler, so the charts window
    // acts on the nutrient as if it had been picked there.
    charts->cboNutrientID_Click();
}

// ---- Layout ------------------------------------------------------------------------------------

void frmGraphsZoom::resizeEvent(QResizeEvent* event)
{
    ChartWindow::resizeEvent(event);
    if (m_loaded)
        Form_Resize();
}

void frmGraphsZoom::Form_Resize()
{
    // A minimised window keeps its layout and its Prev sizes, so restoring it to the same size
    // moves nothing.
    if (isMinimized())
        return;
    const QSize size = twipsSize(*this);
    if (PrevWidth != 0 && (PrevWidth != size.width() || PrevHeight != size.height())) {
        QRect chart = twipsOf(gphGraphN);
        // Example for window 1 at 9000 by 6000 twips: the chart becomes 9000 - 45 = 8955 wide and
        // 6000 - 420 - 30 = 5550 high, unless ChartHeight is more. The band takes the full 9000.
        chart.setWidth(qMax(MinWidth, size.width() - ChartRightMargin));
        chart.setHeight(qMax(ChartHeight, size.height() - chartTop() - ChartBottomMargin));
        place(gphGraphN, chart);
        QRect band = twipsOf(lblTitle);
        band.setWidth(size.width());
        place(lblTitle, band);
    }
    if (pnlTargetN) {
        const QRect chart = twipsOf(gphGraphN);
        QRect target = twipsOf(pnlTargetN);
        // Keeps the panel at the chart's upper right corner. With a chart 8955 wide and a panel of
        // 1050, its left edge is at 7905 less TargetInset. This runs even when the size has not
        // changed.
        target.moveTo(chart.x() + chart.width() - target.width() - TargetInset, chart.y() + TargetDrop);
        place(pnlTargetN, target);
    }
    if (Activated)
        gphGraphN->Refresh();
    PrevWidth = size.width();
    PrevHeight = size.height();
}

// ---- Commands ----------------------------------------------------------------------------------

void frmGraphsZoom::cmdRedraw_Click()
{
    const QDate begin = comboDate(*cboBegDateN);
    const QDate end = comboDate(*cboEndDateN);
    // A refused range changes neither the chart nor the remembered choice. An accepted one is
    // remembered, so it outlasts later data changes.
    if (rangeAccepted(begin, end)) {
        rememberChosenRange(m_chart, begin, end);
        DrawChartRange(m_chart, begin, end, true);
    }
}

QString frmGraphsZoom::printHead() const
{
    switch (m_chart) {
    case 1:
    case 2:
        // Drops the number, full stop and space: "1. Weight Lost by Week" prints as "Weight Lost
        // by Week". A title with a longer prefix would need another count. Chart 3 has its number
        // in a separate label, so its text is used whole.
        return lblGraphTitle->text().mid(3);
    case 3:
        return lblGraphTitle3[1]->text();
    default: {
        const int kind = chosenBodyMeasKind(*this);
        return kind ? QString::fromLatin1(bodyMeasKind(kind)->printTitle) : QString();
    }
    }
}

void frmGraphsZoom::cmdPrint_Click()
{
    if (!confirmPrint())
        return;
    // The printed dates come from the range drawn, not from the lists, which may hold dates picked
    // since the last Redraw.
    const auto [from, to] = drawnRangeTexts(m_chart);
    gphGraphN->DoPrint(printedTitle(printHead(), from, to));
}

void frmGraphsZoom::cmdClose_Click() { close(); }

void frmGraphsZoom::cboNutrientID_Click()
{
    // The option is stored first because the nutrient list and the day list are both set up from
    // it. The dates are read before the redraw, since showDrawn empties the lists when the new
    // quantity has too little data.
    core::options().NutrientID = cboNutrientID->value().toInt();
    const QDate begin = comboDate(*cboBegDateN);
    const QDate end = comboDate(*cboEndDateN);
    RedrawChart(gphGraphN, this, 1);
    RedrawChart(gphGraphN, this, 2);
    // The earlier range is put back only if both dates were set. Coming from a quantity without a
    // chart the lists were empty, so the result of the two calls above stands.
    if (showChart3Data() && begin.isValid() && end.isValid()) {
        setComboDate(*cboBegDateN, begin);
        setComboDate(*cboEndDateN, end);
        redrawShownRange(m_chart);
    }
}

bool frmGraphsZoom::showChart3Data()
{
    // Judges the series dates now in the chart state, so callers must have set up and read the new
    // quantity first.
    const ChartState& state = chartState();
    const bool drawn = spansTwoDays(state.NutrientFirstDate, state.NutrientLastDate);
    showDrawn(drawn);
    if (!drawn) {
        pnlNoData->setText(mealsNoDataText(core::mainState().CurrentPersonID));
        // Raised so that the notice is not hidden behind the chart, which fills the same area.
        pnlNoData->raise();
    }
    pnlNoData->setVisible(!drawn);
    return drawn;
}

void frmGraphsZoom::optBodyType_Click(int index)
{
    // The index is not needed: a radio button is already checked when it emits clicked, and
    // DoGraph4 is given only the dates. With either date empty nothing is drawn.
    Q_UNUSED(index);
    const QDate begin = comboDate(*cboBegDateN);
    const QDate end = comboDate(*cboEndDateN);
    if (begin.isValid() && end.isValid())
        DoGraph4(begin, end, true);
}

} // namespace charts
