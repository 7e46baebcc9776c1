#pragma once

#include <QHash>
#include <QRectF>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace platform {
class DataGrid;
class DataSource;
}

namespace shell {

// The links working window: the web sites of the links table by rank. Pointing at a row lays two
// panels over it; a click on them opens the row's address in the web browser, as Enter, Space and
// a screen reader's press of a row do. Further: the
// resource-centre page, the links disclaimer and the links setup window.
//
// Positions are kept in twips, as designed, and scaled with the view area (Form_Resize).
class frmLinks : public QWidget {
    Q_OBJECT
public:
    explicit frmLinks(QWidget* parent = nullptr);
    ~frmLinks() override;

    void Form_Load();
    void Form_Resize();
    // The grid's rows read again (after the links setup window closed).
    void refreshLinks();

    // The grid row the panels cover, 0-based among the shown rows; -1 for none.
    int hoveredRow() const { return m_hoveredRow; }
    // A control's place in twips, as the window last laid it out.
    QRectF twipsGeometry(const QWidget* control) const { return m_twips.value(control); }

    platform::DataSource* datLinks;
    platform::DataGrid* grdLinks;
    QLabel* pnlLink1;
    QLabel* pnlLink;
    QLabel* pnlMoreLinks;
    QPushButton* cmdEdit;
    QPushButton* cmdDisclaimer;
    QFrame* Shape1;
    QFrame* Shape2;
    QFrame* Shape3;
    QFrame* Shape4;

public Q_SLOTS:
    void pnlLink_Click();
    void pnlMoreLinks_Click();
    void cmdDisclaimer_Click();
    void cmdEdit_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildGrid();
    void placeForDesignView();
    void place(QWidget* control, const QRectF& twips);
    void scaleControls(double rx, double ry);
    void layoutPanels();
    void grdLinks_MouseMove(double y);
    void hidePanels();
    void openAddress(const QString& address, bool ownPage);
    // The grid's current row's address, opened as the panel over the row opens it.
    void openCurrentLink();

    QHash<const QWidget*, QRectF> m_twips;
    int m_hoveredRow = -1;
};

} // namespace shell
