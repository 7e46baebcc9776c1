#include "support/DatabaseDump.h"

#include "platform/Database.h"
#include "platform/SqlText.h"

#include <QStringList>

namespace testsupport {
namespace {

QString rowText(const QVariantList& row)
{
    QStringList values;
    for (const QVariant& value : row)
        values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
    return values.join(QStringLiteral(" | "));
}

} // namespace

QString dumpDatabase(const QString& path, const QStringList& skipRows)
{
    platform::Database db;
    if (!db.open(path, platform::OpenMode::ReadOnlyFile).ok())
        return QStringLiteral("cannot open ") + path;
    QStringList lines;
    const auto schema = db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_schema "
                                                "WHERE name NOT LIKE 'temp\\_%' ESCAPE '\\' ORDER BY type, name"));
    if (!schema)
        return db.lastError().text();
    for (const QVariantList& object : schema->rows) {
        lines << rowText(object);
        if (object[0].toString() != u"table" || skipRows.contains(object[1].toString()))
            continue;
        const auto rows = db.query(
            QStringLiteral("SELECT * FROM %1").arg(platform::SqlText::quoteIdentifier(object[1].toString())));
        if (!rows)
            return db.lastError().text();
        // A compaction may renumber rows without a key, so rows are compared in the order of their text.
        QStringList texts;
        for (const QVariantList& row : rows->rows)
            texts << QStringLiteral("  ") + rowText(row);
        texts.sort();
        lines << texts;
    }
    return lines.join(u'\n');
}

} // namespace testsupport
