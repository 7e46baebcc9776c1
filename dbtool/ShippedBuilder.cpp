#include "dbtool/ShippedBuilder.h"

#include "dbtool/CsvFile.h"
#include "dbtool/DataFolder.h"
#include "dbtool/ExerciseLoader.h"
#include "dbtool/FoodLoader.h"
#include "dbtool/FoodexerBuilder.h"
#include "dbtool/RowLoader.h"
#include "dbtool/SampleLoader.h"
#include "dbtool/SqliteDb.h"
#include "dbtool/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dbtool {
namespace {

// Tables that others refer to come before those that refer to them; any other file of the
// folder follows in name order.
const QStringList& referenceTableOrder()
{
    static const QStringList tables = {
        QStringLiteral("meal_types"),        QStringLiteral("uom"),
        QStringLiteral("genders"),           QStringLiteral("nutrients"),
        QStringLiteral("version_info"),      QStringLiteral("meal_groups"),
        QStringLiteral("nutrition_targets"), QStringLiteral("selected_nutrients"),
        QStringLiteral("bmi"),               QStringLiteral("links"),
        QStringLiteral("people")};
    return tables;
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

ShippedBuilder::ShippedBuilder(const QString& dataDir, const QString& outDir)
    : m_dataDir(dataDir), m_outDir(outDir)
{
}

void ShippedBuilder::run()
{
    if (!QDir().mkpath(m_outDir))
        throw BuildError(QStringLiteral("%1: cannot create the folder").arg(m_outDir));
    const QDir out(m_outDir);
    StagedFile main(out.filePath(QStringLiteral("tlg2x.dat")));
    StagedFile foodexer(out.filePath(QStringLiteral("foodexer1.dat")));
    buildMain(main.path());
    FoodexerBuilder(m_dataDir, main.path()).build(foodexer.path());
    main.commit();
    foodexer.commit();
}

void ShippedBuilder::buildMain(const QString& path)
{
    const DataFolder data(m_dataDir);
    SqliteDb db(path);
    prepareEmpty(db);
    createSchema(db, m_dataDir);
    db.exec(QStringLiteral("BEGIN"));
    loadReferenceRows(db);
    FoodLoader(db).loadFolder(data.foods());
    ExerciseLoader(db).loadFile(data.exercises());
    SampleLoader(db).loadFolder(data.samples());
    db.exec(QStringLiteral("COMMIT"));
    finish(db);
}

void ShippedBuilder::loadReferenceRows(SqliteDb& db)
{
    const QString dir = DataFolder(m_dataDir).rows();
    QStringList tables = referenceTableOrder();
    for (const QString& path : DataFolder::csvFiles(dir)) {
        const QString table = QFileInfo(path).completeBaseName();
        if (!tables.contains(table))
            tables << table;
    }
    loadRows(db, m_dataDir, tables);
}

void ShippedBuilder::createSchema(SqliteDb& db, const QString& dataDir)
{
    const QString schema = DataFolder(dataDir).schema();
    try {
        db.exec(readText(schema));
    } catch (const BuildError& error) {
        throw BuildError(QStringLiteral("%1: %2").arg(schema, error.message()));
    }
}

void ShippedBuilder::loadRows(SqliteDb& db, const QString& dataDir, const QStringList& tables)
{
    const QDir dir(DataFolder(dataDir).rows());
    RowLoader rows(db);
    for (const QString& table : tables) {
        const QString path = dir.filePath(table + QStringLiteral(".csv"));
        if (QFileInfo::exists(path))
            rows.load(CsvFile::read(path), table);
    }
}

void ShippedBuilder::prepareEmpty(SqliteDb& db)
{
    // No syncing while building: the finished file is renamed into place only once it is complete.
    db.exec(QStringLiteral("PRAGMA page_size = 4096; PRAGMA auto_vacuum = NONE; PRAGMA journal_mode = DELETE; "
                           "PRAGMA synchronous = OFF"));
}

void ShippedBuilder::finish(SqliteDb& db)
{
    {
        SqliteStatement orphans = db.prepare(QStringLiteral("PRAGMA foreign_key_check"));
        if (orphans.step())
            throw BuildError(
                QStringLiteral("a row of %1 refers to a missing row of %2").arg(orphans.text(0), orphans.text(2)));
        SqliteStatement integrity = db.prepare(QStringLiteral("PRAGMA integrity_check"));
        if (!integrity.step() || integrity.text(0) != QLatin1String("ok"))
            throw BuildError(QStringLiteral("the built file fails its integrity check"));
    }
    db.exec(QStringLiteral("VACUUM"));
    db.close();
}

} // namespace dbtool
