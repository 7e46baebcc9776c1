#pragma once

#include "catalogue/PickedFood.h"

#include <QDate>
#include <QString>

class QWidget;

namespace catalogue {

class frmAddMeal;

// How the food picker opens for a New command of foods eaten or recipe ingredients.
struct FoodPickerSetup {
    QString bindingName;    // "datMeals" or "datRecipeDetail": where the picks go
    QString caption;        // "" keeps the picker's own caption
    QString header;         // "" keeps the picker's own header text
    QDate date;             // the date of the entries
    bool dateEnabled = true; // the quick journal fixes its day
    int mealTypeID = 1;
    QString servings = QStringLiteral("1"); // both servings boxes
    bool forRecipe = false; // recipe picture; no date and no meal type
};

// What the food picker needs of record entry and of the windows that offer foods. The picker
// fills the values; the link puts them where the writer of food rows reads them.
class FoodPickerLink {
public:
    virtual ~FoodPickerLink() = default;

    // The name of the window that opened the picker (AddMealCaller): "frmDiary", "frmPlanner",
    // "frmQuickDiary" or "frmRecipes".
    virtual QString callerName() const = 0;
    // AddRecCancelled: True from the picker's load, False once a food was added.
    virtual void setAddRecCancelled(bool cancelled) = 0;
    virtual bool addRecCancelled() const = 0;
    // AddMealCaller's AddRecMeal with the food layout of the record buffer; the nutrient model's
    // Value holds the food's 35 amounts. bindingName is "datRecipeDetail" for the recipes window,
    // else "datMeals". False when the row could not be stored (the writer has said why), so that
    // the picker stays open.
    virtual bool addRecMeal(const QString& bindingName, const PickedFood& food) = 0;
    // AddRec with the picker and "datMealsList": the add dialog for a new food, stored through the
    // picker's own food list. AddRecCancelled tells the outcome afterwards.
    virtual void addNewFood(frmAddMeal& picker) = 0;
};

} // namespace catalogue
