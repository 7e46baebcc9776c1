#pragma once

#include "entry/EntryState.h"
#include "entry/RowLayouts.h"

#include <QString>

class QWidget;

namespace entry {

class AddRecCaller;

// Stores one food picked in the food picker as a new row through the window that opened the
// picker: a meals row of the current profile ("datMeals": the journal, the quick journal, the
// planner) or an ingredient of the recipe shown ("datRecipeDetail": the recipes window, which
// refuses a food the recipe holds already). The food's 35 nutrients come from the nutrient model's
// Value, those of the ten journal columns from the buffer, each in its display pattern. The
// window's binding runs its source again and its grid moves onto the new row. Failures go to the
// error log; a row that cannot be stored is also shown in "Error Saving Data" and answers false,
// named by its day and the food's name as the picker showed it (foodName; else as the file has
// it) with why: a row naming a profile, food or recipe that another program removed meanwhile is
// refused before anything is written (writeNewRow).
bool AddRecMeal(AddRecCaller& caller, const QString& bindingName, const QString& foodName = {});
// The same for a window whose controls carry the program's names, such as AddMealCaller.
bool AddRecMeal(QWidget* window, const QString& bindingName, const QString& foodName = {});

// The meals row of a picked food, as AddRecMeal stores it (the id is taken when it is written).
NewRow mealRowLayout(const AddRecBuffer& values, const QString& personId, bool planned);

} // namespace entry
