#pragma once

#include "platform/DbError.h"

#include <QPointer>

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

} // namespace platform
