#pragma once

#include <QList>
#include <QString>

#include <optional>

// The people rows the profile switch, the password prompt and the Profiles menu read.
namespace profiles {

struct ProfileRow {
    int PersonID = 0;
    QString PersonName;
    QString Password; // the stored hash; "" for no password
};

// The real profiles (PersonID above 0) in name order; nothing when they cannot be read.
std::optional<QList<ProfileRow>> readRealProfiles();
// Whether a real profile exists; nothing when that cannot be read.
std::optional<bool> realProfileExists();
// The stored password hash of a profile: "" when it has none or there is no such row; nothing
// when the row cannot be read.
std::optional<QString> storedPassword(double personId);
// The profile's name; "" when there is no such row or it cannot be read.
QString profileName(double personId);

} // namespace profiles
