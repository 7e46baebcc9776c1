#pragma once

#include <QDialog>
#include <QVariant>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class DataGrid;
class DataSource;
class DropDown;
struct GridPrintInfo;
} // namespace platform

namespace core {
struct SaveDoor;
}

namespace catalogue {

// Where the food setup's food group column and the description share their room (twips).
inline constexpr double FoodDescriptionWidth = 4051.2756;
inline constexpr double FoodGroupWidth = 2700.8504;

// "Food Setup": the food catalogue (pre-loaded foods and the user's own, never recipes). The
// first tab lists foods by list kind and group in a chosen order, with an alphabet bar; the second
// finds foods by the words of their description. Both grids edit the food in place (an edited
// row is marked modified); a pre-loaded food is copied into My Foods, own foods are deleted with
// the journal entries that use them (the data file's cascade); New goes through the add-record
// routine, All Nutrients through the add dialog in its edit mode; the shown list prints.
// Closing brings the recipe totals up to date and the journal window shown follows the catalogue.
class frmSetupFoods : public QDialog {
    Q_OBJECT
public:
    static constexpr int ColumnCount = 18;
    static constexpr int GroupColumn = 2;
    static constexpr int FirstNutrientColumn = 4;
    static constexpr int DummyColumn = 15;

    explicit frmSetupFoods(QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    platform::DataGrid* grdMealsList = nullptr;
    platform::DataGrid* grdMealsSearch = nullptr;
    platform::DataSource* datMealsList = nullptr;
    platform::DataSource* datMealsSearch = nullptr;
    platform::DataSource* datMealGroups = nullptr;
    platform::DropDown* ddnMealGroups = nullptr;
    platform::DropDown* ddnMealGroupsSearch = nullptr;

    QComboBox* cboRecordTypeMeals = nullptr;
    QComboBox* cboMealGroups = nullptr;
    QComboBox* cboSort = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdFindFirst = nullptr;
    QPushButton* cmdAplha = nullptr;
    QFrame* fraAlpha = nullptr;
    std::array<QPushButton*, 26> pshAplha{};

    QPushButton* cmdNewMeal = nullptr;
    QPushButton* cmdDeleteMeal = nullptr;
    QPushButton* cmdCopyMeal = nullptr;
    QPushButton* cmdAllNutrients = nullptr;
    QPushButton* cmdPrintMeals = nullptr;
    QPushButton* cmdRecipes = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdTipsFoods = nullptr;
    QPushButton* cmdTipsExercises = nullptr;
    QPushButton* pnlFoodInfo = nullptr;

    // The grid and binding of the tab shown (0 the list, 1 the search results).
    platform::DataGrid* activeGrid() const;
    platform::DataSource* activeBinding() const;

    void cboRecordTypeMeals_Click();
    void cboSort_Click();
    // The list built again for the choice made in the box (its kind, group or order).
    void BuildFoodListQuery(QComboBox* chosenIn);
    void cmdFindFirst_Click();
    void cmdAplha_Click();
    void pshAplha_Click(int index);
    void SSTab1_Click();
    void cmdNewMeal_Click();
    void cmdDeleteMeal_Click();
    void cmdCopyMeal_Click();
    void cmdAllNutrients_Click();
    void cmdPrintMeals_Click();
    void cmdRecipes_Click();
    void cmdHelp_Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The name this window's error-log lines carry.
    static inline const QString ModuleName = QStringLiteral("frmSetupFoods");
    static constexpr int HelpTopic = 2;
    // The door every deletion of foods is told at, by the button or the grid's Delete key.
    static core::SaveDoor deletionDoor();

    // design
    void buildControls();
    QWidget* buildListPage();
    QWidget* buildSearchPage();
    platform::DataGrid* buildGrid(const QString& name, platform::DataSource* source, platform::DropDown* groups);
    void wireGrid(platform::DataGrid* grid, platform::DataSource* source, platform::DropDown* groups);
    void wireControls();
    // life cycle
    void Form_Load();
    void Form_Activate();
    void fillMealGroups();
    // grids
    void SetFoodGridColumns(platform::DataGrid* grid);
    void UpdateRowCommands(platform::DataGrid* grid);
    void NoteColumnEdit(int colIndex, platform::DataGrid* grid, platform::DataSource* source);
    void MarkFoodModified(platform::DataGrid* grid);
    void ConfirmFoodDelete(bool& cancel, bool& dispPromptMsg, platform::DataGrid* grid);
    void grdMealsList_AfterUpdate(platform::DataGrid* grid, platform::DataSource* source);
    void CancelUntouchedEdit();
    void gridKeyDown(platform::DataGrid* grid, int& keyCode);
    void gridPrintInitialize(platform::DataGrid* grid, platform::GridPrintInfo& info) const;
    void showListCount(int count);
    void parkAfterRebuild(QComboBox* chosenIn);
    bool listMayChange();

    // The list, group and order the list's grid shows.
    QVariant ShownKind;
    QVariant ShownGroup;
    QVariant ShownSort;
    bool ColumnEdited = false;
    // A food was stored while the window was open: the recipes holding it follow at the close.
    bool FoodsStored = false;
    bool FormInitialized = false;
    bool Loaded = false;
};

} // namespace catalogue
