#pragma once

#include <QString>

#include <optional>

// Asking for a password, and what is kept of it. No password is built in: the multi-profile
// edition's administrator has none until someone sets one at the first use that needs it.
namespace profiles {

inline constexpr int MaxPasswordLength = 25;

// What the administrator's Password column holds until one is set: it matches no entry.
QString passwordToBeSet();
// Whether a stored password still has to be set: the marker above, or a hash of the password
// earlier versions gave every administrator, which anyone could know.
bool isPasswordToBeSet(const QString& stored);
// Whether this is the multi-profile edition's administrator still without a password.
bool administratorPasswordToBeSet(const QString& personId, const QString& stored);

// An input box that shows each character as a mark; nothing for Cancel.
std::optional<QString> askPassword(const QString& title, const QString& prompt);
// Says so and gives true when the answer is longer than a password may be.
bool refuseTooLong(const QString& answer);

// Asks for the administrator's new password twice and stores its hash. True once stored; a
// refusal or Cancel has said why (or nothing, for Cancel) and changed nothing.
bool AskNewAdministratorPassword();

// After an entry that matched a hash of fewer rounds than new ones take: the hash is made again
// from the entry. A failure leaves the old hash, which still matches.
void RefreshPasswordHash(const QString& personId, const QString& entered, const QString& stored);

} // namespace profiles
