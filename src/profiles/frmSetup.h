#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <utility>

class OpalColorBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace platform {
class DataCombo;
class DataGrid;
class DataSource;
class DropDown;
} // namespace platform

namespace profiles {

class ProfileGrid;

// "Program Options": the option set, the profiles (their grid and colour schemes) and the current
// profile's reward settings, on seven pages. Modal. The option set is stored only by OK; profile
// rows are written as they are edited, so Cancel keeps them. Closing (OK or Cancel) rebuilds the
// profile list and menu, the summary panel and, when the charts are shown, the charts.
class frmSetup : public QDialog {
    Q_OBJECT
public:
    enum Page { ProfilesPage = 0, DisplayPage, Charts1Page, Charts2Page, RewardsPage, JournalPage, OtherPage };

    explicit frmSetup(QWidget* parent = nullptr);
    ~frmSetup() override;

    // The tab control and its pages.
    QTabWidget* SSTab1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    // Page 0: profiles and units
    platform::DataSource* datPeople = nullptr;
    platform::DataGrid* grdPeople = nullptr;
    platform::DropDown* ddnGenders = nullptr;
    QLineEdit* txtTempDate = nullptr;
    QPushButton* cmdNewProfile = nullptr;
    QPushButton* cmdDeleteProfile = nullptr;
    QPushButton* cmdPassword = nullptr;
    QWidget* pnlCrewProfiles = nullptr;
    QPushButton* cmdCrewProfileAdmin = nullptr;
    platform::DataCombo* cboUomID = nullptr;

    // Page 1: display
    QCheckBox* chkOpenToday = nullptr;
    QCheckBox* chkShowLoss = nullptr;
    QCheckBox* chkColorCoding = nullptr;
    QCheckBox* chkShowCalories = nullptr;
    QRadioButton* optShowPositive = nullptr;
    QRadioButton* optShowNegative = nullptr;
    platform::DataCombo* cboNutrientID = nullptr;
    OpalColorBox* cboBackColor = nullptr;
    platform::DataGrid* grdPeopleColors = nullptr;
    QPushButton* cmdResetBackColor = nullptr;

    // Pages 2 and 3: charts 1 to 4 (index 0 unused), the first body measurement
    std::array<QGroupBox*, 5> fraChart{};
    std::array<QCheckBox*, 5> chkShowGridlines{};
    std::array<QCheckBox*, 5> chkShowDataLabels{};
    std::array<QCheckBox*, 5> chkPlotPoints{};
    std::array<platform::DataCombo*, 5> cboLineWidth{};
    std::array<OpalColorBox*, 5> cboLineColor{};
    std::array<OpalColorBox*, 5> cboPointColor{};
    std::array<QRadioButton*, 8> optBodyType{};

    // Page 4: rewards
    QRadioButton* optRewardNone = nullptr;
    QRadioButton* optRewardDaily = nullptr;
    QRadioButton* optRewardWeekly = nullptr;
    QRadioButton* optRewardWeight = nullptr;
    QLineEdit* txtRewardDaily = nullptr;
    QLineEdit* txtRewardWeekly = nullptr;
    QLineEdit* txtRewardWeight = nullptr;
    QLabel* lblRewardDaily = nullptr;
    QLabel* lblRewardWeekly = nullptr;
    QLabel* lblRewardWeight = nullptr;
    QLineEdit* txtRewardMessage = nullptr;
    QLineEdit* txtRewardSound = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmdTest = nullptr;
    QLabel* pnlRewardSettings = nullptr;
    QLabel* pnlRewardNote = nullptr;

    // Page 5: journal
    QCheckBox* chkConfirmDeletes = nullptr;
    QCheckBox* chkSmartDates = nullptr;
    QCheckBox* chkBodyFat = nullptr;
    QCheckBox* chkNetCaloriesBMR = nullptr;
    platform::DataCombo* cboDefaultDiaryTab = nullptr;
    std::array<QRadioButton*, 3> optConfirmMealUpdates{};
    std::array<QRadioButton*, 3> optConfirmExerciseUpdates{};

    // Page 6: other settings
    QCheckBox* chkShowSplash = nullptr;
    QPushButton* cmdResetMain = nullptr;
    QPushButton* cmdResetQJ = nullptr;

    // The value NutrientID takes back when the window closes.
    int restoreNutrientID() const { return RestoreNutrientID; }

public Q_SLOTS:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cboUomID_Click();
    void cboNutrientID_Click();
    void cboBackColor_Click();
    void cmdResetBackColor_Click();
    void cmdResetMain_Click();
    void cmdResetQJ_Click();
    void optRewardDaily_Click();
    void optRewardWeekly_Click();
    void optRewardWeight_Click();
    void cmdBrowse_Click();
    void cmdTest_Click();
    void cmdNewProfile_Click();
    void cmdDeleteProfile_Click();
    void cmdPassword_Click();
    void cmdCrewProfileAdmin_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Design (frmSetupDesign.cpp)
    void createControls();
    QWidget* createProfilesPage();
    QWidget* createDisplayPage();
    QWidget* createChartsPage(int firstChart, int lastChart, bool bodyTypes);
    QGroupBox* createChartFrame(int chart, const QString& caption);
    QWidget* createRewardsPage();
    QWidget* createJournalPage();
    QWidget* createOtherPage();
    void fillLists();

    // Load, activation, OK and close (frmSetup.cpp)
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void loadDisplayAndCharts();
    void loadJournalOptions();
    bool saveOptions();
    bool storeAsOneUnit();
    void takeCurrentProfileColor();

    // Rewards page (frmSetupRewards.cpp)
    void loadRewards();
    bool saveRewards();
    void fillEmptyAmount(QLineEdit* box, const QString& text);
    std::pair<QRadioButton*, QLineEdit*> chosenAmount() const;
    bool refuseRewardAmount();
    void checkLeftAmountBox(QLineEdit* box);

    // Profile grids (frmSetupPeople.cpp)
    void createPeopleBinding();
    void grdPeopleColors_RowColChange();

    int RestoreNutrientID = 0;
    bool SetupActivated = false;
    bool unloaded_ = false;
    bool followingColorRow_ = false;
    bool refusingAmount_ = false;
    ProfileGrid* profileGrid_ = nullptr;
};

} // namespace profiles
