/*
 * Checks the transaction guard: commit() keeps the work, and leaving the scope without it rolls
 * the work back. Guards on one connection nest, with the connection keeping the depth, so they
 * must end from the inside out. The last test covers the committed() signal, which comes later
 * from the event loop and not during the write. Most expectations are counts against the six meals
 * the data file starts with.
 */
#include "DbFixture.h"

#include "platform/Transaction.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

using platform::Database;
using platform::Transaction;

class TransactionUse : public DbTest {
protected:
    void SetUp() override
    {
        file = makeDataFile();
        ASSERT_TRUE(db.open(file).ok());
    }
    int count() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals")).toInt(); }
    bool insert(int recordId)
    {
        return db.execute(QStringLiteral("INSERT INTO meals (PersonID, RecordID) VALUES (3, ?)"), {recordId});
    }
    QString file;
    Database db;
};

TEST_F(TransactionUse, CommitKeepsAndLeavingWithoutCommitUndoes)
{
    {
        Transaction t(db);
        ASSERT_TRUE(t.isActive());
        ASSERT_TRUE(insert(1));
        EXPECT_TRUE(t.commit());
        EXPECT_FALSE(t.isActive());
    }
    EXPECT_EQ(count(), 7);
    {
        // This guard is left without commit(), so its destructor undoes the insert and the count
        // stays at 7.
        Transaction t(db);
        ASSERT_TRUE(insert(2));
    }
    EXPECT_EQ(count(), 7);
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST_F(TransactionUse, AFailedStepInANestedTransactionLeavesTheFileExactlyAsItWas)
{
    // The bytes are read with the connection closed, here and at the end, so the comparison is
    // between two files at rest.
    db.close();
    const QByteArray before = readBytes(file);
    ASSERT_TRUE(db.reopen().ok());
    const auto step = [&] {
        Transaction outer(db);
        if (!insert(1))
            return false;
        Transaction inner(db);
        EXPECT_EQ(db.transactionDepth(), 2);
        // The first insert(2) succeeds and the second breaks the key. The early return then
        // destroys inner before outer, so both levels roll back in the right order.
        if (!insert(2) || !insert(2)) // the second insert breaks the key
            return false;
        return inner.commit() && outer.commit();
    };
    EXPECT_FALSE(step());
    EXPECT_TRUE(db.lastError().message.contains(QStringLiteral("UNIQUE"))) << "the cause survives the rollback: "
                                                                            << db.lastError().text().toStdString();
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_FALSE(db.inTransaction());
    db.close();
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(TransactionUse, AnInnerRollbackKeepsTheOuterWork)
{
    {
        Transaction outer(db);
        ASSERT_TRUE(insert(1));
        {
            Transaction inner(db);
            ASSERT_TRUE(insert(2));
            // A refused commit leaves the outer transaction usable. The inner block then ends
            // without a commit and takes row 2 with it, while row 1 stays for the commit further
            // down.
            EXPECT_FALSE(outer.commit()) << "the inner one is still open";
        }
        {
            Transaction inner(db);
            ASSERT_TRUE(insert(3));
            ASSERT_TRUE(inner.commit());
        }
        ASSERT_TRUE(outer.commit());
    }
    const auto ids = db.query(QStringLiteral("SELECT RecordID FROM meals WHERE PersonID = 3 ORDER BY RecordID"));
    ASSERT_TRUE(ids);
    ASSERT_EQ(ids->rows.size(), 2);
    EXPECT_EQ(ids->rows[0][0].toInt(), 1);
    EXPECT_EQ(ids->rows[1][0].toInt(), 3);
}

TEST_F(TransactionUse, ClosingTheConnectionEndsItsTransactions)
{
    Transaction t(db);
    ASSERT_TRUE(insert(1));
    db.close();
    ASSERT_TRUE(db.reopen().ok());
    // The guard is still in scope but its transaction ended with the connection, so it is inactive
    // and cannot commit the lost insert. It must not count in the new connection's depth either,
    // which is why fresh starts at 1.
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(count(), 6);
    Transaction fresh(db);
    EXPECT_TRUE(fresh.isActive()) << "a new transaction starts at the top again";
    EXPECT_EQ(db.transactionDepth(), 1);
}

// Each step, then the event loop: how many committed() signals reached a listener.
TEST_F(TransactionUse, CommittedIsToldFromTheEventLoopOnceTheFileHoldsTheWork)
{
    int told = 0;
    QObject::connect(&db, &Database::committed, [&told] { ++told; });
    struct Step {
        const char* name;
        std::function<void()> run;
        int told;
    };
    // Kept outside the steps so that one step can begin a transaction and a later one commit it,
    // or roll it back by reset().
    std::optional<Transaction> open;
    // The steps run in order and share the open transaction. Where a commit is followed by a new
    // transaction before the loop runs, the signal waits: 0 while that transaction is open, then 1
    // when it ends, even by rollback, because the earlier insert is in the file.
    const Step steps[] = {
        {"a write outside a transaction", [&] { ASSERT_TRUE(insert(101)); }, 1},
        {"two writes before the loop runs", [&] { ASSERT_TRUE(insert(102)); ASSERT_TRUE(insert(103)); }, 1},
        {"a read", [&] { count(); }, 0},
        {"a write inside an open transaction", [&] { open.emplace(db); ASSERT_TRUE(insert(104)); }, 0},
        {"its commit", [&] { ASSERT_TRUE(open->commit()); open.reset(); }, 1},
        {"a write rolled back", [&] { open.emplace(db); ASSERT_TRUE(insert(105)); open.reset(); }, 0},
        {"work tables only",
         [&] {
             ASSERT_TRUE(db.execute(QStringLiteral("CREATE TEMP TABLE work (x)")));
             ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO work VALUES (1)")));
         },
         0},
        {"a commit, then a transaction begun before the loop runs", [&] { ASSERT_TRUE(insert(106)); open.emplace(db); }, 0},
        {"that transaction rolled back", [&] { open.reset(); }, 1},
        {"a commit, then a transaction that only reads", [&] { ASSERT_TRUE(insert(107)); open.emplace(db); count(); }, 0},
        {"that transaction committed", [&] { ASSERT_TRUE(open->commit()); open.reset(); }, 1},
    };
    for (const Step& step : steps) {
        // Reset for each step, so that told is compared with this step's signals and not a running
        // sum.
        told = 0;
        step.run();
        // The signal must not arrive during the write itself; processEvents() below is what
        // delivers it.
        EXPECT_EQ(told, 0) << step.name << ": told inside the work";
        QCoreApplication::processEvents();
        EXPECT_EQ(told, step.told) << step.name;
    }
}
