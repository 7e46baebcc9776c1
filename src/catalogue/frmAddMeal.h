#pragma once

#include "catalogue/FoodListQuery.h"
#include "catalogue/FoodPickerLink.h"

#include <QDialog>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace platform {
class DataGrid;
class DataSource;
}

namespace catalogue {

// The food picker: a modal window over the journal, the planner, the quick journal or the recipes
// window, through which foods are added one after another, each with its own servings. The first
// page lists foods by list kind, food group and sort, with an alphabet bar; the second finds foods
// by the words of their description. Beside the current row of each page's grid stand an add
// button, a servings box and a button that opens the servings selector. Every food picked is
// scaled by its servings and handed at once to the link's writer of food rows; nothing is handed
// back when the window closes.
//
// The members are defined by topic: the frame (load, activation, buttons, check) here, the
// controls in frmAddMealDesign.cpp, the food list in frmAddMealList.cpp, the search in
// frmAddMealSearch.cpp, the grids, the selector and the alphabet bar in frmAddMealGrids.cpp, and
// the adding of picked foods in frmAddMealAdd.cpp.
class frmAddMeal : public QDialog {
    Q_OBJECT
public:
    // Loads the window for the caller the setup names; the link carries the picks away.
    frmAddMeal(FoodPickerLink& link, const FoodPickerSetup& setup, QWidget* parent = nullptr);
    ~frmAddMeal() override;

    // ---- the frame ----
    QLabel* lblDate;
    QLineEdit* txtDate;
    QPushButton* cmdDate;
    QLabel* SSPanel1; // "Meal Type:"
    QComboBox* cboMealType;
    QFrame* SSPanel7;
    QFrame* SSPanel8;
    QLabel* lblHeader;
    QTabWidget* SSTab1;
    QPushButton* cmdOK;
    QPushButton* cmdNewMeal;
    QPushButton* cmdSelectClose;
    QPushButton* cmdTemp; // one flat pixel that never takes the keys

    // ---- the list page ----
    QComboBox* cboRecordTypeMeals;
    QComboBox* cboMealGroups;
    QComboBox* cboSort;
    platform::DataGrid* grdMealsList;
    QPushButton* cmdAplha;
    QFrame* fraAlpha;
    std::array<QToolButton*, 26> pshAplha{};
    QLabel* pnlFoodDesc1;

    // ---- the search page ----
    QLineEdit* txtFind;
    QPushButton* cmdFindFirst;
    QPushButton* cmdTipsExercises;
    platform::DataGrid* grdMealsSearch;
    QLabel* pnlFoodDesc2;
    // Find Next on the food list; kept outside the visible area, as the window was designed.
    QFrame* SSFrame9;
    QPushButton* cmdFind;

    // ---- the row controls, by page (0 list, 1 search), and the servings selector ----
    std::array<QToolButton*, 2> cmdSelectFood{};
    std::array<QLineEdit*, 2> txtServ{};
    std::array<QToolButton*, 2> cmdServ{};
    QFrame* fraServings;
    QLabel* pnlServings;
    QToolButton* pnlServingsClose;
    // 0 to 6 the fractions 1/8 .. 3/4, 7 to 13 the whole servings 0 to 6.
    std::array<QToolButton*, 14> pshServings{};

    // ---- data bindings ----
    platform::DataSource* datMealsList;
    platform::DataSource* datMealsSearch;
    platform::DataSource* datMealGroups;

    // ---- procedures ----
    bool AddRecValidate();
    void HideRowControls(int index);
    void ShowRowControls(int index);
    void BuildFoodListQuery();
    // False when the check refused the date or the servings (the box to correct focused), no food
    // was chosen (said so, the list focused) or the row could not be stored: nothing was added.
    bool AddPickedFoods();
    void cmdFindFirst_Click();
    void cmdFind_Click();
    void cmdNewMeal_Click();
    void cmdAplha_Click();
    void cmdServ_Click(int index);
    void cmdSelectFood_Click(int index);
    void pshAplha_Click(int index);
    void pshServings_Click(int index);
    void SSTab1_Click();
    void cboRecordTypeMeals_Click();
    void cboSort_Click();
    void grid_Click(int index);
    void grid_DblClick(int index);

    // The grid, binding and remembered row of a page.
    platform::DataGrid* gridOf(int index) const;
    platform::DataSource* bindingOf(int index) const;
    int rememberedRow(int index) const { return index == 0 ? ListGridRow : SearchGridRow; }
    bool findFromTop() const { return FindFromTop; }
    // The list kind, group and sort key chosen.
    int listKind() const;
    int mealGroup() const;
    QString sortKey() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmAddMealDesign.cpp
    void buildControls();
    void buildFrame();
    void buildListPage(QWidget* page);
    void buildSearchPage(QWidget* page);
    void buildRowControls(QWidget* page, int index);
    void buildServingsSelector();
    platform::DataGrid* buildGrid(QWidget* page, platform::DataSource* source, const QString& name);
    void connectControls();
    void setTabOrder();
    void chainServingsSelector(int index);
    // frmAddMeal.cpp
    void Form_Load();
    void Form_Activate();
    void applySetup(const FoodPickerSetup& setup);
    void servingsLostFocus(int index);
    // A refused entry: the focus goes to its box, the box says why, the box's text is selected.
    void refuseEntry(QWidget* box, const QString& text, const QString& title);
    void refuseServings(int tab);
    // "+" or Add + Close while no food of the page's list is chosen.
    void refuseNoFoodChosen(int tab);
    // frmAddMealList.cpp
    void fillMealTypes();
    void fillRecordTypes();
    void fillMealGroups();
    void fillSortList();
    void followListKind();
    // The three lists' choice, as the food list is built from it.
    FoodListChoice listChoice() const;
    // frmAddMealGrids.cpp
    void connectGrid(int index);
    void initGridColumns(int index);
    void gridKeyUp(int index);
    void gridRowColChange(int index);
    void gridScroll(int index);
    void forgetRow(int index);
    void showRowDescription(int index);
    void setRememberedRow(int index, int row);
    void resetServingsSelector();
    double shownFraction() const;
    int shownWhole() const;

    FoodPickerLink& link_;
    FoodPickerSetup setup_;
    bool FormActivated = false;
    bool FindFromTop = false;
    int ListGridRow = 0;
    int SearchGridRow = 0;
};

// Shows the picker modally over the owner for the setup; returns once it has closed.
void showFoodPicker(QWidget* owner, const FoodPickerSetup& setup, FoodPickerLink& link);

} // namespace catalogue
