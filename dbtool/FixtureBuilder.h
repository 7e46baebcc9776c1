#pragma once

#include <QString>

namespace dbtool {

class SqliteDb;

// The `fixtures` command: small data files of the older versions 2.4, 2.5 and 2.6, of the old
// format without a version, and of the current version 2.7, and a small food update database,
// for the program's tests. The 2.7 file has the
// current structure (the data folder's schema and its structural reference rows) and a handful of
// profiles, foods, recipes and journal rows; the older files are the same rows in the older
// structures. Written into outDir as tlg-0.dat, tlg-2.4.dat, tlg-2.5.dat, tlg-2.6.dat,
// tlg-2.7.dat and foodexer1.dat.
class FixtureBuilder {
public:
    FixtureBuilder(const QString& dataDir, const QString& outDir);

    void run();

    static QString fileName(const QString& version) { return QStringLiteral("tlg-%1.dat").arg(version); }

    // A copy of a data file of the current version (a generated profile, say) at path, in the
    // structure of version 2.6, 2.5 or 2.4 with its rows as they are (meal types as that
    // structure had them).
    static void bringDown(const QString& from, const QString& path, const QString& version);

private:
    void buildCurrent(const QString& path);
    static void buildFoodUpdates(const QString& path, const QString& mainPath);
    // A copy of the file at from, brought down to an older structure and marked with its version.
    static void buildOlder(const QString& from, const QString& path, const QString& version);
    static void mark(SqliteDb& db, const QString& version);

    QString m_dataDir;
    QString m_outDir;
};

} // namespace dbtool
