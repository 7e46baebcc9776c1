#pragma once

#include "journal/ControlPlaces.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace platform {
class DataCombo;
class DataGrid;
class DataSource;
class DropDown;
class StepBar;
} // namespace platform

namespace journal {

// The three windows that show journal rows.
enum class JournalKind { Journal, QuickJournal, Planner };

// The window's name as the rest of the program knows it: "frmDiary", "frmQuickDiary", "frmPlanner".
QString formName(JournalKind kind);

// The journal, the quick journal and the planner as the journal engine reaches them. A window
// derives from this, sets the members of the controls it carries and leaves the others null; the
// engine touches only the controls that are there, so a step about a missing control does nothing.
// Controls keep the names the program gives them.
class JournalWindow {
public:
    explicit JournalWindow(JournalKind kind) : kind_(kind) {}
    virtual ~JournalWindow() = default;
    JournalWindow(const JournalWindow&) = delete;
    JournalWindow& operator=(const JournalWindow&) = delete;

    JournalKind kind() const { return kind_; }
    QString formName() const { return journal::formName(kind_); }
    bool isJournal() const { return kind_ == JournalKind::Journal; }
    bool isQuickJournal() const { return kind_ == JournalKind::QuickJournal; }
    bool isPlanner() const { return kind_ == JournalKind::Planner; }

    // The window itself: the owner of the boxes and dialogs it opens, and its place on screen.
    virtual QWidget* form() = 0;

    // This window's first activation has done the engine's work (each window keeps its own).
    bool DiaryActivated = false;
    // Day totals of a kind (1 meals, 2 exercises) to be worked out once the events in hand have run.
    std::array<bool, 3> TotalsQueued{};

    // Where the controls stand, in twips; the layout rules move them through it.
    ControlPlaces places;

    // ---- data bindings ----
    platform::DataSource* datMeals = nullptr;
    platform::DataSource* datActivities = nullptr;
    platform::DataSource* datNotes = nullptr;
    platform::DataSource* datMeasurements = nullptr;
    platform::DataSource* datOtherDailyData = nullptr;
    platform::DataSource* datMealTypes = nullptr;
    platform::DataSource* datMealsList = nullptr;
    platform::DataSource* datActivitiesList = nullptr;

    // ---- grids and the lists hung on their columns ----
    platform::DataGrid* grdMeals = nullptr;
    platform::DataGrid* grdActivities = nullptr;
    platform::DataGrid* grdNotes = nullptr;
    platform::DataGrid* grdMeasurements = nullptr;
    platform::DataGrid* grdMealTotals = nullptr;
    platform::DataGrid* grdMealTargets = nullptr;
    platform::DropDown* ddnMealTypes = nullptr;
    platform::DropDown* ddnMealsList = nullptr;
    platform::DropDown* ddnActivitiesList = nullptr;

    // ---- date, view and tabs ----
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtTempDate = nullptr;
    QPushButton* cmdDate = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QRadioButton* optViewAll = nullptr;
    QRadioButton* optViewSingle = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLabel* lblDate = nullptr;
    QPushButton* cmdTemp = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdTips = nullptr;

    // ---- notes ----
    QPlainTextEdit* txtNotes = nullptr;
    QWidget* pnlNotes = nullptr;
    platform::DataCombo* cboNotesLines = nullptr;
    QLabel* lblNotesLines1 = nullptr;
    QLabel* lblNotesLines2 = nullptr;
    QWidget* shpNotesLines = nullptr;
    // The notes-lines choice (its label, list and label) under the notes grid.
    QWidget* pnlNotesLines = nullptr;

    // ---- body measurements: the day's boxes, the previous set, the differences ----
    QLineEdit* txtChest1 = nullptr;
    QLineEdit* txtWaist1 = nullptr;
    QLineEdit* txtHips1 = nullptr;
    QLineEdit* txtBicep1 = nullptr;
    QLineEdit* txtForearm1 = nullptr;
    QLineEdit* txtThigh1 = nullptr;
    QLineEdit* txtCalf1 = nullptr;
    QLineEdit* txtBodyFat1 = nullptr;
    QLineEdit* txtChest2 = nullptr;
    QLineEdit* txtWaist2 = nullptr;
    QLineEdit* txtHips2 = nullptr;
    QLineEdit* txtBicep2 = nullptr;
    QLineEdit* txtForearm2 = nullptr;
    QLineEdit* txtThigh2 = nullptr;
    QLineEdit* txtCalf2 = nullptr;
    QLineEdit* txtBodyFat2 = nullptr;
    QLabel* pnlChest2 = nullptr;
    QLabel* pnlWaist2 = nullptr;
    QLabel* pnlHips2 = nullptr;
    QLabel* pnlBicep2 = nullptr;
    QLabel* pnlForearm2 = nullptr;
    QLabel* pnlThigh2 = nullptr;
    QLabel* pnlCalf2 = nullptr;
    QLabel* pnlBodyFat2 = nullptr;
    QLabel* lblHeading2 = nullptr;
    QWidget* pnlMeasurements = nullptr;
    QWidget* pnlBodyTotals1 = nullptr;
    QWidget* pnlBodyTotals2 = nullptr;
    // Elements 1 to 8 (Chest to BodyFat); element 0 is unused.
    std::array<QLabel*, 9> lblBodyTotals{};
    QCheckBox* chkBodyFat = nullptr;
    // Unit captions beside the length measurements, by element number.
    QList<QLabel*> lblUom;

    // ---- water ----
    platform::StepBar* sclWater = nullptr;
    QLineEdit* txtWater = nullptr;
    QWidget* pnlWater = nullptr;
    // The rule under the meals grid, and the "Water:" and "glasses/cups" captions.
    QWidget* pnlWater2 = nullptr;
    QLabel* lblWater1 = nullptr;
    QLabel* lblWater2 = nullptr;

    // ---- record buttons ----
    QPushButton* cmdNewMeal = nullptr;
    QPushButton* cmdNewActivity = nullptr;
    QPushButton* cmdNewNote = nullptr;
    QPushButton* cmdNewMeasurement = nullptr;
    QPushButton* cmdDeleteMeal = nullptr;
    QPushButton* cmdDeleteActivity = nullptr;
    QPushButton* cmdDeleteNote = nullptr;
    QPushButton* cmdDeleteMeasurement = nullptr;
    QPushButton* cmdPrintNote = nullptr;
    QPushButton* cmdPrintMeasurement = nullptr;
    QPushButton* cmdPrintMeal = nullptr;     // journal and planner
    QPushButton* cmdPrintActivity = nullptr; // journal and planner
    QPushButton* cmdPlannedMeals = nullptr;
    QPushButton* cmdPlannedActivities = nullptr;
    QPushButton* cmdExerciseSetup = nullptr;
    QPushButton* cmdMealSetup = nullptr;

    // ---- totals captions ----
    QLabel* lblTotalsMeals = nullptr;
    QLabel* lblTotalsMeals1 = nullptr;
    QLabel* lblTotalsMeals2 = nullptr;
    QLabel* pnlLearnMore = nullptr;
    QLabel* lblTotalsActivities = nullptr;
    QLabel* lblTotalsActivities2 = nullptr;
    QLabel* lblCaloriesActivities = nullptr;
    QLabel* lblMinutes = nullptr;

    // The rows of the measurement panel in the order chest, waist, hips, bicep, forearm, thigh,
    // calf, body fat.
    std::array<QLineEdit*, 8> dayMeasurementBoxes() const;
    std::array<QLineEdit*, 8> previousMeasurementBoxes() const;
    std::array<QLabel*, 8> measurementDifferencePanels() const;

    // The day in txtDate; nothing when the box is missing or holds no date.
    std::optional<QDate> dateBoxDay() const;
    // Writes the day into txtDate as the short date; the box keeps the day (its "date" property)
    // for as long as it shows that text.
    void showDateBoxDay(const QDate& day);
    // The box keeps the day it holds now, the one the window has just shown, until it is edited.
    void keepDateBoxDay();
    // Whether the box holds the day it keeps: nothing typed or picked since the window showed it.
    bool dateBoxUntouched() const;
    // The rows the window's boxes and grids are bound to, once they are: the day's, or every
    // day's (no day) in the all-dates view.
    bool rowsBound = false;
    std::optional<QDate> rowsDay;

    // ---- the mood-and-energy programme's tab (the journal only; made while the programme is on) ----
    platform::DataSource* datLumaraJournal = nullptr;
    QWidget* pnlLumaraJournal = nullptr;
    QLineEdit* txtLumaraLight = nullptr;
    QLineEdit* txtLumaraExercise = nullptr;
    QCheckBox* chkLumaraSupplements = nullptr;
    std::array<QPlainTextEdit*, 5> txtLumaraQuestion{}; // [1] .. [4]
    std::array<QGroupBox*, 4> fraLumara{};               // 0 top left, 1 bottom left, 2 top right, 3 bottom right
    QLabel* pnlLumaraScore = nullptr;
    QPushButton* cmdLumaraScore = nullptr;
    QPushButton* cmdPrintLumara = nullptr;
    // The tab's label panels; 10, 11, 17 and 18 carry the four questions.
    std::array<QLabel*, 19> pnlLumara{};

private:
    JournalKind kind_;
};

} // namespace journal
