#pragma once

#include <QString>

// Passwords are only ever kept hashed, whichever way a file came in: an older version's file (or
// a file another program wrote) keeps them in the clear, and each start and each import stores
// such a one hashed, so that the password its user always typed opens the profile.
namespace profiles {

// What a stored password is kept as: a plain one hashed (the administrator's password earlier
// versions gave every administrator, in the multi-profile edition, becomes one still to be set);
// anything else (none, a hash, a damaged hash, the marker) as it is.
QString passwordToKeep(const QString& personId, const QString& stored);

// The start's step on the data file in MainDB: every plain password stored as passwordToKeep
// gives it, in one transaction. A failure is logged and changes nothing; the comparison still
// opens such a profile with its password, and stores the hash then.
void HashPlainPasswords();

// Installs HashPlainPasswords into the start-up's pending hook.
void installPasswordHooks();

} // namespace profiles
