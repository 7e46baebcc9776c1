#pragma once

#include "platform/ColumnInfo.h"
#include "platform/DbError.h"
#include "platform/ResultRows.h"
#include "platform/SqlParams.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform {

class Database;

// A result with a cursor. Its rows are read as they are asked for (ResultRows): a short result
// at once, a long one a screenful at first and the rest on demand, and always to the end before
// the connection closes or a write could change the rows still unread. So the Database may
// close and reopen under it, and the result is what the query gave when it ran.
//
// Snapshot: read only. Dynaset: writes go through to one base table by its key, with bound
// parameters; the base table is the one table every column comes from, or the one named by
// setUpdateTable() (a join). Table: a whole table in key order, updatable.
// Like the original's dynaset: an edited row stays where it is with its new values, a row added
// with addNew() appears only after requery(), a deleted row leaves the result at once.
// Moving the cursor (move, find, bookmark, requery) cancels a pending addNew()/edit().
// aboutToMove() comes first, so that bound controls can write their pending edits to the row.
class Recordset : public QObject {
    Q_OBJECT
public:
    enum class Type { Table, Dynaset, Snapshot };
    enum class EditMode { None, Edit, Add };
    Q_ENUM(EditMode)
    // The identity of a row in the current result; 0 is none. Bookmarks of an older result
    // (before requery) match no row.
    using Bookmark = ResultRows::Bookmark;

    explicit Recordset(Database& db, QObject* parent = nullptr);
    // Opens at once; check isOpen() and lastError().
    Recordset(Database& db, const QString& source, const SqlParams& params = {}, Type type = Type::Dynaset,
              QObject* parent = nullptr);

    // The table that writes go to, for a result that joins several tables, and its key
    // (default: the table's primary key). Holds for later opens until cleared.
    void setUpdateTable(const QString& table, const QStringList& keyFields = {},
                        const QString& schema = QStringLiteral("main"));
    void clearUpdateTable();

    // Runs the query (SQL text, or a table name for Type::Table) and makes the first row current.
    bool open(const QString& source, const SqlParams& params = {}, Type type = Type::Dynaset);
    // Runs the same query again; the first row becomes current.
    bool requery();
    void close();
    bool isOpen() const { return open_; }
    const QString& source() const { return source_; }
    const SqlParams& params() const { return params_; }
    Type type() const { return type_; }
    const DbError& lastError() const { return lastError_; }

    // The result, without moving the cursor. The count is exact without reading every row.
    int recordCount() const { return rows_.count(); }
    int fieldCount() const { return int(columns().size()); }
    const QList<ColumnInfo>& columns() const { return rows_.columns(); }
    // A field by name (or "table.name"), without regard to case; -1 when there is none.
    int fieldIndex(const QString& name) const;
    QVariant valueAt(int row, int column) const;

    // The cursor. After deleteRecord() no row is current until the next move, and moveNext()
    // goes to the row that followed the deleted one.
    bool bof() const;
    bool eof() const;
    bool hasCurrent() const;
    int absolutePosition() const; // 0-based, -1 when no row is current
    bool setAbsolutePosition(int row);
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();

    // The current row's fields; during addNew()/edit() the pending values.
    QVariant field(const QString& name) const;
    QVariant field(int index) const;
    bool setField(const QString& name, const QVariant& value);
    bool setField(int index, const QVariant& value);

    // Finds a row meeting an SQL condition over the result's field names, with bound values,
    // e.g. findFirst("MealID = ?", {42}) or findNext(SqlText::likeCondition("MealDesc"), {pattern}).
    // Next/Previous start beside the current row and do not wrap. A found row becomes current;
    // with no match the cursor stays and noMatch() is true.
    bool findFirst(const QString& criterion, const SqlParams& params = {});
    bool findLast(const QString& criterion, const SqlParams& params = {});
    bool findNext(const QString& criterion, const SqlParams& params = {});
    bool findPrevious(const QString& criterion, const SqlParams& params = {});
    bool noMatch() const { return noMatch_; }
    // The rows whose field holds the value (not NULL), when they are the run of neighbours
    // around the row near; nothing when that cannot be told without reading every row (the
    // caller then looks at every row). While rows are still unread the result is the query's,
    // so a count of the query's rows with the value tells whether the run holds them all.
    std::optional<QList<int>> runOfValue(int field, const QVariant& value, int near) const;
    // A row's key values (empty when the result cannot be written, so has no key), and the row
    // holding a key, looked for outwards from the row near and no further than reach rows from
    // it; -1 when it is not there.
    QVariantList keyAt(int row) const;
    int rowOfKey(const QVariantList& key, int near, int reach) const;

    Bookmark bookmark() const;
    bool setBookmark(Bookmark bookmark);
    Bookmark bookmarkAt(int row) const;
    int rowOf(Bookmark bookmark) const; // -1 when the bookmark is not in this result

    bool isUpdatable() const { return target_.problem.isEmpty() && open_; }
    // Why the result cannot be written (empty when it can).
    const QString& notUpdatableReason() const { return target_.problem; }
    bool isFieldUpdatable(int index) const;
    const QString& updateTable() const { return target_.table; }
    const QStringList& keyFieldNames() const { return target_.keyNames; }

    EditMode editMode() const { return mode_; }
    bool addNew();
    bool edit();
    // Writes the pending row. A failed insert is dropped; a failed edit stays pending.
    bool update();
    void cancelUpdate();
    bool deleteRecord();
    // What every write of a row (update, insert, delete) stores along with it in its transaction:
    // the values derived from the row, so that a crash leaves both or neither. Its false undoes
    // the write, which then fails with the database's error.
    void setAlongWithWrites(std::function<bool()> work) { alongWith_ = std::move(work); }

Q_SIGNALS:
    // Before the cursor may leave the current row: a move, a find, a bookmark, addNew, open,
    // requery or close. Listeners may write the current row (edit/update) but must not move.
    void aboutToMove();
    void reset();                              // a new result (open, requery, close)
    void currentChanged(int previous, int current);
    void rowChanged(int row);                  // an edited row was written
    void rowRemoved(int row);                  // a deleted row left the result
    void editModeChanged(platform::Recordset::EditMode mode);

private:
    struct WriteTarget {
        QString schema;
        QString table;
        QStringList keyNames;
        QList<int> keyColumns;
        QString problem;
    };
    enum class Direction { First, Last, Next, Previous };

    bool loadResult(const QString& sql);
    void resolveTarget();
    QString selectSql() const;
    bool find(Direction direction, const QString& criterion, const SqlParams& params);
    int findStart(Direction direction) const;
    // announce: emit aboutToMove first (a find has done so before its search).
    void moveTo(int row, bool announce = true);
    void setMode(EditMode mode);
    bool requireWritable(const QString& what);
    QList<QPair<QString, QVariant>> pendingAssignments() const;
    bool insertPending();
    bool updatePending();
    bool writeOneRow(const QString& sql, const SqlParams& params);
    void reloadRow(int row, const QVariantList& keyValues);
    QString qualifiedTable() const;
    QString keyCondition(const QVariantList& keyValues, SqlParams& params) const;
    QVariantList keyValuesOf(const QVariantList& values) const;
    QVariant storedValue(int column, const QVariant& value) const;
    bool fail(int code, const QString& message, const QString& sql = {});
    bool fail(const DbError& error);

    QPointer<Database> db_;
    QString source_;
    SqlParams params_;
    Type type_ = Type::Dynaset;
    bool open_ = false;

    QString chosenSchema_;
    QString chosenTable_;
    QStringList chosenKey_;

    // Reading on demand is no change of the result: const members may read further.
    mutable ResultRows rows_;
    int current_ = -1;
    bool currentDeleted_ = false;
    bool noMatch_ = false;
    WriteTarget target_;

    EditMode mode_ = EditMode::None;
    QVariantList buffer_;
    QList<bool> dirty_;
    DbError lastError_;
    std::function<bool()> alongWith_;
};

} // namespace platform
