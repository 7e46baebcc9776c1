#include "dbtool/TableWriter.h"

#include "dbtool/SqliteDb.h"

namespace dbtool {
namespace {

QString insertSql(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace

// Table and column names come from code or from a header checked against the table's own columns.
TableWriter::TableWriter(SqliteDb& db, const QString& table, const QStringList& columns)
    : m_columns(columns), m_insert(db.prepare(insertSql(table, columns)))
{
}

void TableWriter::write(const std::vector<SqlValue>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        m_insert.bind(int(i) + 1, values[i]);
    m_insert.run();
}

} // namespace dbtool
