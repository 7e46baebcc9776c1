#pragma once

#include "units/Colors.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tools {

class ShapeBox;
class ShapeLine;

// The fields of the profile's `people` row that the tools read; a NULL field is an invalid
// QVariant. The row is read once, when the window loads.
struct PeopleRow {
    bool found = false;
    QVariant Goal;
    QVariant GoalMethodID;
    QVariant GoalMethodLbsWeek;
    QVariant GoalMethodDate;
    QVariant BirthDate;
    QVariant HeightFeet;
    QVariant HeightInches;
    QVariant GenderID;
};

// The tools window: three calculators over the profile it was opened for, one panel shown at a
// time (the goal planner, the caloric-needs estimator, the body-fat assessment). It stands beside
// the main window, not modal. Its load reads the profile and its weights; its first activation
// shows the notice, checks that there is a weight and a birth date, and fills the tools' inputs.
// The goal planner's method, weekly amount and target date are written back into the profile
// when the window closes.
//
// The window's members are defined by topic: the frame here in frmTools.cpp, its controls in
// frmToolsDesign.cpp, and each tool in frmToolsPlanner.cpp, frmToolsCaloricNeeds.cpp and
// frmToolsBodyFat.cpp.
class frmTools : public QWidget {
    Q_OBJECT
public:
    explicit frmTools(QWidget* parent = nullptr);
    ~frmTools() override;

    // ---- The frame ----
    QFrame* pnlButtons;
    QLabel* SSPanel17;
    QComboBox* cboTools;
    QFrame* pnlTools1;
    QFrame* pnlTools2;
    QPushButton* cmdClose;
    QPushButton* cmdPrint;
    QPushButton* cmdHelp;
    QWidget* pnlPlanner;
    QWidget* pnlBMR;
    QWidget* pnlBodyFat;

    // ---- The goal planner ----
    QLabel* lblPlannerTitle;
    QLabel* lblPlannerIntro;
    std::array<ShapeBox*, 8> shpCell; // the four steps' boxes, then their shadows
    QLabel* SSPanel7;
    QLabel* SSPanel2;
    QLabel* SSPanel4;
    QLabel* SSPanel5;
    QLabel* Label1;
    QLabel* lblGoalUOM;
    QLabel* Label7;
    QLabel* Label3;
    QLabel* lblGoalMethodLbsWeek2;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* Label8;
    QLabel* Label9;
    QLineEdit* txtGoal;
    QLineEdit* txtGoal1;      // hidden: the profile's goal
    QLineEdit* txtGoalMethod; // hidden: the profile's method, "1" weekly amount, "2" date
    QRadioButton* optGoalLbs;
    QRadioButton* optGoalDate;
    QLineEdit* txtGoalMethodLbsWeek;
    QLineEdit* txtGoalMethodDate;
    QPushButton* cmdCalendar;
    QFrame* Picture1;
    QRadioButton* optInitialWeight;
    QRadioButton* optCurrentWeight;
    QPushButton* cmdCalculate;
    QLabel* txtGoalConstraint;

    // ---- The caloric-needs estimator ----
    QLabel* SSPanel18;
    QLabel* SSPanel20;
    QLabel* SSPanel19;
    QLabel* SSPanel9;
    QLabel* pnlBMRGender;
    QLabel* SSPanel11;
    QLabel* pnlBMRHeight;
    QLabel* SSPanel12;
    QRadioButton* optBMRCurrentWeight;
    QRadioButton* optBMRGoalWeight;
    QFrame* SSPanel1; // the goal weight's box and unit
    QLineEdit* txtBMRGoal;
    QLabel* pnlBMRUOM;
    QLabel* SSPanel10;
    QRadioButton* optBMRCurrentAge;
    QRadioButton* optBMROtherAge;
    QLineEdit* txtBMRAge;
    QLabel* pnlBMRYears;
    QPushButton* cmdBMRCalculate;
    QLabel* pnlBMRResults1;
    QLabel* pnlBMRValue;
    QLabel* pnlBMRResults2;
    QLabel* pnlBMRResults3;
    QLabel* SSPanel16;
    QLabel* SSPanel26;
    std::array<ShapeBox*, 3> shpBMRActivity;
    std::array<QRadioButton*, 3> optBMRActivity;
    std::array<QLabel*, 3> pnlBMRActivityDesc;
    std::array<QLabel*, 3> pnlBMRActivity;
    QLabel* pnlBMRSummary;
    ShapeLine* Line1;
    ShapeLine* Line2;
    ShapeLine* Line3;
    ShapeLine* Line4;
    ShapeLine* Line5;
    ShapeLine* Line6;

    // ---- The body-fat assessment ----
    QLabel* lblBodyFatTitle;
    QLabel* lblBodyFatExplanation;
    QLabel* lblBodyFatProfile;
    QLabel* lblBodyFatGenderTitle;
    QLabel* pnlBodyFatGender;
    QLabel* lblBodyFatWaistTitle;
    QRadioButton* optBodyFatCurrentWaist;
    QRadioButton* optBodyFatOtherWaist;
    QLineEdit* txtBodyFatWaist;
    QLabel* lblBodyFatUOMInches;
    QLabel* lblBodyFatWeightTitle;
    QRadioButton* optBodyFatCurrentWeight;
    QRadioButton* optBodyFatGoalWeight;
    QLineEdit* txtBodyFatGoal;
    QLabel* lblBodyFatUOM;
    QLabel* lblBodyFatHint;
    QPushButton* cmdBodyFatCalculate;
    QFrame* pnlBodyFatChart;
    QLabel* pnlBodyFatChart1;
    QLabel* pnlBodyFatChart2;
    QLabel* pnlBodyFatChart3;
    QLabel* pnlBodyFatPercent0;
    QLabel* pnlBodyFatPercent1;
    QLabel* pnlBodyFatPercent2;
    ShapeLine* Line7;
    ShapeLine* Line8;
    QLabel* pnlBodyFatValue;
    QLabel* pnlBodyFatSummary;

    // ---- Window-level values ----
    QDate InitialWeightDate; // invalid: no weight recorded
    double InitialWeight = 0;
    QDate CurrentWeightDate;
    double CurrentWeight = 0;
    double LatestWaist = 0;
    bool Activated = false;
    // The profile row the window was loaded for (its data binding).
    PeopleRow datPeople;
    QString PersonID;

    // ---- Procedures ----
    // The first activation's preparation; later activations do nothing.
    void Form_Activate();
    // Enables one tool's inputs by its options: 1 the planner, 2 caloric needs, 3 body fat.
    void EnableToolInputs(int tool);
    // Makes a row of the tool list current and switches to its tool, as a choice in the list does.
    void chooseTool(int row);
    void cboTools_Click();

    void UpdateGoalText();
    void HighlightPlannerStep(int index);

    void ShowCaloricNeedsPanel();
    void ClearCaloricNeedsResults();
    void ShowCaloricNeedsSummary();

    void ShowBodyFatPanel();
    void ClearBodyFatSummary();

    // Writes the planner's bound boxes into the profile when they changed. False when the data
    // file refused the write (told); the boxes keep what was typed.
    bool saveBoundFields();
    // The bound boxes show what the profile holds again.
    void dropBoundFields();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Design (frmToolsDesign.cpp)
    template <class Control>
    Control* control(QWidget* parent, const QString& name);
    QLabel* label(QWidget* parent, const QString& name, const QString& caption);
    void buildFrame();
    void buildPlanner();
    void buildPlannerStep1();
    void buildPlannerStep2();
    void buildPlannerStep3();
    void buildPlannerStep4();
    void buildCaloricNeeds();
    void buildCaloricProfile();
    void buildCaloricResults();
    void buildActivityTable();
    void buildConnector();
    void buildBodyFat();
    void buildBodyFatProfile();
    void buildBodyFatChart();
    void buildToolList();

    // Frame (frmTools.cpp)
    void Form_Load();
    void applyColors();
    void readProfile();
    void readWeights();
    void showPanel(QWidget* panel);
    void cmdPrint_Click();
    void cmdHelp_Click();
    void Form_Unload();
    bool activationSteps();
    void prepareTools();
    bool askToRecordWeight();
    bool askForBirthDate();
    void disableAllButClose();
    void logLoadFailure(const QString& procedure, const QString& description);

    // Planner (frmToolsPlanner.cpp)
    void wirePlanner();
    void showPlannerPrompt();
    void selectGoalMethod(bool byWeeklyAmount);
    void goalMethodChosen(const QString& method);
    bool validateGoal();
    bool validateTargetDate();
    void weeklyAmountLeft();
    bool refusedForPlan();
    void cmdCalendar_Click();
    void logPlanFailure(const QString& description);

    // Caloric needs (frmToolsCaloricNeeds.cpp)
    void wireCaloricNeeds();
    void cmdBMRCalculate_Click();
    void caloricOptionChosen();
    std::optional<int> currentAgeForFormula() const;

    // Body fat (frmToolsBodyFat.cpp)
    void wireBodyFat();
    void cmdBodyFatCalculate_Click();
    void readLatestWaist();
    void placeMarker(long long position, units::OleColor color);

    // Event wiring: what a click, the focus arriving or the focus leaving does on a control.
    void onClick(QWidget* control, std::function<void()> action);
    void onFocusIn(QWidget* control, std::function<void()> action);
    // A check run when the focus moves on to another control of the window; false keeps the
    // focus in the box.
    void onLeave(QWidget* control, std::function<bool()> check);

    QHash<QObject*, std::function<void()>> m_clicks;
    QHash<QObject*, std::function<void()>> m_focusIns;
    QHash<QObject*, std::function<bool()>> m_leaves;
    QList<QWidget*> m_controls; // every named control, in the order of the design
    QButtonGroup* m_activityGroup = nullptr;
    bool m_activating = false;
    bool m_unloaded = false;
    bool m_validating = false;
    // A button pressed to leave a box that refused: its click is dropped.
    QPointer<QWidget> m_refusedClick;
    // The bound boxes' texts as read from the profile, to tell an edit apart.
    QString m_loadedMethod;
    QString m_loadedWeekly;
    QString m_loadedDate;
};

} // namespace tools
