#include "ShippedFile.h"

#include "DbToolTestSupport.h"

#include <QDir>

#include <sqlite3.h>

namespace dbtool::test {

ShippedFile::ShippedFile(const QString& name)
{
    const QString path = QDir(shippedDir()).filePath(name);
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw BuildError(QStringLiteral("%1: cannot open: %2").arg(path, message));
    }
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A file that is not a database only fails at its first read.
    integer(QStringLiteral("PRAGMA schema_version"));
}

ShippedFile::~ShippedFile() { sqlite3_close_v2(m_db); }

void ShippedFile::attach(const QString& name, const QString& schema)
{
    SqliteStatement statement = prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
    statement.bind(1, QDir(shippedDir()).filePath(name));
    statement.run();
}

SqliteStatement ShippedFile::prepare(const QString& sql) { return SqliteStatement(m_db, sql); }

qint64 ShippedFile::integer(const QString& sql)
{
    SqliteStatement query = prepare(sql);
    return query.step() ? query.integer(0) : -999999;
}

QStringList ShippedFile::column(const QString& sql)
{
    SqliteStatement query = prepare(sql);
    QStringList values;
    while (query.step())
        values << (query.isNull(0) ? QStringLiteral("<null>") : query.text(0));
    return values;
}

} // namespace dbtool::test
