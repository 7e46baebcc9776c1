#pragma once

#include <QString>

// Profile passwords are kept only as salted, slow hashes:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". Passwords match without regard to
// letter case, so the text is turned to lower case before it is hashed.
namespace profiles {

inline constexpr int PasswordHashIterations = 100000;
inline constexpr int PasswordSaltBytes = 16;

// A fresh hash of the password, with new random salt.
QString hashPassword(const QString& password);
// Whether the password matches a stored hash; compared in constant time. A stored value that
// is not a well-formed hash (empty, plain text, damaged) never matches.
bool verifyPassword(const QString& password, const QString& stored);
// Whether a stored value has the form of a hash.
bool isHashed(const QString& stored);

} // namespace profiles
