#pragma once

#include <QString>

namespace dbtool {

// The rows of the test data files, in the current structure.
// Profiles: 1 Pat (male, born 1980-03-01), 2 Robin (female, born 1990-07-20), 3 Sam (no gender,
// no birth date), and the sample profiles -2 and -1.
// Foods: 1 to 5 (1 to 4 pre-loaded, 4 without Carbs and Fiber; 2 has a double quote in its name;
// 5 the user's own); recipes 6 Chili (rice and chicken), 7 Oat bowl (apple and shake) and 8 Soup
// (no ingredients) with their serving rows 9, 10 and 11.
// Journal: profile 1 eats the Chili serving at lunch and plans the Oat bowl serving; every other
// journal table has a row or two.
QString fixtureDataRows();

// The rows of the small food update database: five new foods (ids 1, 2, 3 with the marker
// FF644, 7000 with 16098B, 12581 with SD001), three corrected descriptions and the target sets.
QString fixtureFoodUpdateRows();

// The target sets 1, 10 to 14, 20 to 24 and 30, as rows of nutrition_targets without the three
// later columns.
QString fixtureTargetRows();

} // namespace dbtool
