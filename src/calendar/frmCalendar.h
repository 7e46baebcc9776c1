#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace calendar {

// The date picker "Select a Date": a month view whose day the user picks and hands back to the
// date box that asked (the core's DateTarget, set by ShowCalendar). Opens on the box's date, or
// on today when the box holds none; OK or a double-click on a day writes the day into the box.
class frmCalendar : public QDialog {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* parent = nullptr);

    // The day being chosen.
    QDate date() const;

    void cboYear_Click();
    void cmdPrevMonth_Click();
    void cmdNextMonth_Click();
    void cmdToday_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* lblMonthTitle = nullptr; // the month view's caption
    QCalendarWidget* calDate = nullptr;
    QPushButton* cmdPrevMonth = nullptr;
    QPushButton* cmdToday = nullptr;
    QPushButton* cmdNextMonth = nullptr;
    QPushButton* cmdOK = nullptr;
    QComboBox* cboYear = nullptr;
    QPushButton* cmdCancel = nullptr;

    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2100;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void Form_Load();
    void Form_Activate();
    void setDate(const QDate& date);
    void moveTo(const QDate& date);
    void showMonthTitle();
    QLineEdit* target() const;
};

} // namespace calendar
