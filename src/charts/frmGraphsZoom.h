#pragma once

#include "charts/ChartWindow.h"
#include "core/DataChanges.h"

#include <QPointer>

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class DataCombo;
class DataSource;
} // namespace platform

namespace charts {

class NRGraph;

// A chart of the charts window magnified in a window of its own, at the main window's size:
// frmGraphsZoom1 (weight lost by week) to frmGraphsZoom4 (body measurements). It takes the charts
// window's date range (and for chart 3 its title, for chart 4 its measurement) when it loads,
// draws with the same set-up, and has its own range, Redraw, Print and Close. One window of each
// number exists at a time; it is not modal and has no owner.
class frmGraphsZoom : public ChartWindow {
    Q_OBJECT
public:
    // The charts window's Magnify: loads and shows the window of the chart, or brings the one
    // already loaded to the front.
    static frmGraphsZoom* Magnify(int chart);
    static frmGraphsZoom* loaded(int chart);

    explicit frmGraphsZoom(int chart, QWidget* parent = nullptr);
    ~frmGraphsZoom() override;

    int chart() const { return m_chart; }

    // ChartWindow
    NRGraph* gphGraph(int chart) const override;
    platform::DataCombo* cboBegDate(int chart) const override;
    platform::DataCombo* cboEndDate(int chart) const override;
    QLabel* pnlTarget(int chart) const override;
    platform::DataSource* datTempGraph1() const override { return m_chart == 1 ? m_dates : nullptr; }
    platform::DataSource* datNetCalories() const override { return m_chart == 3 ? m_dates : nullptr; }
    QLabel* graph3Title() const override { return m_chart == 3 ? lblGraphTitle3[1] : nullptr; }
    QList<QRadioButton*> optBodyType() const override;

    // The design client size, and the smallest one allowed, in twips.
    QSize designSize() const;
    QSize minimumClientSize() const;
    QRect twipsGeometry(const QWidget* control) const { return twipsOf(control); }

    QLabel* lblTitle = nullptr;
    QLabel* lblGraphTitle = nullptr;               // windows 1, 2 and 4
    std::array<QLabel*, 2> lblGraphTitle3{};       // window 3: "3." and the title
    platform::DataCombo* cboBegDateN = nullptr;    // named cboBegDate<n>
    QLabel* lblTo = nullptr;
    platform::DataCombo* cboEndDateN = nullptr;    // named cboEndDate<n>
    std::array<QFrame*, 2> shpCombo1{};            // under the date lists; window 3 also under its nutrient list
    std::array<QFrame*, 2> shpCombo2{};
    QPushButton* cmdRedraw = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    NRGraph* gphGraphN = nullptr;                  // named gphGraph<n>
    QLabel* pnlTargetN = nullptr;                  // windows 1 to 3, named pnlTarget<n>
    platform::DataCombo* cboNutrientID = nullptr;  // window 3
    QLabel* pnlNoData = nullptr;                   // window 3: a quantity with too little data
    QFrame* pnlOptions = nullptr;                  // window 4
    std::array<QRadioButton*, 8> optBodyTypes{};   // window 4

    // Window-level values (twips), and whether the window has been activated.
    int PrevWidth = 0;
    int PrevHeight = 0;
    int MinWidth = 0;
    int MinHeight = 0;
    bool Activated = false;

public Q_SLOTS:
    void cmdRedraw_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cboNutrientID_Click();
    void optBodyType_Click(int index);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createHeader(int comboTop, int buttonTop);
    void createChart3Controls();
    void createMeasurementOptions();
    void connectControls();
    int chartTop() const;

    void Form_Load();
    void takeProfileColor();
    void takeMainWindowSize();
    void bindDates();
    void takeOverChartsWindow();
    void takeOverRange(int chart);
    void Form_Resize();
    void handBackNutrient();
    // Every change the charts window follows: the chart is read and drawn again for the profile
    // now current, keeping the range and measurement chosen here; at Log Off the window closes.
    void followDataChange(core::DataChange change);
    void drawWholeHistory();
    bool profileHasChart();
    void showDrawn(bool drawn);
    // Window 3 after a new quantity: its notice (nothing drawn, Redraw and Print off) when the
    // quantity has fewer than two days, else the chart. True when it draws.
    bool showChart3Data();
    QString printHead() const;

    int m_chart;
    platform::DataSource* m_dates = nullptr;
    bool m_loaded = false;
    static std::array<QPointer<frmGraphsZoom>, 5> s_loaded;
};

} // namespace charts
