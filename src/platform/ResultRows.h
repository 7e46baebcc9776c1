#pragma once

#include "platform/ColumnInfo.h"
#include "platform/DbError.h"
#include "platform/SqlParams.h"
#include "platform/StatementAccess.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace platform {

class Database;
class Statement;

// A query's result, read as far as it is asked for. The first rows are read when it starts;
// when the query has more, its statement stays open and later rows are read on demand, and the
// rest a slice at a time once the program is idle: an open statement holds a read lock on the
// file that keeps every other program from writing it. It reads to the end before the
// connection closes and before any statement that could change rows it has not read yet, so the
// result is always what the query gave when it started. The count is
// exact at any time: while rows are still unread it comes from counting the query, without its
// closing ORDER BY.
class ResultRows : public QObject {
    Q_OBJECT
public:
    // The identity of a row, unique among every result this object has held.
    using Bookmark = qint64;
    struct Row {
        Bookmark id = 0;
        QVariantList values;
    };

    explicit ResultRows(QObject* parent = nullptr);
    ~ResultRows() override;

    // Runs the query and reads its first rows; false (see error()) when it failed.
    bool start(Database& db, const QString& sql, const SqlParams& params);
    void clear();
    const DbError& error() const { return error_; }
    const QList<ColumnInfo>& columns() const { return columns_; }

    int count();
    // Whether the result has the row, reading up to it.
    bool has(int row);
    // A row that has() answered for.
    Row& at(int row) { return rows_[row]; }
    // Among the rows read so far; a row not read yet has no bookmark.
    int indexOf(Bookmark id) const;
    void removeAt(int row);
    void readAll();
    bool isComplete() const { return !reader_; }

private:
    void readUpTo(int row);
    void readSlice();
    void stop();
    void finishBefore(const StatementAccess& access);
    bool isParentTable(const QString& tableKey);

    QPointer<Database> db_;
    std::unique_ptr<Statement> reader_;
    QSet<QString> reads_;
    // Per table written while rows are unread: a long run of inserts asks about one table each time.
    QHash<QString, bool> parentTables_;
    QString countSql_;
    SqlParams params_;
    std::optional<int> total_;
    QList<ColumnInfo> columns_;
    QList<Row> rows_;
    Bookmark nextBookmark_ = 1;
    DbError error_;
    QList<QMetaObject::Connection> connections_;
    QTimer idleReader_;
};

} // namespace platform
