#include "catalogue/PickedFood.h"

#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

namespace catalogue {
namespace {

constexpr int NetCarbsID = 33;

bool keepsFoodValue(int nutrientId)
{
    return journal::isCaloriePercent(nutrientId) || journal::isCustomNutrient(nutrientId);
}

double numberOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0;
}

// A cell's text as a number; nothing when it holds none.
std::optional<double> cellNumber(const QString& cell)
{
    if (cell.trimmed().isEmpty())
        return std::nullopt;
    return units::parseNumber(cell);
}

// Net carbs for S servings: worked out from the parts when the food's own figure agrees with
// them (compared as whole numbers), else the shown figure times S.
QVariant netCarbs(const FoodField& food, double cell, double servings)
{
    const double carbs = numberOf(food(QStringLiteral("Carbs")));
    const double fiber = numberOf(food(QStringLiteral("Fiber")));
    const double sugarAlcohols = numberOf(food(QStringLiteral("SugarAlcohols")));
    const double stored = numberOf(food(QStringLiteral("NetCarbs")));
    if (units::roundHalfEven(carbs - fiber - sugarAlcohols) != units::roundHalfEven(stored))
        return servings * cell;
    const double scaled = servings * carbs - servings * fiber - servings * sugarAlcohols;
    return qlonglong(units::roundHalfEven(scaled));
}

QVariant slotValue(const FoodField& food, const journal::SelectedNutrient& selected, const QString& cell,
                   double servings)
{
    const std::optional<double> shown = cellNumber(cell);
    if (!shown)
        return 0;
    if (!selected.NutTotal || journal::isCaloriePercent(selected.NutrientID))
        return *shown;
    if (selected.NutrientID == NetCarbsID)
        return netCarbs(food, *shown, servings);
    return servings * *shown;
}

} // namespace

std::array<QVariant, 11> scalePickedFood(const FoodField& food, const std::array<QString, 11>& cells,
                                          double servings, journal::NutrientModel& model)
{
    for (int n = 1; n <= journal::NutrientCount; ++n) {
        const double value = numberOf(food(QLatin1String(journal::nutrientColumn(n)->fieldName)));
        model.NutrientInfo[n].Value = keepsFoodValue(n) ? value : servings * value;
    }
    std::array<QVariant, 11> amounts{};
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot)
        amounts[slot] = slotValue(food, model.SelectedNutrients[slot], cells[slot], servings);
    return amounts;
}

} // namespace catalogue
