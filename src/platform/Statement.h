#pragma once

#include "platform/ColumnInfo.h"
#include "platform/DbError.h"
#include "platform/SqlParams.h"
#include "platform/StatementAccess.h"

#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;
struct sqlite3_value;

namespace platform {

class Database;

// One prepared statement, for the length of one scope. It never outlives its connection:
// closing the Database finalises every statement still alive, which then reports an error.
class Statement {
public:
    enum class Step { Row, Done, Error };

    // Prepares the first statement of the text.
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return stmt_ != nullptr; }
    // The text held nothing but blanks and comments.
    bool isEmpty() const { return empty_; }
    // Whether text other than blanks, semicolons and comments follows the first statement.
    bool hasMoreStatements() const;
    // The text after the first statement.
    const QString& tail() const { return tail_; }
    bool isReadOnly() const;
    // The tables it reads and writes; running one that changes anything tells the Database's
    // listeners first (Database::aboutToChange).
    const StatementAccess& access() const { return access_; }

    // Binds every parameter; a parameter without a value, or a value left over, is an error.
    bool bind(const SqlParams& params);
    // Binds one parameter by its 1-based index (see parameterIndex) or name.
    bool bindAt(int index, const QVariant& value) { return stmt_ && bindValue(index, value); }
    int parameterIndex(const QString& name) const;
    // Binds the current row's value of another statement's column, the same value that binding
    // source.value(column) gives, without going through a QVariant where nothing would change.
    bool bindColumn(int index, const Statement& source, int column);
    Step step();
    // Makes the statement ready to run again; the bound values stay.
    bool reset();

    int columnCount() const { return int(columns_.size()); }
    const QList<ColumnInfo>& columns() const { return columns_; }
    // The current row's value, converted by the column's kind (QDate, bool).
    QVariant value(int column) const;
    QVariantList row() const;

    const DbError& error() const { return error_; }
    const QString& sql() const { return sql_; }

    // Whether a value read as a column of that kind (value()) and bound again comes back as it is;
    // false where that is not sure (a blob, a date in another form), so a caller copying values in
    // SQL knows which ones would differ from a copy through value().
    static bool readsBackAlike(sqlite3_value* value, ColumnInfo::Kind kind);

private:
    friend class Database;
    void release(); // finalises; the connection is closing
    bool bindValue(int index, const QVariant& value);
    bool bindsUnchanged(int column) const;
    void readColumns();
    void setError(int extendedCode, const QString& message);
    void setErrorFromConnection(int rc);

    Database* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    QString tail_;
    bool empty_ = false;
    QList<ColumnInfo> columns_;
    StatementAccess access_;
    DbError error_;
};

} // namespace platform
