#include "dbtool/FixtureBuilder.h"

#include "dbtool/BuildError.h"
#include "dbtool/FixtureRows.h"
#include "dbtool/FoodexerBuilder.h"
#include "dbtool/OlderStructure.h"
#include "dbtool/ShippedBuilder.h"
#include "dbtool/SqliteDb.h"
#include "dbtool/StagedFile.h"

#include <QDir>
#include <QFile>

namespace dbtool {
namespace {

// The reference rows the structure changes work on; everything else is the fixture's own.
const QStringList& structuralTables()
{
    static const QStringList tables = {QStringLiteral("meal_types"), QStringLiteral("uom"),
                                       QStringLiteral("genders"), QStringLiteral("nutrients"),
                                       QStringLiteral("meal_groups")};
    return tables;
}

void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw BuildError(QStringLiteral("%1: cannot copy to %2").arg(from, to));
}

} // namespace

FixtureBuilder::FixtureBuilder(const QString& dataDir, const QString& outDir)
    : m_dataDir(dataDir), m_outDir(outDir)
{
}

void FixtureBuilder::run()
{
    if (!QDir().mkpath(m_outDir))
        throw BuildError(QStringLiteral("%1: cannot create the folder").arg(m_outDir));
    const QDir out(m_outDir);
    StagedFile current(out.filePath(fileName(QStringLiteral("2.7"))));
    StagedFile v26(out.filePath(fileName(QStringLiteral("2.6"))));
    StagedFile v25(out.filePath(fileName(QStringLiteral("2.5"))));
    StagedFile v24(out.filePath(fileName(QStringLiteral("2.4"))));
    StagedFile oldFormat(out.filePath(fileName(QStringLiteral("0"))));
    StagedFile updates(out.filePath(QStringLiteral("foodexer1.dat")));
    buildCurrent(current.path());
    buildFoodUpdates(updates.path(), current.path());
    buildOlder(current.path(), v26.path(), QStringLiteral("2.6"));
    buildOlder(v26.path(), v25.path(), QStringLiteral("2.5"));
    buildOlder(v26.path(), v24.path(), QStringLiteral("2.4"));
    buildOlder(v24.path(), oldFormat.path(), QStringLiteral("0"));
    current.commit();
    v26.commit();
    v25.commit();
    v24.commit();
    oldFormat.commit();
    updates.commit();
}

void FixtureBuilder::buildCurrent(const QString& path)
{
    SqliteDb db(path);
    ShippedBuilder::prepareEmpty(db);
    ShippedBuilder::createSchema(db, m_dataDir);
    db.exec(QStringLiteral("BEGIN"));
    ShippedBuilder::loadRows(db, m_dataDir, structuralTables());
    db.exec(fixtureDataRows());
    OlderStructure::markVersion(db, 2.7);
    db.exec(QStringLiteral("COMMIT"));
    ShippedBuilder::finish(db);
}

void FixtureBuilder::buildFoodUpdates(const QString& path, const QString& mainPath)
{
    SqliteDb db(path);
    ShippedBuilder::prepareEmpty(db);
    {
        SqliteStatement attach = db.prepare(QStringLiteral("ATTACH DATABASE ? AS src"));
        attach.bind(1, mainPath);
        attach.run();
    }
    db.exec(QStringLiteral("BEGIN"));
    FoodexerBuilder::createTables(db);
    db.exec(fixtureFoodUpdateRows());
    db.exec(QStringLiteral("COMMIT"));
    db.exec(QStringLiteral("DETACH DATABASE src"));
    ShippedBuilder::finish(db);
}

void FixtureBuilder::buildOlder(const QString& from, const QString& path, const QString& version)
{
    copyFile(from, path);
    SqliteDb db(path);
    if (version == QLatin1String("0")) {
        OlderStructure::downToOldFormat(db);
        ShippedBuilder::finish(db);
        return;
    }
    if (version == QLatin1String("2.6")) {
        OlderStructure::downTo26(db);
    } else if (version == QLatin1String("2.5")) {
        OlderStructure::downTo25(db);
        OlderStructure::fixtureRows25(db);
    } else {
        OlderStructure::downTo24(db);
    }
    mark(db, version);
}

void FixtureBuilder::bringDown(const QString& from, const QString& path, const QString& version)
{
    if (version != QLatin1String("2.6") && version != QLatin1String("2.5") && version != QLatin1String("2.4"))
        throw BuildError(QStringLiteral("%1: a data file is brought down to 2.6, 2.5 or 2.4 only").arg(version));
    copyFile(from, path);
    SqliteDb db(path);
    OlderStructure::downTo26(db);
    if (version != QLatin1String("2.6"))
        OlderStructure::downTo25(db);
    if (version == QLatin1String("2.4"))
        OlderStructure::downTo24(db);
    mark(db, version);
}

void FixtureBuilder::mark(SqliteDb& db, const QString& version)
{
    db.exec(QStringLiteral("BEGIN"));
    OlderStructure::markVersion(db, version.toDouble());
    db.exec(QStringLiteral("COMMIT"));
    ShippedBuilder::finish(db);
}

} // namespace dbtool
