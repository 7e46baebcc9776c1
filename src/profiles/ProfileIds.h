#pragma once

#include <QString>

// Profile ids are texts holding a whole number: above 0 a real profile, "-2" and "-1" the two
// sample profiles, "-3" and "-4" reserved, "0" nobody logged on.
namespace profiles {

// The id's value as a filter on PersonID reads it ("5" and "5.0" are 5). A text that is no
// finite number counts as 0: no profile has it.
double personIdValue(const QString& personId);
// The exact texts "-1" to "-4": the sample and reserved ids, which are never remembered as the
// last profile.
bool isSampleIdText(const QString& personId);

} // namespace profiles
