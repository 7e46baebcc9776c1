#pragma once

#include "platform/DbError.h"

#include <QPointer>

#include <functional>

namespace platform {

class Database;

// Begins in the constructor; commit() makes the work stay; otherwise the destructor rolls it
// back. A transaction begun inside another becomes a savepoint, which commit() releases and a
// rollback undoes without touching the outer work. Transactions end in the reverse order of
// their beginning. A rollback keeps the Database's lastError() of the failure that caused it.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Began and not yet ended.
    bool isActive() const;
    bool commit();
    void rollback();
    const DbError& error() const { return error_; }

private:
    QString savepointName() const;
    bool belongsToConnection() const;

    QPointer<Database> db_;
    int level_ = 0;
    quint64 generation_ = 0;
    bool active_ = false;
    DbError error_;
};

// One save as one unit: runs work inside one transaction (a savepoint of one already open) and
// keeps what it wrote only when it answers true and the commit succeeds; otherwise nothing of it
// stays. False on failure, the Database's lastError() telling the database's reason. A question
// to the user comes before the unit, never inside it: the file stays locked until the unit ends
// (a refusal that a control's own store tells inside it holds the lock until it is answered).
bool inOneTransaction(Database& db, const std::function<bool()>& work);

} // namespace platform
