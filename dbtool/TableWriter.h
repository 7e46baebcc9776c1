#pragma once

#include "dbtool/SqlValue.h"
#include "dbtool/SqliteStatement.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace dbtool {

class SqliteDb;

// Inserts rows into one table through one prepared statement; values come in column order.
class TableWriter {
public:
    TableWriter(SqliteDb& db, const QString& table, const QStringList& columns);

    void write(const std::vector<SqlValue>& values);
    const QStringList& columns() const { return m_columns; }

private:
    QStringList m_columns;
    SqliteStatement m_insert;
};

} // namespace dbtool
