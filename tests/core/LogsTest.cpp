/*
 * Checks the exact bytes that the error log and the process logs receive, and that a log which
 * cannot be written is passed over quietly. The clock is fixed and the folders are temporary, so
 * each expected line can be written out in full. LogError writes to the path held in mainState,
 * while AppendLogLine is given its file by the caller and returns whether the line was written.
 */
#include <gtest/gtest.h>

#include "core/Logs.h"
#include "core/MainState.h"
#include "platform/Paths.h"
#include "support/FixedClock.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using core::mainState;

namespace {

// The files are compared as bytes, so the \r\n at the end of each line is part of what is checked.
QByteArray contentOf(const QString& path) { return testsupport::readFile(path); }

class LogsTest : public ::testing::Test {
protected:
    // The path is shared state that some tests clear or redirect, so it is set again before each
    // test.
    void SetUp() override { mainState().ErrorLogPath = core::errorLogFile(); }

    testsupport::TempFolders folders;
    // Appears in the log as "3/5/2004 2:07:09 PM": month before day, no leading zeros in the date
    // or the hour, and a twelve-hour clock.
    testsupport::FixedClock clock{QDate(2004, 3, 5), QTime(14, 7, 9)};
};

} // namespace

TEST_F(LogsTest, ErrorLogLineHasDateModuleProcedureAndMessage)
{
    core::LogError("basMain", "Main", "Object required");
    clock.set(QDateTime(QDate(2004, 11, 25), QTime(9, 3, 0)));
    core::LogError("frmPlan", "cmdCalc_Click", "Division by zero");

    EXPECT_EQ(core::errorLogFile(), platform::Paths::dataFile("errorlog.txt"));
    EXPECT_EQ(contentOf(core::errorLogFile()), "3/5/2004 2:07:09 PM - basMain, Main, Object required\r\n"
                                               "11/25/2004 9:03:00 AM - frmPlan, cmdCalc_Click, Division by zero\r\n");
}

TEST_F(LogsTest, MessageWithALineBreakSpreadsOverTwoLines)
{
    // The break goes into the file as it is, and only the first of the two lines has a date. Code
    // that reads this log cannot expect a date at the start of every line.
    core::LogError("basMain", "ReplaceText", "first\r\nsecond");
    EXPECT_EQ(contentOf(core::errorLogFile()), "3/5/2004 2:07:09 PM - basMain, ReplaceText, first\r\nsecond\r\n");
}

TEST_F(LogsTest, MidnightLeavesTheTimeOut)
{
    // At exactly 0:00:00 just the date is written, so a log line has no fixed number of parts
    // before its dash.
    clock.set(QDateTime(QDate(2004, 3, 5), QTime(0, 0, 0)));
    core::LogError("basMain", "Main", "x");
    EXPECT_EQ(contentOf(core::errorLogFile()), "3/5/2004 - basMain, Main, x\r\n");
}

TEST_F(LogsTest, ExistingLogIsAppendedTo)
{
    folders.writeDataFile("errorlog.txt", "older line\r\n");
    core::LogError("basMain", "Main", "new");
    EXPECT_EQ(contentOf(core::errorLogFile()), "older line\r\n3/5/2004 2:07:09 PM - basMain, Main, new\r\n");
}

TEST_F(LogsTest, TextsAreWrittenAsUtf8Unchanged)
{
    core::LogError("basMain", "Main", "Crème brûlée, \"quoted\"");
    EXPECT_EQ(QString::fromUtf8(contentOf(core::errorLogFile())),
              "3/5/2004 2:07:09 PM - basMain, Main, Crème brûlée, \"quoted\"\r\n");
}

TEST_F(LogsTest, NothingIsWrittenWithoutAWritablePath)
{
    mainState().ErrorLogPath.clear();
    core::LogError("basMain", "Main", "lost");
    EXPECT_FALSE(QFile::exists(core::errorLogFile()));

    // The folder "missing" does not exist and is not made for the log, so the line is dropped.
    mainState().ErrorLogPath = folders.dataDir() + "/missing/errorlog.txt";
    core::LogError("basMain", "Main", "lost");
    EXPECT_FALSE(QFile::exists(mainState().ErrorLogPath));

    // A folder in the log's place cannot be opened for writing.
    mainState().ErrorLogPath = folders.dataDir();
    // Nothing is checked after this call; the test passes if it returns normally.
    core::LogError("basMain", "Main", "lost");
}

TEST_F(LogsTest, ProcessLogLinesGoToTheNamedFile)
{
    const QString importLog = platform::Paths::dataFile(core::ImportLogName);
    const QString foodLog = platform::Paths::dataFile(core::FoodExerLogName);
    EXPECT_TRUE(core::AppendLogLine(importLog, "Importing table meals"));
    // An empty message still gives a line of its own, with the date and the dash but nothing after
    // them.
    core::AppendLogLine(importLog, "");
    core::AppendLogLine(foodLog, "Added food 16098B");

    EXPECT_EQ(contentOf(importLog), "3/5/2004 2:07:09 PM - Importing table meals\r\n3/5/2004 2:07:09 PM - \r\n");
    EXPECT_EQ(contentOf(foodLog), "3/5/2004 2:07:09 PM - Added food 16098B\r\n");
    // The process logs and the error log are kept apart: nothing written above may turn up in the
    // error log.
    EXPECT_FALSE(QFile::exists(core::errorLogFile()));
}

// Nothing is shown or thrown; the caller that names the log to the user learns it holds nothing.
TEST_F(LogsTest, ProcessLogFailureIsSilentAndSaysSo)
{
    const QString folderInTheWay = platform::Paths::dataFile(core::ImportLogName);
    // Puts a folder where the log file would go, so the path exists but cannot be opened for
    // writing.
    QDir().mkpath(folderInTheWay);
    for (const QString& path : {folders.dataDir() + "/nowhere/import_log.txt", QString(), folderInTheWay})
        EXPECT_FALSE(core::AppendLogLine(path, "lost")) << path.toStdString();
    // A failed write leaves no trace: the folder that was absent is not created on the way.
    EXPECT_FALSE(QFile::exists(folders.dataDir() + "/nowhere"));
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
}
