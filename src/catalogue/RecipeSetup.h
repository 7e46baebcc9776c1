#pragma once

#include <QString>

#include <array>
#include <optional>

namespace journal {
struct NutrientModel;
}
namespace platform {
class Database;
}

// What the recipe window shows of a recipe, as plain functions: its ingredients' sums, one
// serving's value of each of the ten displayed nutrients, the servings note, and the servings
// text as the box keeps it.
namespace catalogue {

// The whole recipe's amount of each nutrient by NutrientID (1 to 35; element 0 unused); a
// nutrient that no ingredient has a value for is empty.
using RecipeSums = std::array<std::optional<double>, 36>;

// The sums of a recipe's ingredients; nothing when the recipe has no ingredient or the query
// failed (error then says why).
std::optional<RecipeSums> recipeSums(platform::Database& db, qint64 recipeId, QString* error = nullptr);

// The text of each value panel, by slot (1 to 10; element 0 unused): "" for an empty slot; with
// no ingredients "---"; "N/A" for a nutrient without a daily total; the calorie shares from the
// whole recipe's calories; any other value per serving (the servings text as a number above 0,
// else 1), in its nutrient's format. A value that cannot be worked out shows "---".
std::array<QString, 11> recipePanelTexts(const std::optional<RecipeSums>& sums, const QString& servings,
                                         const journal::NutrientModel& model);

// True when the food is the serving row of this recipe or of any recipe that contains this one
// (through serving rows, at any depth): as an ingredient it would make the recipe count itself.
bool servesRecipeItself(platform::Database& db, qint64 recipeId, qint64 mealId);

// "(out of 1 serving)" for the text "1" exactly, else "(out of <text> servings)".
QString servingsNote(const QString& servings);

// The servings box's text once left: "1" for a text that is no number or a number below 0.
QString keptServings(const QString& typed);

} // namespace catalogue
