#pragma once

#include <QString>

namespace platform {

// What went wrong with a statement: SQLite's (extended) result code, its message and the SQL.
// Errors of this layer itself (no current row, a read-only result) carry SQLITE_ERROR or
// SQLITE_MISUSE and a message of their own.
struct DbError {
    int code = 0;         // primary result code, 0 (SQLITE_OK) when there is no error
    int extendedCode = 0; // extended result code
    QString message;
    QString sql;

    bool isError() const { return code != 0; }
    // SQLITE_FULL: the disk (or the file's page limit) has no room for what was written.
    bool isDiskFull() const { return code == 13; }
    // One line for a log: the message, the code and the statement.
    QString text() const
    {
        if (!isError())
            return {};
        if (sql.isEmpty())
            return QStringLiteral("%1 (%2)").arg(message).arg(extendedCode);
        return QStringLiteral("%1 (%2) in: %3").arg(message).arg(extendedCode).arg(sql);
    }
};

} // namespace platform
