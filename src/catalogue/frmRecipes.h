#pragma once

#include "core/DataChanges.h"

#include <QDialog>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DataCombo;
class DataGrid;
class DataSource;
} // namespace platform

namespace catalogue {

// "Recipe Setup": the recipes (meals_list rows of kind 0, shared by every profile), each with its
// name, the servings it makes and its ingredients (recipe_detail) with the servings of each, and
// what one serving holds of the ten displayed nutrients. New, Copy and Delete act on recipes, the
// lower New and Delete on the ingredients (New through the food picker). Closing stores what was
// typed and every recipe's serving row brought up to date as one unit; the windows that show them
// follow.
class frmRecipes : public QDialog {
    Q_OBJECT
public:
    static constexpr int DummyColumn = 2;

    explicit frmRecipes(QWidget* parent = nullptr);

    platform::DataSource* datRecipes = nullptr;
    platform::DataSource* datRecipeDetail = nullptr;
    platform::DataSource* datMealsList = nullptr;
    platform::DataCombo* cboRecipes = nullptr;
    QPushButton* cmdNewRecipe = nullptr;
    QPushButton* cmdDeleteRecipe = nullptr;
    QPushButton* cmdCopyRecipe = nullptr;
    QLineEdit* txtRecipeName = nullptr;
    QLineEdit* txtServings = nullptr;
    platform::DataGrid* grdRecipeDetail = nullptr;
    QPushButton* cmdNewRecipeDetail = nullptr;
    QPushButton* cmdDeleteRecipeDetail = nullptr;
    QGroupBox* fraNutrientTotals = nullptr;
    QLabel* lblNutrientTotals1 = nullptr;
    QLabel* lblNutrientTotals2 = nullptr;
    std::array<QLabel*, 11> lblNut{}; // 1 to 10
    std::array<QLabel*, 11> pnlNut{}; // 1 to 10
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdHelp = nullptr;
    QFrame* pnlButtons = nullptr;
    QFrame* pnlTools1 = nullptr;

    void cboRecipes_Click();
    void cmdNewRecipe_Click();
    void cmdCopyRecipe_Click();
    void cmdDeleteRecipe_Click();
    void cmdNewRecipeDetail_Click();
    void cmdDeleteRecipeDetail_Click();
    void cmdHelp_Click();
    void CalcRecipeTotals();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The name this window's error-log lines carry.
    static inline const QString ModuleName = QStringLiteral("frmRecipes");
    static constexpr int HelpTopic = 70;

    void buildControls();
    QWidget* buildRecipeChoice();
    QWidget* buildIngredients();
    QGroupBox* buildTotals();
    void wireControls();
    void Form_Load();
    void openSources();
    void Form_Activate();
    void chooseRecipe(qint64 mealId);
    void chooseCurrentRecipe();
    void showNoRecipe();
    void enableRecipeBoxes(bool enabled);
    void refreshRecipeList();
    void txtServings_LostFocus();
    // Writes the name, servings and ingredient row typed; false when refused or failed (told).
    bool writeTyped();
    bool storeAsOneUnit();
    // The ingredient row's typed cells (column, text), by the row's food.
    struct TypedIngredient {
        QVariant mealId;
        QList<std::pair<int, QString>> cells;
    };
    TypedIngredient typedIngredient() const;
    void showTypedAgain(const TypedIngredient& ingredient);
    // The same before a close: a write that fails is asked about (try again, close without, stay).
    bool storeBeforeClose();

    // The food list follows foods added or deleted elsewhere (the picker's New Food).
    void followDataChange(core::DataChange change);

    bool Loaded = false;
    bool Activated = false;
    // The ingredient grid refused what was typed (told) since the last write of everything typed.
    bool CellRefused = false;
    platform::DataSource* datRecipeNames = nullptr;
};

} // namespace catalogue
