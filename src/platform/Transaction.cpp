#include "platform/Transaction.h"

#include "platform/Database.h"
#include "platform/StorePause.h"

#include <sqlite3.h>

namespace platform {

Transaction::Transaction(Database& db) : db_(&db), level_(db.transactionDepth_ + 1), generation_(db.generation_)
{
    // IMMEDIATE takes the write lock at once, so a busy file fails here and not halfway through
    const QString sql = level_ == 1 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + savepointName();
    if (!db.execute(sql)) {
        error_ = db.lastError();
        return;
    }
    db.transactionDepth_ = level_;
    active_ = true;
}

Transaction::~Transaction() { rollback(); }

QString Transaction::savepointName() const { return QStringLiteral("tlg_savepoint_%1").arg(level_); }

// The connection may have been closed (and reopened) since the transaction began.
bool Transaction::belongsToConnection() const { return db_ && db_->isOpen() && db_->generation_ == generation_; }

bool Transaction::isActive() const { return active_ && belongsToConnection(); }

bool Transaction::commit()
{
    if (!isActive()) {
        error_ = {SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("The transaction is not active"), {}};
        return false;
    }
    if (db_->transactionDepth_ != level_) {
        error_ = {SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("An inner transaction is still open"), {}};
        return false;
    }
    if (level_ == 1)
        StorePause::beforeCommit();
    const QString sql = level_ == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepointName();
    if (!db_->execute(sql)) {
        error_ = db_->lastError();
        return false; // still active: the destructor rolls back
    }
    db_->transactionDepth_ = level_ - 1;
    active_ = false;
    return true;
}

void Transaction::rollback()
{
    if (!isActive()) {
        active_ = false;
        return;
    }
    const DbError cause = db_->lastError();
    // SQLite may already have rolled the whole transaction back after certain errors
    if (db_->inTransaction()) {
        if (level_ == 1) {
            db_->execute(QStringLiteral("ROLLBACK"));
        } else {
            db_->execute(QStringLiteral("ROLLBACK TO ") + savepointName());
            db_->execute(QStringLiteral("RELEASE ") + savepointName());
        }
    }
    db_->transactionDepth_ = level_ - 1;
    db_->lastError_ = cause;
    active_ = false;
}

bool inOneTransaction(Database& db, const std::function<bool()>& work)
{
    Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    if (!work())
        return false; // the destructor rolls back, keeping the cause as lastError()
    return transaction.commit();
}

} // namespace platform
