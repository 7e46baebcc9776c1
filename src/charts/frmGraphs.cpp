#include "charts/frmGraphs.h"

#include "calendar/ProfileParam.h"
#include "charts/BmiChart.h"
#include "charts/BodyMeasSeries.h"
#include "charts/ChartDrawing.h"
#include "charts/ChartCommands.h"
#include "charts/ChartMenu.h"
#include "charts/ChartWindowLook.h"
#include "charts/DateLists.h"
#include "charts/NRGraph.h"
#include "charts/NutrientSeries.h"
#include "charts/RedrawChart.h"
#include "charts/WeightSeries.h"
#include "charts/ctlBMI.h"
#include "charts/frmGraphsZoom.h"
#include "charts/frmGraphsZoomBMI.h"
#include "core/DesktopHelpers.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Meter.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/DataCombo.h"
#include "platform/DataSource.h"
#include "platform/Modal.h"
#include "units/Rounding.h"
#include "units/Twips.h"
#include "platform/ReaderNames.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace charts {
namespace {

const QString FormName = QStringLiteral("frmGraphs");

// Design geometry of the pane's content, in twips.
constexpr int BandLeft = 180;
constexpr int BandWidth = 7530;
constexpr int CaptionLeft = 285;
constexpr int BeginLeft = 2745;
constexpr int ToLeft = 3960;
constexpr int EndLeft = 4260;
constexpr int RedrawLeft = 5595;
constexpr int PrintLeft = 6330;
constexpr int ZoomLeft = 6825;
constexpr int NoDataLeft = 1920;
constexpr int NoDataWidth = 3735;
constexpr int NoDataHeight = 1635; // room for the longest notice in 8 points
constexpr int TargetHeight = 195;
constexpr int PaneMargin = 60;
constexpr int ContentBottomMargin = 150;
constexpr int BmiScrollWidthPounds = 11100;
constexpr int BmiScrollWidthKilograms = 12300;

struct BandDesign {
    int top;
    int height;
    int headerTop;
    int buttonTop;
    int chartTop;
    int noDataTop;
};
// Charts 1 to 4 (index 0 unused); chart 4 stands last, below the BMI chart.
constexpr std::array<BandDesign, 5> Bands = {{
    {},
    {105, 435, 180, 165, 525, 1380},
    {3810, 435, 3870, 3870, 4230, 5160},
    {7515, 795, 7575, 7575, 8295, 9210},
    {17205, 735, 17295, 17280, 17925, 18780},
}};

const QString WeightNoData = QStringLiteral(
    "- Not Enough Data Yet to View this Chart -\r\n\r\nYou need at least two weight loss entries in the Calendar "
    "before this chart can be viewed.  For a demonstration of the charts, please load one of the sample profiles "
    "from the &Profiles menu.");
const QString MeasurementsNoData = QStringLiteral(
    "- Not Enough Data Yet to View this Chart -\r\n\r\nYou need at least two Body Measurements entries in the "
    "Journal before this chart can be viewed.  For a demonstration of the charts, please load one of the sample "
    "profiles from the &Profiles menu.");
const QString SampleMeasurementsNoData = QStringLiteral(
    "This sample profile does not track body measurements.  For a demonstration of this chart, please choose "
    "another sample profile from the &Profiles menu.");

const std::array<const char*, 6> BmiLegendTexts = {"Low Health Risk", "Moderate Health Risk", "High Health Risk",
                                                   "Your Current BMI", "Your Goal BMI", "Your Starting BMI"};

} // namespace

QPointer<frmGraphs> frmGraphs::s_loaded;

frmGraphs* frmGraphs::loaded() { return s_loaded; }

ChartWindow* loadedChartsWindow() { return frmGraphs::loaded(); }

frmGraphs::frmGraphs(QWidget* parent) : ChartWindow(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("View Your Progress Graphically..."));
    useChartWindowLook(*this);
    setBackgroundColor(*this, PaneColor);
    // A profile switch or a restart makes the window again: nothing is drawn yet, and chart 3
    // counts as empty until its series is read.
    clearNutrientDates();
    createDataSources();
    createControls();
    connectControls();
    s_loaded = this;
    Form_Load();
    connect(&core::dataChanges(), &core::DataChanges::changed, this, &frmGraphs::followDataChange);
}

frmGraphs::~frmGraphs()
{
    // Deleted without a close (a restart takes the main window down): what it drew goes with it.
    if (s_loaded == this)
        chartState().GraphsDrawn = false;
}

// ---- Controls ----------------------------------------------------------------------------------

void frmGraphs::createDataSources()
{
    auto source = [this](const char* name) {
        auto* data = new platform::DataSource(core::MainDB(), this);
        data->setObjectName(QString::fromLatin1(name));
        data->setReadOnly(true);
        return data;
    };
    m_datWeightLoss = source("datWeightLoss");
    m_datMeasurements = source("datMeasurements");
    m_datTempGraph1 = source("datTempGraph1");
    m_datTempGraph1->setRecordSource(weekListTable());
    m_datNetCalories = source("datNetCalories");
}

void frmGraphs::createControls()
{
    SSScroll1 = named(new QScrollArea(this), "SSScroll1");
    SSScroll1->setFrameShape(QFrame::NoFrame);
    SSScroll1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("SSScroll1Content"));
    setBackgroundColor(*m_content, PaneColor);
    SSScroll1->setWidget(m_content);
    SSScroll1->setWidgetResizable(false);
    scrollByKeys(*SSScroll1, Qt::Vertical, QStringLiteral("Charts"));

    createBand(1, Bands[1].top, Bands[1].height, QStringLiteral("1. Weight Lost by Week"), Bands[1].headerTop,
               Bands[1].buttonTop);
    createBand(2, Bands[2].top, Bands[2].height, QStringLiteral("2. Weight Progress by Day"), Bands[2].headerTop,
               Bands[2].buttonTop);
    createBand(3, Bands[3].top, Bands[3].height, QString(), Bands[3].headerTop, Bands[3].buttonTop);
    createChart3Header();
    createBmiBand();
    createBand(4, Bands[4].top, Bands[4].height, QStringLiteral("5. Your Body Measurements"), Bands[4].headerTop,
               Bands[4].buttonTop);
    createMeasurementOptions();
    createChart(1, Bands[1].chartTop, Bands[1].noDataTop, QRect(6330, 690, 1050, TargetHeight));
    createChart(2, Bands[2].chartTop, Bands[2].noDataTop, QRect(6510, 4365, 975, TargetHeight));
    createChart(3, Bands[3].chartTop, Bands[3].noDataTop, QRect(6060, 8460, 1380, TargetHeight));
    createChart(4, Bands[4].chartTop, Bands[4].noDataTop, QRect());
    m_content->resize(units::twipsToPx(BandLeft * 2 + BandWidth, ContentHeight));
    for (QLabel* caption : {lblGraphTitle[1], lblGraphTitle[2], lblGraphTitle[4], lblGraphTitleBMI})
        fitCaption(*caption);
}

void frmGraphs::createBand(int chart, int top, int height, const QString& title, int headerTop, int buttonTop)
{
    lblTitle[chart] = titleBand(m_content, QStringLiteral("lblTitle%1").arg(chart));
    setPaneControl(lblTitle[chart], QRect(BandLeft, top, BandWidth, height));
    cboBegDates[chart] = dateList(m_content, QStringLiteral("cboBegDate%1").arg(chart));
    // Wider dates widen both lists to the left, so the buttons keep their places.
    const int extra = dateListExtraWidth(*cboBegDates[chart]);
    const int beginLeft = BeginLeft - 2 * extra;
    const int endLeft = EndLeft - extra;
    if (!title.isEmpty()) {
        lblGraphTitle[chart] = captionLabel(m_content, QStringLiteral("lblGraphTitle%1").arg(chart), title);
        setPaneControl(lblGraphTitle[chart], QRect(CaptionLeft, top + (chart == 4 ? 135 : 120),
                                                   std::min(2400, beginLeft - 60 - CaptionLeft), 225));
    }

    setPaneControl(cboBegDates[chart], QRect(beginLeft, headerTop, ComboWidth + extra, RowHeight));
    lblTo[chart] = captionLabel(m_content, QStringLiteral("lblTo%1").arg(chart), QStringLiteral("to"));
    lblTo[chart]->setAlignment(Qt::AlignCenter);
    setPaneControl(lblTo[chart], QRect(ToLeft - extra, headerTop + 45, 300, 225));
    cboEndDates[chart] = dateList(m_content, QStringLiteral("cboEndDate%1").arg(chart));
    setPaneControl(cboEndDates[chart], QRect(endLeft, headerTop, ComboWidth + extra, RowHeight));
    nameDateLists(*cboBegDates[chart], *cboEndDates[chart], chart);

    shpCombo1[chart - 1] = bar(m_content, QStringLiteral("shpCombo1_%1").arg(chart - 1));
    setPaneControl(shpCombo1[chart - 1], QRect(beginLeft - 195, headerTop + RowHeight, 3030 + 2 * extra, 45));
    for (int side = 0; side < 2; ++side) {
        const int index = (chart - 1) * 2 + side;
        shpCombo2[index] = bar(m_content, QStringLiteral("shpCombo2_%1").arg(index), UnderlineColor);
        setPaneControl(shpCombo2[index], QRect(side == 0 ? beginLeft : endLeft, headerTop + 300, 1230 + extra, 30));
    }

    cmdRedraw[chart] = commandButton(m_content, QStringLiteral("cmdRedraw%1").arg(chart), QStringLiteral("Redraw"),
                                     QStringLiteral("Click here to redraw the chart after making date changes"));
    setPaneControl(cmdRedraw[chart], QRect(RedrawLeft, buttonTop, 735, RowHeight));
    cmdPrint[chart] = commandButton(m_content, QStringLiteral("cmdPrint%1").arg(chart), QStringLiteral("Print"),
                                    QStringLiteral("Click here to print the chart to your default printer"));
    setPaneControl(cmdPrint[chart], QRect(PrintLeft, buttonTop, 495, RowHeight));
    cmdZoom[chart] = commandButton(m_content, QStringLiteral("cmdZoom%1").arg(chart), QStringLiteral("Magnify"),
                                   QStringLiteral("Click here to view this chart in a larger window"));
    setPaneControl(cmdZoom[chart], QRect(ZoomLeft, buttonTop, 780, RowHeight));
    // Every chart has the same three buttons in one pane: a screen reader tells them apart by the chart.
    for (QPushButton* button : {cmdRedraw[chart], cmdPrint[chart], cmdZoom[chart]})
        button->setAccessibleName(QStringLiteral("%1 chart %2").arg(button->text()).arg(chart));
}

void frmGraphs::createChart3Header()
{
    lblGraphTitle3[0] = captionLabel(m_content, QStringLiteral("lblGraphTitle3_0"), QStringLiteral("3."));
    setPaneControl(lblGraphTitle3[0], QRect(270, 7530, 195, 390));
    lblGraphTitle3[1] = captionLabel(m_content, QStringLiteral("lblGraphTitle3_1"), QString());
    lblGraphTitle3[1]->setWordWrap(true);
    lblGraphTitle3[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int titleRoom = BeginLeft - 2 * dateListExtraWidth(*cboBegDates[3]) - 60 - 480;
    setPaneControl(lblGraphTitle3[1], QRect(480, 7635, std::min(2190, titleRoom), 600));

    cboNutrientID = nutrientList(m_content, QStringLiteral("cboNutrientID"));
    platform::setReaderName(cboNutrientID, QStringLiteral("Nutrient, Chart 3"));
    setPaneControl(cboNutrientID, QRect(BeginLeft, 7935, 2760, RowHeight));
    shpCombo1[4] = bar(m_content, QStringLiteral("shpCombo1_4"));
    setPaneControl(shpCombo1[4], QRect(BeginLeft - 195, 7935 + RowHeight, 3150, 45));
    shpCombo2[8] = bar(m_content, QStringLiteral("shpCombo2_8"), UnderlineColor);
    setPaneControl(shpCombo2[8], QRect(BeginLeft, 7935 + 300, 2760, 30));
}

void frmGraphs::createBmiBand()
{
    lblTitleBMI = titleBand(m_content, QStringLiteral("lblTitleBMI"));
    setPaneControl(lblTitleBMI, QRect(BandLeft, 11580, BandWidth, 615));
    lblGraphTitleBMI = captionLabel(m_content, QStringLiteral("lblGraphTitleBMI"),
                                    QStringLiteral("4. Your Body Mass Index (BMI) Chart"));
    setPaneControl(lblGraphTitleBMI, QRect(CaptionLeft, 11805, 3150, 285));
    cmdZoomBMI = commandButton(m_content, QStringLiteral("cmdZoomBMI"), QStringLiteral("Magnify"),
                               QStringLiteral("Click here to view this chart in a larger window"));
    setPaneControl(cmdZoomBMI, QRect(6840, 11730, 780, RowHeight));

    // Legend: low, moderate and high risk in the first column, current, goal and starting BMI
    // in the second, in the order goal, current, starting from the top.
    const std::array<int, 3> rowTops = {11640, 11820, 12000};
    const std::array<std::pair<int, int>, 6> places = {{{3600, 0}, {3600, 1}, {3600, 2}, {5280, 1}, {5280, 0},
                                                        {5280, 2}}};
    for (int i = 0; i < 6; ++i) {
        const auto [left, row] = places[std::size_t(i)];
        shpBMI[i] = swatch(m_content, QStringLiteral("shpBMI_%1").arg(i));
        setPaneControl(shpBMI[i], QRect(left, rowTops[std::size_t(row)], 180, 150));
        lblBMI[i] = legendLabel(m_content, QStringLiteral("lblBMI_%1").arg(i), QString::fromLatin1(BmiLegendTexts[i]));
        const int textWidth = left == 3600 ? 1410 : 1260;
        setPaneControl(lblBMI[i], QRect(left + 240, rowTops[std::size_t(row)] - 30, textWidth, 195));
        fitCaption(*lblBMI[i], 5);
    }

    SSScroll2 = named(new QScrollArea(m_content), "SSScroll2");
    SSScroll2->setFrameShape(QFrame::Box);
    SSScroll2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SSScroll2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_bmiContent = new QWidget;
    m_bmiContent->setObjectName(QStringLiteral("SSScroll2Content"));
    setBackgroundColor(*m_bmiContent, 0xFFFFFF);
    SSScroll2->setWidget(m_bmiContent);
    scrollByKeys(*SSScroll2, Qt::Horizontal, QString::fromLatin1(BmiPaneName));
    setPaneControl(SSScroll2, QRect(BandLeft, 12180, BandWidth, 4860));

    lblBMIWeight = axisLabel(m_bmiContent, QStringLiteral("lblBMIWeight"), QStringLiteral("Weight"));
    place(lblBMIWeight, QRect(45, 0, 7350, 225));
    const QString height = QStringLiteral("Height");
    for (int i = 0; i < 6; ++i) {
        lblBMIHeight[i] = axisLabel(m_bmiContent, QStringLiteral("lblBMIHeight_%1").arg(i), height.mid(i, 1));
        place(lblBMIHeight[i], QRect(0, 1860 + 210 * i, 285, 225));
    }
    ctlBMI1 = new ctlBMI(m_bmiContent);
    ctlBMI1->setObjectName(QStringLiteral("ctlBMI1"));
    place(ctlBMI1, QRect(270, 240, 13995, 6000));
}

void frmGraphs::createMeasurementOptions()
{
    pnlOptions = named(new QFrame(m_content), "pnlOptions");
    setBackgroundColor(*pnlOptions, ChartBackColor);
    pnlOptions->setFrameShape(QFrame::Panel);
    pnlOptions->setFrameShadow(QFrame::Sunken);
    setPaneControl(pnlOptions, QRect(375, 17595, 7215, 300));
    for (int index = 0; index < BodyMeasKinds; ++index) {
        const BodyMeasOption& option = bodyMeasOptions()[std::size_t(index)];
        optBodyTypes[index] = bodyTypeOption(pnlOptions, index);
        place(optBodyTypes[index], QRect(option.left, 45, option.width, 255));
    }
}

void frmGraphs::createChart(int chart, int chartTop, int noDataTop, const QRect& target)
{
    gphGraphs[chart] = new NRGraph(m_content);
    gphGraphs[chart]->setObjectName(QStringLiteral("gphGraph%1").arg(chart));
    gphGraphs[chart]->setBackColor(ChartBackColor);
    setPaneControl(gphGraphs[chart], QRect(BandLeft, chartTop, BandWidth, ChartHeight));

    pnlNoData[chart] = noDataPanel(m_content, QStringLiteral("pnlNoData%1").arg(chart));
    setPaneControl(pnlNoData[chart], QRect(NoDataLeft, noDataTop, NoDataWidth, NoDataHeight));
    if (target.isValid()) {
        pnlTargets[chart] = targetPanel(m_content, QStringLiteral("pnlTarget%1").arg(chart));
        setPaneControl(pnlTargets[chart], target);
    }
}

void frmGraphs::connectControls()
{
    for (int chart = 1; chart <= 4; ++chart) {
        connect(cmdRedraw[chart], &QPushButton::clicked, this, [this, chart] { cmdRedraw_Click(chart); });
        connect(cmdPrint[chart], &QPushButton::clicked, this, [this, chart] { cmdPrint_Click(chart); });
        connect(cmdZoom[chart], &QPushButton::clicked, this, [this, chart] { cmdZoom_Click(chart); });
        connect(gphGraphs[chart], &NRGraph::MouseDown, this,
                [this, chart](qint16 button, qint16, float x, float y) { gphGraph_MouseDown(chart, button, x, y); });
    }
    connect(cmdZoomBMI, &QPushButton::clicked, this, &frmGraphs::cmdZoomBMI_Click);
    // The date lists of charts 1 to 3 and the nutrient list drop on any press; chart 4's are plain.
    for (int chart = 1; chart <= 3; ++chart) {
        dropOnPress(*cboBegDates[chart]);
        dropOnPress(*cboEndDates[chart]);
    }
    dropOnPress(*cboNutrientID);
    setUpDateList(*cboBegDates[1], m_datTempGraph1, QStringLiteral("ThisWeek"));
    setUpDateList(*cboEndDates[1], m_datTempGraph1, QStringLiteral("ThisWeek"));
    setUpDateList(*cboBegDates[2], m_datWeightLoss, QStringLiteral("ThisDate"));
    setUpDateList(*cboEndDates[2], m_datWeightLoss, QStringLiteral("ThisDate"));
    setUpDateList(*cboBegDates[3], m_datNetCalories, QStringLiteral("ThisDate"));
    setUpDateList(*cboEndDates[3], m_datNetCalories, QStringLiteral("ThisDate"));
    setUpDateList(*cboBegDates[4], m_datMeasurements, QStringLiteral("ThisDate"));
    setUpDateList(*cboEndDates[4], m_datMeasurements, QStringLiteral("ThisDate"));
    cboNutrientID->events().initColumnProps = [this] { cboNutrientID_InitColumnProps(); };
    cboNutrientID->events().click = [this] { cboNutrientID_Click(); };
    for (int index = 0; index < BodyMeasKinds; ++index)
        connect(optBodyTypes[index], &QRadioButton::clicked, this, [this, index] { optBodyType_Click(index); });
    connect(SSScroll1->verticalScrollBar(), &QScrollBar::valueChanged, pnlOptions, qOverload<>(&QWidget::update));
}

void frmGraphs::setPaneControl(QWidget* control, const QRect& twips) { place(control, twips); }

// ---- ChartWindow -------------------------------------------------------------------------------

NRGraph* frmGraphs::gphGraph(int chart) const { return chart >= 1 && chart <= 4 ? gphGraphs[chart] : nullptr; }

platform::DataCombo* frmGraphs::cboBegDate(int chart) const
{
    return chart >= 1 && chart <= 4 ? cboBegDates[chart] : nullptr;
}

platform::DataCombo* frmGraphs::cboEndDate(int chart) const
{
    return chart >= 1 && chart <= 4 ? cboEndDates[chart] : nullptr;
}

QLabel* frmGraphs::pnlTarget(int chart) const { return chart >= 1 && chart <= 3 ? pnlTargets[chart] : nullptr; }

QList<QRadioButton*> frmGraphs::optBodyType() const { return {optBodyTypes.begin(), optBodyTypes.end()}; }

// ---- Loading -----------------------------------------------------------------------------------

void frmGraphs::Form_Load()
{
    const core::MainState& state = core::mainState();
    platform::SqlParams person;
    person.set(QStringLiteral("PersonID"), calendar::profileParam(state.CurrentPersonID));

    m_datWeightLoss->setRecordSource(QStringLiteral("SELECT weight_loss.ThisDate from weight_loss "
                                                    "WHERE weight_loss.PersonID=:PersonID ORDER BY weight_loss.ThisDate;"),
                                     person);
    m_datWeightLoss->refresh();

    for (QLabel* band : {lblTitle[1], lblTitle[2], lblTitle[3], lblTitle[4], lblTitleBMI})
        setBackgroundColor(*band, units::OleColor(state.BackColor));
    for (QFrame* underline : shpCombo1)
        setBackgroundColor(*underline, units::OleColor(state.BackColor));

    const auto legend = bmiLegendColors(core::GetNumColors());
    for (int i = 0; i < 6; ++i)
        setBackgroundColor(*shpBMI[i], legend[std::size_t(i)]);

    RedrawChart(gphGraphs[3], this, 1);
    // The list shows the quantity chart 3 now stands for (the options window may have changed it).
    cboNutrientID_InitColumnProps();

    m_datMeasurements->setRecordSource(QStringLiteral("SELECT measurements.ThisDate from measurements "
                                                      "WHERE measurements.PersonID=:PersonID "
                                                      "ORDER BY measurements.ThisDate;"),
                                       person);
    m_datMeasurements->refresh();

    m_bmiScrollWidth = core::options().UomID == 1 ? BmiScrollWidthPounds : BmiScrollWidthKilograms;
    sizeBmiPane();
    SSScroll1->verticalScrollBar()->setValue(0);
    SSScroll1->update();
}

// ---- Activation --------------------------------------------------------------------------------

void frmGraphs::Form_Activate()
{
    ChartState& charts = chartState();
    const core::MainState& state = core::mainState();
    if (charts.GraphsDrawn || m_drawing || !SSScroll1->isEnabled())
        return;
    if (!state.FirstWeightDate.isValid()) {
        askForWeights();
        return;
    }
    if (state.Lumara) {
        core::pendingHooks().QueryLumaraChart(false);
        useProgrammeHelp();
    }
    const QScopedValueRollback drawing(m_drawing, true);
    // A long-kept profile takes a while: the progress window shows once it has taken half a second.
    core::DelayedMeter meter(windowTitle(), QStringLiteral("Drawing Charts...Please Wait"));
    constexpr int Steps = 4;
    drawWeightCharts();
    meter.update(1, Steps);
    drawChart3();
    meter.update(2, Steps);
    ctlBMI1->DrawBMI(false);
    // Without a height the chart stays blank: nothing to magnify.
    cmdZoomBMI->setEnabled(ctlBMI::profileHasBmi());
    meter.update(3, Steps);
    drawChart4();
    meter.update(Steps, Steps);
    charts.GraphsDrawn = true;
}

// At a switch or Log Off the main window takes the window down instead.
void frmGraphs::followDataChange(core::DataChange change)
{
    if (change == core::DataChange::LogOff || s_loaded != this || isHidden())
        return;
    // The user stays where they were: the pane's place, each chosen range and the measurement.
    const int down = SSScroll1->verticalScrollBar()->value();
    const int across = SSScroll1->horizontalScrollBar()->value();
    const int bmiAcross = SSScroll2->horizontalScrollBar()->value();
    const Choices kept = change == core::DataChange::Profile ? Choices{} : choices();
    chartState().GraphsDrawn = false;
    Form_Load();
    Form_Activate();
    restoreChoices(kept);
    for (int chart = 1; chart <= 4; ++chart) {
        if (gphGraphs[chart]->model().Data.isAllocated()) // never under its notice
            redrawShownRange(chart);
    }
    ctlBMI1->DrawBMI(false);
    SSScroll1->verticalScrollBar()->setValue(down);
    SSScroll1->horizontalScrollBar()->setValue(across);
    SSScroll2->horizontalScrollBar()->setValue(bmiAcross);
}

// "Graphing Unavailable": Yes shows the calendar, any other answer leaves this window inert.
bool frmGraphs::askForWeights()
{
    platform::MessageBoxRequest request;
    request.text = QStringLiteral("To use this feature, you need to have at least one weight recorded in the Data "
                                  "Calendar.  Would you like to do this now?");
    request.title = QStringLiteral("Graphing Unavailable");
    request.buttons = platform::Buttons::YesNo;
    request.icon = platform::Icon::Question;
    request.onHelp = [this] { core::ShowHelp(this, false, 12); };
    if (platform::Modal::messageBox(request) == platform::Answer::Yes) {
        core::pendingHooks().ShowForm(QStringLiteral("frmData"));
        return true;
    }
    disableEveryControl();
    return false;
}

void frmGraphs::disableEveryControl()
{
    for (QWidget* control : findChildren<QWidget*>())
        control->setEnabled(false);
}

void frmGraphs::useProgrammeHelp()
{
    setProperty(HelpContextProperty, ProgrammeHelpContext);
    for (QWidget* control : findChildren<QWidget*>())
        control->setProperty(HelpContextProperty, ProgrammeHelpContext);
}

void frmGraphs::drawWeightCharts()
{
    const core::MainState& state = core::mainState();
    if (spansTwoDays(state.FirstWeightDate, state.LastWeightDate)) {
        FillWeightArray();
        RedrawChart(gphGraphs[1], this, 1);
        RedrawChart(gphGraphs[2], this, 1);
        // With the programme on, chart 1 and its buttons are the programme's.
        if (!state.Lumara)
            showChart(1);
        showChart(2);
        return;
    }
    if (state.Lumara)
        RedrawChart(gphGraphs[1], this, 1);
    else
        showNoData(1, WeightNoData);
    showNoData(2, WeightNoData);
}

bool frmGraphs::drawChart3()
{
    FillNutrientArray();
    const ChartState& charts = chartState();
    if (spansTwoDays(charts.NutrientFirstDate, charts.NutrientLastDate)) {
        DrawWholeNutrientSeries(*this);
        showChart(3);
        return true;
    }
    showNoData(3, mealsNoDataText(core::mainState().CurrentPersonID));
    return false;
}

void frmGraphs::drawChart4()
{
    FillBodyMeasArray();
    const ChartState& charts = chartState();
    const bool sample = isSampleProfile(core::mainState().CurrentPersonID);
    if (spansTwoDays(charts.MeasFirstDate, charts.MeasLastDate)) {
        showChart(4);
        DrawWholeBodyMeasSeries(*this);
        return;
    }
    showNoData(4, sample ? SampleMeasurementsNoData : MeasurementsNoData);
}

void frmGraphs::showNoData(int chart, const QString& text)
{
    clearChart(chart);
    if (QLabel* target = pnlTarget(chart))
        target->hide();
    pnlNoData[chart]->setText(text);
    pnlNoData[chart]->show();
    pnlNoData[chart]->raise();
    setChartButtons(chart, false);
}

void frmGraphs::showChart(int chart)
{
    pnlNoData[chart]->hide();
    setChartButtons(chart, true);
}

void frmGraphs::setChartButtons(int chart, bool enabled)
{
    cmdRedraw[chart]->setEnabled(enabled);
    cmdPrint[chart]->setEnabled(enabled);
    cmdZoom[chart]->setEnabled(enabled);
}

void frmGraphs::showEvent(QShowEvent* event)
{
    ChartWindow::showEvent(event);
    // The window is shown as the main window's working window: it activates once shown.
    if (m_activationQueued)
        return;
    m_activationQueued = true;
    QTimer::singleShot(0, this, &frmGraphs::Form_Activate);
}

void frmGraphs::closeEvent(QCloseEvent* event)
{
    chartState().GraphsDrawn = false;
    if (s_loaded == this)
        s_loaded = nullptr;
    ChartWindow::closeEvent(event);
}

// ---- Layout ------------------------------------------------------------------------------------

void frmGraphs::resizeEvent(QResizeEvent* event)
{
    ChartWindow::resizeEvent(event);
    if (!m_inLayout)
        Form_Resize();
}

void frmGraphs::Form_Resize()
{
    m_inLayout = true;
    setUpdatesEnabled(false);
    core::MainState& state = core::mainState();
    const int viewWidth = state.ViewAreaWidth > 0 ? state.ViewAreaWidth : int(units::pixelsToTwips(width()));
    const int viewHeight = state.ViewAreaHeight > 0 ? state.ViewAreaHeight : int(units::pixelsToTwips(height()));
    if (state.LastViewWidth != 0 && viewWidth > 0 && viewHeight > 0) {
        const double rx = double(state.LastViewWidth) / viewWidth;
        const double ry = double(state.LastViewHeight) / viewHeight;
        if (rx != 1 || ry != 1)
            rescale(rx, ry);
    }
    sizePane();
    sizeBmiPane();
    placeTargets();
    if (chartState().GraphsDrawn) {
        // A chart covered by its not-enough-data notice has no table to draw.
        for (int chart = 1; chart <= 4; ++chart) {
            if (gphGraphs[chart]->model().Data.isAllocated())
                gphGraphs[chart]->Refresh();
        }
        if (state.FirstWeightDate.isValid())
            ctlBMI1->DrawBMI(false);
    }
    state.LastViewWidth = viewWidth;
    state.LastViewHeight = viewHeight;
    setUpdatesEnabled(true);
    m_inLayout = false;
}

// The charts and their bands follow the width of the view area; the rest keeps its place.
void frmGraphs::rescale(double rx, double ry)
{
    Q_UNUSED(ry);
    QWidget* notice = core::pendingHooks().NewResizeMessage();
    if (notice) {
        // Painted at once, without pumping events: a close or a profile switch must not run
        // while the layout is half done.
        notice->show();
        notice->repaint();
    }
    SSScroll1->verticalScrollBar()->setValue(0);
    SSScroll2->horizontalScrollBar()->setValue(0);
    QList<QWidget*> stretched{SSScroll2, lblTitleBMI};
    for (int chart = 1; chart <= 4; ++chart)
        stretched << gphGraphs[chart] << lblTitle[chart];
    for (QWidget* control : stretched) {
        QRect twips = twipsOf(control);
        twips.setWidth(int(units::roundToLong(twips.width() / rx)));
        place(control, twips);
    }
    if (notice) {
        notice->close();
        notice->deleteLater();
    }
}

// The pane fills the view area less a margin; its content ends below the last chart.
void frmGraphs::sizePane()
{
    const int paneWidth = qMax(0, int(units::pixelsToTwips(width())) - PaneMargin);
    const int paneHeight = qMax(0, int(units::pixelsToTwips(height())) - PaneMargin);
    place(SSScroll1, QRect(0, 0, paneWidth, paneHeight));
    const QRect last = twipsOf(gphGraphs[4]);
    const int contentHeight = last.y() + last.height() + ContentBottomMargin;
    int contentWidth = 0;
    for (int chart = 1; chart <= 4; ++chart)
        contentWidth = qMax(contentWidth, twipsOf(gphGraphs[chart]).right() + 1 + BandLeft);
    m_content->resize(units::twipsToPx(contentWidth, contentHeight));
}

// The BMI pane scrolls across its scrollable width; a wider pane shows white to its edge.
void frmGraphs::sizeBmiPane()
{
    const int frame = 2 * SSScroll2->frameWidth();
    const int viewportWidth = SSScroll2->width() - frame;
    const int viewportHeight = SSScroll2->height() - frame - SSScroll2->horizontalScrollBar()->sizeHint().height();
    m_bmiContent->resize(qMax(units::twipsToPx(m_bmiScrollWidth), viewportWidth), viewportHeight);
}

// Each target caption stays at its chart's upper right corner.
void frmGraphs::placeTargets()
{
    for (int chart = 1; chart <= 3; ++chart) {
        const QRect graph = twipsOf(gphGraphs[chart]);
        QRect target = twipsOf(pnlTargets[chart]);
        target.moveTo(graph.x() + graph.width() - target.width() - TargetInset, graph.y() + TargetDrop);
        place(pnlTargets[chart], target);
    }
}

// ---- Commands ----------------------------------------------------------------------------------

void frmGraphs::cmdRedraw_Click(int chart)
{
    platform::DataCombo* begin = cboBegDates[chart];
    platform::DataCombo* end = cboEndDates[chart];
    if (begin->text().isEmpty() || end->text().isEmpty())
        return;
    const QDate b = comboDate(*begin);
    const QDate e = comboDate(*end);
    if (!b.isValid() || !e.isValid())
        return;
    if (rangeAccepted(b, e)) {
        rememberChosenRange(chart, b, e);
        DrawChartRange(chart, b, e, false);
    }
}

void frmGraphs::cmdPrint_Click(int chart)
{
    if (!confirmPrint())
        return;
    const auto [from, to] = drawnRangeTexts(chart);
    gphGraphs[chart]->DoPrint(printedTitle(printTitle(chart), from, to));
}

QString frmGraphs::printTitle(int chart) const
{
    switch (chart) {
    case 1:
    case 2:
        return lblGraphTitle[chart]->text().mid(3);
    case 3:
        return lblGraphTitle3[1]->text();
    default: {
        const int kind = chosenBodyMeasKind(*this);
        return kind ? QString::fromLatin1(bodyMeasKind(kind)->printTitle) : QString();
    }
    }
}

void frmGraphs::cmdZoom_Click(int chart) { frmGraphsZoom::Magnify(chart); }

void frmGraphs::cmdZoomBMI_Click() { frmGraphsZoomBMI::Magnify(); }

void frmGraphs::gphGraph_MouseDown(int chart, qint16 button, float x, float y)
{
    if (button != RightButton)
        return;
    popUpChartMenu(gphGraphs[chart], this, QPointF(x, y));
}

void frmGraphs::cboNutrientID_InitColumnProps()
{
    fillNutrientList(*cboNutrientID);
    cboNutrientID->setValue(core::options().NutrientID);
}

void frmGraphs::cboNutrientID_Click()
{
    core::options().NutrientID = cboNutrientID->value().toInt();
    const QDate begin = comboDate(*cboBegDates[3]);
    const QDate end = comboDate(*cboEndDates[3]);
    RedrawChart(gphGraphs[3], this, 1);
    // A quantity without two days of data shows the notice, never the last quantity's figures.
    if (drawChart3() && begin.isValid() && end.isValid()) {
        setComboDate(*cboBegDates[3], begin);
        setComboDate(*cboEndDates[3], end);
        redrawShownRange(3);
    }
}

void frmGraphs::optBodyType_Click(int index)
{
    Q_UNUSED(index);
    const QDate begin = comboDate(*cboBegDates[4]);
    const QDate end = comboDate(*cboEndDates[4]);
    if (begin.isValid() && end.isValid())
        DoGraph4(begin, end, false);
}

} // namespace charts
