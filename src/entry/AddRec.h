#pragma once

#include "entry/AddRecCaller.h"
#include "entry/RecordKind.h"

#include <QString>

#include <optional>

namespace entry {

// The one routine behind every New button that adds a row. The caller names itself and the data
// binding whose table gets the row ("datNotes", "datMeasurements", "datActivities", "datMealsList",
// "datActivitiesList", "datLinks", "datPeople", "datRecipes", "datNutritionTargets"; "datMeals"
// and "datRecipeDetail" only open the food picker, whose picks AddRecMeal stores). In a view of a
// single day a second note or set of measurements is refused. The kind's dialog opens; after its
// OK the row is written on the data file with a new id (taken in the same transaction), the
// caller's binding runs its source again and finds the row, and the row is shown as the kind's
// rule says. A new target set becomes the profile's set (NutTargetID). Failures go to the error
// log; the caller is not told, and learns from AddRecCancelled whether the user confirmed.
void AddRec(AddRecCaller& caller, const QString& bindingName);
// The same for a window whose controls carry the program's names (see FormCaller).
void AddRec(QWidget* window, const QString& bindingName);

// How the caller shows its new row of that kind; nothing for the kinds that show nothing.
std::optional<NewRowFocus> newRowFocus(RecordKind kind, const QString& formName);

} // namespace entry
