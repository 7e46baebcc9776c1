#include "dbtool/SqliteDb.h"

#include "dbtool/BuildError.h"

#include <sqlite3.h>

namespace dbtool {

SqliteDb::SqliteDb(const QString& path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw BuildError(QStringLiteral("%1: cannot open: %2").arg(path, message));
    }
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

SqliteDb::~SqliteDb() { sqlite3_close_v2(m_db); }

void SqliteDb::exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        throw BuildError(message);
    }
}

SqliteStatement SqliteDb::prepare(const QString& sql) { return SqliteStatement(m_db, sql); }

int SqliteDb::changes() const { return sqlite3_changes(m_db); }

void SqliteDb::close()
{
    if (m_db && sqlite3_close(m_db) != SQLITE_OK)
        throw BuildError(QStringLiteral("cannot close: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    m_db = nullptr;
}

} // namespace dbtool
