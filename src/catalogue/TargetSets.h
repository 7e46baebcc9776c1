#pragma once

#include <QString>

namespace platform {
class Database;
struct DbError;
}

// The nutrition target sets' fixed roles, and the boxes of the targets window in food-label order.
namespace catalogue {

// Set 1 holds the reference daily values: never listed for editing.
inline constexpr int ReferenceTargetID = 1;
inline constexpr int TargetBoxes = 34;

// The built-in sets (by sex and age, and the fallback 30): editable, never deleted.
bool isProtectedTargetSet(int targetId);

// The column of target box i (1 to 34, food-label order: Calories, CalFromFat, Fat, ...), taken
// from the program's fixed list of nutrient columns; "" for any other i.
QString targetBoxField(int box);
// The caption of target box i ("Calories (cal):"); the custom boxes' are replaced at opening.
QString targetBoxLabel(int box);
// The NutrientID that box i shows (the same as i only for 1 and 28 to 34); 0 for any other i.
int targetBoxNutrientID(int box);
// Why the text of box i cannot be stored in its column: the three percentage boxes (25 to 27)
// hold 0 to 255 at most. "" when it can (a text that is no number stores no target).
QString targetBoxRefusal(int box, const QString& text);

// Deletes a set and moves every profile that followed it to no set (0), in one transaction.
// False, with the reason, when either step fails; nothing is changed then.
bool deleteTargetSet(platform::Database& db, int targetId, platform::DbError* error);

} // namespace catalogue
