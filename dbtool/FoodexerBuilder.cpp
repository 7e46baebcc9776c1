#include "dbtool/FoodexerBuilder.h"

#include "dbtool/CsvFile.h"
#include "dbtool/DataFolder.h"
#include "dbtool/RowLoader.h"
#include "dbtool/ShippedBuilder.h"
#include "dbtool/SqliteDb.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace dbtool {
namespace {

// The target-set columns added after the update database's format was fixed.
const QStringList& laterTargetColumns()
{
    static const QStringList columns = {QStringLiteral("NetCarbs"), QStringLiteral("SugarAlcohols"),
                                        QStringLiteral("TransFat")};
    return columns;
}

QString createStatement(SqliteDb& db, const QString& table)
{
    SqliteStatement query =
        db.prepare(QStringLiteral("SELECT sql FROM src.sqlite_schema WHERE type = 'table' AND name = ?"));
    query.bind(1, table);
    if (!query.step())
        throw BuildError(QStringLiteral("the main database has no table %1").arg(table));
    return query.text(0);
}

QStringList tableColumns(SqliteDb& db, const QString& table)
{
    SqliteStatement query = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
    query.bind(1, table);
    QStringList columns;
    while (query.step())
        columns << query.text(0);
    return columns;
}

} // namespace

FoodexerBuilder::FoodexerBuilder(const QString& dataDir, const QString& mainPath)
    : m_dataDir(dataDir), m_mainPath(mainPath)
{
}

void FoodexerBuilder::build(const QString& path)
{
    SqliteDb db(path);
    ShippedBuilder::prepareEmpty(db);
    {
        SqliteStatement attach = db.prepare(QStringLiteral("ATTACH DATABASE ? AS src"));
        attach.bind(1, m_mainPath);
        attach.run();
    }

    db.exec(QStringLiteral("BEGIN"));
    createTables(db);
    const QDir folder(DataFolder(m_dataDir).foodexer());
    const QString targets = QDir(DataFolder(m_dataDir).rows()).filePath(QStringLiteral("nutrition_targets.csv"));
    if (QFileInfo::exists(targets))
        RowLoader(db).load(CsvFile::read(targets), QStringLiteral("nutrition_targets"), laterTargetColumns());
    if (QFileInfo::exists(folder.filePath(QStringLiteral("meals_list.csv"))))
        loadFoods(db, CsvFile::read(folder.filePath(QStringLiteral("meals_list.csv"))));
    if (QFileInfo::exists(folder.filePath(QStringLiteral("meals_list_updates.csv"))))
        loadUpdates(db, CsvFile::read(folder.filePath(QStringLiteral("meals_list_updates.csv"))));
    db.exec(QStringLiteral("COMMIT"));
    db.exec(QStringLiteral("DETACH DATABASE src"));
    ShippedBuilder::finish(db);
}

// meals_list has exactly the main list's columns; nutrition_targets the main one's without the
// later columns, which a copy into a current file appends by name.
void FoodexerBuilder::createTables(SqliteDb& db)
{
    db.exec(createStatement(db, QStringLiteral("meals_list")));
    db.exec(createStatement(db, QStringLiteral("nutrition_targets")));
    for (const QString& column : laterTargetColumns())
        db.exec(QStringLiteral("ALTER TABLE main.nutrition_targets DROP COLUMN %1").arg(column));
    db.exec(QStringLiteral("CREATE TABLE meals_list_updates (\n"
                           "  USDANum TEXT COLLATE NOCASE,\n"
                           "  MealDesc TEXT COLLATE NOCASE\n"
                           ")"));
}

// Each row names a food of the main list by its code and gives the id it has in this file.
void FoodexerBuilder::loadFoods(SqliteDb& db, const CsvFile& csv)
{
    csv.requireColumns({QStringLiteral("MealID"), QStringLiteral("USDANum")});
    QStringList rest = tableColumns(db, QStringLiteral("meals_list"));
    rest.removeAll(QStringLiteral("MealID"));
    const QString columns = rest.join(QStringLiteral(", "));
    SqliteStatement copy = db.prepare(QStringLiteral("INSERT INTO main.meals_list (MealID, %1) SELECT ?, %1 "
                                                     "FROM src.meals_list WHERE USDANum = ? AND RecordTypeID = 1")
                                          .arg(columns));
    QHash<qint64, int> idLines;
    QHash<QString, int> codeLines;
    for (const CsvRow& row : csv.rows()) {
        const qint64 id = csv.requiredInteger(row, QStringLiteral("MealID"));
        const QString code = csv.requiredText(row, QStringLiteral("USDANum"));
        if (idLines.contains(id))
            throw csv.errorAt(row, QStringLiteral("duplicate MealID %1 (first at line %2)")
                                       .arg(id)
                                       .arg(idLines.value(id)));
        if (codeLines.contains(code.toUpper()))
            throw csv.errorAt(row, QStringLiteral("duplicate USDANum \"%1\" (first at line %2)")
                                       .arg(code)
                                       .arg(codeLines.value(code.toUpper())));
        idLines.insert(id, row.line);
        codeLines.insert(code.toUpper(), row.line);
        copy.bind(1, id);
        copy.bind(2, code);
        try {
            copy.run();
        } catch (const BuildError& error) {
            throw csv.errorAt(row, QStringLiteral("cannot add the food: %1").arg(error.message()));
        }
        if (db.changes() == 0)
            throw csv.errorAt(row, QStringLiteral("unknown food code USDANum \"%1\"").arg(code));
    }
}

// Corrected descriptions. The program puts each between double quotes in its statement, so a
// description may not hold one.
void FoodexerBuilder::loadUpdates(SqliteDb& db, const CsvFile& csv)
{
    csv.requireColumns({QStringLiteral("USDANum"), QStringLiteral("MealDesc")});
    for (const CsvRow& row : csv.rows()) {
        csv.requiredText(row, QStringLiteral("USDANum"));
        if (csv.requiredText(row, QStringLiteral("MealDesc")).contains(QLatin1Char('"')))
            throw csv.errorAt(row, QStringLiteral("MealDesc holds a double quote"));
    }
    RowLoader(db).load(csv, QStringLiteral("meals_list_updates"));
}

} // namespace dbtool
