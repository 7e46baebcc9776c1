#pragma once

#include "charts/ChartWindow.h"
#include "core/DataChanges.h"

#include <QPointer>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace platform {
class DataCombo;
class DataSource;
} // namespace platform

namespace charts {

class NRGraph;
class ctlBMI;

// "View Your Progress Graphically...": the charts working window. One pane scrolls through the
// current profile's five charts, each under a band with its title: the weight lost by week, the
// weight by day, chart 3's quantity by day, the body-mass-index chart and the body measurements.
// Charts 1 to 4 (gphGraph1 to gphGraph4; the fourth is captioned "5.") have a date range, Redraw,
// Print and Magnify; a chart without enough data is covered by a notice and its buttons are off.
// Controls keep their design places in twips; the charts and their bands widen with the view area.
class frmGraphs : public ChartWindow {
    Q_OBJECT
public:
    explicit frmGraphs(QWidget* parent = nullptr);
    ~frmGraphs() override;

    // The charts window loaded now, if any.
    static frmGraphs* loaded();

    // Binds the date lists, colours the bands and the legend, prepares chart 3's query and title.
    // Runs when the window is made, and again when the options window closes over it.
    Q_INVOKABLE void Form_Load();
    // Tests the data and draws every chart that has enough, once (until GraphsDrawn is cleared).
    // Runs after the window is first shown, after a profile switch and after the options window.
    Q_INVOKABLE void Form_Activate();

    // ChartWindow
    NRGraph* gphGraph(int chart) const override;
    platform::DataCombo* cboBegDate(int chart) const override;
    platform::DataCombo* cboEndDate(int chart) const override;
    QLabel* pnlTarget(int chart) const override;
    platform::DataSource* datTempGraph1() const override { return m_datTempGraph1; }
    platform::DataSource* datNetCalories() const override { return m_datNetCalories; }
    QLabel* graph3Title() const override { return lblGraphTitle3[1]; }
    QList<QRadioButton*> optBodyType() const override;

    // The BMI pane's scrollable width in twips: 11100 in pounds, 12300 in kilograms.
    int bmiScrollWidth() const { return m_bmiScrollWidth; }
    // The design content of the scrolling pane, in twips.
    static constexpr int ContentHeight = 21225;
    // The pane's content as laid out now (twips), for tests and the layout.
    QRect twipsGeometry(const QWidget* control) const { return twipsOf(control); }

    QScrollArea* SSScroll1 = nullptr;
    QScrollArea* SSScroll2 = nullptr;
    std::array<QLabel*, 5> lblTitle{};          // [1] .. [4]
    QLabel* lblTitleBMI = nullptr;
    std::array<QLabel*, 5> lblGraphTitle{};     // lblGraphTitle1, 2 and 4 at [1], [2], [4]
    std::array<QLabel*, 2> lblGraphTitle3{};    // "3." and the title of chart 3
    QLabel* lblGraphTitleBMI = nullptr;
    std::array<platform::DataCombo*, 5> cboBegDates{};
    std::array<platform::DataCombo*, 5> cboEndDates{};
    std::array<QLabel*, 5> lblTo{};
    std::array<QPushButton*, 5> cmdRedraw{};
    std::array<QPushButton*, 5> cmdPrint{};
    std::array<QPushButton*, 5> cmdZoom{};
    QPushButton* cmdZoomBMI = nullptr;
    std::array<NRGraph*, 5> gphGraphs{};
    ctlBMI* ctlBMI1 = nullptr;
    std::array<QLabel*, 4> pnlTargets{};        // [1] .. [3]
    std::array<QLabel*, 5> pnlNoData{};         // [1] .. [4]
    platform::DataCombo* cboNutrientID = nullptr;
    QFrame* pnlOptions = nullptr;
    std::array<QRadioButton*, 8> optBodyTypes{};
    std::array<QLabel*, 6> shpBMI{};
    std::array<QLabel*, 6> lblBMI{};
    QLabel* lblBMIWeight = nullptr;
    std::array<QLabel*, 6> lblBMIHeight{};
    std::array<QFrame*, 5> shpCombo1{};
    std::array<QFrame*, 9> shpCombo2{};

public Q_SLOTS:
    void cmdRedraw_Click(int chart);
    void cmdPrint_Click(int chart);
    void cmdZoom_Click(int chart);
    void cmdZoomBMI_Click();
    void cboNutrientID_Click();
    void optBodyType_Click(int index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Another window changed what the charts show: every chart is read and drawn again.
    void followDataChange(core::DataChange change);
    void createControls();
    void createBand(int chart, int top, int height, const QString& title, int headerTop, int buttonTop);
    void createChart(int chart, int chartTop, int noDataTop, const QRect& target);
    void createChart3Header();
    void createBmiBand();
    void createMeasurementOptions();
    void createDataSources();
    void connectControls();
    void cboNutrientID_InitColumnProps();
    void gphGraph_MouseDown(int chart, qint16 button, float x, float y);

    // Activation steps.
    bool askForWeights();
    void drawWeightCharts();
    // Chart 3 reads its series and draws all of it; a series of fewer than two days shows its
    // notice instead. True when drawn.
    bool drawChart3();
    void drawChart4();
    // A chart with too little data draws nothing and shows its notice; its buttons go off.
    void showNoData(int chart, const QString& text);
    // A chart that draws: the notice goes, the buttons come on.
    void showChart(int chart);
    void setChartButtons(int chart, bool enabled);
    void disableEveryControl();
    void useProgrammeHelp();

    // Layout steps.
    void Form_Resize();
    void rescale(double rx, double ry);
    void placeTargets();
    void sizePane();
    void sizeBmiPane();
    void setPaneControl(QWidget* control, const QRect& twips);

    QString printTitle(int chart) const;

    QWidget* m_content = nullptr;   // the content of SSScroll1
    QWidget* m_bmiContent = nullptr; // the content of SSScroll2
    platform::DataSource* m_datWeightLoss = nullptr;
    platform::DataSource* m_datMeasurements = nullptr;
    platform::DataSource* m_datTempGraph1 = nullptr;
    platform::DataSource* m_datNetCalories = nullptr;
    bool m_activationQueued = false;
    bool m_inLayout = false;
    bool m_drawing = false; // the charts are being drawn: the progress window's paints must not start again
    int m_bmiScrollWidth = 11100;
    static QPointer<frmGraphs> s_loaded;
};

} // namespace charts
