/*
 * Checks that a query result of 1000 rows acts as one fixed answer although its rows are read in
 * steps while the query stays open. Some tests use ResultRows directly, where isComplete() tells
 * whether the reading has finished; others use Recordset with its cursor, finds and edits. The
 * tests disturb the fixture's one connection with writes, a rollback, a close and idle time, then
 * compare the rows with a list worked out from the seeding rule. The rest covers runOfValue() and
 * SqlText::countQuery().
 */
#include "DbFixture.h"

#include "platform/Recordset.h"
#include "platform/ResultRows.h"
#include "platform/SqlText.h"
#include "platform/Transaction.h"
#include "support/OtherWriter.h"

#include <QCoreApplication>

using platform::Database;
using platform::OpenMode;
using platform::Recordset;
using platform::SqlText;

// A result far longer than what is read when it opens: rows past the first screenful are read
// later, and must still be the rows the query gave when it ran.
class LongResult : public DbTest {
protected:
    // Must match the limit written into the recursive insert of openNew(), and exceed what an
    // opening reads, or the checks for an unfinished result fail.
    static constexpr int kRows = 1000;

    void SetUp() override { openNew(QStringLiteral("long.dat")); }

    // Entry i gets Amount i and DayID 1 + i % 2, so even entries fall on day 1 and odd ones on day
    // 2, 500 each. A write can reach entries indirectly: deleting days cascades, and inserting
    // into audit fires a trigger. The table other has no such link.
    void openNew(const QString& name)
    {
        ASSERT_TRUE(db.open(path(name), OpenMode::CreateIfMissing).ok());
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE days (DayID INTEGER PRIMARY KEY, Label TEXT);"
            "CREATE TABLE entries (EntryID INTEGER PRIMARY KEY, DayID INTEGER REFERENCES days (DayID) "
            "  ON DELETE CASCADE, Amount REAL);"
            "CREATE TABLE other (OtherID INTEGER PRIMARY KEY, Note TEXT);"
            "CREATE TABLE audit (AuditID INTEGER PRIMARY KEY, Amount REAL);"
            "CREATE TRIGGER audit_to_entries AFTER INSERT ON audit BEGIN "
            "  UPDATE entries SET Amount = -1; END;"
            "CREATE VIEW entry_view AS SELECT EntryID, DayID, Amount FROM entries;"
            "INSERT INTO days VALUES (1, 'one'), (2, 'two');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
            "INSERT INTO entries SELECT i, 1 + i % 2, i FROM n;")))
            << db.lastError().text().toStdString();
    }

    // Newest first, so the order comes from a sort.
    static QString entries() { return QStringLiteral("SELECT * FROM entries ORDER BY Amount DESC, EntryID;"); }

    // Every amount the recordset holds, walked from the first row.
    static QList<double> amounts(Recordset& rs)
    {
        // Moves the recordset's own cursor and leaves it past the end; a caller that needs a
        // position must set it again.
        QList<double> seen;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            seen.append(rs.field(QStringLiteral("Amount")).toDouble());
        return seen;
    }

    static QList<double> allAmounts()
    {
        QList<double> expected;
        for (int i = kRows; i >= 1; --i)
            expected.append(i);
        return expected;
    }

    Database db;
};

TEST_F(LongResult, CountsPositionsAndFindsWithoutReadingAheadFirst)
{
    // With the newest first, entry n stands at row 1000 - n, so the last row, index 999, holds
    // entry 1.
    Recordset rs(db, entries());
    ASSERT_TRUE(rs.isOpen()) << rs.lastError().text().toStdString();
    EXPECT_EQ(rs.recordCount(), kRows) << "exact at once";
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_EQ(rs.valueAt(kRows - 1, rs.fieldIndex(QStringLiteral("EntryID"))).toInt(), 1);

    // A fresh recordset, so the find itself has to reach row 1000 - 10 = 990, far beyond the
    // opening rows.
    Recordset other(db, entries());
    ASSERT_TRUE(other.findFirst(QStringLiteral("EntryID = ?"), {10}));
    EXPECT_EQ(other.absolutePosition(), kRows - 10);
    const Recordset::Bookmark mark = other.bookmark();
    EXPECT_EQ(other.rowOf(mark), kRows - 10);
    other.moveFirst();
    ASSERT_TRUE(other.setBookmark(mark));
    EXPECT_EQ(other.field(QStringLiteral("EntryID")).toInt(), 10);
    // Entry 500 stands at row 500, behind the cursor, so a search forward misses it.
    EXPECT_FALSE(other.findNext(QStringLiteral("EntryID = ?"), {500})) << "no wrap";
    EXPECT_EQ(other.absolutePosition(), kRows - 10);

    Recordset walked(db, entries());
    EXPECT_EQ(amounts(walked), allAmounts());
    EXPECT_EQ(walked.recordCount(), kRows);
    EXPECT_TRUE(walked.moveLast());
    EXPECT_EQ(walked.absolutePosition(), kRows - 1);

    // 900 entries pass the condition; a count that dropped the limit would give 900.
    Recordset limited(db, QStringLiteral("SELECT * FROM entries WHERE EntryID > ? ORDER BY Amount LIMIT 300"), {100});
    EXPECT_EQ(limited.recordCount(), 300) << "a limit after the order still counts";
}

// A statement on the same connection that could change rows not read yet waits until they are
// read, whichever way it reaches them; others leave the query running.
TEST_F(LongResult, StatementsThatCouldReachUnreadRowsWaitUntilTheyAreRead)
{
    struct Case {
        const char* what;
        const char* source;
        const char* statement;
        bool reaches;
    };
    const char* table = "SELECT * FROM entries ORDER BY Amount DESC, EntryID";
    // In the view's case the query names entry_view while the statement writes entries, so
    // comparing the names in the two SQL texts would not be enough.
    const Case cases[] = {
        {"an update of the table", table, "UPDATE entries SET Amount = 0.5", true},
        {"a delete", table, "DELETE FROM entries WHERE EntryID > 10", true},
        {"a write through a view's table", "SELECT * FROM entry_view ORDER BY Amount DESC, EntryID",
         "UPDATE entries SET Amount = 0.5", true},
        {"a trigger", table, "INSERT INTO audit (Amount) VALUES (1)", true},
        {"a cascade", table, "DELETE FROM days", true},
        {"a change of structure", table, "DROP TABLE entries", true},
        {"a write of another table", table, "INSERT INTO other (Note) VALUES ('water')", false},
        {"an update of another table", table, "UPDATE other SET Note = 'more water'", false},
        {"a transaction's start", table, "BEGIN IMMEDIATE", false},
        {"a savepoint", table, "SAVEPOINT inner_work", false},
        {"a read", table, "SELECT count(*) FROM entries", false},
    };
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The statements change or drop tables, and two of them leave a transaction or savepoint
        // open, so each case gets its own file.
        openNew(QStringLiteral("case%1.dat").arg(++file));
        {
            platform::ResultRows rows;
            ASSERT_TRUE(rows.start(db, QString::fromLatin1(c.source), {}));
            ASSERT_EQ(rows.count(), kRows);
            // Had the opening read everything, isComplete() would be true below whatever the
            // statement did.
            ASSERT_FALSE(rows.isComplete());
            ASSERT_TRUE(db.execute(QString::fromLatin1(c.statement))) << db.lastError().text().toStdString();
            EXPECT_EQ(rows.isComplete(), c.reaches);
            QList<double> seen;
            // Where the query was left running, this loop fetches the rest; rows read before and
            // after the statement must join without a gap or a repeat.
            for (int i = 0; rows.has(i); ++i)
                seen.append(rows.at(i).values[2].toDouble()); // Amount
            EXPECT_EQ(seen, allAmounts()) << "the rows as the query gave them";
            EXPECT_EQ(rows.count(), kRows);
        }
    }
}

// A run of inserts asks about each table once: the answers for one table never stand for another.
TEST_F(LongResult, ARunOfWritesOfAnotherTableLeavesTheQueryRunningAndACascadeStillReaches)
{
    platform::ResultRows rows;
    ASSERT_TRUE(rows.start(db, entries(), {}));
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO other (Note) VALUES (?)"), {i}));
    EXPECT_FALSE(rows.isComplete());
    ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM days")));
    EXPECT_TRUE(rows.isComplete()) << "days is a parent of entries";
    // The cascade has emptied entries in the file by now, yet the result keeps its 1000 rows.
    EXPECT_EQ(rows.count(), kRows);
}

TEST_F(LongResult, ACommitLeavesTheQueryRunningAndARollbackReadsTheRestFirst)
{
    platform::ResultRows running;
    ASSERT_TRUE(running.start(db, entries(), {}));
    {
        platform::Transaction transaction(db);
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO other (Note) VALUES ('kept')")));
        ASSERT_TRUE(transaction.commit()) << transaction.error().text().toStdString();
    }
    EXPECT_FALSE(running.isComplete());
    EXPECT_EQ(running.count(), kRows);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM other")).toInt(), 1);

    // Declared before the block so that it outlives the transaction it is opened in. That
    // transaction is not committed, so its destructor rolls back, and the unread rows of rs have
    // to be fetched before that happens.
    Recordset rs(db);
    {
        platform::Transaction transaction(db);
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO other (Note) VALUES ('undone')")));
        ASSERT_TRUE(rs.open(entries()));
    } // rolled back
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(amounts(rs), allAmounts());
}

TEST_F(LongResult, EditsAndDeletionsKeepTheRestOfTheResult)
{
    Recordset rs(db, entries());
    // Row 2 is entry 998. Its new Amount of 0.25 belongs behind entry 1, in the part not read yet,
    // where a query still running could meet it again.
    ASSERT_TRUE(rs.setAbsolutePosition(2));
    ASSERT_TRUE(rs.edit());
    rs.setField(QStringLiteral("Amount"), 0.25); // would sort last
    ASSERT_TRUE(rs.update()) << rs.lastError().text().toStdString();
    EXPECT_EQ(rs.absolutePosition(), 2) << "an edited row stays in place";
    ASSERT_TRUE(rs.deleteRecord());
    EXPECT_EQ(rs.recordCount(), kRows - 1);
    QList<double> expected = allAmounts();
    expected.removeAt(2);
    EXPECT_EQ(amounts(rs), expected) << "the edited row is not read a second time";
}

// A day's rows of a journal in date order lie together; that is trusted only when the query's
// count of the day agrees, and never once the whole result is read.
TEST_F(LongResult, ARunOfNeighboursIsAllRowsOfTheValueOnlyWhenTheCountSaysSo)
{
    // Rows 0 to 499 hold day 1 and rows 500 to 999 day 2. The last argument of runOfValue() is a
    // row inside the run, not its start: from row 995 the list still begins at 500.
    Recordset byDay(db, QStringLiteral("SELECT * FROM entries WHERE EntryID > ? ORDER BY DayID, EntryID"), {0});
    const int day = byDay.fieldIndex(QStringLiteral("DayID"));
    const auto first = byDay.runOfValue(day, 1, 0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->size(), kRows / 2);
    EXPECT_EQ(first->front(), 0);
    EXPECT_EQ(first->back(), kRows / 2 - 1);
    const auto second = byDay.runOfValue(day, 2, kRows - 5);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->front(), kRows / 2);
    EXPECT_EQ(second->size(), kRows / 2);
    EXPECT_FALSE(byDay.runOfValue(day, 3, 0).has_value()) << "row 0 holds another value";

    // Row 0 is entry 1000 and does hold day 1, but row 1 is entry 999 on day 2. The run has one
    // row against a count of 500.
    Recordset mixed(db, entries());
    EXPECT_FALSE(mixed.runOfValue(mixed.fieldIndex(QStringLiteral("DayID")), 1, 0).has_value())
        << "the days alternate: the run is not all of them";

    // These 50 rows are complete at opening, and the days do lie together, so the refusal here
    // does not come from the order.
    Recordset whole(db, QStringLiteral("SELECT * FROM entries WHERE EntryID <= 50 ORDER BY DayID"));
    EXPECT_FALSE(whole.runOfValue(whole.fieldIndex(QStringLiteral("DayID")), 1, 0).has_value())
        << "a result read whole is searched row by row";
}

TEST_F(LongResult, TheWholeResultOutlivesTheConnection)
{
    // Closing and reopening both end the statement the rows come from, so the unread part must be
    // fetched first. The first half tests close(), the second reopen() under a live recordset.
    Recordset rs(db, entries());
    db.close();
    EXPECT_EQ(rs.recordCount(), kRows);
    EXPECT_EQ(amounts(rs), allAmounts());
    ASSERT_TRUE(db.reopen().ok());
    Recordset again(db, entries());
    ASSERT_TRUE(db.reopen().ok());
    EXPECT_EQ(amounts(again), allAmounts());
}

TEST_F(LongResult, ACountQueryGivesTheQuerysCount)
{
    // Shapes that would break a simple cut at ORDER BY: a limit that belongs to the count, a sort
    // inside a subquery, the words inside a string and a comment, and a closing semicolon. LIMIT 5
    // OFFSET 990 must count 5, and GROUP BY DayID must count 2, the groups and not the entries.
    const QString queries[] = {
        entries(),
        QStringLiteral("SELECT * FROM entries WHERE EntryID > 10 ORDER BY Amount"),
        QStringLiteral("SELECT * FROM entries ORDER BY Amount LIMIT 5 OFFSET 990"),
        QStringLiteral("SELECT * FROM (SELECT * FROM entries ORDER BY Amount LIMIT 7) ORDER BY EntryID"),
        QStringLiteral("SELECT 'order by' AS t, \"Amount\" FROM entries -- ORDER BY\nWHERE DayID = 1 ORDER BY 2"),
        QStringLiteral("SELECT DayID FROM entries UNION SELECT DayID FROM days ORDER BY 1;  "),
        QStringLiteral("SELECT DayID, count(*) FROM entries GROUP BY DayID ORDER BY count(*) DESC"),
    };
    for (const QString& query : queries) {
        SCOPED_TRACE(query.toStdString());
        const auto rows = db.query(query);
        ASSERT_TRUE(rows);
        EXPECT_EQ(db.scalar(SqlText::countQuery(query)).toInt(), rows->rows.size())
            << db.lastError().text().toStdString();
    }
    EXPECT_FALSE(SqlText::countQuery(entries()).contains(QStringLiteral("order"), Qt::CaseInsensitive))
        << "counting needs no sort";
    // Cutting this sort would remove its placeholder too, and the value bound for it would have no
    // place to go.
    EXPECT_TRUE(SqlText::countQuery(QStringLiteral("SELECT * FROM entries ORDER BY Amount > ?"))
                    .contains(QStringLiteral("ORDER BY")))
        << "a bound value after the order stays with it";
}

// An open statement holds a read lock on the file; once the program is idle the rest is read, so
// another program can write the file at once, and the result is still the query's.
TEST_F(LongResult, TheRestIsReadOnceIdleSoAnotherProgramCanWrite)
{
    Recordset rs(db, entries());
    ASSERT_EQ(rs.recordCount(), kRows);
    EXPECT_NE(testsupport::writeFromAnotherProgram(db.path()), QString()) << "rows unread: the file is held";
    // Nothing here asks rs for a row, so what frees the file is reading done from the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(testsupport::writeFromAnotherProgram(db.path()), QString()) << "idle: the file is free";
    EXPECT_EQ(amounts(rs), allAmounts());
}
