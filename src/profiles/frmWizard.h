#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class DataGrid;
class DataSource;
}

namespace core {
class UserSave;
}

namespace profiles {

struct WizardFinishResult;

// "Trimlog Vexa Configuration Wizard": sets up the first profile (name, unit system, height, birth
// date, gender, goal, first weight, diet plan, journal nutrients, colour scheme) or, in the
// add-profile mode, one more profile. Five page frames share one place; the module's page list
// (Wizard.h) says which are shown and in what order. Nothing is stored before Finish except the
// unit choice, which takes effect at once.
class frmWizard : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { None, Skipped, Cancelled, Finished };

    explicit frmWizard(QWidget* parent = nullptr);

    Outcome outcome() const { return m_outcome; }
    // Shows the page of entry newIndex of the page list after entry oldIndex, with its title and,
    // the first time, its defaults; the focus goes to the page's first box.
    void ShowWizardPage(int oldIndex, int newIndex);
    // Moves one page on (1) or back (2); Next on the last page runs the finish.
    void WizardNext(int direction);

    // Common parts
    QLabel* lblPageTitle = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* lblDisclaimer1 = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The page frames, by page: 1 Frame3, 2 Frame4, 3 Frame5, 4 Frame1, 5 Frame2.
    QFrame* Frame1 = nullptr;
    QFrame* Frame2 = nullptr;
    QFrame* Frame3 = nullptr;
    QFrame* Frame4 = nullptr;
    QFrame* Frame5 = nullptr;

    // Page 1
    QPushButton* cmdSkip = nullptr;
    // Page 2
    QLineEdit* txtPersonName = nullptr;
    QList<QLabel*> uomQuestion; // the unit-system question, hidden in the add-profile mode
    QComboBox* cboUomID = nullptr;
    QLineEdit* txtHeight1 = nullptr;
    QLabel* lblHeight1 = nullptr;
    QLineEdit* txtHeight2 = nullptr;
    QLabel* lblHeight2 = nullptr;
    QLineEdit* txtBirthDate = nullptr;
    QPushButton* cmdBirthDate = nullptr;
    QRadioButton* optGenderMale = nullptr;
    QRadioButton* optGenderFemale = nullptr;
    // Page 3
    QLineEdit* txtGoal = nullptr;
    QLabel* lblUomWeight1 = nullptr;
    QPushButton* cmdTellMe = nullptr;
    QLineEdit* txtStartingWeight = nullptr;
    QLabel* lblUomWeight2 = nullptr;
    QLineEdit* txtStartingDate = nullptr;
    QPushButton* cmdCalendar = nullptr;
    QList<QWidget*> dietControls; // the diet-plan question and list, hidden in the add-profile mode
    QComboBox* cboDiet = nullptr;
    // Page 4
    QComboBox* cboNutrientID = nullptr;
    platform::DataSource* datNutrients = nullptr;
    platform::DataGrid* grdNutrients = nullptr;
    QLabel* lblNutrients = nullptr;
    QPushButton* cmdNutrientsHelp = nullptr;
    // Page 5
    QList<QRadioButton*> optBackColor; // elements 0 to 4: optBackColor1 to optBackColor5
    QLabel* pnlMonth = nullptr;

public Q_SLOTS:
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdSkip_Click();
    void cmdCancel_Click();
    void cmdTellMe_Click();
    void cmdNutrientsHelp_Click();
    void cboUomID_Click(int index);
    void cboDiet_Click(int index);
    void cmdBirthDate_Click();
    void cmdCalendar_Click();
    // Escape and the close box: as Cancel, so a first start that is closed still loads a profile.
    void reject() override;

public:
    // The rows of the nutrient grid in grid order: (nutrient id, ticked, target text).
    struct NutrientRow {
        int nutrientId = 0;
        bool ticked = false;
        QString amount;
    };
    QList<NutrientRow> nutrientRows();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction, one page each (frmWizardDesign.cpp).
    void createControls();
    QFrame* createIntroPage();
    QFrame* createProfilePage();
    QFrame* createWeightPage();
    QFrame* createNutrientPage();
    QFrame* createColorPage();
    void createNutrientGrid(QFrame* page);
    void Form_Load();

    // Page set-up (frmWizardPages.cpp).
    QFrame* pageFrame(int page) const;
    QString pageTitle(int index) const;
    void setUpProfilePage();
    void setUpWeightPage();
    void setUpNutrientPage();
    void setUpColorPage();
    void showUnitLabels();
    void selectBackColor(int option);
    void setPreview(int color);

    // Corrections when a box is left (frmWizardInputs.cpp).
    void correctBox(QLineEdit* box);
    void correctAll();

    // The nutrient page (frmWizardNutrients.cpp).
    void FillNutrientGrid();
    QString RdaTargetSetID() const;
    void CountSelectedNutrients();
    void grdNutrients_BeforeColUpdate(int col, bool& cancel);
    bool refuseTarget();
    void grdNutrients_AfterColUpdate(int col);
    bool nutrientCountAccepted();

    // Navigation and finish (frmWizardNavigation.cpp).
    bool refuseStartingWeight();
    void backToWeightPage();
    void finish();
    void refuseFinish(core::UserSave& save, const WizardFinishResult& result);
    int firstIndex() const;

    int m_planNutrientID = 0; // the plan's first nutrient, after each build of the grid
    bool m_targetRefusalQueued = false;
    bool m_formActivated = false;
    bool m_addProfile = false;
    Outcome m_outcome = Outcome::None;
};

} // namespace profiles
