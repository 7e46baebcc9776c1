#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace shell {

class NavPictureButton;

// The navigation frame docked at the main window's left, below the goal summary panel: one
// picture button per working window and one for the tools window. The button under the pointer
// gets a thin raised frame, gone when the pointer moves on or two seconds later. Journal and
// Planner carry the day shown into the window they open.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // The frame's width in twips: its etched right edge (Line1) plus 10.
    static constexpr int DesignWidth = 1180;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The programme's journal button when it is on.
    void Form_Load();
    // Hides the 24 hover lines and stops Timer2.
    void HideAllLines();
    // Stretches the two edge lines to the frame's height.
    void setEdgeHeight(int heightPixels);

    NavPictureButton* cmdData;
    NavPictureButton* cmdDiary;
    NavPictureButton* cmdPlanner;
    NavPictureButton* cmdGraphs;
    NavPictureButton* cmdTools;
    NavPictureButton* cmdLinks;
    QPushButton* cmdExit; // beyond the frame's width and hidden: never seen
    QLabel* pnlCrew1;     // the sponsor's picture (multi-profile edition)
    QTimer* Timer2;
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    // Hover frames: top, left, bottom, right of each picture button
    QFrame* linDataT; QFrame* linDataL; QFrame* linDataB; QFrame* linDataR;
    QFrame* linDiaryT; QFrame* linDiaryL; QFrame* linDiaryB; QFrame* linDiaryR;
    QFrame* linSetupT; QFrame* linSetupL; QFrame* linSetupB; QFrame* linSetupR;
    QFrame* linGraphsT; QFrame* linGraphsL; QFrame* linGraphsB; QFrame* linGraphsR;
    QFrame* linPlanT; QFrame* linPlanL; QFrame* linPlanB; QFrame* linPlanR;
    QFrame* linLinksT; QFrame* linLinksL; QFrame* linLinksB; QFrame* linLinksR;

public Q_SLOTS:
    void cmdData_Click();
    void cmdDiary_Click();
    void cmdPlanner_Click();
    void cmdGraphs_Click();
    void cmdTools_Click();
    void cmdLinks_Click();
    void cmdExit_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct HoverFrame {
        NavPictureButton* button;
        QFrame* lines[4];
    };

    // command: what a screen reader calls the picture button.
    NavPictureButton* makeButton(const char* name, const char* command, const char* picture, int topTwips,
                                 const QString& toolTip);
    QFrame* makeLine(const char* name, const QColor& color, int left, int top, int width, int height);
    void makeHoverFrame(NavPictureButton* button, QFrame*& top, QFrame*& left, QFrame*& bottom, QFrame*& right,
                        const char* stem);
    void showHoverFrame(NavPictureButton* button);
    void flagRewardlessPress(const QWidget* target, Qt::MouseButton button);
    const QWidget* pressedWidget(QObject* watched, const QMouseEvent& press) const;

    QList<HoverFrame> m_frames;
};

} // namespace shell
