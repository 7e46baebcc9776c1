#pragma once

#include "calendar/CalendarLayout.h"
#include "calendar/MonthGrid.h"
#include "core/DataChanges.h"
#include "units/Colors.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calendar {

class DateLabel;
struct NutrientComboEntry;
class WeightBox;
struct ShownCalendar;

// The weight calendar: the main window's first working window. One month as 42 day cells in six
// week rows, each with its day number, weight box, loss and day figure, a weekly total beside
// each row and the month's total below. Building the window loads it for the current profile
// (MainDB, MainState, the options); the main window then shows it and calls Form_Activate.
class frmData : public QWidget {
    Q_OBJECT
public:
    explicit frmData(QWidget* parent = nullptr);
    ~frmData() override;

    // Activation: the focus goes back into the active cell and the totals are refreshed.
    void Form_Activate();
    // The window shown again for another profile: the cells lose what the last profile left
    // (weights, losses, figures, colours, bold and the active day), as in a window just built,
    // and the load runs again.
    void Reload();
    // The month title and the 42 cells' day numbers and dates, from FirstDay and GridBaseDate.
    void FillCalendarDates();
    // Visibility, enabling and colours of the cells of rows 1, 5 and 6 for the month shown.
    void HideDays();
    // The weights and losses of the 42 shown days, then the totals and the loss colours.
    void FindRecords();
    // Makes a cell the active day; 0 asks for the first day of the month and is replaced by it.
    void SetActiveDate(int& index);
    // Shows the month of a date when another month is shown, and puts the focus on its cell.
    void GotoCalendarDate(int day, int month, int year);
    // The day figures under the cells (calories or a nutrient).
    void FillCalendarTotals();
    void UpdateWeeklyTotals();
    void ColorCodeCalendar();
    // The options just saved: totals and colours in their units and signs, the day figures.
    void ShowOptions();
    void SetMonthButtonCaptions();
    void nameCellForReaders(int index, const QString& date);

    // The commit of a weight box: writes the day's weight when its text differs from the one
    // stored for its day. False when the write failed: the user was told and the box keeps the
    // focus and the text. Public for the main window's close.
    bool txtData_LostFocus(int index);
    // The main window's close: commits the focused weight box, unless its text would be refused
    // (then the stored row stays as it is). Nothing happens when no weight box has the focus.
    void CommitBeforeClose();
    // Before the cells are refilled, another working window is shown or a command that takes no
    // focus runs: the weight being typed is judged and committed as if its box were left (the
    // window's registered leave, core/LeaveEntry.h). False when its text was refused or its write
    // failed (what was asked for then does not happen).
    bool LeaveWeightEntry();
    // For a close that cannot store the focused box's weight: what it holds, and throwing it away.
    QString typedWeightEntry() const;
    void dropWeightEntry();
    // The index of a weight box of this window, 0 for any other control.
    int weightBoxIndex(const QWidget* control) const;

    // Command handlers, also run from the main window's menu.
    void cmdNextMonth_Click();
    void cmdPrevMonth_Click();
    void cmdToday_Click();
    void cmdDiary_Click();
    void cmdTips_Click();
    void chkShowLoss_Click();
    void chkShowCalories_Click();
    void cboNutrientID_Click();

    // The month as its printed picture shows it: the active day not highlighted, the buttons and
    // check boxes hidden, a white background. Then back: the active day highlighted again, and
    // the controls and the background as they were.
    void showPrintLook();
    void showScreenLook();

    // Window variables
    QDate FirstDay;
    QDate GridBaseDate;
    int LastCellIndex = 0;

    // Day cells, indexed 1 to 42 (index 0 unused)
    std::array<QLabel*, CellCount + 1> lblGrid{};
    std::array<QLabel*, CellCount + 1> txtDateGrid{};
    std::array<DateLabel*, CellCount + 1> txtDateGridValue{};
    std::array<WeightBox*, CellCount + 1> txtData{};
    std::array<QLabel*, CellCount + 1> txtLoss{};
    std::array<QLabel*, CellCount + 1> txtCalories{};
    // Week rows 1 to 6
    std::array<QLabel*, WeekRowCount + 1> lblTotal{};
    std::array<QLabel*, WeekRowCount + 1> txtTotal{};
    // Header: weekday headings lblDay1 .. lblDay7 (index 0 unused)
    QLabel* lblMonth = nullptr;
    QLabel* txtMonth = nullptr;
    std::array<QLabel*, DaysPerWeek + 1> lblDay{};
    QLabel* lblTotal1 = nullptr;
    QLabel* lblTotal2 = nullptr;
    QLabel* txtTotalMonth = nullptr;
    QPushButton* cmdPrevMonth = nullptr;
    QPushButton* cmdToday = nullptr;
    QPushButton* cmdNextMonth = nullptr;
    QPushButton* cmdDiary = nullptr;
    QPushButton* cmdTips = nullptr;
    QLabel* lblNutrientID = nullptr;
    QComboBox* cboNutrientID = nullptr;
    QFrame* SSPanel35 = nullptr;
    QFrame* SSPanel34 = nullptr;
    QCheckBox* chkShowLoss = nullptr;
    QCheckBox* chkShowCalories = nullptr;
    // The active cell, hidden: its index as text and its date
    QLineEdit* txtCurrentIndex = nullptr;
    DateLabel* txtCurrentDate = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window
    void createCells();
    void createHeader();
    void createMonthControls();
    void createFooter();
    void createHiddenControls();
    void setTabOrder();
    void connectControls();
    void place(QWidget* control, const TwipsRect& rect, ScaleRule rule);

    // Loading
    void Form_Load();
    void GetFirstDay();
    void fillFirstMonth();
    bool isSampleProfile() const;
    bool todayShowsFirstMonth() const;
    void GotoNextDate();
    void showMonth(const QDate& firstDay);
    void fillNutrientList();
    bool nutrientListHolds(const QList<NutrientComboEntry>& entries) const;

    // Another window changed what the month shows.
    void followDataChange(core::DataChange change);

    // Cells
    int currentIndex() const;
    void focusActiveCell();
    void makePlainDay(int index);
    void highlightDay(int index);
    void setCellBold(int index, bool bold);
    void setGridBack(int index, units::OleColor color);
    void clearCell(int index);
    void resetCell(int index);
    static bool coloredByHideDays(int index);
    void setLossText(int index, const QString& text);
    QRect designedPlace(QWidget* widget) const;
    void fitLossLabel(int index);
    void fitCaloriesLabel(int index);
    void followActiveDay();
    void backToActiveDate();

    // Weight entry
    void weightBoxGotFocus(int index, Qt::FocusReason reason);
    void weightBoxLeft(int index);
    bool leaveBox(int index);
    void makeActive(int index);
    bool weightBoxKeyDown(int index, QKeyEvent* event);
    bool txtData_Validate(int index);
    // A weight box has the focus and its text was changed.
    bool weightBeingTyped() const;
    bool UpdateLossAndSave(int index, const QString& text, const QDate& day);
    ShownCalendar shownCalendar() const;
    void showNextLoss(int index, const QString& lossText);
    bool refusesClickAway(QObject* target) const;

    // Layout
    void layoutControls();
    void proportionalStep(double ratioWidth, double ratioHeight);
    void fontStep();
    void layoutRules();
    void applyPlaces();

    struct Placement {
        TwipsRect rect;
        ScaleRule rule = ScaleRule::All;
    };
    QHash<QWidget*, Placement> m_places;
    std::array<units::OleColor, CellCount + 1> m_gridBack{};
    // What showPrintLook changed, for showScreenLook.
    QList<QWidget*> m_hiddenForPrint;
    QPalette m_screenPalette;
    // A loss label's palette as built, before a loss gave it its colour.
    QPalette m_plainLossPalette;
    int m_printIndex = 0;
    bool m_closing = false;
    // Going back to the day the quick journal kept: the days passed on the way are not followed.
    bool m_goingBack = false;
};

} // namespace calendar
