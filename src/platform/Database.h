#pragma once

#include "platform/ColumnInfo.h"
#include "platform/DbError.h"
#include "platform/SqlParams.h"
#include "platform/StatementAccess.h"
#include "platform/TableDef.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

struct sqlite3;

namespace platform {

class Statement;

enum class OpenMode {
    DataFile,        // an existing data file: it must hold a version_info table
    ExistingFile,    // any existing database file (e.g. a shipped one), read-write
    ReadOnlyFile,    // any existing database file, read only
    CreateIfMissing, // a file of our own, created when absent
};

struct OpenResult {
    enum class Kind {
        Ok,
        Missing,      // no file at the path; nothing was created (the original's error 3024)
        NotADatabase, // not a database, or a data file without version_info (3343)
        Other,        // any other failure: SQLite's code and message
    };
    Kind kind = Kind::Ok;
    int code = 0; // SQLite's extended result code, for Other
    QString message;

    bool ok() const { return kind == Kind::Ok; }
};

// A field as the table declares it (PRAGMA table_info).
struct FieldInfo {
    QString name;
    QString declaredType;
    bool notNull = false;
    QString defaultSql;     // the default as SQL text; empty for none
    int primaryKeyPosition = 0; // 1-based position in the primary key, 0 when not part of it
};

// A whole result read into memory.
struct QueryResult {
    QList<ColumnInfo> columns;
    QList<QVariantList> rows;
};

// One SQLite connection. Every statement is prepared, run and finalised within one call, so
// nothing holds a statement across close() and reopen(). Failures are values: the call answers
// false (or an empty value) and lastError() names the code, the message and the SQL.
// Every connection has double-quoted string literals off, foreign keys on, journal_mode DELETE,
// a busy timeout and the rounding functions (SqlFunctions.h).
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Opens the file at path. A connection already open is closed first.
    OpenResult open(const QString& path, OpenMode mode = OpenMode::DataFile);
    // Tells listeners (aboutToClose), then closes. Any open transaction is rolled back.
    void close();
    // Opens the same path in the same mode again.
    OpenResult reopen();
    // Removes a file no connection holds together with what SQLite keeps beside it (its rollback
    // journal, a -wal and -shm), so that a stale journal never meets a new file of that name and
    // is rolled back into it. Each is removed through FileOps; a file not there counts as removed.
    static bool removeFile(const QString& path, QString* error = nullptr);
    bool isOpen() const { return handle_ != nullptr; }
    // Opened to be written, but SQLite could only read the file (it was read only then): the
    // connection stays read only until it is opened again.
    bool openedReadOnly() const;
    QString path() const { return path_; }
    OpenMode openMode() const { return mode_; }

    // Runs one statement (a second statement in the text is an error).
    bool execute(const QString& sql, const SqlParams& params = {});
    // Runs a statement of this connection again with new values (one insert for many rows),
    // reporting as execute() does.
    bool executeAgain(Statement& statement, const SqlParams& params);
    // Runs a statement whose values were bound one by one after its reset() (Statement::bindAt,
    // bindColumn), reporting as execute() does, a failed binding included.
    bool executeBound(Statement& statement);
    // Runs every statement of the text, without parameters (schema scripts).
    bool executeScript(const QString& sql);
    // The first column of the first row; an invalid QVariant for no row, NULL, or an error
    // (lastError() tells the error apart).
    QVariant scalar(const QString& sql, const SqlParams& params = {});
    // Every row of a query, with its columns (also when there is no row).
    std::optional<QueryResult> query(const QString& sql, const SqlParams& params = {});

    // Rows written by the last successful execute() (0 for statements that write none).
    qint64 rowsAffected() const { return rowsAffected_; }
    qint64 lastInsertRowId() const;
    // The error of the last call; cleared by each call that succeeds.
    const DbError& lastError() const { return lastError_; }
    // How many calls on this connection failed because the disk was full, over every open and close:
    // a long task compares it before and after a step whose own errors are only logged.
    int diskFullCount() const { return diskFullCount_; }

    // Structure probes; names compare without regard to case. A failed probe answers false or
    // empty and sets lastError().
    bool tableExists(const QString& table, const QString& schema = QStringLiteral("main"));
    bool fieldExists(const QString& table, const QString& field, const QString& schema = QStringLiteral("main"));
    QList<FieldInfo> tableFields(const QString& table, const QString& schema = QStringLiteral("main"));
    // The table's key: its primary key, else its first unique index; empty when it has none.
    QStringList keyFields(const QString& table, const QString& schema = QStringLiteral("main"));
    bool createTable(const TableDef& table);
    bool createIndex(const IndexDef& index);

    // Attaches another existing file under a schema name chosen by code (a plain identifier).
    bool attach(const QString& path, const QString& schema);
    // The same read only: nothing done on this connection changes that file, its journal mode included.
    bool attachReadOnly(const QString& path, const QString& schema);
    bool detach(const QString& schema);

    bool inTransaction() const;
    int transactionDepth() const { return transactionDepth_; }

Q_SIGNALS:
    // Before the connection closes (close, reopen, compaction): write pending edits now.
    void aboutToClose();
    // After a successful open or reopen.
    void opened();
    // Before a statement that changes something runs (a write, a change of structure, a
    // rollback): a query still being read finishes first when the change could reach its rows.
    void aboutToChange(const platform::StatementAccess& access);
    // Work was committed to the file. Sent from the event loop once no transaction is open, so a
    // listener reads what the file holds; several commits before it runs give one signal.
    void committed();

private:
    friend class Statement;
    friend class Transaction;

    OpenResult openHandle(const QString& path, OpenMode mode);
    bool attachFile(const QString& path, const QString& schema, bool readOnly);
    OpenResult checkReadable(OpenMode mode);
    void configure();
    // SQLite's authoriser: tells the statement being prepared what it touches.
    static int authorize(void* self, int action, const char* first, const char* second, const char* schema,
                         const char* trigger);
    static int noteCommit(void* self);
    static void noteRollback(void* self);
    void postCommitted();
    void sendCommitted();
    void closeHandle();
    bool run(Statement& statement, const SqlParams& params);
    bool runBound(Statement& statement);
    void fail(const DbError& error);
    void fail(int code, const QString& message, const QString& sql = {});

    sqlite3* handle_ = nullptr;
    QString path_;
    OpenMode mode_ = OpenMode::DataFile;
    QSet<Statement*> statements_;
    StatementAccess* preparing_ = nullptr; // the statement being prepared
    DbError lastError_;
    int diskFullCount_ = 0;
    qint64 rowsAffected_ = 0;
    int transactionDepth_ = 0;
    quint64 generation_ = 0; // grows at every close, so stale transactions know
    bool fileWritten_ = false;  // the open work wrote rows of a file, not only work tables
    bool commitUntold_ = false; // committed work no committed() has told yet
    bool commitPosted_ = false;
};

} // namespace platform
