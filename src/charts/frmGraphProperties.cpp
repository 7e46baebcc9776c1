#include "charts/frmGraphProperties.h"

#include "charts/BodyMeasSeries.h"
#include "charts/ChartDrawing.h"
#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "charts/ChartWindowLook.h"
#include "charts/RedrawChart.h"
#include "colorbox/OpalColorBox.h"
#include "core/MainState.h"
#include "core/OptionSet.h"
#include "core/Options.h"
#include "core/UserSave.h"
#include "core/WindowHelpers.h"
#include "platform/DataCombo.h"
#include "platform/GridColumns.h"
#include "units/Twips.h"
#include "platform/ReaderNames.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace charts {
namespace {

const std::array<const char*, 8> LineWidthNames = {"Very Fine (default)", "Fine", "Medium-Fine", "Medium",
                                                   "Medium-Heavy", "Heavy", "Very Heavy", "Huge"};
constexpr std::array<int, 8> OptionLefts = {240, 1080, 1920, 2640, 3480, 4440, 5280, 6000};

QLabel* panelLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = named(new QLabel(text, parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

frmGraphProperties::frmGraphProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGraphProperties"));
    setWindowTitle(QStringLiteral("Chart Properties"));
    useChartWindowLook(*this);
    createControls();
    setFixedSize(units::twipsToPx(DesignWidth, DesignHeight));
    Form_Load();
}

void frmGraphProperties::place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(units::twipsToPx(left, top, width, height));
}

void frmGraphProperties::createControls()
{
    chkShowGridlines1 = named(new QCheckBox(QStringLiteral(" Show Gridlines"), this), "chkShowGridlines1");
    place(chkShowGridlines1, 240, 195, 1935, 255);
    chkShowDataLabels1 = named(new QCheckBox(QStringLiteral(" Show Data Labels"), this), "chkShowDataLabels1");
    place(chkShowDataLabels1, 240, 555, 1935, 255);
    chkPlotPoints1 = named(new QCheckBox(QStringLiteral(" Plot Data Points"), this), "chkPlotPoints1");
    place(chkPlotPoints1, 240, 915, 1935, 255);

    SSPanel52 = panelLabel(this, "SSPanel52", QStringLiteral("Line Width:"));
    place(SSPanel52, 3240, 135, 855, 315);
    cboLineWidth1 = named(new platform::DataCombo(this), "cboLineWidth1");
    // Each column as wide as its heading and its longest entry.
    cboLineWidth1->columns().assign({platform::GridColumnProps::make(QStringLiteral("LineWidth"), {}, {}, 1050),
                                     platform::GridColumnProps::make(QStringLiteral("LineDescription"), {}, {}, 1950)});
    cboLineWidth1->setBoundColumn(QStringLiteral("LineWidth"));
    cboLineWidth1->setListField(QStringLiteral("LineDescription"));
    cboLineWidth1->events().initColumnProps = [this] {
        for (int width = 1; width <= 8; ++width)
            cboLineWidth1->addItem(QStringLiteral("%1\t%2").arg(width).arg(QString::fromLatin1(LineWidthNames[width - 1])));
    };
    cboLineWidth1->events().mouseDown = [this](int, int, double, double) { cboLineWidth1->setDroppedDown(true); };
    place(cboLineWidth1, 4350, 150, 2145, 285);

    SSPanel51 = panelLabel(this, "SSPanel51", QStringLiteral("Line Color:"));
    place(SSPanel51, 3240, 495, 855, 315);
    cboLineColor1 = named(new OpalColorBox(this), "cboLineColor1");
    cboLineColor1->setPalette(qint32(ap8x8));
    place(cboLineColor1, 4335, 495, 2175, 315);
    SSPanel50 = panelLabel(this, "SSPanel50", QStringLiteral("Points/Labels:"));
    place(SSPanel50, 3240, 855, 1095, 315);
    cboPointColor1 = named(new OpalColorBox(this), "cboPointColor1");
    cboPointColor1->setPalette(qint32(ap8x8));
    place(cboPointColor1, 4335, 855, 2175, 315);
    platform::nameByCaption(SSPanel52, cboLineWidth1);
    platform::nameByCaption(SSPanel51, cboLineColor1);
    platform::nameByCaption(SSPanel50, cboPointColor1);

    Label3 = named(new QLabel(QStringLiteral("Show this Body Measurement First:"), this), "Label3");
    place(Label3, 240, 1395, 2775, 255);
    Label3->hide();
    for (int index = 0; index < 8; ++index) {
        const BodyMeasOption& option = bodyMeasOptions()[std::size_t(index)];
        optBodyType[index] = bodyTypeOption(this, index);
        place(optBodyType[index], OptionLefts[std::size_t(index)], 1695, option.width, 255);
        optBodyType[index]->hide();
    }

    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK");
    cmdOK->setToolTip(QStringLiteral("Click here to close and save your settings"));
    place(cmdOK, 2400, 1500, 975, 375);
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdCancel->setToolTip(QStringLiteral("Click here to cancel any changes"));
    place(cmdCancel, 3480, 1500, 975, 375);
    for (QLabel* label : {SSPanel52, SSPanel51, SSPanel50, Label3})
        fitCaption(*label, 6);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmGraphProperties::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGraphProperties::cmdCancel_Click);
}

void frmGraphProperties::Form_Load()
{
    core::CenterForm(this);
    m_chart = ChartWindow::chartNumber(chartState().ActiveChart);
    if (m_chart == 0)
        return;
    const core::Options& options = core::options();
    chkShowGridlines1->setChecked(options.ShowGridlines[m_chart]);
    chkShowDataLabels1->setChecked(options.ShowDataLabels[m_chart]);
    chkPlotPoints1->setChecked(options.PlotPoints[m_chart]);
    cboLineColor1->setSelectedColor(options.LineColor[m_chart]);
    cboPointColor1->setSelectedColor(options.PointColor[m_chart]);
    if (m_chart == 4)
        showMeasurementChoice();
}

// The body-measurement chart also chooses the measurement it shows first.
void frmGraphProperties::showMeasurementChoice()
{
    const int kind = kindFromBodyMeasDefault(core::options().BodyMeasDefault);
    optBodyType[kind - 1]->setChecked(true);
    setFixedSize(units::twipsToPx(MeasurementWidth, MeasurementHeight));
    place(cmdOK, 2640, 2460, 975, 375);
    place(cmdCancel, 3720, 2460, 975, 375);
    Label3->show();
    for (QRadioButton* option : optBodyType)
        option->show();
    core::CenterForm(this);
}

void frmGraphProperties::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_activated)
        Form_Activate();
}

void frmGraphProperties::Form_Activate()
{
    m_activated = true;
    cboLineWidth1->initColumnProps();
    if (m_chart != 0)
        cboLineWidth1->setValue(core::options().LineWidth[m_chart]);
}

void frmGraphProperties::storeSettings()
{
    core::Options& options = core::options();
    options.ShowGridlines[m_chart] = chkShowGridlines1->isChecked();
    options.ShowDataLabels[m_chart] = chkShowDataLabels1->isChecked();
    options.PlotPoints[m_chart] = chkPlotPoints1->isChecked();
    bool isNumber = false;
    const int width = cboLineWidth1->value().toInt(&isNumber);
    if (isNumber)
        options.LineWidth[m_chart] = width;
    options.LineColor[m_chart] = cboLineColor1->SelectedColor();
    options.PointColor[m_chart] = cboPointColor1->SelectedColor();
    if (m_chart != 4)
        return;
    for (int index = 0; index < 8; ++index) {
        if (optBodyType[index]->isChecked()) {
            options.BodyMeasDefault = bodyMeasDefaultFromKind(index + 1);
            break;
        }
    }
}

// The settings are stored before the chart is drawn with them: a refusal of the settings file is
// told and keeps the window, the chart and the options as the file holds them.
void frmGraphProperties::cmdOK_Click()
{
    const ChartState& state = chartState();
    core::UserSave save({QStringLiteral("frmGraphProperties"), QStringLiteral("cmdOK_Click")});
    if (m_chart != 0)
        storeSettings();
    if (!save.storeSettings([] { core::SaveControlValues(); }))
        return;
    auto* form = qobject_cast<ChartWindow*>(state.ActiveChartForm.data());
    RedrawChart(state.ActiveChart, form, 0);
    const bool chartsShown = core::mainState().CurrentFormName == QLatin1String(ChartWindow::ChartsWindowName);
    if (form && form->isMagnified() && chartsShown)
        RedrawChart(state.ActiveChart, loadedChartsWindow(), 0);
    accept();
}

void frmGraphProperties::cmdCancel_Click() { reject(); }

} // namespace charts
