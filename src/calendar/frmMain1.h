#pragma once

#include "units/Colors.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace platform {
class Database;
}

namespace calendar {

struct GoalStats;

// What the panel's load takes from the program: the current profile and the edition switches.
struct SummaryPanelProfile {
    // From MainState and the option set.
    static SummaryPanelProfile current();

    QString CurrentPersonID;
    units::OleColor BackColor = 0xFFFFFF;
    QString UomDisplay; // the weight unit's label, such as "Lbs"
    bool Crew = false;
    bool CrewLoginMode = false;
    bool CrewSponsor = false;
};

// The goal summary panel docked along the top of the main window: the profile's name and goal and
// the five progress figures that UpdateStats writes. Other windows read the figures from the
// panels by name (txtLbsLeft, txtLbsLost, txtGoal, txtLbsPerWeek, txtPersonName).
class frmMain1 : public QWidget {
    Q_OBJECT
public:
    // The panel's height as designed, in twips; the main window gives it its own width.
    static constexpr int DesignHeight = 750;

    explicit frmMain1(QWidget* parent = nullptr);
    ~frmMain1() override;

    // The panel shown last (the main window unloads and shows it again at each profile switch).
    static frmMain1* current();

    // Binds the panel to the profile's people row and colours and captions it. A failing step is
    // logged and the load goes on.
    void Form_Load(platform::Database& db, const SummaryPanelProfile& profile);
    // The same for the current profile on MainDB.
    void Form_Load();
    // The stored goal of the bound profile; nullopt when it is empty.
    std::optional<double> goal() const { return goal_; }
    // Writes the five figures.
    void showStats(const GoalStats& stats);

    QSize sizeHint() const override;

    QLabel* txtPersonName = nullptr;
    QToolButton* cmdProfiles = nullptr;
    QLabel* lblGoal = nullptr;
    QLabel* txtGoal = nullptr;
    QLabel* lblLbsLost = nullptr;
    QLabel* txtLbsLost = nullptr;
    QLabel* lblLbsPerWeek = nullptr;
    QLabel* txtLbsPerWeek = nullptr;
    QLabel* lblLbsLeft = nullptr;
    QLabel* txtLbsLeft = nullptr;
    QLabel* lblDaysLeft = nullptr;
    QLabel* txtDaysLeft = nullptr;
    QLabel* lblProjDate = nullptr;
    QLabel* txtProjDate = nullptr;
    QLabel* pnlCrewTitle = nullptr;

public Q_SLOTS:
    // Asks for the profile-selection window (not modal).
    void cmdProfiles_Click();
    // In the multi-profile edition outside login mode, the same as the profile button.
    void txtPersonName_Click();

Q_SIGNALS:
    // The main window answers by showing the profile-selection window.
    void profileSelectionRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createFigure(QLabel*& caption, QLabel*& value, const char* captionName, const char* valueName, int left,
                      const QString& captionText, const QString& toolTip,
                      int width = 0); // 0: the figures' width
    bool bindPeople(platform::Database& db, const QString& personId);
    void paintCaptions(units::OleColor color);
    void setUnitCaptions(const QString& uomDisplay);
    void showProfileButton();

    std::optional<double> goal_;
    bool nameClickable_ = false;
};

} // namespace calendar
