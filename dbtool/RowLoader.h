#pragma once

#include "dbtool/SqlValue.h"

#include <QString>
#include <QStringList>

namespace dbtool {

class CsvFile;
struct CsvRow;
class SqliteDb;

// Loads a CSV file into a table as it stands: header names are the table's column names, every
// field is checked against its column's type and bound as a parameter, an empty field is NULL.
class RowLoader {
public:
    explicit RowLoader(SqliteDb& db) : m_db(db) {}

    // Columns named in ignored are read past: a table may lack some of the file's columns.
    void load(const CsvFile& csv, const QString& table, const QStringList& ignored = {});

private:
    struct Column {
        QString name;
        QString type;
    };
    QList<Column> tableColumns(const QString& table);
    static SqlValue convert(const CsvFile& csv, const CsvRow& row, const Column& column, const QString& field);

    SqliteDb& m_db;
};

} // namespace dbtool
