#include "StatementLog.h"

#include "platform/Database.h"
#include "platform/Statement.h"

#include <sqlite3.h>

#include <QHash>

#include <cstring>

namespace bench {

// The one log recording now, and the entry of each statement being stepped.
struct LogAccess {
    static StatementLog*& current()
    {
        static StatementLog* log = nullptr;
        return log;
    }
    static QHash<void*, int>& running()
    {
        static QHash<void*, int> entries;
        return entries;
    }
    static void started(void* stmt, const char* text)
    {
        StatementLog* log = current();
        if (!log || !text || std::strncmp(text, "--", 2) == 0) // a trigger's own lines run with it
            return;
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        log->m_statements << LoggedStatement{QString::fromUtf8(expanded ? expanded : text), 0};
        sqlite3_free(expanded);
        running().insert(stmt, int(log->m_statements.size()) - 1);
    }
    static void row(void* stmt)
    {
        StatementLog* log = current();
        const auto found = running().constFind(stmt);
        if (log && found != running().constEnd() && *found < log->m_statements.size())
            ++log->m_statements[*found].rows;
    }
};

namespace {

int traceStatement(unsigned type, void*, void* stmt, void* text)
{
    if (type == SQLITE_TRACE_STMT)
        LogAccess::started(stmt, static_cast<const char*>(text));
    else if (type == SQLITE_TRACE_ROW)
        LogAccess::row(stmt);
    return 0;
}

// Installed for every connection opened from then on.
int traceConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &traceStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

void traceEveryConnection()
{
    static const bool installed = sqlite3_auto_extension(reinterpret_cast<void (*)()>(&traceConnection)) == SQLITE_OK;
    Q_UNUSED(installed);
}

StatementLog::StatementLog()
{
    LogAccess::running().clear();
    LogAccess::current() = this;
}

StatementLog::~StatementLog()
{
    LogAccess::current() = nullptr;
    LogAccess::running().clear();
}

int StatementLog::rowCount() const
{
    int rows = 0;
    for (const LoggedStatement& statement : m_statements)
        rows += statement.rows;
    return rows;
}

int replay(platform::Database& db, const QList<LoggedStatement>& statements)
{
    int rows = 0;
    for (const LoggedStatement& logged : statements) {
        platform::Statement statement(db, logged.sql);
        for (int read = 0; read <= logged.rows && statement.step() == platform::Statement::Step::Row; ++read) {
            const QVariantList values = statement.row();
            rows += values.isEmpty() ? 0 : 1;
        }
    }
    return rows;
}

} // namespace bench
