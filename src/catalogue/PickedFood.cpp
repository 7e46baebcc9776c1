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

// A stored value as a number; nothing for a Null (the food does not know it).
std::optional<double> numberOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// A cell's text as a number; nothing when it holds none.
std::optional<double> cellNumber(const QString& cell)
{
    if (cell.trimmed().isEmpty())
        return std::nullopt;
    return units::parseNumber(cell);
}

// Amounts for S servings are decimal products: 25 mg at 1.333 servings is 33.325 mg, which the
// stored text rounds to 33.33.
double times(double servings, double amount) { return units::decimalProduct(servings, amount); }

// Net carbs for S servings: worked out from the parts when the food's own figure agrees with
// them (compared as whole numbers), else (or with a part unknown) the shown figure times S.
QVariant netCarbs(const FoodField& food, double cell, double servings)
{
    const auto carbs = numberOf(food(QStringLiteral("Carbs")));
    const auto fiber = numberOf(food(QStringLiteral("Fiber")));
    const auto sugarAlcohols = numberOf(food(QStringLiteral("SugarAlcohols")));
    const auto stored = numberOf(food(QStringLiteral("NetCarbs")));
    if (!carbs || !fiber || !sugarAlcohols || !stored
        || units::roundHalfEven(*carbs - *fiber - *sugarAlcohols) != units::roundHalfEven(*stored))
        return times(servings, cell);
    const double scaled = journal::netCarbsFromParts(*carbs, *fiber, *sugarAlcohols, servings);
    return qlonglong(units::roundHalfEven(scaled));
}

QVariant slotValue(const FoodField& food, const journal::SelectedNutrient& selected, const QString& cell,
                   double servings)
{
    const std::optional<double> shown = cellNumber(cell);
    if (!shown)
        return {}; // the food does not know it: unknown, not 0
    if (!selected.NutTotal || journal::isCaloriePercent(selected.NutrientID))
        return *shown;
    if (selected.NutrientID == NetCarbsID)
        return netCarbs(food, *shown, servings);
    return times(servings, *shown);
}

} // namespace

std::array<QVariant, 11> scalePickedFood(const FoodField& food, const std::array<QString, 11>& cells,
                                          double servings, journal::NutrientModel& model)
{
    for (int n = 1; n <= journal::NutrientCount; ++n) {
        const std::optional<double> value = numberOf(food(QLatin1String(journal::nutrientColumn(n)->fieldName)));
        model.NutrientInfo[n].Value = value && !keepsFoodValue(n) ? std::optional<double>(times(servings, *value)) : value;
    }
    std::array<QVariant, 11> amounts{};
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot)
        amounts[slot] = slotValue(food, model.SelectedNutrients[slot], cells[slot], servings);
    return amounts;
}

} // namespace catalogue
