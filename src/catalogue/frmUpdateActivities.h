#pragma once

#include "catalogue/DurationConversion.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;

namespace platform {
class DataGrid;
}

namespace catalogue {

// "The Format of Your Exercises Needs to Be Updated": the one-time review that turns free-text
// exercise durations into minutes. The sample profiles' entries are converted as it opens; the
// catalogue and every profile's entries are proposed on two tabs, corrected by the user and, on
// Accept Changes, written after a backup of the data file.
class frmUpdateActivities : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdateActivities(QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QLabel* lblNumRecsExerciseSetup = nullptr;
    QLabel* lblNumRecsDiaryData = nullptr;
    platform::DataGrid* grdActivitiesList = nullptr;
    platform::DataGrid* grdActivities = nullptr;
    QPushButton* cmdBack1 = nullptr;
    QPushButton* cmdNext1 = nullptr;
    QPushButton* cmdBack2 = nullptr;
    QPushButton* cmdNext2 = nullptr;
    QPushButton* cmdBack3 = nullptr;
    QPushButton* cmdNext3 = nullptr;
    QPushButton* cmdBack4 = nullptr;
    QPushButton* cmdNext4 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The name this window's error-log lines carry.
    static inline const QString ModuleName = QStringLiteral("frmUpdateActivities");

    void buildControls();
    QWidget* buildOverviewTab();
    QWidget* buildGridTab(QLabel*& count, const QString& instructions, platform::DataGrid*& grid,
                          const char* gridName, QPushButton*& back, QPushButton*& next, int tab);
    QWidget* buildFinishTab();
    void buildGridColumns();
    void Form_Load();
    // Stops at the first row whose new minutes are no number when the user wants to fix it;
    // true to go on converting.
    bool reviewExercises();
    bool reviewEntries();
    bool convert();
    void showRow(platform::DataGrid* grid, int tab, int row, int column);
    QStringList newDurations(platform::DataGrid* grid) const;

    QList<CatalogueDuration> exercises_;
    QList<EntryDuration> entries_;
};

// Installs the review window, shown modally, into the hook the upgrade calls.
void installDurationReviewHook();

} // namespace catalogue
