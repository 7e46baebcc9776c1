#pragma once

#include <QList>
#include <QString>

namespace platform {
class Database;
}

// An action's floor is the SQL it runs, run bare: while a log records, every statement any
// connection runs is kept as SQLite expanded it with its bound values, with the rows read from it.
namespace bench {

struct LoggedStatement {
    QString sql;
    int rows = 0;
};

// Puts the trace on every connection opened from now on; call before the data file is opened.
void traceEveryConnection();

// Records from its making to its end.
class StatementLog {
public:
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const QList<LoggedStatement>& statements() const { return m_statements; }
    int rowCount() const;

private:
    friend struct LogAccess;
    QList<LoggedStatement> m_statements;
};

// Runs each statement again on db, reading as many rows as it gave the first time (a statement
// that fails is passed over). The rows read.
int replay(platform::Database& db, const QList<LoggedStatement>& statements);

} // namespace bench
