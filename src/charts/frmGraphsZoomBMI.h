#pragma once

#include "core/DataChanges.h"

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QScrollArea;

namespace charts {

class ctlBMI;

// The body-mass-index chart magnified, in a window of its own as wide as the main window: a
// title strip in the profile's colour with the title, the six-colour legend and Close, and the
// chart in a horizontally scrolling pane with its axis captions. Not modal and without an owner;
// it redraws the chart whenever it is activated or resized. Geometry is kept in twips.
class frmGraphsZoomBMI : public QWidget {
    Q_OBJECT
public:
    // The charts window's Magnify: loads and shows the window, or shows and activates the one
    // already loaded. With the programme on, the window and its controls take help context 22.
    static frmGraphsZoomBMI* Magnify();
    // The loaded window, if any.
    static frmGraphsZoomBMI* loaded();

    explicit frmGraphsZoomBMI(QWidget* parent = nullptr);
    ~frmGraphsZoomBMI() override;

    QLabel* lblTitle = nullptr;
    QLabel* lblGraphTitleBMI = nullptr;
    QPushButton* cmdClose = nullptr;
    std::array<QLabel*, 6> shpBMI{};
    std::array<QLabel*, 6> lblBMI{};
    QScrollArea* SSScroll2 = nullptr;
    ctlBMI* ctlBMI1 = nullptr;
    QLabel* lblBMIWeight = nullptr;
    std::array<QLabel*, 6> lblBMIHeight{};

    // Window-level values, in twips, set at load.
    int MinHeight = 0;
    int MinWidth = 0;
    int RecordedWidth = 0; // 0: no size recorded yet
    int RecordedHeight = 0;

    // A control's place in twips (inside the pane for the pane's children).
    QRectF twipsGeometry(const QWidget* control) const { return m_twips.value(control); }
    // The window's size in twips.
    double windowWidth() const;
    double windowHeight() const;
    // The pane's scrollable width in twips.
    double scrollExtent() const;

public Q_SLOTS:
    void cmdClose_Click();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    QLabel* label(QWidget* parent, const QString& name, const QRectF& twips, const QString& text);
    void place(QWidget* control, const QRectF& twips);
    void Form_Load();
    // The profile's colour and the pane's width for the unit system.
    void takeProfileLook();
    void Form_Activate();
    // Every change the charts window follows draws the chart again; at Log Off, and when the
    // profile now current has no weight, the window closes.
    void followDataChange(core::DataChange change);
    void Form_Resize();
    void rescale(double rx, double ry);
    void setWindowSize(double widthTwips, double heightTwips);

    QWidget* m_paneContent = nullptr;
    QHash<const QWidget*, QRectF> m_twips;
    static QPointer<frmGraphsZoomBMI> s_loaded;
};

} // namespace charts
