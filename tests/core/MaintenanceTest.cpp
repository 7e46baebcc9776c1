/*
 * Checks the numbered backups of the data file and the compaction that shrinks it, both when they
 * work and when the disk or a file operation fails. A backup takes the number after the stored
 * one, skips folders that exist, copies the file and logs the outcome. A compaction writes a
 * smaller copy beside the data file and then renames it into place. The failure tests hold both to
 * the same rule: the data file stays byte for byte as it was, no partial copy is left, and the
 * reason is logged. Simulated failures are limited to a block, so they end before the results are
 * read.
 */
#include <gtest/gtest.h>

#include "core/MainDb.h"
#include "core/Maintenance.h"
#include "core/Meter.h"
#include "core/Registry.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "support/DataFileTest.h"
#include "support/DatabaseDump.h"
#include "support/FullDisk.h"

#include "ErrorLogLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

using core::MainDB;
using platform::FileOps;
using platform::Paths;

namespace {

QString lastBakNum()
{
    // The default "missing" can be no backup number, so a setting that was never written shows up
    // as such in a failed comparison.
    return core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                  QString::fromLatin1(platform::keys::LastBakNum), QStringLiteral("missing"));
}

void setLastBakNum(const QString& value)
{
    core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                            QString::fromLatin1(platform::keys::LastBakNum), value);
}

class BackupTest : public testsupport::DataFileTest {
protected:
    void SetUp() override
    {
        openDataFile("2.6");
        // The backup copies the file itself, so these tests run it with the main connection
        // closed.
        core::closeMainDB();
    }

    QString log() const { return Paths::dataFile("import_log.txt"); }
    // For 3 this is Bak3/tlg.dat in the data folder.
    QString copyIn(int n) const { return Paths::dataFile(QStringLiteral("Bak%1/tlg.dat").arg(n)); }
};

} // namespace

TEST_F(BackupTest, FirstBackupGoesToBak1)
{
    EXPECT_TRUE(core::BackupCriticalFiles(log()));

    EXPECT_EQ(lastBakNum(), "1");
    EXPECT_EQ(testsupport::readFile(copyIn(1)), testsupport::readFile(dataFile()));
    EXPECT_EQ(logLines("import_log.txt"),
              (QStringList{logLine("*** Beginning backup of critical files ***"),
                           logLine(dataFile() + " copied to " + copyIn(1) + "."),
                           logLine("*** Backup complete ***")}));
    EXPECT_EQ(meter.shown, 1);
    // A twenty-second of the bar after the one copy, then all of it.
    ASSERT_FALSE(meter.percents.isEmpty());
    EXPECT_TRUE(meter.percents.contains(1.0 / 22.0 * 100.0));
    EXPECT_EQ(meter.percents.last(), 100.0);
    EXPECT_EQ(core::meterWindow(), nullptr);
    EXPECT_TRUE(logLines("errorlog.txt").isEmpty());
}

TEST_F(BackupTest, NextNumberFollowsTheStoredOne)
{
    setLastBakNum("7");
    core::BackupCriticalFiles(log());
    EXPECT_EQ(lastBakNum(), "8");
    EXPECT_TRUE(QFileInfo::exists(copyIn(8)));
    // Bak1 is free, yet it is not used: the count goes on from the stored number and does not look
    // for the lowest gap.
    EXPECT_FALSE(QFileInfo::exists(Paths::dataFile("Bak1")));
}

TEST_F(BackupTest, AFolderThatExistsIsNeverReused)
{
    // A text that is no number counts as no backup so far, so the search starts at 1. Bak1 and
    // Bak2 exist, which makes 3 the first free number.
    setLastBakNum("not a number");
    ASSERT_TRUE(QDir().mkpath(Paths::dataFile("Bak1")));
    QFile older(copyIn(1));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older copy");
    older.close();
    // This folder stays empty: that it exists is enough for it to be skipped.
    ASSERT_TRUE(QDir().mkpath(Paths::dataFile("Bak2")));

    core::BackupCriticalFiles(log());

    EXPECT_EQ(lastBakNum(), "3");
    EXPECT_EQ(testsupport::readFile(copyIn(1)), "an older copy");
    EXPECT_EQ(testsupport::readFile(copyIn(3)), testsupport::readFile(dataFile()));
}

TEST_F(BackupTest, RepeatedBackupsTakeNewFolders)
{
    core::BackupCriticalFiles(log());
    core::BackupCriticalFiles(log());
    EXPECT_EQ(lastBakNum(), "2");
    EXPECT_TRUE(QFileInfo::exists(copyIn(1)));
    EXPECT_TRUE(QFileInfo::exists(copyIn(2)));
    // Each run adds three lines (beginning, copy, end) to the same log, so two runs make 6.
    EXPECT_EQ(logLines("import_log.txt").size(), 6);
}

// A failed copy is no backup: the log ends with the failure and its reason, and the caller hears
// of it, whether the copy is refused or the disk fills part way through it.
TEST_F(BackupTest, FailedCopyIsLoggedAsSuchWithItsReason)
{
    struct Failure {
        const char* name;
        bool fullDisk; // else the copy is refused
    };
    const Failure failures[] = {{"the copy refused", false}, {"the disk full part way", true}};
    // Names the folder each round should use. The first failure takes Bak1 and leaves the folder
    // behind, so the second must go to Bak2.
    int n = 0;
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.name);
        ++n;
        // Each round starts with no log, so that the three lines expected below are its own.
        QFile::remove(log());
        // A file that grows past the size limit fails with EFBIG, which here stands in for the
        // full disk. The refused copy has the text of the simulated failure instead.
        const QString reason = failure.fullDisk ? copyIn(n) + QStringLiteral(": ") + FileOps::errorText(EFBIG)
                                                : QStringLiteral("Simulated failure on ") + copyIn(n);
        {
            // Both are optional so that each round sets up only its own kind of failure; the end
            // of the block lifts it before the log and the folders are read.
            std::optional<platform::ScopedFileFailure> refused;
            std::optional<testsupport::ScopedFileSizeLimit> full;
            // Half the size of the data file lets the copy begin and then fail midway, while the
            // short log can still be written.
            if (failure.fullDisk)
                full.emplace(QFileInfo(dataFile()).size() / 2);
            else
                refused.emplace([](FileOps::Op op, const QString&) { return op == FileOps::Op::Copy; });
            EXPECT_FALSE(core::BackupCriticalFiles(log()));
        }
        // The number is used up even though the backup failed, so the next one does not try the
        // same folder again.
        EXPECT_EQ(lastBakNum(), QString::number(n));
        EXPECT_TRUE(QFileInfo(Paths::dataFile(QStringLiteral("Bak%1").arg(n))).isDir());
        // The half-written file must be gone, or it could later be taken for a good backup.
        EXPECT_FALSE(QFileInfo::exists(copyIn(n)));
        EXPECT_EQ(logLines("import_log.txt"),
                  (QStringList{logLine("*** Beginning backup of critical files ***"),
                               logLine(dataFile() + " could not be copied to " + copyIn(n) + ": " + reason + "."),
                               logLine("*** Backup failed ***")}));
    }
}

TEST_F(BackupTest, TheCriticalFileListHoldsTheDataFile)
{
    core::BackupCriticalFiles(log());
    const auto& files = core::maintenanceState().CriticalFiles;
    // The list has a fixed number of slots, of which only the first is filled; code that walks it
    // has to pass over the empty ones.
    EXPECT_EQ(files[0], "tlg.dat");
    for (int i = 1; i < core::CriticalFileSlots; ++i)
        EXPECT_TRUE(files[i].isEmpty()) << i;
}

TEST(BackupNumber, FollowsTheStoredTextAndWraps)
{
    EXPECT_EQ(core::nextBackupNumber(""), 1);
    EXPECT_EQ(core::nextBackupNumber("7"), 8);
    EXPECT_EQ(core::nextBackupNumber("abc"), 1);
    EXPECT_EQ(core::nextBackupNumber("32766"), 32767);
    // The highest number is 32767. The one after it is 1, and a stored value above it, such as
    // 40000, also starts again at 1.
    EXPECT_EQ(core::nextBackupNumber("32767"), 1);
    EXPECT_EQ(core::nextBackupNumber("40000"), 1);
}

namespace {

class CompactionTest : public testsupport::DataFileTest {
protected:
    void SetUp() override { openDataFile("2.7"); }

    // Rows written and removed again leave free pages that a compaction gives back.
    void leaveFreePages()
    {
        ASSERT_TRUE(MainDB().execute("CREATE TABLE scratch (x TEXT)"));
        // Writes 2000 rows of 500 characters each, about 1 MB. Dropping the table frees those
        // pages but leaves the file at its size, so a compaction has something to gain.
        ASSERT_TRUE(MainDB().execute("INSERT INTO scratch WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                     "SELECT i + 1 FROM n WHERE i < 2000) SELECT printf('%0500d', i) FROM n"));
        ASSERT_TRUE(MainDB().execute("DROP TABLE scratch"));
    }
};

} // namespace

TEST_F(CompactionTest, CompactsAndReopens)
{
    leaveFreePages();
    // The contents are compared as a dump, because a compaction moves pages about and the bytes of
    // the file are bound to differ.
    const QString before = testsupport::dumpDatabase(dataFile());
    const qint64 size = QFileInfo(dataFile()).size();

    core::CompactAndRepairDatabase();

    EXPECT_TRUE(MainDB().isOpen());
    EXPECT_LT(QFileInfo(dataFile()).size(), size);
    EXPECT_EQ(testsupport::dumpDatabase(dataFile()), before);
    EXPECT_FALSE(QFileInfo::exists(Paths::dataFile("tlg.cmp")));
}

TEST_F(CompactionTest, StaleTemporaryFileDoesNotStopIt)
{
    leaveFreePages();
    const qint64 size = QFileInfo(dataFile()).size();
    // This is the name the compaction uses for its own copy, and the text in it is no database, so
    // it has to be replaced and not opened.
    folders.writeDataFile("tlg.cmp", "left over by an earlier run");

    core::CompactAndRepairDatabase();

    EXPECT_LT(QFileInfo(dataFile()).size(), size);
    EXPECT_FALSE(QFileInfo::exists(Paths::dataFile("tlg.cmp")));
}

TEST_F(CompactionTest, ClosedConnectionStaysClosed)
{
    leaveFreePages();
    const qint64 size = QFileInfo(dataFile()).size();
    core::closeMainDB();

    core::CompactAndRepairDatabase();

    // Asking for the size or compacting must not open the connection as a side effect: it is left
    // in the state it was found in.
    EXPECT_FALSE(MainDB().isOpen());
    EXPECT_LT(QFileInfo(dataFile()).size(), size);
}

TEST_F(CompactionTest, FailedRenameLeavesTheOriginalAndAnOpenConnection)
{
    leaveFreePages();
    // Here the bytes are compared and not a dump, since a failed compaction may not touch the data
    // file at all.
    const QByteArray bytes = testsupport::readFile(dataFile());
    const QString target = dataFile();
    {
        // Refuses only a rename that concerns the data file itself. Writing the compacted copy
        // still works, so the failure comes at the last step, when the copy should take the file's
        // place.
        platform::ScopedFileFailure failure(
            [&](FileOps::Op op, const QString& path) { return op == FileOps::Op::Rename && path == target; });
        core::CompactAndRepairDatabase();
    }
    EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
    EXPECT_FALSE(QFileInfo::exists(Paths::dataFile("tlg.cmp")));
    ASSERT_TRUE(MainDB().isOpen());
    // Reads a row, because an open connection could still be one that no longer works on the data
    // file.
    EXPECT_EQ(value("SELECT PersonName FROM people WHERE PersonID = 1"), QVariant("Pat"));
    // Each try is logged: the compaction, then again after the repair, which found the file sound.
    const QString failed = QStringLiteral("Maintenance,CompactAndRepairDatabase");
    EXPECT_EQ(testsupport::loggedProcedures(), (QStringList{failed, failed}));
}

// The disk fills while the compacted copy is written (the backup's compaction beside a large data
// file): the data file stays as it was, neither the copy nor its journal is left, and the failure
// is in the error log.
TEST_F(CompactionTest, ADiskThatFillsIsLoggedAndLeavesNoWorkFile)
{
    leaveFreePages();
    // Larger than SQLite's page cache, so the copy writes pages before its end (a journal that
    // stays behind needs that), as a data file of some years does.
    ASSERT_TRUE(MainDB().execute("CREATE TABLE kept (x TEXT)"));
    // Writes 3000 rows of 1000 characters each, about 3 MB. Unlike the scratch table this one
    // stays, so the compacted copy has to hold it as well.
    ASSERT_TRUE(MainDB().execute("INSERT INTO kept WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 3000) SELECT printf('%01000d', i) FROM n"));
    const QByteArray bytes = testsupport::readFile(dataFile());
    {
        // Room for the error log, not for a copy of the data file.
        const testsupport::ScopedFileSizeLimit full(64 * 1024);
        core::CompactAndRepairDatabase();
    }
    EXPECT_EQ(testsupport::readFile(dataFile()), bytes);
    // The star also finds names that go on after the extension, such as SQLite's journal,
    // tlg.cmp-journal.
    EXPECT_EQ(QDir(Paths::dataDir()).entryList({QStringLiteral("tlg.cmp*")}, QDir::Files), QStringList());
    ASSERT_TRUE(MainDB().isOpen());
    EXPECT_EQ(value("SELECT PersonName FROM people WHERE PersonID = 1"), QVariant("Pat"));
    const QString failed = QStringLiteral("Maintenance,CompactAndRepairDatabase");
    // Two entries, because a failed compaction is followed by a repair and a second try, which
    // runs into the same limit.
    EXPECT_EQ(testsupport::loggedProcedures(), (QStringList{failed, failed}));
    const QStringList lines = logLines("errorlog.txt");
    // Stops here when the log is empty, since taking the first line of an empty list is not
    // allowed.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().contains(QStringLiteral("The data file could not be compacted: "))) << lines.first().toStdString();
}
