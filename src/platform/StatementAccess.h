#pragma once

#include <QSet>
#include <QString>

namespace platform {

// What a statement touches, as SQLite tells while preparing it. Tables are "schema.table" in
// lower case. A query still being read (Recordset) uses it to tell whether a write may change
// the rows it has yet to read.
struct StatementAccess {
    QSet<QString> reads;
    // Tables whose rows it inserts, updates or deletes, its triggers' included.
    QSet<QString> writes;
    // It changes the structure, ends a transaction by rolling back, attaches or detaches, or
    // writes in some other way: no query running on the connection is safe from it.
    bool disturbsAll = false;

    // Whether running it changes anything at all.
    bool changes() const { return disturbsAll || !writes.isEmpty(); }

    static QString tableKey(const char* schema, const char* table);
    // Records one of SQLite's authoriser calls (action code and its first argument).
    void record(int action, const char* name, const char* schema);
    // Once prepared: a read-only statement writes nothing, whatever it named; one that writes
    // without naming a table, or writes the schema, disturbs every query.
    void settle(bool readOnly);

private:
    bool schemaWritten_ = false;
    bool transactionControl_ = false;
};

} // namespace platform
