#pragma once

#include <QString>

#include <functional>
#include <optional>

// A meal row's nutrients filled from its food and servings, and an exercise row's values from its
// exercise, minutes and the day's weight: the engine's part in the rows the user edits. Cells are
// written into the current row; the grid stores the row when it is left.
namespace journal {

class JournalWindow;

// A food was picked in the current meal row: its nutrients for the servings, then the servings
// cell becomes current, then the day's meal totals.
void MealPicked(JournalWindow& frm);
// Writes the nutrient cells of the current meal row from its food in the food list and its
// servings; fillAll after a new food, not after a servings change. A value the food does not know
// stays unknown (empty after a new food, untouched by new servings), never 0. A food missing from
// the list leaves every cell as it was; that and every step that fails is logged.
void AdjustNutrientValues(JournalWindow& frm, bool fillAll);
// A cell of the current meal row is about to be stored: servings that are no number of 0 or more
// become 1 and may rescale the nutrients (ConfirmMealsUpdates: 0 never, 1 always, 2 ask), then the
// first nutrient cell becomes current; a nutrient or GI cell that is no number becomes 0, except an
// empty one whose value the row's food does not know either: that stays unknown.
void MealServingsChanged(int colIndex, JournalWindow& frm);

// An exercise was picked in the current exercise row: minutes, pace, amount, sets and reps from
// the list, the listed calories scaled by the day's weight (RecalcCalories), then the row is stored.
void ActivityPicked(JournalWindow& frm);
// A cell of the current exercise row is about to be stored: calories, sets and reps that are no
// number become 0; minutes that are no number of 0 or more come back as stored, and new minutes
// may rescale the calories (ConfirmExerciseUpdates: 0 never, 1 always, 2 ask).
void ActivityMinutesChanged(int colIndex, JournalWindow& frm);

// ---- the arithmetic, on plain values ----

// A food's value of one field per serving; nothing when the food has no value there.
using FoodValue = std::function<std::optional<double>(const QString& field)>;

// What a nutrient cell becomes: unchanged, a text, empty (the food does not know the value), or a
// failure (the description says why).
struct NutrientCell {
    enum class Outcome { Unchanged, Write, Clear, Failed };
    Outcome outcome = Outcome::Unchanged;
    QString text;
};

// The cell of a column bound to field showing nutrient nutrientId, from the food and the servings.
NutrientCell nutrientCellText(int nutrientId, bool nutTotal, const QString& field, const FoodValue& food,
                              double servings, bool fillAll);

// The listed calories (as a whole number) for the day's weight: listed times weight / 150 (pounds)
// or / 68 (kilograms), halves to even; the listed value when there is no weight.
long long exerciseCaloriesFor(double listed, std::optional<double> dayWeight, int uomId);

} // namespace journal
