#pragma once

#include "dbtool/SqlValue.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace dbtool {

// A prepared statement, finalised when it goes out of scope. Failures throw BuildError.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    void bind(int index, const SqlValue& value);
    // True while a result row is ready; false once the statement is done.
    bool step();
    // Steps to the end, then resets the statement for the next set of parameters.
    void run();
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    SqlValue value(int column) const;

private:
    [[noreturn]] void fail(const QString& what) const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace dbtool
