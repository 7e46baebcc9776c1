/*
 * Runs compaction and repair on real SQLite files and judges them by what is left in the folder,
 * in the rows and in the file's bytes. Each test starts from an open database with free pages in
 * it. `compact` and `repair` take that open connection and must hand it back open, while
 * `repairFile` takes a path and is called here with the connection closed. Failures come from
 * scoped guards, so the checks after a guard's block run with the file system working again. Tests
 * that expect an untouched original read its bytes only while the database is closed.
 */
#include "DbFixture.h"

#include "platform/Compaction.h"
#include "platform/FileOps.h"
#include "platform/Transaction.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFileInfo>

using platform::Compaction;
using platform::Database;
using platform::FileOps;
using platform::OpenMode;

class CompactionUse : public DbTest {
protected:
    void SetUp() override
    {
        file = makeDataFile();
        cmp = path("tlg.cmp");
        ASSERT_TRUE(db.open(file).ok());
        // Room for compaction to win back
        ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE filler (x TEXT)")));
        // One transaction spares a commit for each of the 200 rows, about 400 KB of text in all.
        platform::Transaction t(db);
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO filler VALUES (?)"), {QString(2000, u'x')}));
        ASSERT_TRUE(t.commit());
        // SQLite keeps the emptied pages in the file as free pages, so the file stays large until
        // it is copied; without them the size check after compaction would have nothing to show.
        ASSERT_TRUE(db.execute(QStringLiteral("DELETE FROM filler")));
    }
    // The data file starts with six meals, so 6 after a run means that no row was lost or doubled.
    int meals() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM meals")).toInt(); }
    QString file;
    QString cmp;
    Database db;
};

TEST_F(CompactionUse, ReplacesTheFileWithASmallerSoundCopy)
{
    // A file already under the copy's name must not stop the run or end up in the result.
    writeBytes(cmp, "left by an earlier run");
    const qint64 before = QFileInfo(file).size();
    int closing = 0;
    QObject::connect(&db, &Database::aboutToClose, [&] { ++closing; });

    const auto r = Compaction::compact(db, cmp);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.replaced);
    EXPECT_EQ(closing, 1) << "bindings hear of the close first";
    EXPECT_LT(QFileInfo(file).size(), before);
    EXPECT_FALSE(QFileInfo::exists(cmp));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("tlg.dat")}) << "no journal is left";
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(meals(), 6);
    EXPECT_TRUE(Compaction::integrityProblems(file).isEmpty());
    // A write shows that the reopened connection is usable on the new file, not just open for
    // reading.
    EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO meals (PersonID, RecordID) VALUES (9, 9)")));
}

TEST_F(CompactionUse, AFailedRenameLeavesTheOriginalAndAnOpenConnection)
{
    // Closed before reading so that the bytes are the settled file, then reopened because
    // `compact` needs an open connection; the same close comes before the comparison at the end.
    db.close();
    const QByteArray before = readBytes(file);
    ASSERT_TRUE(db.reopen().ok());
    {
        // Only the rename fails, so the copy has been made by then and the run has something to
        // clean up.
        platform::ScopedFileFailure failure([&](FileOps::Op op, const QString&) { return op == FileOps::Op::Rename; });
        const auto r = Compaction::compact(db, cmp);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.replaced);
        EXPECT_FALSE(r.error.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(cmp)) << "the unused copy is removed";
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(meals(), 6);
    EXPECT_TRUE(db.execute(QStringLiteral("SELECT * FROM meals")));
    db.close();
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(CompactionUse, EveryOtherFailingStepAlsoKeepsTheOriginal)
{
    db.close();
    const QByteArray before = readBytes(file);
    ASSERT_TRUE(db.reopen().ok());
    // Both passes use the same connection and file, so the second also shows that the first
    // failure left them fit for another try.
    for (const FileOps::Op failing : {FileOps::Op::Remove, FileOps::Op::SyncFile}) {
        platform::ScopedFileFailure failure([&](FileOps::Op op, const QString&) { return op == failing; });
        const auto r = Compaction::compact(db, cmp);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(db.isOpen());
    }
    db.close();
    EXPECT_EQ(readBytes(file), before);
}

// The disk fills while the copy is written: the data file stays, and nothing of the copy is left
// beside it (SQLite leaves the copy's journal behind), so a later compaction starts clean.
TEST_F(CompactionUse, ADiskThatFillsLeavesNeitherTheCopyNorItsJournal)
{
    // A copy larger than SQLite's page cache, which writes pages before its end, as a data file of
    // some years does; a copy that fits the cache leaves no journal.
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE kept (x TEXT)")));
    // 3000 rows of 1000 digits make about 3 MB, far over the 64 KiB limit set below, so the copy
    // cannot be completed.
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO kept WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                          "FROM n WHERE i < 3000) SELECT printf('%01000d', i) FROM n")));
    db.close();
    const QByteArray before = readBytes(file);
    ASSERT_TRUE(db.reopen().ok());
    {
        // The limit holds only for this block; the setup above and the reads below need to run
        // without it.
        const testsupport::ScopedFileSizeLimit full(64 * 1024);
        const auto r = Compaction::compact(db, cmp);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.replaced);
        EXPECT_FALSE(r.error.isEmpty()) << "the caller logs why";
    }
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("tlg.dat")});
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(meals(), 6);
    db.close();
    EXPECT_EQ(readBytes(file), before);
}

// What an earlier run left under the copy's name, its journal included, is gone before the copy is
// made: a stale journal beside the new copy would be rolled back into it.
TEST_F(CompactionUse, AStaleJournalOfTheCopyIsRemovedFirst)
{
    // Covers the copy itself and the three side files SQLite names after a database: rollback
    // journal, write-ahead log and shared memory.
    for (const char* name : {"tlg.cmp", "tlg.cmp-journal", "tlg.cmp-wal", "tlg.cmp-shm"})
        writeBytes(path(QLatin1String(name)), "left by an earlier run");
    const auto r = Compaction::compact(db, cmp);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("tlg.dat")});
    EXPECT_EQ(meals(), 6);
    EXPECT_TRUE(Compaction::integrityProblems(file).isEmpty());
}

TEST_F(CompactionUse, RefusedInsideATransaction)
{
    ASSERT_TRUE(db.execute(QStringLiteral("BEGIN")));
    // The refusal must come before the connection is closed, since closing would roll the caller's
    // transaction back; the checks below find it still open.
    EXPECT_FALSE(Compaction::compact(db, cmp).ok);
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.execute(QStringLiteral("ROLLBACK")));
}

// Overwrites one page of the file with noise.
void spoilPage(const QString& file, qint64 page, int pageSize)
{
    // SQLite numbers pages from 1, so page 3 of 4096 bytes starts at byte 8192. ReadWrite matters:
    // WriteOnly alone would truncate the file and lose the other pages. Call it with the database
    // closed, or cached pages could hide the damage.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((page - 1) * pageSize));
    f.write(QByteArray(pageSize, '\xA5'));
}

TEST_F(CompactionUse, RepairOfASoundFileChangesNothing)
{
    db.close();
    const QByteArray before = readBytes(file);
    const auto r = Compaction::repairFile(file, cmp);
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.rebuilt);
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(CompactionUse, RepairRebuildsADamagedIndexWithEveryRow)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE INDEX MealsDesc ON meals (MealDesc)")));
    // The root page and page size are read while the file is still sound and open; every lookup in
    // the index starts at that root.
    const qint64 root = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'MealsDesc'")).toLongLong();
    const int pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    db.close();
    spoilPage(file, root, pageSize);
    // Proves that the damage is seen at all, without which the repair below could pass by doing
    // nothing.
    ASSERT_FALSE(Compaction::integrityProblems(file).isEmpty());

    ASSERT_TRUE(db.reopen().ok());
    const auto r = Compaction::repair(db, cmp);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.rebuilt);
    EXPECT_FALSE(r.problems.isEmpty());
    // An index holds only what its table also holds, so it can be rebuilt in full and nothing
    // counts as lost.
    EXPECT_TRUE(r.losses.isEmpty()) << r.losses.join(u'\n').toStdString();
    EXPECT_TRUE(Compaction::integrityProblems(file).isEmpty());
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(meals(), 6);
    // INDEXED BY makes SQLite use this index or fail the statement, so the row found proves the
    // index is back and correct, where a plain query might scan the table instead.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RecordID FROM meals INDEXED BY MealsDesc WHERE MealDesc = 'Bread'")).toInt(), 5);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Version FROM version_info")).toDouble(), 2.7);
}

TEST_F(CompactionUse, RepairSavesWhatCanBeReadOfADamagedTable)
{
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE big (id INTEGER PRIMARY KEY, t TEXT)")));
    platform::Transaction t(db);
    // About 40 KB of text, enough to spread the table over several leaf pages.
    for (int i = 1; i <= 400; ++i)
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO big VALUES (?, ?)"), {i, QString(100, QChar(u'a' + i % 26))}));
    ASSERT_TRUE(t.commit());
    // `dbstat` gives a row for each page of the table; in a leaf, `ncell` is the number of table
    // rows stored there.
    const auto leaves = db.query(QStringLiteral(
        "SELECT pageno, ncell FROM dbstat WHERE name = 'big' AND pagetype = 'leaf' ORDER BY pageno"));
    ASSERT_TRUE(leaves) << db.lastError().text().toStdString();
    // At least five leaves, so the middle one has readable pages on both sides: with five, index 2
    // is taken and two stay on either side.
    ASSERT_GT(leaves->rows.size(), 4);
    const QVariantList middle = leaves->rows[leaves->rows.size() / 2];
    const int pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    db.close();
    spoilPage(file, middle[0].toLongLong(), pageSize);

    const auto r = Compaction::repairFile(file, cmp);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.rebuilt);
    // The spoilt leaf makes one gap in the table, reported as one loss and not one for each row.
    EXPECT_EQ(r.losses.size(), 1) << r.losses.join(u'\n').toStdString();
    ASSERT_TRUE(db.reopen().ok());
    // Exactly the rows of the spoilt leaf may be missing: had it held 37, 363 would be expected.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM big")).toInt(), 400 - middle[1].toInt())
        << "rows before and after the spoilt page are saved";
    EXPECT_EQ(meals(), 6) << "other tables are whole";
    EXPECT_TRUE(Compaction::integrityProblems(file).isEmpty());
}
