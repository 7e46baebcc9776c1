#pragma once

#include "core/DataChanges.h"
#include "journal/JournalControls.h"
#include "journal/JournalWindow.h"
#include "shell/WorkingWindow.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace journal {

// The journal working window, caption "Trimlog Journal": the profile's notes, meals, exercises,
// body measurements and, with the programme on, its daily checklist, for one day or for every
// day. Nearly every handler is one call into the journal engine; the window keeps its controls,
// its layout and the few handlers with logic of their own.
class frmDiary : public QWidget, public JournalWindow, public shell::WorkingWindow {
    Q_OBJECT
public:
    explicit frmDiary(QWidget* parent = nullptr);
    ~frmDiary() override;

    QWidget* form() override { return this; }

    void Form_Load();
    void Form_Activate() override;
    void Form_Resize();
    void Form_Unload();

    // The view handlers; the main window also calls them after its nutrient and target dialogs.
    // The argument is not used.
    void optViewAll_Click(bool value) override;
    void optViewSingle_Click(bool value) override;

    QDate shownDate() const override;
    bool showsSingleDate() const override;
    void commitPendingEdit() override;

    void cmdHelp_Click();
    void cmdTips_Click();
    void cmdMealSetup_Click();
    void pnlLearnMore_Click();
    // The body picture of a measurement (0 body fat, 1 chest, 2 bicep, 3 forearm, 4 waist, 5 hips,
    // 6 thigh, 7 calf), of the man's or the woman's set by the profile's gender.
    void ShowBodyPicture(int index);

    bool formLoaded() const { return FormLoaded; }
    int profileGenderId() const { return ProfileGenderID; }
    // The picture shown beside the measurement boxes, and the index it shows.
    QLabel* picBody = nullptr;
    int bodyPictureIndex() const { return m_bodyPicture; }

    QComboBox* cboActions1 = nullptr;
    QLabel* lblHeading1 = nullptr;
    QLabel* lblHeading3 = nullptr;
    QList<QLabel*> lblPercent;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExportItems exportItems_;
    // Controls, at their designed places (frmDiaryDesign.cpp).
    void createControls();
    void createTopRow();
    QWidget* createNotesPage();
    QWidget* createMealsPage();
    void createWaterBox(QWidget* page, double top);
    QWidget* createExercisesPage();
    QWidget* createMeasurementsPage();
    void createMeasurementPanel(QWidget* page);
    void createLists();
    void setToolTips();

    // Handlers with logic of their own (frmDiary.cpp).
    void connectOwnEvents();
    void wireGridMenus();
    void wireDateChecks();
    void wireMeasurementBoxes();
    void afterViewSwitch(bool allDates);
    void txtWaist1_LostFocus();
    void grdMeasurements_WaistChanged();
    void showTargetsRow();
    void readProfileGender();
    void followDataChange(core::DataChange change);
    void openTargets();

    bool FormLoaded = false;
    int ProfileGenderID = 0;
    int m_bodyPicture = -1;
    bool m_unloaded = false;
    QString m_waistLoaded;
};

} // namespace journal
