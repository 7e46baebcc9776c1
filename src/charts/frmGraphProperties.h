#pragma once

#include <QDialog>

#include <array>

class OpalColorBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class DataCombo;
}

namespace charts {

// "Chart Properties": edits the settings of the chart last right-clicked (ActiveChart, 1 to 4):
// grid lines, value labels, point squares, line width, line colour and point colour, and for the
// body-measurement chart the measurement it shows first. OK stores them, redraws the chart on its
// window (and on the charts window too when edited from a magnified one while the charts are the
// working window) and saves the option set; Cancel changes nothing. Modal.
class frmGraphProperties : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphProperties(QWidget* parent = nullptr);

    // The chart edited: 1 to 4, or 0 when ActiveChart is none of the four.
    int chart() const { return m_chart; }

    // Client sizes in twips: as designed, and for the body-measurement chart.
    static constexpr int DesignWidth = 6720;
    static constexpr int DesignHeight = 1980;
    static constexpr int MeasurementWidth = 7410;
    static constexpr int MeasurementHeight = 3075;

    QCheckBox* chkShowGridlines1 = nullptr;
    QCheckBox* chkShowDataLabels1 = nullptr;
    QCheckBox* chkPlotPoints1 = nullptr;
    QLabel* SSPanel52 = nullptr;
    platform::DataCombo* cboLineWidth1 = nullptr;
    QLabel* SSPanel51 = nullptr;
    OpalColorBox* cboLineColor1 = nullptr;
    QLabel* SSPanel50 = nullptr;
    OpalColorBox* cboPointColor1 = nullptr;
    QLabel* Label3 = nullptr;
    std::array<QRadioButton*, 8> optBodyType{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void place(QWidget* control, int left, int top, int width, int height);
    void Form_Load();
    void Form_Activate();
    void showMeasurementChoice();
    void storeSettings();

    int m_chart = 0;
    bool m_activated = false;
};

} // namespace charts
