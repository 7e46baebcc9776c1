#include "platform/Compaction.h"

#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SqlText.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <QFileInfo>

#include <functional>
#include <optional>

namespace platform {
namespace {

const QString kDamaged = QStringLiteral("damaged");

MaintenanceResult failed(MaintenanceResult result, const QString& error)
{
    result.ok = false;
    result.error = error;
    return result;
}

// The new file is checked, flushed and renamed over the old one; the folder is flushed last.
bool putInPlace(const QString& tempPath, const QString& dataPath, MaintenanceResult& result)
{
    const QStringList problems = Compaction::integrityProblems(tempPath);
    if (!problems.isEmpty()) {
        result.error = QStringLiteral("The new file failed its check: %1").arg(problems.join(QStringLiteral("; ")));
        return false;
    }
    QString error;
    if (!FileOps::syncFile(tempPath, &error) || !FileOps::rename(tempPath, dataPath, &error)) {
        result.error = error;
        return false;
    }
    result.replaced = true;
    if (!FileOps::syncDir(QFileInfo(dataPath).absolutePath(), &error)) {
        result.error = error;
        return false;
    }
    return true;
}

// Closes db around the work and opens it again afterwards, whatever happened.
MaintenanceResult aroundClosed(Database& db, const std::function<MaintenanceResult(const QString&)>& work)
{
    if (db.path().isEmpty())
        return failed({}, QStringLiteral("The database was never opened"));
    if (db.inTransaction())
        return failed({}, QStringLiteral("Not possible inside a transaction"));
    // Closed, it could only be opened again on another folder's file.
    if (QString why; Paths::intoMovedDataDir(db.path(), &why))
        return failed({}, why);
    const bool wasOpen = db.isOpen();
    db.close();
    MaintenanceResult result = work(db.path());
    if (wasOpen) {
        const OpenResult reopened = db.reopen();
        if (!reopened.ok()) {
            result.ok = false;
            result.error = (result.error.isEmpty() ? QString() : result.error + QStringLiteral("; "))
                + QStringLiteral("reopening failed: ") + reopened.message;
        }
    }
    return result;
}

// Reads rows in one direction until the first that cannot be read; nullopt when the query
// cannot even start (a table without rowid).
std::optional<QList<QVariantList>> readableRows(Database& out, const QString& table, const QString& columns,
                                                bool withRowid, bool descending)
{
    QString select = QStringLiteral("SELECT %1 FROM %2.%3").arg(columns, kDamaged, SqlText::quoteIdentifier(table));
    if (withRowid)
        select += descending ? QStringLiteral(" ORDER BY rowid DESC") : QStringLiteral(" ORDER BY rowid");
    Statement reader(out, select);
    if (!reader.isValid())
        return std::nullopt;
    QList<QVariantList> rows;
    while (reader.step() == Statement::Step::Row)
        rows.append(reader.row());
    return rows;
}

// Writes the rows saved from a damaged table; rows read twice are kept once.
qint64 insertRows(Database& out, const QString& table, const QString& columns, const QList<QVariantList>& rows)
{
    if (rows.isEmpty())
        return 0;
    QStringList marks;
    for (qsizetype i = 0; i < rows.first().size(); ++i)
        marks.append(QStringLiteral("?"));
    const QString insert = QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) VALUES (%3)")
                               .arg(SqlText::quoteIdentifier(table), columns, marks.join(QStringLiteral(", ")));
    Transaction transaction(out);
    qint64 copied = 0;
    for (const QVariantList& row : rows) {
        if (out.execute(insert, row))
            copied += out.rowsAffected();
    }
    return transaction.commit() ? copied : 0;
}

// A read error inside a transaction spoils the whole transaction, so every read of the damaged
// file runs on its own and the rows saved are written afterwards.
void copyTable(Database& out, const QString& table, MaintenanceResult& result)
{
    const QString name = SqlText::quoteIdentifier(table);
    if (out.execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1").arg(name, kDamaged)))
        return;
    const QString reason = out.lastError().message;
    QStringList fields;
    for (const FieldInfo& f : out.tableFields(table))
        fields.append(SqlText::quoteIdentifier(f.name));
    QString columns = QStringLiteral("rowid, ") + fields.join(QStringLiteral(", "));
    auto rows = readableRows(out, table, columns, true, false);
    if (rows) {
        if (auto tail = readableRows(out, table, columns, true, true))
            rows->append(*tail);
    } else {
        columns = fields.join(QStringLiteral(", "));
        rows = readableRows(out, table, columns, false, false);
    }
    const qint64 copied = rows ? insertRows(out, table, columns, *rows) : 0;
    result.losses.append(QStringLiteral("%1: %2; %3 rows saved").arg(table, reason).arg(copied));
}

// Builds a fresh file from what can be read of the damaged one.
bool rebuild(const QString& dataPath, const QString& tempPath, MaintenanceResult& result)
{
    Database out;
    const OpenResult opened = out.open(tempPath, OpenMode::CreateIfMissing);
    if (!opened.ok()) {
        result.error = opened.message;
        return false;
    }
    // The file is checked and flushed before it replaces anything
    out.execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    out.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    out.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    if (!out.attach(dataPath, kDamaged)) {
        result.error = out.lastError().text();
        return false;
    }
    const auto schema = out.query(QStringLiteral(
        "SELECT type, name, sql FROM damaged.sqlite_schema WHERE sql IS NOT NULL "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type <> 'table', rowid"));
    if (!schema) {
        result.error = QStringLiteral("The structure cannot be read: ") + out.lastError().message;
        return false;
    }
    for (const QVariantList& object : schema->rows) {
        const QString type = object[0].toString(), name = object[1].toString();
        if (!out.execute(object[2].toString())) {
            result.losses.append(QStringLiteral("%1 %2: %3").arg(type, name, out.lastError().message));
            continue;
        }
        if (type == u"table")
            copyTable(out, name, result);
    }
    if (out.tableExists(QStringLiteral("sqlite_sequence"), kDamaged) && out.tableExists(QStringLiteral("sqlite_sequence"))) {
        out.execute(QStringLiteral("DELETE FROM main.sqlite_sequence"));
        out.execute(QStringLiteral("INSERT INTO main.sqlite_sequence SELECT * FROM damaged.sqlite_sequence"));
    }
    const qint64 userVersion = out.scalar(QStringLiteral("PRAGMA damaged.user_version")).toLongLong();
    out.execute(QStringLiteral("PRAGMA main.user_version = %1").arg(userVersion));
    out.detach(kDamaged);
    out.close();
    return true;
}

} // namespace

QStringList Compaction::integrityProblems(const QString& path)
{
    Database db;
    const OpenResult opened = db.open(path, OpenMode::ReadOnlyFile);
    if (!opened.ok())
        return {opened.message};
    const auto report = db.query(QStringLiteral("PRAGMA integrity_check"));
    if (!report)
        return {db.lastError().message};
    QStringList problems;
    for (const QVariantList& row : report->rows) {
        const QString line = row.value(0).toString();
        if (line != u"ok")
            problems.append(line);
    }
    return problems;
}

MaintenanceResult Compaction::compactFile(const QString& dataPath, const QString& tempPath)
{
    MaintenanceResult result;
    QString error;
    if (!Database::removeFile(tempPath, &error))
        return failed(result, error);
    Database source;
    const OpenResult opened = source.open(dataPath, OpenMode::ExistingFile);
    if (!opened.ok())
        return failed(result, opened.message);
    // Hold the file alone until it is replaced, so that no other writer's work is lost
    const bool alone = source.execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"))
        && source.execute(QStringLiteral("BEGIN EXCLUSIVE")) && source.execute(QStringLiteral("COMMIT"));
    if (!alone || !source.execute(QStringLiteral("VACUUM INTO ?"), {QFileInfo(tempPath).absoluteFilePath()})) {
        result.error = source.lastError().text();
        source.close();
        // A VACUUM INTO that failed part way (a full disk) leaves its journal beside the copy.
        Database::removeFile(tempPath);
        return result;
    }
    result.ok = putInPlace(tempPath, dataPath, result);
    // Renamed: only a side file can be left under its name.
    Database::removeFile(tempPath);
    return result;
}

MaintenanceResult Compaction::compact(Database& db, const QString& tempPath)
{
    return aroundClosed(db, [&](const QString& path) { return compactFile(path, tempPath); });
}

MaintenanceResult Compaction::repairFile(const QString& dataPath, const QString& tempPath)
{
    MaintenanceResult result;
    result.problems = integrityProblems(dataPath);
    if (result.problems.isEmpty()) {
        result.ok = true;
        return result;
    }
    result.rebuilt = true;
    QString error;
    if (!Database::removeFile(tempPath, &error))
        return failed(result, error);
    result.ok = rebuild(dataPath, tempPath, result) && putInPlace(tempPath, dataPath, result);
    Database::removeFile(tempPath);
    return result;
}

MaintenanceResult Compaction::repair(Database& db, const QString& tempPath)
{
    return aroundClosed(db, [&](const QString& path) { return repairFile(path, tempPath); });
}

} // namespace platform
