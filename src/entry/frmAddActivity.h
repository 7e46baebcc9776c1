#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DataGrid;
class DataSource;
}

namespace entry {

// "Add an Exercise or Workout to Your Journal": the user picks an entry of the exercise
// catalogue, may change the date and the minutes, and confirms. OK leaves the entry in the
// record buffer (the exercise layout) with its calories scaled by the day's weight and by the
// minutes, and clears AddRecCancelled. New Exercise adds a catalogue entry without leaving.
class frmAddActivity : public QDialog {
    Q_OBJECT
public:
    explicit frmAddActivity(QWidget* parent = nullptr);

    QLabel* lblHeader = nullptr;
    QLineEdit* txtDate = nullptr;
    QPushButton* cmdDate = nullptr;
    platform::DataSource* datActivitiesList = nullptr;
    platform::DataGrid* grdActivitiesList = nullptr;
    QLineEdit* txtMinutes = nullptr;
    QCheckBox* chkRecalcCalories = nullptr;
    QPushButton* cmdNewActivity = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The first activation's work is done.
    bool Activated = false;
    // The user changed the minutes box's text since the dialog was shown.
    bool MinutesTyped = false;

    // True when the date can be taken; otherwise a box says why and the date box has the focus.
    bool AddRecValidate();

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdDate_Click();
    void cmdNewActivity_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildGrid();
    bool load();
    void firstActivation();
    // The current row is the chosen exercise: its minutes, unless the user typed some.
    void rowChosen();
    void minutesLeft();
    QString currentDuration() const;
    void fillBuffer();
};

} // namespace entry
