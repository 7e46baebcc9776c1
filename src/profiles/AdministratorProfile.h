#pragma once

#include "core/PendingHooks.h"

#include <QString>

#include <optional>

// The multi-profile edition's administrator: profile 1 with the log-on id "admin".
namespace profiles {

// The password the administrator profile is created with, as a salted hash: the setting
// "CrewAdminPassword" (the installation may put a password there). A password found there in the
// clear is replaced by its hash. With none there, the administrator has none until one is set at
// its first use (passwordToBeSet).
QString initialAdministratorPasswordHash();

// With the edition on and no profile 1 holding a log-on id: moves a profile that holds id 1 to
// the next free id (with everything tied to it), creates the administrator with its defaults and
// its first weight (today, 120), and gives the sample profiles their log-on ids, all in one
// transaction. Nothing when that succeeded or had nothing to do; otherwise what failed, with
// nothing changed.
std::optional<core::StartupError> EnsureAdministratorProfile();

} // namespace profiles
