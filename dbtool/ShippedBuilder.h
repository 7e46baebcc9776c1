#pragma once

#include <QString>

namespace dbtool {

class SqliteDb;

// The `build` command: turns the data folder into the shipped database files tlg2x.dat (the empty
// data file of the current structure with the shipped content) and foodexer1.dat (the food update
// database). The same data always gives the same bytes.
class ShippedBuilder {
public:
    ShippedBuilder(const QString& dataDir, const QString& outDir);

    // Writes both files; each replaces the old one only once both are complete.
    void run();

    // Builds the main database at path.
    void buildMain(const QString& path);

    // A fresh file's fixed settings, set before its first table.
    static void prepareEmpty(SqliteDb& db);
    // Creates the current structure from the data folder's schema.
    static void createSchema(SqliteDb& db, const QString& dataDir);
    // Loads the reference rows of the named tables (rows/<table>.csv) when their files exist.
    static void loadRows(SqliteDb& db, const QString& dataDir, const QStringList& tables);
    // Checks the relations and the file, compacts it and closes it.
    static void finish(SqliteDb& db);

private:
    void loadReferenceRows(SqliteDb& db);

    QString m_dataDir;
    QString m_outDir;
};

} // namespace dbtool
