// A save as one unit: the helper that runs it in one transaction, the seam that stops a store at a
// step (and what a crash there leaves of the file), and a recordset's write that carries what is
// derived from its row.

#include "DbFixture.h"

#include "platform/Recordset.h"
#include "platform/StorePause.h"
#include "platform/Transaction.h"
#include "support/CrashCopy.h"
#include "support/QStringPrint.h"

using platform::Database;
using platform::Recordset;
using platform::StorePause;
using Step = platform::StorePause::Step;

namespace {

// Gives each test a data file of its own with an open connection. Person 3 has no meals in it at
// first, so a count for that person is the number of rows the test itself has stored.
class StoreUnit : public DbTest {
protected:
    void SetUp() override
    {
        file = makeDataFile();
        ASSERT_TRUE(db.open(file).ok());
    }
    // The seam is armed through static calls, not on an object of the test, so a step that was
    // never reached would otherwise stay armed for the next test.
    void TearDown() override { StorePause::disarm(); }

    bool insert(int recordId)
    {
        return db.execute(QStringLiteral("INSERT INTO meals (PersonID, RecordID) VALUES (3, ?)"), {recordId});
    }
    // Takes the connection as a parameter, so the same count serves the live file and a copy taken
    // at a crash.
    int countIn(Database& other) { return other.scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = 3")).toInt(); }
    int count() { return countIn(db); }
    // The person-3 rows a crash at the copy's step would have left.
    int countAfterCrash(const testsupport::CrashCopy& copy)
    {
        Database crashed;
        EXPECT_TRUE(crashed.open(copy.path()).ok()) << crashed.lastError().text().toStdString();
        return countIn(crashed);
    }

    QString file;
    Database db;
};

} // namespace

TEST_F(StoreUnit, WorkThatSucceedsIsKeptAndWorkThatFailsLeavesNothing)
{
    EXPECT_TRUE(platform::inOneTransaction(db, [this] { return insert(1) && insert(2); }));
    EXPECT_EQ(count(), 2);
    // The second insert repeats the key (3, 3) and is refused; the false it returns makes the
    // helper roll back the first insert as well.
    EXPECT_FALSE(platform::inOneTransaction(db, [this] { return insert(3) && insert(3); }));
    EXPECT_TRUE(db.lastError().message.contains(QStringLiteral("UNIQUE"))) << db.lastError().text().toStdString();
    EXPECT_EQ(count(), 2) << "the first insert went with the failed second";
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(StoreUnit, InsideAnotherTransactionItIsAPartOfIt)
{
    {
        platform::Transaction outer(db);
        // The insert itself succeeds and the added false reports failure, so what is tested is the
        // undoing of a part that had already written its row.
        EXPECT_FALSE(platform::inOneTransaction(db, [this] { return insert(1) && false; }));
        EXPECT_TRUE(platform::inOneTransaction(db, [this] { return insert(2); }));
        EXPECT_EQ(count(), 1) << "the failed part undone, the other kept so far";
        // the outer transaction is left without a commit
    }
    EXPECT_EQ(count(), 0) << "a part is stored only with the whole";
}

TEST_F(StoreUnit, TheSeamStopsBeforeTheNthStatementThatWritesTheFile)
{
    QStringList steps;
    int storedAtTheStep = -1;
    // The handler runs just before the second counted write. It counts over the same connection,
    // so it sees the first insert although that is not committed yet.
    StorePause::arm(Step::Write, 2, [&](const QString& step) {
        steps << step;
        storedAtTheStep = count();
    });
    // None of the next three statements may count as a write. If one did, the seam would stop at
    // an earlier statement and the recorded step would not be the insert numbered 2 below.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TEMP TABLE work (x INTEGER)")));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO temp.work VALUES (1)"))) << "the temporary schema is no store";
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM meals")).toInt(), 6) << "a read is no store";
    EXPECT_TRUE(platform::inOneTransaction(db, [this] { return insert(1) && insert(2) && insert(3); }));
    ASSERT_EQ(steps.size(), 1) << "once, then disarmed";
    // The step is told as its kind, its number and the SQL with the placeholder still in it, not
    // the bound value.
    EXPECT_EQ(steps[0], QStringLiteral("write 2: INSERT INTO meals (PersonID, RecordID) VALUES (3, ?)"));
    EXPECT_EQ(storedAtTheStep, 1) << "before the second insert ran";
    EXPECT_FALSE(StorePause::isArmed());
}

TEST_F(StoreUnit, ACommitStepIsTheOutermostCommitOnly)
{
    QStringList steps;
    // The inner unit ends while the seam is armed for the first commit, so a savepoint release
    // that counted would be recorded in place of COMMIT. Both rows are there by the time the
    // handler counts.
    StorePause::arm(Step::Commit, 1, [&](const QString& step) { steps << step + QStringLiteral(" at ") + QString::number(count()); });
    EXPECT_TRUE(platform::inOneTransaction(db, [this] {
        return insert(1) && platform::inOneTransaction(db, [this] { return insert(2); });
    }));
    EXPECT_EQ(steps, QStringList{QStringLiteral("commit 1: COMMIT at 2")}) << "the savepoint's release is no commit";
}

// One transaction: a crash at its second write leaves none of it. The same two rows in two
// transactions: a crash at the second write leaves the first.
TEST_F(StoreUnit, ACrashInsideTheStoreLeavesAllOrNothingOnlyForOneTransaction)
{
    {
        // The copy is taken before the second insert, when the first is written but not committed,
        // so a new connection to the copy finds neither row.
        testsupport::CrashCopy crash(file, Step::Write, 2);
        EXPECT_TRUE(platform::inOneTransaction(db, [this] { return insert(1) && insert(2); }));
        ASSERT_TRUE(crash.taken());
        EXPECT_EQ(countAfterCrash(crash), 0);
    }
    {
        testsupport::CrashCopy crash(file, Step::Write, 2);
        // Rows 1 and 2 are stored from the block above. Row 3 commits by itself before the copy is
        // taken at the insert of row 4, which makes three.
        EXPECT_TRUE(insert(3) && insert(4));
        ASSERT_TRUE(crash.taken());
        EXPECT_EQ(countAfterCrash(crash), 3) << "two saves: the first stayed";
    }
}

TEST_F(StoreUnit, ARowsWriteCarriesWhatFollowsFromItOrNothing)
{
    Recordset rs(db, QStringLiteral("SELECT meals.* FROM meals WHERE PersonID = 1 ORDER BY RecordID"));
    ASSERT_TRUE(rs.isOpen());
    bool follows = true;
    // The callback runs after the row's own write and inside its transaction. It takes follows by
    // reference, so the test can later make it report failure after its UPDATE has already
    // succeeded; the rollback then has two writes to undo.
    rs.setAlongWithWrites([&] {
        return db.execute(QStringLiteral("UPDATE meals SET Calories = (SELECT sum(Calories) FROM meals WHERE PersonID = 1) "
                                         "WHERE PersonID = 2")) && follows;
    });
    const auto total = [this] { return db.scalar(QStringLiteral("SELECT Calories FROM meals WHERE PersonID = 2")).toDouble(); };

    ASSERT_TRUE(rs.edit());
    rs.setField(QStringLiteral("Calories"), 100.0);
    ASSERT_TRUE(rs.update()) << rs.lastError().text().toStdString();
    // The edited first row now has 100 and the other four keep 100, 150, 200 and 250, so the total
    // stored with person 2 is 800.
    EXPECT_EQ(total(), 100 + 100 + 150 + 200 + 250);

    {
        // Write 1 is the DELETE and write 2 the callback's UPDATE, so the copy falls between them.
        // Its five rows show that the deletion was not committed ahead of the total.
        testsupport::CrashCopy crash(file, Step::Write, 2);
        ASSERT_TRUE(rs.deleteRecord());
        ASSERT_TRUE(crash.taken());
        EXPECT_EQ(crash.step(), QStringLiteral("write 2: UPDATE meals SET Calories = (SELECT sum(Calories) FROM meals "
                                               "WHERE PersonID = 1) WHERE PersonID = 2"));
        Database crashed;
        ASSERT_TRUE(crashed.open(crash.path()).ok());
        EXPECT_EQ(crashed.scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = 1")).toInt(), 5)
            << "the deletion went with the total that follows it";
    }
    // The live file went on past the copy: without the deleted row the total is 700.
    EXPECT_EQ(total(), 100 + 150 + 200 + 250);

    follows = false;
    // The first row is now the one with RecordID 2 and 100 calories, since the row before it was
    // deleted.
    ASSERT_TRUE(rs.moveFirst());
    ASSERT_TRUE(rs.edit());
    rs.setField(QStringLiteral("Calories"), 1.0);
    EXPECT_FALSE(rs.update());
    EXPECT_EQ(rs.lastError().message, QStringLiteral("What follows from the row could not be stored"));
    EXPECT_EQ(rs.editMode(), Recordset::EditMode::Edit) << "the edit stays pending, to try again";
    // The row's own write of 1 had run before the callback failed; finding 100 here shows it was
    // rolled back.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Calories FROM meals WHERE PersonID = 1 AND RecordID = 2")).toDouble(), 100.0);
    // The callback still reports failure, so the deletion is undone as well and four rows remain.
    EXPECT_FALSE(rs.deleteRecord());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM meals WHERE PersonID = 1")).toInt(), 4);
    EXPECT_FALSE(db.inTransaction());
}
