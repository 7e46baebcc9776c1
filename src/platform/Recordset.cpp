/*
 * Runs a SELECT, keeps a cursor over its rows and writes changes to one row at a time back to one
 * base table. Opening loads rows_ and then works out target_, the table and key columns that every
 * update and delete relies on. A write starts with addNew or edit, which fill buffer_ and dirty_;
 * setField changes these, and update turns the assigned fields into SQL. Every cursor move passes
 * through moveTo, which drops a pending write. Failures return false and leave the cause in
 * lastError_.
 */
#include "platform/Recordset.h"

#include "platform/Database.h"
#include "platform/SqlText.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"
#include "units/Rounding.h"

#include <sqlite3.h>

namespace platform {
namespace {

// Field, table and schema names are matched through this, since SQLite ignores case in
// identifiers.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Column 2 gives ":tlg_column_2". find uses the same name to write the SQL, to bind it and to look
// up its index, and the prefix keeps it apart from parameters the criterion brings.
QString columnParameter(int column) { return QStringLiteral(":tlg_column_%1").arg(column); }

} // namespace

Recordset::Recordset(Database& db, QObject* parent) : QObject(parent), db_(&db) {}

Recordset::Recordset(Database& db, const QString& source, const SqlParams& params, Type type, QObject* parent)
    : QObject(parent), db_(&db)
{
    // The result of open is dropped here, so a failure shows only in the state it leaves: open_
    // false and lastError_ set.
    open(source, params, type);
}

void Recordset::setUpdateTable(const QString& table, const QStringList& keyFields, const QString& schema)
{
    // Only resolveTarget reads these, and it runs during open, so a choice made on an open
    // recordset takes effect at the next open or requery.
    chosenTable_ = table;
    chosenKey_ = keyFields;
    chosenSchema_ = schema;
}

void Recordset::clearUpdateTable()
{
    chosenTable_.clear();
    chosenKey_.clear();
    chosenSchema_.clear();
}

// ---- opening ----

bool Recordset::open(const QString& source, const SqlParams& params, Type type)
{
    // Sent while the old row and any pending write are still in place, so a listener can act on
    // them before cancelUpdate throws the buffer away.
    Q_EMIT aboutToMove();
    cancelUpdate();
    source_ = source;
    params_ = params;
    type_ = type;
    lastError_ = {};
    const bool ok = loadResult(selectSql());
    if (ok)
        resolveTarget();
    // Sent after a failed load too, because the old rows are gone either way.
    Q_EMIT reset();
    return ok;
}

// Runs the same source again; the cursor goes back to the first row and bookmarks are not carried
// over by this call.
bool Recordset::requery() { return open(source_, params_, type_); }

void Recordset::close()
{
    Q_EMIT aboutToMove();
    cancelUpdate();
    // source_, params_ and the chosen table are kept, so requery can open the same result again.
    open_ = false;
    rows_.clear();
    current_ = -1;
    currentDeleted_ = false;
    target_ = {};
    Q_EMIT reset();
}

QString Recordset::selectSql() const
{
    // Only for Type::Table is source_ a table name; otherwise it is the SQL itself.
    if (type_ != Type::Table)
        return source_;
    // A table is read in key order, or by rowid when no key is known, so that its row positions
    // follow a defined order.
    QString order = QStringLiteral("rowid");
    if (db_) {
        QStringList key = db_->keyFields(source_);
        for (QString& k : key)
            k = SqlText::quoteIdentifier(k);
        if (!key.isEmpty())
            order = key.join(QStringLiteral(", "));
    }
    return QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(SqlText::quoteIdentifier(source_), order);
}

bool Recordset::loadResult(const QString& sql)
{
    // The old state is cleared before anything can fail, so a failed load leaves a closed, empty
    // recordset and never a mix of old rows and new source.
    open_ = false;
    rows_.clear();
    current_ = -1;
    currentDeleted_ = false;
    noMatch_ = false;
    target_ = {};
    if (!db_)
        return fail(SQLITE_MISUSE, QStringLiteral("The database is gone"), sql);
    // The SQL built for a table has no placeholders, so parameters are passed on only for the
    // other types.
    if (!rows_.start(*db_, sql, type_ == Type::Table ? SqlParams() : params_))
        return fail(rows_.error());
    open_ = true;
    current_ = rows_.has(0) ? 0 : -1;
    return true;
}

// The base table and its key columns, or why the result cannot be written.
void Recordset::resolveTarget()
{
    // An early return leaves its reason in target_.problem, which requireWritable later puts into
    // its message.
    target_ = {};
    if (type_ == Type::Snapshot) {
        target_.problem = QStringLiteral("A snapshot is read only");
        return;
    }
    if (!chosenTable_.isEmpty()) {
        target_.table = chosenTable_;
        target_.schema = chosenSchema_;
    } else {
        // Without a chosen table, all fields that come from a table must share one table and
        // schema. Expressions are skipped, so a count or a sum beside them does no harm.
        for (const ColumnInfo& c : columns()) {
            if (c.isExpression())
                continue;
            if (target_.table.isEmpty()) {
                target_.table = c.table;
                target_.schema = c.schema;
            } else if (!sameName(c.table, target_.table) || !sameName(c.schema, target_.schema)) {
                target_.problem = QStringLiteral("The result joins several tables; name the one to write");
                return;
            }
        }
        if (target_.table.isEmpty()) {
            target_.problem = QStringLiteral("No field of the result comes from a table");
            return;
        }
    }
    target_.keyNames = chosenKey_.isEmpty() ? db_->keyFields(target_.table, target_.schema) : chosenKey_;
    if (target_.keyNames.isEmpty()) {
        target_.problem = QStringLiteral("%1 has no key").arg(target_.table);
        return;
    }
    // keyColumns runs parallel to keyNames: entry k is the result column that holds key field k. A
    // key field missing from the result stops the search, since a row could not be identified
    // without its value.
    for (const QString& key : target_.keyNames) {
        int found = -1;
        for (int i = 0; i < fieldCount() && found < 0; ++i) {
            // isFieldUpdatable reads target_.table and target_.schema, so both must be set before
            // this loop. Matching by origin finds a key field even when the result gives it an
            // alias.
            if (isFieldUpdatable(i) && sameName(columns()[i].origin, key))
                found = i;
        }
        if (found < 0) {
            target_.problem = QStringLiteral("The result lacks the key field %1 of %2").arg(key, target_.table);
            return;
        }
        target_.keyColumns.append(found);
    }
}

// ---- the result ----

int Recordset::fieldIndex(const QString& name) const
{
    // The whole name is tried first, so an alias that itself contains a dot is found before the
    // name is split. Of several fields with the same name, the first one is taken.
    const QList<ColumnInfo>& cols = columns();
    for (int i = 0; i < cols.size(); ++i) {
        if (sameName(cols[i].name, name))
            return i;
    }
    const qsizetype dot = name.indexOf(u'.');
    // "Meals.Id" splits into "Meals" and "Id"; the field part may be the table's own name or the
    // alias. A dot in first place gives no table name and is not split.
    if (dot > 0) {
        const QString table = name.left(dot), field = name.mid(dot + 1);
        for (int i = 0; i < cols.size(); ++i) {
            const ColumnInfo& c = cols[i];
            if (sameName(c.table, table) && (sameName(c.origin, field) || sameName(c.name, field)))
                return i;
        }
    }
    return -1;
}

QVariant Recordset::valueAt(int row, int column) const
{
    // Reads the stored row, not buffer_, so during an edit it still gives the old value where
    // field gives the assigned one.
    if (column < 0 || column >= fieldCount() || !rows_.has(row))
        return {};
    return rows_.at(row).values[column];
}

// ---- the cursor ----

bool Recordset::hasCurrent() const { return !currentDeleted_ && rows_.has(current_); }

// After a delete neither bof nor eof holds until the next move, unless no rows are left; an empty
// result is both at once.
bool Recordset::bof() const { return !rows_.has(0) || (!currentDeleted_ && current_ < 0); }

bool Recordset::eof() const
{
    return !rows_.has(0) || (!currentDeleted_ && current_ >= 0 && !rows_.has(current_));
}

// Before the first row, past the last one and on a deleted row this is -1, whatever current_
// holds.
int Recordset::absolutePosition() const { return hasCurrent() ? current_ : -1; }

void Recordset::moveTo(int row, bool announce)
{
    // find passes false because it has already sent this signal before searching.
    if (announce)
        Q_EMIT aboutToMove();
    cancelUpdate();
    // Positions are compared as callers see them: going from before the first row to past the last
    // is -1 to -1 and sends nothing.
    const int previous = absolutePosition();
    current_ = row;
    currentDeleted_ = false;
    const int now = absolutePosition();
    if (previous != now)
        Q_EMIT currentChanged(previous, now);
}

bool Recordset::setAbsolutePosition(int row)
{
    if (!rows_.has(row))
        return false;
    moveTo(row);
    return true;
}

bool Recordset::moveFirst()
{
    moveTo(rows_.has(0) ? 0 : -1);
    return hasCurrent();
}

bool Recordset::moveLast()
{
    // With no rows the count is 0 and the cursor lands on -1, before the first row.
    moveTo(rows_.count() - 1);
    return hasCurrent();
}

bool Recordset::moveNext()
{
    // After deleting row 3, current_ stays 3 and indexes the former row 4. Adding one here would
    // skip that row.
    if (currentDeleted_)
        moveTo(current_); // the row that followed the deleted one
    else
        moveTo(rows_.has(current_ + 1) ? current_ + 1 : rows_.count());
    return hasCurrent();
}

bool Recordset::movePrevious()
{
    // Stops at -1, so repeated calls stay just before the first row. After row 3 is deleted this
    // goes to 2, the row that preceded it.
    moveTo(qMax(current_ - 1, -1));
    return hasCurrent();
}

// ---- fields ----

QVariant Recordset::field(const QString& name) const { return field(fieldIndex(name)); }

QVariant Recordset::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        return {};
    // While adding or editing, the buffer stands for the current row; in a new row the fields not
    // yet assigned read as invalid values.
    if (mode_ != EditMode::None)
        return buffer_[index];
    return hasCurrent() ? rows_.at(current_).values[index] : QVariant();
}

bool Recordset::setField(const QString& name, const QVariant& value)
{
    const int index = fieldIndex(name);
    if (index < 0)
        return fail(SQLITE_ERROR, QStringLiteral("No field %1 in the result").arg(name), source_);
    return setField(index, value);
}

bool Recordset::setField(int index, const QVariant& value)
{
    if (mode_ == EditMode::None)
        return fail(SQLITE_MISUSE, QStringLiteral("A field is written only after addNew or edit"), source_);
    if (index < 0 || index >= fieldCount())
        return fail(SQLITE_ERROR, QStringLiteral("No field %1 in the result").arg(index), source_);
    if (!isFieldUpdatable(index))
        return fail(SQLITE_READONLY, QStringLiteral("The field %1 cannot be written").arg(columns()[index].name), source_);
    buffer_[index] = value;
    // Marked even when the value equals the old one, so every assigned field is written by update.
    dirty_[index] = true;
    return true;
}

bool Recordset::isFieldUpdatable(int index) const
{
    // Looks at the table only, not at the key, because resolveTarget calls it while the key
    // columns are still being found.
    if (index < 0 || index >= fieldCount() || target_.table.isEmpty() || type_ == Type::Snapshot)
        return false;
    const ColumnInfo& c = columns()[index];
    return !c.isExpression() && sameName(c.table, target_.table) && sameName(c.schema, target_.schema);
}

// ---- finding ----

bool Recordset::findFirst(const QString& criterion, const SqlParams& params)
{
    return find(Direction::First, criterion, params);
}

bool Recordset::findLast(const QString& criterion, const SqlParams& params)
{
    return find(Direction::Last, criterion, params);
}

bool Recordset::findNext(const QString& criterion, const SqlParams& params)
{
    return find(Direction::Next, criterion, params);
}

bool Recordset::findPrevious(const QString& criterion, const SqlParams& params)
{
    return find(Direction::Previous, criterion, params);
}

int Recordset::findStart(Direction direction) const
{
    switch (direction) {
    case Direction::First: return 0;
    case Direction::Last: return rows_.count() - 1;
    case Direction::Next:
        // The row after the deleted one already sits at current_, so it must be the first one
        // tried.
        if (currentDeleted_)
            return current_;
        return current_ < 0 ? 0 : current_ + 1;
    case Direction::Previous:
        // From row 5 the search starts at 4. From past the end of 10 rows it starts at 9, the last
        // row.
        return qMin(current_, rows_.count()) - 1;
    }
    return 0;
}

// The criterion runs over one row at a time: each field is a bound value named as the field,
// with the field's collation, so "MealDesc = ?" compares as the table would.
bool Recordset::find(Direction direction, const QString& criterion, const SqlParams& params)
{
    // Set before the checks, so an error counts as no match as well; only a matching row clears
    // it.
    noMatch_ = true;
    if (!open_ || !db_)
        return fail(SQLITE_MISUSE, QStringLiteral("The recordset is not open"), source_);
    Q_EMIT aboutToMove(); // the search sees the row as the bound controls show it
    const QList<ColumnInfo>& cols = columns();
    if (cols.isEmpty())
        return false;
    QStringList fields;
    SqlParams all = params;
    for (int i = 0; i < cols.size(); ++i) {
        fields.append(QStringLiteral("%1 COLLATE %2 AS %3")
                          .arg(columnParameter(i), SqlText::quoteIdentifier(cols[i].collation),
                               SqlText::quoteIdentifier(cols[i].name)));
        // Null stands in until the loop binds each row's value to the same placeholder.
        all.set(columnParameter(i), QVariant());
    }
    // Both texts go into one arg call, which does not look for markers in inserted text, so a
    // criterion such as "Name LIKE '%1'" keeps its "%1".
    const QString sql = QStringLiteral("SELECT 1 FROM (SELECT %1) WHERE (%2)").arg(fields.join(QStringLiteral(", ")), criterion);
    Statement statement(*db_, sql);
    if (!statement.isValid())
        return fail(statement.isEmpty() ? DbError{SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("No criterion"), sql}
                                        : statement.error());
    if (!statement.bind(all))
        return fail(statement.error());
    QList<int> placeholders;
    for (int i = 0; i < cols.size(); ++i)
        placeholders.append(statement.parameterIndex(columnParameter(i)));
    const int step = (direction == Direction::First || direction == Direction::Next) ? 1 : -1;
    for (int row = findStart(direction); rows_.has(row); row += step) {
        // SQLite refuses new values on a statement that has been stepped and not reset. The reset
        // keeps the caller's parameters bound, so only the fields are bound again.
        statement.reset();
        for (int i = 0; i < cols.size(); ++i) {
            if (!statement.bindAt(placeholders[i], rows_.at(row).values[i]))
                return fail(statement.error());
        }
        const Statement::Step result = statement.step();
        if (result == Statement::Step::Error)
            return fail(statement.error());
        if (result == Statement::Step::Row) {
            noMatch_ = false;
            lastError_ = {};
            moveTo(row, false);
            return true;
        }
    }
    // A search that ends without a match also returns false, but with an empty error, and does not
    // move the cursor.
    lastError_ = {};
    return false;
}

QVariantList Recordset::keyAt(int row) const
{
    // An empty list means no usable key; rowOfKey refuses to search for one, so it cannot match
    // rows out of range.
    if (!isUpdatable() || !rows_.has(row))
        return {};
    return keyValuesOf(rows_.at(row).values);
}

int Recordset::rowOfKey(const QVariantList& key, int near, int reach) const
{
    if (key.isEmpty())
        return -1;
    // Looks outward from near, where a row that shifted a little is found soonest. With near 10
    // and reach 2 the order is 10, 11, 9, 12, 8.
    for (int distance = 0; distance <= reach; ++distance) {
        const int after = near + distance;
        const int before = near - distance;
        // Gives up early only when both sides have run out.
        if (!rows_.has(after) && before < 0)
            return -1;
        if (keyAt(after) == key)
            return after;
        if (distance > 0 && keyAt(before) == key)
            return before;
    }
    return -1;
}

std::optional<QList<int>> Recordset::runOfValue(int field, const QVariant& value, int near) const
{
    // Serves only a result not yet read to its end. Null is refused because the "= ?" below
    // matches no null in SQL.
    if (rows_.isComplete() || !db_ || field < 0 || field >= fieldCount() || value.isNull() || !rows_.has(near))
        return std::nullopt;
    int first = near;
    while (rows_.has(first - 1) && rows_.at(first - 1).values[field] == value)
        --first;
    // Starting one short of near lets the run be empty or end just before it. If near is 5 and
    // only rows 3 and 4 match, first is 3 and last is 4; if none match, first is 5, last is 4 and
    // the length is 0.
    int last = near - 1;
    while (rows_.has(last + 1) && rows_.at(last + 1).values[field] == value)
        ++last;
    SqlParams params = type_ == Type::Table ? SqlParams() : params_;
    params.add(value);
    const QString condition = SqlText::quoteIdentifier(columns()[field].name) + QStringLiteral(" = ?");
    // The database counts the value over the whole query. An equal count proves that no matching
    // row lies outside the run, so the rows further on need no comparing here.
    const QVariant count = db_->scalar(SqlText::countQuery(selectSql(), condition), params);
    // Reading to the end on the way changes nothing: no write came between.
    if (count.isValid() && count.toInt() == last - first + 1) {
        QList<int> run;
        for (int row = first; row <= last; ++row)
            run.append(row);
        return run;
    }
    return std::nullopt;
}

// ---- bookmarks ----

Recordset::Bookmark Recordset::bookmark() const { return hasCurrent() ? rows_.at(current_).id : 0; }

// The id belongs to the row, not to its position, so it still finds the row after a delete has
// shifted the positions. 0 stands for no row, and rowOf answers it with -1.
Recordset::Bookmark Recordset::bookmarkAt(int row) const { return rows_.has(row) ? rows_.at(row).id : 0; }

int Recordset::rowOf(Bookmark bookmark) const { return bookmark == 0 ? -1 : rows_.indexOf(bookmark); }

bool Recordset::setBookmark(Bookmark bookmark)
{
    const int row = rowOf(bookmark);
    if (row < 0)
        return fail(SQLITE_NOTFOUND, QStringLiteral("The bookmark is not in this result"), source_);
    moveTo(row);
    return true;
}

// ---- writing ----

void Recordset::setMode(EditMode mode)
{
    // cancelUpdate runs on every move, and this check keeps it silent when no write was pending.
    if (mode_ == mode)
        return;
    mode_ = mode;
    Q_EMIT editModeChanged(mode);
}

bool Recordset::requireWritable(const QString& what)
{
    if (!open_)
        return fail(SQLITE_MISUSE, QStringLiteral("The recordset is not open"), source_);
    // what completes the message, as in "Cannot edit: A snapshot is read only".
    if (!isUpdatable())
        return fail(SQLITE_READONLY, QStringLiteral("Cannot %1: %2").arg(what, target_.problem), source_);
    if (!db_)
        return fail(SQLITE_MISUSE, QStringLiteral("The database is gone"), source_);
    return true;
}

bool Recordset::addNew()
{
    Q_EMIT aboutToMove();
    cancelUpdate();
    if (!requireWritable(QStringLiteral("add a row")))
        return false;
    // buffer_ and dirty_ have one entry for each result column; field, setField and
    // pendingAssignments index them without checking their size. current_ is not moved by an add.
    buffer_ = QVariantList(fieldCount());
    dirty_ = QList<bool>(fieldCount(), false);
    setMode(EditMode::Add);
    return true;
}

bool Recordset::edit()
{
    // A second edit on the same row drops what was assigned since the first and starts again from
    // the stored values.
    cancelUpdate();
    if (!requireWritable(QStringLiteral("edit")))
        return false;
    if (!hasCurrent())
        return fail(SQLITE_NOTFOUND, QStringLiteral("No current record"), source_);
    buffer_ = rows_.at(current_).values;
    dirty_ = QList<bool>(fieldCount(), false);
    setMode(EditMode::Edit);
    return true;
}

void Recordset::cancelUpdate()
{
    buffer_.clear();
    dirty_.clear();
    setMode(EditMode::None);
}

bool Recordset::update()
{
    if (mode_ == EditMode::None)
        return fail(SQLITE_MISUSE, QStringLiteral("Update without addNew or edit"), source_);
    if (!db_)
        return fail(SQLITE_MISUSE, QStringLiteral("The database is gone"), source_);
    if (mode_ == EditMode::Add) {
        // The insert goes to the table only: rows_ and the cursor do not change, and a requery is
        // needed to read the new row.
        const bool ok = insertPending();
        cancelUpdate(); // an insert that failed is dropped
        return ok;
    }
    // A failed edit keeps its mode and buffer, so the values can be corrected and update called
    // again.
    if (!updatePending())
        return false;
    cancelUpdate();
    return true;
}

// The assigned fields of the pending row as (field of the base table, value to store); when
// the result holds one field twice, the later assignment counts.
QList<QPair<QString, QVariant>> Recordset::pendingAssignments() const
{
    QList<QPair<QString, QVariant>> assignments;
    for (int i = 0; i < fieldCount(); ++i) {
        if (!dirty_[i])
            continue;
        const QString& origin = columns()[i].origin;
        // Columns are taken in result order, so of two assigned columns with the same origin the
        // one further right stays. SQL would not take the same field twice in an insert.
        assignments.removeIf([&](const auto& a) { return sameName(a.first, origin); });
        assignments.append({origin, storedValue(i, buffer_[i])});
    }
    return assignments;
}

bool Recordset::insertPending()
{
    QStringList names, marks;
    SqlParams values;
    for (const auto& [name, value] : pendingAssignments()) {
        names.append(SqlText::quoteIdentifier(name));
        marks.append(QStringLiteral("?"));
        values.add(value);
    }
    // Only assigned fields are named, so the table's defaults fill the others. With none assigned,
    // an empty column list would not be valid SQL.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(qualifiedTable())
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(qualifiedTable(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    if (!db_->execute(sql, values))
        return fail(db_->lastError());
    lastError_ = {};
    return true;
}

bool Recordset::updatePending()
{
    if (!hasCurrent())
        return fail(SQLITE_NOTFOUND, QStringLiteral("No current record"), source_);
    QStringList assignments;
    SqlParams params;
    for (const auto& [name, value] : pendingAssignments()) {
        assignments.append(SqlText::quoteIdentifier(name) + QStringLiteral(" = ?"));
        params.add(value);
    }
    // Nothing was assigned, so this succeeds without a write and without rowChanged.
    if (assignments.isEmpty()) {
        lastError_ = {};
        return true;
    }
    // The key comes from the stored row, not the buffer, because the edit may change the key
    // itself. Going from 5 to 7, the UPDATE looks for 5 and the reload below for 7.
    const QVariantList oldKey = keyValuesOf(rows_.at(current_).values);
    // The new values are already in params when keyCondition appends the key values, which matches
    // the order of the question marks.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(qualifiedTable(), assignments.join(QStringLiteral(", ")), keyCondition(oldKey, params));
    if (!writeOneRow(sql, params))
        return false;
    QVariantList newKey;
    // Passes through storedValue like the written value, or a rounded key would not be found
    // again.
    for (int column : target_.keyColumns)
        newKey.append(dirty_[column] ? storedValue(column, buffer_[column]) : rows_.at(current_).values[column]);
    reloadRow(current_, newKey);
    Q_EMIT rowChanged(current_);
    return true;
}

bool Recordset::deleteRecord()
{
    cancelUpdate();
    if (!requireWritable(QStringLiteral("delete")))
        return false;
    if (!hasCurrent())
        return fail(SQLITE_NOTFOUND, QStringLiteral("No current record"), source_);
    SqlParams params;
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2")
                            .arg(qualifiedTable(), keyCondition(keyValuesOf(rows_.at(current_).values), params));
    if (!writeOneRow(sql, params))
        return false;
    // rows_ is touched only after the delete is committed, so a failed delete leaves the result as
    // it was.
    const int row = current_;
    rows_.removeAt(row);
    currentDeleted_ = true; // current_ now indexes the row that followed
    Q_EMIT rowRemoved(row);
    // Sent by hand, since the delete does not go through moveTo; the next move then starts from
    // -1.
    Q_EMIT currentChanged(row, -1);
    return true;
}

// Runs a write that must touch exactly the one row its key names; anything else is undone.
bool Recordset::writeOneRow(const QString& sql, const SqlParams& params)
{
    Transaction transaction(*db_);
    if (!transaction.isActive())
        return fail(transaction.error());
    if (!db_->execute(sql, params))
        return fail(db_->lastError());
    // Read before alongWith_ runs, as statements executed there could change the count. Every
    // early return from here on leaves the transaction uncommitted.
    if (db_->rowsAffected() != 1) {
        return fail(SQLITE_NOTFOUND,
                    QStringLiteral("%1 rows of %2 have this key; nothing was written").arg(db_->rowsAffected()).arg(target_.table),
                    sql);
    }
    // What alongWith_ stores shares this transaction, so the row and what follows from it are kept
    // or undone together.
    if (alongWith_ && !alongWith_()) {
        const DbError cause = db_->lastError();
        return fail(cause.isError() ? cause
                                    : DbError{SQLITE_ERROR, SQLITE_ERROR,
                                              QStringLiteral("What follows from the row could not be stored"), sql});
    }
    if (!transaction.commit())
        return fail(transaction.error());
    lastError_ = {};
    return true;
}

// Reads the written row back, so the result shows what the table holds (rounding, defaults).
void Recordset::reloadRow(int row, const QVariantList& keyValues)
{
    QList<int> targets;
    QStringList names;
    for (int i = 0; i < fieldCount(); ++i) {
        // Only fields of the target table are read back; expressions and fields of other tables
        // keep the values they had.
        if (isFieldUpdatable(i)) {
            targets.append(i);
            names.append(SqlText::quoteIdentifier(columns()[i].origin));
        }
    }
    SqlParams params;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(names.join(QStringLiteral(", ")), qualifiedTable(), keyCondition(keyValues, params));
    const auto result = db_->query(sql, params);
    QVariantList& values = rows_.at(row).values;
    if (result && !result->rows.isEmpty()) {
        for (int k = 0; k < targets.size(); ++k)
            values[targets[k]] = result->rows.first()[k];
    } else {
        // If the row cannot be read back, the assigned values are shown as they were given. This
        // needs buffer_ and dirty_, so update clears them only afterwards.
        for (int i : targets) {
            if (dirty_[i])
                values[i] = buffer_[i];
        }
    }
}

QString Recordset::qualifiedTable() const
{
    // The schema is always named, so a table of the same name in another attached database is not
    // written by mistake.
    return SqlText::quoteIdentifier(target_.schema) + u'.' + SqlText::quoteIdentifier(target_.table);
}

QString Recordset::keyCondition(const QVariantList& keyValues, SqlParams& params) const
{
    QStringList terms;
    for (int k = 0; k < target_.keyNames.size(); ++k) {
        // IS also matches a null key part, where "=" would find no row. keyValues must hold one
        // value for each key name, in the same order.
        terms.append(SqlText::quoteIdentifier(target_.keyNames[k]) + QStringLiteral(" IS ?"));
        params.add(keyValues[k]);
    }
    return terms.join(QStringLiteral(" AND "));
}

QVariantList Recordset::keyValuesOf(const QVariantList& values) const
{
    QVariantList key;
    for (int column : target_.keyColumns)
        key.append(values[column]);
    return key;
}

// A whole-number field of the original rounds what is written into it, halves to even.
QVariant Recordset::storedValue(int column, const QVariant& value) const
{
    // Only Double and Float values are rounded; whole numbers, text and null pass unchanged.
    const bool fraction = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
    if (columns()[column].kind == ColumnInfo::Kind::Integer && fraction)
        return qlonglong(units::roundToLong(value.toDouble()));
    return value;
}

bool Recordset::fail(int code, const QString& message, const QString& sql)
{
    // The low byte of an extended SQLite code is its primary code: 2067, a broken unique
    // constraint, gives 19. Both are kept, and the false returned lets a caller end with "return
    // fail(...)".
    lastError_ = DbError{code & 0xff, code, message, sql};
    return false;
}

bool Recordset::fail(const DbError& error)
{
    lastError_ = error;
    return false;
}

} // namespace platform
