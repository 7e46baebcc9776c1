#pragma once

#include <QString>

// Profile passwords are kept only as salted, slow hashes:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>". Passwords match without regard to
// letter case, so the text is turned to lower case before it is hashed.
namespace profiles {

// New hashes take this many rounds; hashes of earlier versions took fewer and still match, and are
// hashed again at the next log-on that matches (needsRehash).
inline constexpr int PasswordHashIterations = 600000;
inline constexpr int OldestPasswordHashIterations = 100000;
inline constexpr int PasswordSaltBytes = 16;

// A fresh hash of the password, with new random salt.
QString hashPassword(const QString& password);
// Whether the password matches a stored hash; compared in constant time. A stored value that
// is not a well-formed hash (empty, plain text, damaged) never matches.
bool verifyPassword(const QString& password, const QString& stored);
// Whether a stored value has the form of a hash.
bool isHashed(const QString& stored);
// Whether a stored value is meant as a hash: one of its scheme, well formed or damaged.
bool hasHashScheme(const QString& stored);
// Whether the entry is a password kept in the clear, as files of earlier versions keep it:
// the whole texts, without regard to letter case; in constant time for texts of one length.
bool matchesPlainPassword(const QString& entered, const QString& plain);
// Whether a well-formed stored hash took fewer rounds than a new one would.
bool needsRehash(const QString& stored);

} // namespace profiles
