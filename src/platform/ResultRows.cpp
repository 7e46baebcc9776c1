#include "platform/ResultRows.h"

#include "platform/Database.h"
#include "platform/SqlText.h"
#include "platform/Statement.h"

#include <sqlite3.h>

#include <limits>

namespace platform {
namespace {

// Read when the query starts: more than a grid shows at once. A result this short is read
// whole and holds no statement open.
constexpr int kFirstRows = 100;
// Read at a time while the program is idle: short enough that the window stays responsive.
constexpr int kIdleSliceRows = 500;

} // namespace

ResultRows::ResultRows(QObject* parent) : QObject(parent)
{
    idleReader_.setInterval(0);
    connect(&idleReader_, &QTimer::timeout, this, &ResultRows::readSlice);
}

ResultRows::~ResultRows() = default;

bool ResultRows::start(Database& db, const QString& sql, const SqlParams& params)
{
    clear();
    db_ = &db;
    auto statement = std::make_unique<Statement>(db, sql);
    if (!statement->isValid()) {
        error_ = statement->isEmpty() ? DbError{SQLITE_MISUSE, SQLITE_MISUSE, QStringLiteral("No statement"), sql}
                                      : statement->error();
        return false;
    }
    if (!statement->bind(params)) {
        error_ = statement->error();
        return false;
    }
    columns_ = statement->columns();
    reads_ = statement->access().reads;
    countSql_ = SqlText::countQuery(sql.left(sql.size() - statement->tail().size()));
    params_ = params;
    reader_ = std::move(statement);
    readUpTo(kFirstRows - 1);
    if (error_.isError()) {
        rows_.clear();
        return false;
    }
    if (reader_) {
        connections_ << connect(&db, &Database::aboutToClose, this, &ResultRows::readAll)
                     << connect(&db, &Database::aboutToChange, this, &ResultRows::finishBefore);
        idleReader_.start();
    }
    return true;
}

void ResultRows::clear()
{
    stop();
    columns_.clear();
    rows_.clear();
    reads_.clear();
    error_ = {};
}

void ResultRows::stop()
{
    for (const auto& connection : connections_)
        disconnect(connection);
    connections_.clear();
    idleReader_.stop();
    reader_.reset();
    total_.reset();
    parentTables_.clear();
}

void ResultRows::readUpTo(int row)
{
    while (reader_ && rows_.size() <= row) {
        switch (reader_->step()) {
        case Statement::Step::Row:
            rows_.append(Row{nextBookmark_++, reader_->row()});
            break;
        case Statement::Step::Done:
            stop();
            break;
        case Statement::Step::Error:
            // The result ends where reading failed.
            error_ = reader_->error();
            stop();
            break;
        }
    }
}

void ResultRows::readAll() { readUpTo(std::numeric_limits<int>::max() - 1); }

void ResultRows::readSlice() { readUpTo(int(rows_.size()) + kIdleSliceRows - 1); }

bool ResultRows::has(int row)
{
    if (row < 0)
        return false;
    readUpTo(row);
    return row < rows_.size();
}

int ResultRows::count()
{
    if (reader_ && !total_ && db_) {
        Statement counter(*db_, countSql_);
        if (counter.isValid() && counter.bind(params_) && counter.step() == Statement::Step::Row)
            total_ = counter.value(0).toInt();
    }
    if (reader_ && !total_)
        readAll(); // a query that cannot be counted apart is counted by reading it
    return reader_ ? *total_ : int(rows_.size());
}

int ResultRows::indexOf(Bookmark id) const
{
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].id == id)
            return i;
    }
    return -1;
}

void ResultRows::removeAt(int row)
{
    rows_.removeAt(row);
    if (total_)
        --*total_;
}

// Rows not read yet must not change under the statement: SQLite leaves undefined what a query
// sees of writes made while it runs, and a rollback or a change of structure ends it.
void ResultRows::finishBefore(const StatementAccess& access)
{
    if (!reader_)
        return;
    bool reaches = access.disturbsAll || access.writes.intersects(reads_);
    for (auto it = access.writes.cbegin(); !reaches && it != access.writes.cend(); ++it)
        reaches = isParentTable(*it); // cascades may reach further
    if (reaches)
        readAll();
}

// Whether a foreign key refers to the table; a table of another schema is taken to be one.
bool ResultRows::isParentTable(const QString& tableKey)
{
    static const QString main = QStringLiteral("main.");
    if (!tableKey.startsWith(main) || !db_)
        return true;
    // A change of structure reads the rest first, so the answer holds while rows are unread.
    if (const auto known = parentTables_.constFind(tableKey); known != parentTables_.cend())
        return known.value();
    Statement probe(*db_, QStringLiteral("SELECT 1 FROM sqlite_schema AS s, pragma_foreign_key_list(s.name) AS f "
                                         "WHERE s.type = 'table' AND lower(f.\"table\") = ? LIMIT 1"));
    if (!probe.isValid() || !probe.bind({tableKey.mid(main.size())}))
        return true;
    const Statement::Step step = probe.step();
    if (step == Statement::Step::Error)
        return true;
    const bool parent = step == Statement::Step::Row;
    parentTables_.insert(tableKey, parent);
    return parent;
}

} // namespace platform
