#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class DataCombo;
class DataGrid;
class DataSource;
} // namespace platform

namespace catalogue {

// The box that refuses to delete pre-loaded exercises, however the deletion was asked for.
void refusePreloadedExerciseDelete();

// "Exercise Setup": the exercise catalogue by list kind (all, pre-loaded, My Exercises). The
// user's own exercises are edited in place; a pre-loaded one is copied into My Exercises; the
// selected exercises are deleted with the journal entries that use them (the data file's
// cascade); New goes through the add-record routine; the list prints. OK keeps the option that
// scales exercise calories by the day's weight. Closing refreshes the journal window shown.
class frmSetupExercises : public QDialog {
    Q_OBJECT
public:
    static constexpr int DummyColumn = 7;

    explicit frmSetupExercises(QWidget* parent = nullptr);

    QLabel* pnlRecordType = nullptr;
    platform::DataCombo* cboRecordTypeActivities = nullptr;
    platform::DataSource* datActivitiesList = nullptr;
    platform::DataGrid* grdActivitiesList = nullptr;
    QPushButton* cmdNewActivity = nullptr;
    QPushButton* cmdCopyActivity = nullptr;
    QPushButton* cmdDeleteActivity = nullptr;
    QPushButton* cmdPrintExercises = nullptr;
    QPushButton* cmdTipsExercises = nullptr;
    QPushButton* cmdHelp = nullptr;
    QCheckBox* chkRecalcCalories = nullptr;
    QLabel* pnlRecalcCalories = nullptr;
    QPushButton* cmdOK = nullptr;

    void cboRecordTypeActivities_Click();
    void cmdNewActivity_Click();
    void cmdCopyActivity_Click();
    void cmdDeleteActivity_Click();
    void cmdPrintExercises_Click();
    void cmdTipsExercises_Click();
    void cmdHelp_Click();
    void cmdOK_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The name this window's error-log lines carry.
    static inline const QString ModuleName = QStringLiteral("frmSetupExercises");
    static constexpr int HelpTopic = 62;

    void buildControls();
    void buildGrid();
    void wireGridEvents();
    void Form_Load();
    void grdActivitiesList_RowColChange();
    void grdActivitiesList_BeforeDelete(bool& cancel, bool& dispPromptMsg);
    void grdActivitiesList_KeyDown(int& keyCode, int shift);
    bool selectionHoldsPreloaded() const;
    bool listMayChange();

    bool Activated = false;
    // The list the grid shows (all lists at first).
    int ShownKind = -1;
};

} // namespace catalogue
