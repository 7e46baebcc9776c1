#pragma once

#include <QString>

#include <optional>

// Asking for a password, and what is kept of it. No password is built in: the multi-profile
// edition's administrator has none until someone sets one at the first use that needs it.
namespace profiles {

inline constexpr int MaxPasswordLength = 25;

// What the administrator's Password column holds until one is set: it matches no entry.
QString passwordToBeSet();
// Whether a stored password still has to be set: the marker above, or the password earlier
// versions gave every administrator (in the clear, or hashed), which anyone could know.
bool isPasswordToBeSet(const QString& stored);
// Whether this is the multi-profile edition's administrator still without a password.
bool administratorPasswordToBeSet(const QString& personId, const QString& stored);

// A password as files of earlier versions keep it, in the clear: not empty, not meant as a hash,
// not the marker above.
bool isPlainPassword(const QString& stored);
// The one comparison of an entry with a stored password. No password takes an empty entry; a
// hash is checked; a plain one (a file of an earlier version the start could not yet hash) is
// compared as those versions compared it, without regard to letter case; a damaged hash and
// the marker match nothing.
bool passwordMatches(const QString& entered, const QString& stored);

// An input box that shows each character as a mark; nothing for Cancel.
std::optional<QString> askPassword(const QString& title, const QString& prompt);
// Says so and gives true when the answer is longer than a password may be.
bool refuseTooLong(const QString& answer);

// Asks for the administrator's new password twice and stores its hash. True once stored; a
// refusal or Cancel has said why (or nothing, for Cancel) and changed nothing.
bool AskNewAdministratorPassword();

// After an entry that matched a plain password or a hash of fewer rounds than new ones take: a
// hash is made from the entry and stored. A failure leaves the old value, which still matches.
void RefreshPasswordHash(const QString& personId, const QString& entered, const QString& stored);

} // namespace profiles
