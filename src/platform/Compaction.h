#pragma once

#include <QString>
#include <QStringList>

namespace platform {

class Database;

struct MaintenanceResult {
    bool ok = false;
    bool replaced = false;  // the data file now is the new file
    bool rebuilt = false;   // repair: the check found problems and a rebuild ran
    QStringList problems;   // repair: what the integrity check reported
    QStringList losses;     // repair: what could not be carried over
    QString error;          // what failed, for the log
};

// Compaction and repair of a database file. Both write a new file beside the old one, check it,
// flush it and rename it over the old one, so a failure at any step leaves the old file as it
// was. File operations go through FileOps (so tests can make them fail).
class Compaction {
public:
    // What PRAGMA integrity_check reports; empty when the file is sound. A file that cannot be
    // opened or checked gives the reason as its one problem.
    static QStringList integrityProblems(const QString& path);

    // Compacts a file that no connection of ours holds, through tempPath (a stale one is removed).
    static MaintenanceResult compactFile(const QString& dataPath, const QString& tempPath);
    // Closes db (its listeners hear aboutToClose), compacts its file and reopens it, also after
    // a failure. Refused inside a transaction.
    static MaintenanceResult compact(Database& db, const QString& tempPath);

    // Checks the file; when the check fails, rebuilds it into tempPath copying what can be read,
    // table by table, and puts the rebuilt file in its place.
    static MaintenanceResult repairFile(const QString& dataPath, const QString& tempPath);
    static MaintenanceResult repair(Database& db, const QString& tempPath);
};

} // namespace platform
