#include "platform/StatementAccess.h"

#include <sqlite3.h>

#include <cstring>

namespace platform {

QString StatementAccess::tableKey(const char* schema, const char* table)
{
    return (QString::fromUtf8(schema ? schema : "main") + u'.' + QString::fromUtf8(table ? table : "")).toLower();
}

void StatementAccess::record(int action, const char* name, const char* schema)
{
    switch (action) {
    case SQLITE_READ:
        reads.insert(tableKey(schema, name));
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // A write into the schema's own tables is a change of structure.
        if (name && std::strncmp(name, "sqlite_", 7) == 0)
            schemaWritten_ = true;
        else
            writes.insert(tableKey(schema, name));
        break;
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_PRAGMA: // one that writes is not read-only, which the statement checks
        break;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        // A rollback ends every query still running on the connection.
        if (name && std::strcmp(name, "ROLLBACK") == 0)
            disturbsAll = true;
        transactionControl_ = true;
        break;
    default: // structure, attach, detach, analyse, reindex, virtual tables
        disturbsAll = true;
        break;
    }
}

void StatementAccess::settle(bool readOnly)
{
    if (readOnly)
        writes.clear(); // a read of the schema table is named as its update
    else if (schemaWritten_ || (writes.isEmpty() && !transactionControl_)) // BEGIN IMMEDIATE only locks
        disturbsAll = true;
}

} // namespace platform
