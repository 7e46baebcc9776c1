#pragma once

#include <QString>

namespace profiles {

// Asks for the password of a protected profile before it opens and leaves the outcome in
// MainState::PasswordAccepted. Ids of 0 or less, and profiles without a password, are accepted
// without a window. With showHint the window lists every real profile, chosen on personId, and
// an accepted choice becomes CurrentPersonID and LastPersonID; without it the window names the
// one profile. Returns once the window has closed. Anything that goes wrong (the profile or the
// list cannot be read) refuses, with an error-log line: a protected profile never opens by error.
void CheckProfilePassword(const QString& personId, bool showHint);

} // namespace profiles
