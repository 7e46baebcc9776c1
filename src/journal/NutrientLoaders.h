#pragma once

#include "journal/NutrientModel.h"

#include <QString>

namespace platform {
class Database;
}

// The loaders of the nutrient model. Each reads its tables once and fills the model in place;
// a loader that stops at an error keeps what it had already filled and leaves the rest as it was.
// These forms work on a given connection and model and answer false with the error's description;
// the procedures of the same names without arguments (NutrientProcedures.h) work on the program's
// data file and model.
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

} // namespace journal
