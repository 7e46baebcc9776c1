#pragma once

#include "dbtool/SqliteStatement.h"

#include <QString>

struct sqlite3;

namespace dbtool {

// One connection to a database file, closed when it goes out of scope. It is opened the way the
// program opens its own: double-quoted string literals off, foreign keys on. Failures throw
// BuildError.
class SqliteDb {
public:
    // Opens the file read-write, creating it when it does not exist.
    explicit SqliteDb(const QString& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Runs one or more statements that take no parameters.
    void exec(const QString& sql);
    SqliteStatement prepare(const QString& sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // Closes the file now, reporting a failure; the destructor only closes quietly.
    void close();

    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

} // namespace dbtool
