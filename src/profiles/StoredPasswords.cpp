#include "profiles/StoredPasswords.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "platform/Transaction.h"
#include "profiles/PasswordEntry.h"
#include "profiles/PasswordHash.h"

#include <QList>

namespace profiles {
namespace {

struct PlainRow {
    QVariant personId;
    QString plain;
    QString kept;
};

void logFailure(const platform::DbError& error)
{
    core::LogError(QStringLiteral("basMain"), QStringLiteral("HashPlainPasswords"), error.text());
}

// Hashed before the transaction opens: each hash takes a while, and the file stays free meanwhile.
std::optional<QList<PlainRow>> plainRows(platform::Database& db)
{
    const auto rows = db.query(QStringLiteral("SELECT PersonID, Password FROM people WHERE Password <> '';"));
    if (!rows)
        return std::nullopt;
    QList<PlainRow> plain;
    for (const QVariantList& row : rows->rows) {
        const QString stored = row.value(1).toString();
        if (isPlainPassword(stored))
            plain << PlainRow{row.value(0), stored, passwordToKeep(row.value(0).toString(), stored)};
    }
    return plain;
}

} // namespace

QString passwordToKeep(const QString& personId, const QString& stored)
{
    if (!isPlainPassword(stored))
        return stored;
    if (administratorPasswordToBeSet(personId, stored))
        return passwordToBeSet();
    return hashPassword(stored);
}

void HashPlainPasswords()
{
    platform::Database& db = core::MainDB();
    if (!db.isOpen())
        return;
    const std::optional<QList<PlainRow>> rows = plainRows(db);
    if (!rows) {
        logFailure(db.lastError());
        return;
    }
    if (rows->isEmpty())
        return;
    platform::Transaction transaction(db);
    if (!transaction.isActive()) {
        logFailure(transaction.error());
        return;
    }
    // Only the value that was read is replaced, never one changed meanwhile.
    for (const PlainRow& row : *rows) {
        if (!db.execute(QStringLiteral("UPDATE people SET Password = ? WHERE PersonID = ? AND Password = ?;"),
                        {row.kept, row.personId, row.plain})) {
            logFailure(db.lastError());
            transaction.rollback();
            return;
        }
    }
    if (!transaction.commit())
        logFailure(transaction.error());
}

void installPasswordHooks() { core::pendingHooks().HashPlainPasswords = [] { HashPlainPasswords(); }; }

} // namespace profiles
