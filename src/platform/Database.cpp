/*
 * Owns one SQLite connection and runs SQL on it. Opening goes in steps: the path is checked, the
 * handle opened, hooks and settings applied, and a first read has to succeed before opened() is
 * emitted. Statements are then bound and stepped, and their outcome is left in lastError_. A write
 * to a file table raises fileWritten_, which the commit hook turns into a queued committed()
 * signal, so listeners read again outside SQLite's own call. close() announces itself first, then
 * releases the open statements and the handle.
 */
#include "platform/Database.h"

#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SqlFunctions.h"
#include "platform/SqlText.h"
#include "platform/Statement.h"
#include "platform/StorePause.h"

#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <utility>

namespace platform {
namespace {

// Whether a statement writes rows of a database file (the temporary schema's work tables do not count).
bool writesFile(const StatementAccess& access)
{
    for (const QString& table : access.writes) {
        if (!table.startsWith(QLatin1String("temp.")))
            return true;
    }
    return false;
}

constexpr int kBusyTimeoutMs = 3000;

// URIs let a file be attached read only; paths opened here are absolute, so none is read as one.
int openFlags(OpenMode mode)
{
    switch (mode) {
    case OpenMode::ReadOnlyFile:
        return SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    case OpenMode::CreateIfMissing:
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
    default:
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI;
    }
}

OpenResult openFailure(OpenResult::Kind kind, int code, const QString& message)
{
    OpenResult r;
    r.kind = kind;
    r.code = code;
    r.message = message;
    return r;
}

} // namespace

Database::Database(QObject* parent) : QObject(parent) {}

// Emits no aboutToClose(), unlike close(): edits that wait for that signal have to be written
// before the object goes.
Database::~Database() { closeHandle(); }

bool Database::removeFile(const QString& path, QString* error)
{
    bool removed = true;
    for (const char* suffix : {"-journal", "-wal", "-shm", ""})
        removed = FileOps::remove(path + QLatin1String(suffix), error) && removed;
    return removed;
}

OpenResult Database::open(const QString& path, OpenMode mode)
{
    close();
    lastError_ = {};
    // An absolute path: SQLite would read a name that starts with "file:" as a URI
    path_ = QFileInfo(path).absoluteFilePath();
    mode_ = mode;
    const OpenResult result = openHandle(path_, mode);
    if (!result.ok()) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed; the
        // message was copied into the result before that.
        closeHandle();
        fail(result.code ? result.code : SQLITE_ERROR, result.message);
        return result;
    }
    Q_EMIT opened();
    return result;
}

OpenResult Database::openHandle(const QString& path, OpenMode mode)
{
    // Another folder's file stands at the path now: told as SQLite tells a file moved while open.
    if (QString why; Paths::intoMovedDataDir(path, &why))
        return openFailure(OpenResult::Kind::Other, SQLITE_READONLY_DBMOVED, why);
    if (mode != OpenMode::CreateIfMissing && !QFileInfo::exists(path))
        return openFailure(OpenResult::Kind::Missing, SQLITE_CANTOPEN, QStringLiteral("%1 does not exist").arg(path));
    const QByteArray name = QFileInfo(path).filePath().toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &handle_, openFlags(mode), nullptr);
    if (rc != SQLITE_OK) {
        // The handle is null only when SQLite could not allocate it; then the bare return code is
        // all there is to report. The extended code is asked for because extended result codes are
        // not switched on until configure().
        const int code = handle_ ? sqlite3_extended_errcode(handle_) : rc;
        const QString message = handle_ ? QString::fromUtf8(sqlite3_errmsg(handle_)) : QString::fromUtf8(sqlite3_errstr(rc));
        return openFailure(OpenResult::Kind::Other, code, message);
    }
    configure();
    return checkReadable(mode);
}

void Database::configure()
{
    sqlite3_extended_result_codes(handle_, 1);
    // With both settings off, a misspelt column in double quotes is an error instead of being
    // taken for a string.
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
    sqlite3_set_authorizer(handle_, &Database::authorize, this);
    sqlite3_commit_hook(handle_, &Database::noteCommit, this);
    sqlite3_rollback_hook(handle_, &Database::noteRollback, this);
    SqlFunctions::registerOn(handle_);
}

// The first read tells a database from anything else; only then do settings touch the file.
OpenResult Database::checkReadable(OpenMode mode)
{
    // A new, empty file gives 0 here, which is a valid value and passes. A file with other content
    // fails with SQLITE_NOTADB.
    if (!scalar(QStringLiteral("PRAGMA schema_version")).isValid() && lastError_.isError()) {
        const auto kind = lastError_.code == SQLITE_NOTADB ? OpenResult::Kind::NotADatabase : OpenResult::Kind::Other;
        return openFailure(kind, lastError_.extendedCode, lastError_.message);
    }
    if (mode == OpenMode::DataFile && !tableExists(QStringLiteral("version_info"))) {
        // tableExists() is false for a missing table and for a failed query alike; only lastError_
        // tells a locked or damaged file from one of another program.
        if (lastError_.isError())
            return openFailure(OpenResult::Kind::Other, lastError_.extendedCode, lastError_.message);
        return openFailure(OpenResult::Kind::NotADatabase, SQLITE_NOTADB,
                           QStringLiteral("%1 is not a data file of this program").arg(path_));
    }
    // secure_delete: a freed page (an old password hash, a deleted note) is zeroed, not left readable.
    for (const char* setting : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = DELETE", "PRAGMA secure_delete = ON"}) {
        // foreign_keys belongs to the connection and not to the file, so it has to be set at each
        // open.
        if (!execute(QString::fromLatin1(setting)))
            return openFailure(OpenResult::Kind::Other, lastError_.extendedCode, lastError_.message);
    }
    return {};
}

int Database::authorize(void* self, int action, const char* first, const char*, const char* schema, const char*)
{
    // Records what a statement touches while preparing_ points at a record, and allows the action
    // in each case: the callback gathers facts and forbids nothing.
    if (StatementAccess* access = static_cast<Database*>(self)->preparing_)
        access->record(action, first, schema);
    return SQLITE_OK;
}

// SQLite calls the hooks inside its commit and rollback, where nothing may use the connection:
// they only post the signal for later. Only rows of a file count (a window that re-reads on the
// signal may rewrite its work tables), and the end of any transaction tells what one that was open
// at the signal's turn held back.
int Database::noteCommit(void* self)
{
    auto* db = static_cast<Database*>(self);
    // Reads the flag and clears it in one step, so the next commit starts from nothing written. A
    // commit without file writes can still post here, for an earlier one that sendCommitted() held
    // back.
    if (std::exchange(db->fileWritten_, false))
        db->commitUntold_ = true;
    if (db->commitUntold_)
        db->postCommitted();
    // Any other value would make SQLite turn the commit into a rollback.
    return 0;
}

void Database::noteRollback(void* self)
{
    auto* db = static_cast<Database*>(self);
    db->fileWritten_ = false;
    if (db->commitUntold_)
        db->postCommitted();
}

void Database::postCommitted()
{
    // Many commits in one turn of the event loop give one signal: after the first, the rest find
    // it already posted.
    if (commitPosted_)
        return;
    commitPosted_ = true;
    QMetaObject::invokeMethod(this, &Database::sendCommitted, Qt::QueuedConnection);
}

void Database::sendCommitted()
{
    // Cleared before the tests, so a hook can post again if this turn stays silent. Example: A
    // commits and posts, B begins before the event loop runs, this call returns with commitUntold_
    // still true, and B's commit or rollback posts anew.
    commitPosted_ = false;
    // A transaction begun since is told at its own end; a closed file has nothing to read.
    if (!commitUntold_ || !handle_ || inTransaction())
        return;
    commitUntold_ = false;
    Q_EMIT committed();
}

void Database::close()
{
    if (!handle_)
        return;
    Q_EMIT aboutToClose();
    closeHandle();
}

void Database::closeHandle()
{
    // Finalise what a careless caller still holds, so the handle really closes
    const auto alive = statements_;
    // The loop runs over a copy, so statements_ may change during release(). sqlite3_close()
    // refuses to close while a prepared statement is left, hence this comes first.
    for (Statement* s : alive)
        s->release();
    if (handle_)
        sqlite3_close(handle_);
    handle_ = nullptr;
    transactionDepth_ = 0;
    // Counts up even when no handle was open, so an unchanged value means that no close has come
    // between.
    ++generation_;
}

OpenResult Database::reopen()
{
    if (path_.isEmpty()) {
        fail(SQLITE_MISUSE, QStringLiteral("The database was never opened"));
        return openFailure(OpenResult::Kind::Other, SQLITE_MISUSE, lastError_.message);
    }
    return open(path_, mode_);
}

bool Database::run(Statement& statement, const SqlParams& params)
{
    rowsAffected_ = 0;
    // An empty statement is no error: it succeeds with 0 rows affected. So only one that is
    // neither valid nor empty fails here.
    if (!statement.isValid() && !statement.isEmpty()) {
        fail(statement.error());
        return false;
    }
    if (statement.isEmpty()) {
        lastError_ = {};
        return true;
    }
    if (!statement.bind(params)) {
        fail(statement.error());
        return false;
    }
    return runBound(statement);
}

bool Database::runBound(Statement& statement)
{
    if (!statement.isReadOnly() && writesFile(statement.access())) {
        StorePause::beforeWrite(statement.sql());
        // Set before the first step, because outside a transaction the commit hook already runs
        // inside step().
        fileWritten_ = true;
    }
    // sqlite3_changes64() keeps the count of the last insert, update or delete. After an UPDATE of
    // 5 rows, a statement that writes no row would report 5 again, but the total has not moved, so
    // rowsAffected_ stays 0.
    const qint64 totalBefore = sqlite3_total_changes64(handle_);
    Statement::Step step;
    while ((step = statement.step()) == Statement::Step::Row) {
    }
    if (step == Statement::Step::Error) {
        fail(statement.error());
        return false;
    }
    // Direct rows only (not cascades), and 0 for statements that write no row
    if (!statement.isReadOnly() && sqlite3_total_changes64(handle_) != totalBefore)
        rowsAffected_ = sqlite3_changes64(handle_);
    lastError_ = {};
    return true;
}

bool Database::execute(const QString& sql, const SqlParams& params)
{
    Statement statement(*this, sql);
    if (statement.isValid() && statement.hasMoreStatements()) {
        fail(SQLITE_MISUSE, QStringLiteral("The text holds more than one statement"), sql);
        return false;
    }
    return run(statement, params);
}

bool Database::executeAgain(Statement& statement, const SqlParams& params)
{
    // SQLite refuses new values on a statement that has been stepped and not reset.
    statement.reset();
    return run(statement, params);
}

bool Database::executeBound(Statement& statement)
{
    rowsAffected_ = 0;
    if (statement.error().isError()) {
        fail(statement.error());
        return false;
    }
    if (statement.isEmpty()) {
        lastError_ = {};
        return true;
    }
    return runBound(statement);
}

bool Database::executeScript(const QString& sql)
{
    QString rest = sql;
    while (true) {
        // Compiled only once the statement before it has run, so it can use a table that one
        // created. There is no transaction around the loop: when the third statement fails, the
        // first two stay unless the script began one itself.
        Statement statement(*this, rest);
        if (!run(statement, {}))
            return false;
        if (statement.isEmpty() || !statement.hasMoreStatements())
            return true;
        rest = statement.tail();
    }
}

QVariant Database::scalar(const QString& sql, const SqlParams& params)
{
    Statement statement(*this, sql);
    if (!statement.isValid()) {
        fail(statement.isEmpty() ? DbError{SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("No statement"), sql}
                                 : statement.error());
        return {};
    }
    if (!statement.bind(params)) {
        fail(statement.error());
        return {};
    }
    const Statement::Step step = statement.step();
    if (step == Statement::Step::Error) {
        fail(statement.error());
        return {};
    }
    lastError_ = {};
    // No row gives an invalid QVariant, as an error does, but with lastError_ cleared;
    // checkReadable() relies on that difference.
    return step == Statement::Step::Row ? statement.value(0) : QVariant();
}

std::optional<QueryResult> Database::query(const QString& sql, const SqlParams& params)
{
    Statement statement(*this, sql);
    if (!statement.isValid()) {
        fail(statement.isEmpty() ? DbError{SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("No statement"), sql}
                                 : statement.error());
        return std::nullopt;
    }
    if (!statement.bind(params)) {
        fail(statement.error());
        return std::nullopt;
    }
    QueryResult result;
    // Taken before the first step, so a result without rows still has its columns.
    result.columns = statement.columns();
    Statement::Step step;
    while ((step = statement.step()) == Statement::Step::Row)
        result.rows.append(statement.row());
    if (step == Statement::Step::Error) {
        fail(statement.error());
        return std::nullopt;
    }
    lastError_ = {};
    return result;
}

qint64 Database::lastInsertRowId() const { return handle_ ? sqlite3_last_insert_rowid(handle_) : 0; }

bool Database::tableExists(const QString& table, const QString& schema)
{
    const QString sql = QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE")
                            .arg(SqlText::quoteIdentifier(schema));
    return scalar(sql, {table}).isValid();
}

bool Database::fieldExists(const QString& table, const QString& field, const QString& schema)
{
    return scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE"),
                  {table, schema, field})
        .isValid();
}

QList<FieldInfo> Database::tableFields(const QString& table, const QString& schema)
{
    QList<FieldInfo> fields;
    const auto result =
        query(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?, ?) ORDER BY cid"),
              {table, schema});
    if (!result)
        return fields;
    for (const QVariantList& row : result->rows) {
        FieldInfo f;
        f.name = row[0].toString();
        f.declaredType = row[1].toString();
        f.notNull = row[2].toInt() != 0;
        f.defaultSql = row[3].toString();
        f.primaryKeyPosition = row[4].toInt();
        fields.append(f);
    }
    return fields;
}

QStringList Database::keyFields(const QString& table, const QString& schema)
{
    QStringList key;
    // Sorted by place in the key, not in the table: PRIMARY KEY (b, a) gives b, a even when a is
    // the first column.
    const auto primary = query(
        QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk > 0 ORDER BY pk"), {table, schema});
    if (!primary)
        return key;
    for (const QVariantList& row : primary->rows)
        key.append(row[0].toString());
    if (!key.isEmpty())
        return key;
    // Without a primary key the first unique index stands in. Partial ones are passed over, as
    // they say nothing about rows outside their condition.
    const QVariant index = scalar(
        QStringLiteral("SELECT name FROM pragma_index_list(?, ?) WHERE \"unique\" = 1 AND partial = 0 ORDER BY seq"),
        {table, schema});
    if (!index.isValid())
        return key;
    const auto columns =
        query(QStringLiteral("SELECT name FROM pragma_index_info(?, ?) ORDER BY seqno"), {index, schema});
    if (columns) {
        for (const QVariantList& row : columns->rows)
            key.append(row[0].toString());
    }
    return key;
}

bool Database::createTable(const TableDef& table) { return execute(table.createSql()); }

bool Database::createIndex(const IndexDef& index) { return execute(index.createSql()); }

bool Database::attach(const QString& path, const QString& schema)
{
    // A file can carry WAL mode in itself, so the mode is set for the attached one by its own
    // schema name.
    return attachFile(path, schema, false)
        && execute(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(SqlText::quoteIdentifier(schema)));
}

bool Database::attachReadOnly(const QString& path, const QString& schema) { return attachFile(path, schema, true); }

bool Database::attachFile(const QString& path, const QString& schema, bool readOnly)
{
    if (!SqlText::isPlainIdentifier(schema)) {
        fail(SQLITE_MISUSE, QStringLiteral("%1 is no schema name").arg(schema));
        return false;
    }
    const QString file = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo::exists(file)) {
        fail(SQLITE_CANTOPEN, QStringLiteral("%1 does not exist").arg(file));
        return false;
    }
    // Read only takes a URI, whose path is percent-encoded so that no character of it is read as
    // a parameter.
    const QString name = readOnly ? QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro")
                                  : file;
    // A question mark in the file name has become %3F by now, so just the appended ?mode=ro is
    // read as a parameter.
    return execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(SqlText::quoteIdentifier(schema)), {name});
}

bool Database::detach(const QString& schema)
{
    if (!SqlText::isPlainIdentifier(schema)) {
        fail(SQLITE_MISUSE, QStringLiteral("%1 is no schema name").arg(schema));
        return false;
    }
    return execute(QStringLiteral("DETACH DATABASE %1").arg(SqlText::quoteIdentifier(schema)));
}

bool Database::inTransaction() const { return handle_ && sqlite3_get_autocommit(handle_) == 0; }

bool Database::openedReadOnly() const
{
    // Tells a connection that was to be writable but that SQLite could only open for reading, for
    // instance on a write-protected file. One opened as ReadOnlyFile gives false.
    return handle_ && mode_ != OpenMode::ReadOnlyFile && sqlite3_db_readonly(handle_, "main") == 1;
}

void Database::fail(const DbError& error)
{
    lastError_ = error;
    if (error.isDiskFull())
        ++diskFullCount_;
}

void Database::fail(int code, const QString& message, const QString& sql)
{
    // The low byte is the primary code: SQLITE_READONLY_DBMOVED is 1032, and 1032 & 0xff leaves 8,
    // SQLITE_READONLY.
    fail(DbError{code & 0xff, code, message, sql});
}

} // namespace platform
