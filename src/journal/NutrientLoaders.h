#pragma once

#include "journal/JournalHooks.h"
#include "journal/NutrientModel.h"

#include <QString>

namespace platform {
class Database;
}

// The loaders of the nutrient model. Each reads its tables once and fills the model in place;
// a loader that stops at an error keeps what it had already filled and leaves the rest as it was.
// The first forms work on a given connection and model and answer false with the error's
// description; the second forms are the program's procedures, on MainDB and nutrientModel().
namespace journal {

// The catalogue from the nutrients table; the row with NutrientID 0 is skipped, ids without a row
// keep what they held. An id outside 0 to 35 is an error.
bool LoadNutrientList(platform::Database& db, NutrientModel& model, QString* error = nullptr);

// The ten displayed columns from the live selection (selected_nutrients row 1), each with its
// catalogue name and unit. A Null in the selection or in the catalogue's name is an error.
bool FillSelectedNutrientsArray(platform::Database& db, NutrientModel& model, QString* error = nullptr);

// The daily targets of target set nutTargetID, by the catalogue's field names: 0 means no set
// (every target -1, the database is not read); a set without a row falls back to the table's
// first set; an empty column means no target (-1). Needs the catalogue loaded.
bool LoadNutritionTargets(platform::Database& db, int nutTargetID, NutrientModel& model,
                          QString* error = nullptr);

// The program's procedures. LoadNutrientList and LoadNutritionTargets (of the current profile's
// set, MainState::NutTargetID) leave their errors to the caller; FillSelectedNutrientsArray writes
// its error to the error log.
bool LoadNutrientList(QString* error = nullptr);
bool FillSelectedNutrientsArray();
bool LoadNutritionTargets(QString* error = nullptr);

} // namespace journal
