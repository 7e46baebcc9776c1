#pragma once

#include <QStringList>

namespace platform {
class Database;
}

// The consistency check of a data file: every value the file derives from others is worked out
// again from its sources and compared, and every reference the program keeps by hand is followed.
// Tests run it after a case (the desktop tier through the data_check program on the file). A
// finding is one line naming the row and what differs; none for a sound file.
//
// - A recipe's serving row (RecordTypeID 3, Amount = the recipe's MealID) is what the recipe
//   totals make of the recipe's name, servings and ingredients now, the columns of the journal's
//   nutrients without daily totals holding 0; one serving row per recipe with ingredients; no
//   serving row of a recipe that is gone.
// - A weigh-in's loss is the previous weigh-in's weight less its own (0 for a profile's first; an
//   empty loss reads as 0), within the rounding of the shown loss (one decimal) and of the stored
//   weights.
// - The relations the file declares hold; every ingredient names a food that exists, and a recipe
//   by its serving row, never its master; every profile's target set exists or is none.
namespace testsupport {

QStringList dataFileFindings(platform::Database& db);

} // namespace testsupport
