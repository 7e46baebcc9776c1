#pragma once

#include "journal/PlannedItems.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DataGrid;
class DataSource;
struct GridColumnProps;
} // namespace platform

namespace journal {

class JournalWindow;

// What tells the planned meals dialog from the planned exercises dialog.
struct PlannedItemsDesign {
    PlannedKind kind;
    QString caption;
    QString header;
    QString noData;
    QString askTitle;
    QString askCalendar; // the caller is the quick journal
    QString askJournal;  // the caller is the journal showing one day
    QString gridName;
    QString sourceName;
};

// The planned items of one day, each with a tick; OK turns the ticked ones into journal rows, on
// their planned day or, when the user agrees, on the day the calling window shows. The rows and
// ticks live in a work table until OK. The two dialogs derive from this one design.
class PlannedItemsDialog : public QDialog {
    Q_OBJECT
public:
    // caller: the journal window whose button opened the dialog (may be none).
    PlannedItemsDialog(const PlannedItemsDesign& design, JournalWindow* caller, QWidget* owner);
    ~PlannedItemsDialog() override;

    QLineEdit* txtDate;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdDate;
    QWidget* lblDate;
    QLabel* lblHeader;
    QLabel* pnlHeaderPic;
    QLabel* pnlNoData1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // Takes the focus; a click loads the day in txtDate.
    QPushButton* cmdTemp;
    // Exercises only: rescale the calories by the day's weight.
    QCheckBox* chkRecalcCalories = nullptr;

    platform::DataGrid* grid() const { return grid_; }
    platform::DataSource* source() const { return source_; }

    // The day whose rows are listed; none before the first load.
    std::optional<QDate> listedDay() const { return listedDay_; }

    void cmdTemp_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdDate_Click();
    void cmdOK_Click();

protected:
    // The grid's columns, by index as the dialog's rows show them.
    virtual QList<platform::GridColumnProps> gridColumns() const = 0;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Called once by the derived dialog's constructor, when its columns are known.
    void setUpGrid();

private:
    void buildControls();
    QWidget* buildDateRow();
    // Lists the box's day; a list with rows takes the focus when asked.
    void LoadPlannedItems(bool focusList = true);
    void stepDay(int days);
    void txtDate_LostFocus();
    void parkOnHiddenColumn();
    std::optional<QDate> callersDay() const;
    std::optional<QDate> askForCallersDay();
    double calorieFactorFor(const std::optional<QDate>& newDay) const;
    bool moveTicked(const std::optional<QDate>& newDay);
    void refreshCaller();

    PlannedItemsDesign design_;
    JournalWindow* caller_;
    platform::DataGrid* grid_ = nullptr;
    platform::DataSource* source_ = nullptr;
    std::optional<QDate> listedDay_;
    QHash<qint64, QVariant> listedNamed_; // each listed row's food or exercise, as it was listed
};

// Opens the dialog of that kind over owner (a journal window, or anything) on a day, modal; what
// it moved is in the data file and in the caller's binding when it returns.
void openPlannedItems(PlannedKind kind, QWidget* owner, const QDate& day);

} // namespace journal
