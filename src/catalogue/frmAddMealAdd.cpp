// Adding the food of the current row: scaled by its servings and handed to the writer of food rows.

#include "catalogue/PickedFood.h"
#include "catalogue/frmAddMeal.h"

#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "units/NumberText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>

namespace catalogue {
namespace {

// A cell's value as the text a number reads from, in the locale's form; "" for an empty cell.
QString cellNumberText(const QVariant& value)
{
    // An empty cell gives empty text rather than "0", which keeps "no value" apart from a real
    // zero.
    if (!value.isValid() || value.isNull())
        return {};
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A cell whose value can't be read as a number is passed on as its plain text.
    return ok ? units::formatGeneral(number) : value.toString();
}

// Looks for overflow in both places that hold amounts after scaling: the slots of the picked food
// and the nutrient values of the model. Slots and nutrients count from 1, so entry 0 is never
// read. An amount that isn't a double, or a nutrient without a value, passes.
bool scaledAmountsFinite(const std::array<QVariant, 11>& amounts, const journal::NutrientModel& model)
{
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        const QVariant& amount = amounts[slot];
        if (amount.typeId() == QMetaType::Double && !std::isfinite(amount.toDouble()))
            return false;
    }
    for (int n = 1; n <= journal::NutrientCount; ++n) {
        const std::optional<double>& value = model.NutrientInfo[n].Value;
        if (value && !std::isfinite(*value))
            return false;
    }
    return true;
}

} // namespace

bool frmAddMeal::AddPickedFoods()
{
    if (!AddRecValidate())
        return false;
    link_.setAddRecCancelled(false);
    PickedFood food;
    food.date = txtDate->text();
    const int tab = SSTab1->currentIndex() == 0 ? 0 : 1;
    platform::DataGrid* grid = gridOf(tab);
    platform::Recordset& record = bindingOf(tab)->recordset();
    // Both are needed: the grid must have a selected row and the record set a current one, because
    // the amounts below are taken from the grid's cells and from the record's fields together.
    if (grid->selBookmarks().count() == 0 || !record.hasCurrent()) {
        refuseNoFoodChosen(tab);
        return false;
    }
    // Text that can't be parsed counts as 0 servings.
    const double servings = units::parseNumber(txtServ[tab]->text()).value_or(0);
    std::array<QString, 11> cells;
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        // The nutrient columns are found by the names buildGrid gives them, Nut1 upwards. A column
        // not bound to a field has nothing to show, so its slot stays an empty string.
        const platform::GridColumn& column = grid->column(QStringLiteral("Nut%1").arg(slot));
        cells[slot] = column.dataField().isEmpty() ? QString() : cellNumberText(column.value());
    }
    const FoodField field = [&record](const QString& name) { return record.field(name); };
    food.amounts = scalePickedFood(field, cells, servings, journal::nutrientModel());
    // So many servings that an amount overflows are no number of servings either.
    if (!scaledAmountsFinite(food.amounts, journal::nutrientModel())) {
        refuseServings(tab);
        return false;
    }
    // Column 0 is the hidden MealID column, which buildGrid adds first. Adding another column
    // before it would store the wrong id.
    food.mealId = grid->column(0).value().toString();
    food.name = grid->column(QStringLiteral("Description")).value().toString();
    food.mealTypeID = cboMealType->currentData();
    food.servings = txtServ[tab]->text();
    const bool recipe = link_.callerName() == QLatin1String("frmRecipes");
    return link_.addRecMeal(recipe ? QStringLiteral("datRecipeDetail") : QStringLiteral("datMeals"), food);
}

} // namespace catalogue
