#include "dbtool/RowLoader.h"

#include "dbtool/CsvFile.h"
#include "dbtool/SqliteDb.h"
#include "dbtool/TableWriter.h"

#include <algorithm>

namespace dbtool {

void RowLoader::load(const CsvFile& csv, const QString& table, const QStringList& ignored)
{
    const QList<Column> known = tableColumns(table);
    if (known.isEmpty())
        throw csv.errorAt(csv.headerLine(), QStringLiteral("no table named \"%1\"").arg(table));

    QList<Column> used;
    QList<qsizetype> fieldIndex;
    for (qsizetype i = 0; i < csv.header().size(); ++i) {
        const QString& name = csv.header().at(i);
        if (ignored.contains(name))
            continue;
        const auto match = std::find_if(known.begin(), known.end(), [&](const Column& c) { return c.name == name; });
        if (match == known.end())
            throw csv.errorAt(csv.headerLine(), QStringLiteral("unknown column \"%1\" of table %2").arg(name, table));
        used << *match;
        fieldIndex << i;
    }

    QStringList names;
    for (const Column& column : used)
        names << column.name;
    TableWriter writer(m_db, table, names);
    for (const CsvRow& row : csv.rows()) {
        std::vector<SqlValue> values;
        for (qsizetype i = 0; i < used.size(); ++i)
            values.push_back(convert(csv, row, used.at(i), row.fields.at(fieldIndex.at(i))));
        try {
            writer.write(values);
        } catch (const BuildError& error) {
            throw csv.errorAt(row, QStringLiteral("cannot add the row to %1: %2").arg(table, error.message()));
        }
    }
}

QList<RowLoader::Column> RowLoader::tableColumns(const QString& table)
{
    SqliteStatement query = m_db.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    query.bind(1, table);
    QList<Column> columns;
    while (query.step())
        columns << Column{query.text(0), query.text(1).toUpper()};
    return columns;
}

SqlValue RowLoader::convert(const CsvFile& csv, const CsvRow& row, const Column& column, const QString& field)
{
    if (field.isEmpty())
        return sqlNull();
    if (column.type == QLatin1String("INTEGER")) {
        if (const auto whole = CsvFile::parseInteger(field))
            return *whole;
        throw csv.errorAt(row, QStringLiteral("%1 \"%2\" is not a whole number").arg(column.name, field));
    }
    if (column.type == QLatin1String("REAL")) {
        if (const auto decimal = CsvFile::parseNumber(field))
            return *decimal;
        throw csv.errorAt(row, QStringLiteral("%1 \"%2\" is not a number").arg(column.name, field));
    }
    if (column.name.endsWith(QLatin1String("Date")) && !CsvFile::parseDate(field).isValid())
        throw csv.errorAt(row, QStringLiteral("%1 \"%2\" is not a date YYYY-MM-DD").arg(column.name, field));
    return field;
}

} // namespace dbtool
