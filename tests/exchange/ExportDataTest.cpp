#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "exchange/ExportData.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/LaunchRecorder.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

using platform::Answer;

namespace {

class ExportDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openMainDbCopy());
        core::mainState().ErrorLogPath = core::errorLogFile();
        core::mainState().CurrentPersonID = QStringLiteral("7");
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO people (PersonID, PersonName) VALUES (7, 'Ann'), (8, 'Bo');")))
            << db().lastError().message.toStdString();
    }

    platform::Database& db() { return core::MainDB(); }

    void weight(int person, const char* date, double weight, double loss)
    {
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                                "VALUES (?, ?, ?, ?);"),
                                 {person, QString::fromLatin1(date), weight, loss}))
            << db().lastError().message.toStdString();
    }
    void note(int person, int id, const char* date, const QString& text)
    {
        ASSERT_TRUE(db().execute(QStringLiteral("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (?, ?, ?, ?);"),
                                 {person, id, QString::fromLatin1(date), text}))
            << db().lastError().message.toStdString();
    }
    QString exportPath() const { return QDir(folders.dataDir()).filePath(QStringLiteral("out")); }

    testsupport::TempFolders folders;
};

} // namespace

TEST_F(ExportDataTest, WritesTheCurrentProfilesDaysInDateOrder)
{
    weight(7, "2024-03-02", 180.5, 1.5);
    weight(7, "2024-03-01", 182, 0);
    note(7, 1, "2024-03-01", QStringLiteral("walked\tfar\r\nsecond line"));
    note(7, 2, "2024-03-05", QStringLiteral("rest day"));
    weight(8, "2024-03-01", 150, 0);
    note(8, 1, "2024-03-03", QStringLiteral("not mine"));

    tests::Responder responder;
    platform::LaunchRecorder launches;
    responder.expectBox(QStringLiteral("Export Data"), Answer::Yes)
        .expectSaveFile(QStringLiteral("Export Weight Loss Data"), exportPath())
        .expectBox(QStringLiteral("Export Data"), Answer::Yes);
    exchange::ExportData();

    EXPECT_EQ(testsupport::readFile(exportPath()),
              QByteArray("Date\tWeight\tLoss\tNotes\r\n"
                         "3/1/2024\t182\t0\twalked\tfar\r\nsecond line\r\n"
                         "3/2/2024\t180.5\t1.5\t\r\n"
                         "3/5/2024\t0\t0\trest day\r\n"));
    const auto saves = responder.records(tests::ModalRecord::Kind::SaveFile);
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].preset, QDir(folders.dataDir()).filePath(QStringLiteral("tlg_export.txt")));
    ASSERT_EQ(launches.launches().size(), 1); // the file opened in the text editor
    EXPECT_TRUE(responder.records().first().hasHelp);
    // The questions name what there is on this desktop.
    EXPECT_EQ(responder.records().first().text,
              QStringLiteral("This action will export your current weight loss data to a file that can be imported "
                             "into other programs, such as a spreadsheet or word processor.  Would you like to "
                             "continue?"));
    EXPECT_EQ(responder.records().last().text,
              QStringLiteral("Data exported successfully.  Would you like to view this file using a text editor now?"));
}

TEST_F(ExportDataTest, AProfileWithoutDataGetsAnEmptyFileAndTheNotice)
{
    weight(8, "2024-03-01", 150, 0);
    folders.writeDataFile(QStringLiteral("out"), "old content");
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Export Data"), Answer::Yes)
        .expectSaveFile(QStringLiteral("Export Weight Loss Data"), exportPath())
        .expectBox(QStringLiteral("Export Data"), Answer::Ok);
    exchange::ExportData();
    EXPECT_TRUE(QFileInfo::exists(exportPath()));
    EXPECT_EQ(testsupport::readFile(exportPath()), QByteArray());
    EXPECT_EQ(responder.records().last().text,
              QStringLiteral("The program could not find any data to export for the current user."));
}

TEST_F(ExportDataTest, NoAtTheQuestionOrCancelInTheChooserWritesNothing)
{
    weight(7, "2024-03-01", 182, 0);
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Export Data"), Answer::No);
        exchange::ExportData();
    }
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Export Data"), Answer::Yes)
            .expectSaveFile(QStringLiteral("Export Weight Loss Data"), QString());
        exchange::ExportData();
    }
    EXPECT_FALSE(QFileInfo::exists(exportPath()));
}

TEST_F(ExportDataTest, AMissingWorkTableIsMadeAndAFailureTakesTheErrorPath)
{
    weight(7, "2024-03-01", 182, 0);
    ASSERT_TRUE(db().execute(QStringLiteral("DROP TABLE temp_export;")));
    QString error;
    const auto rows = exchange::collectExportRows(db(), QStringLiteral("7"), &error);
    ASSERT_TRUE(rows.has_value()) << error.toStdString();
    EXPECT_EQ(rows->size(), 1);

    ASSERT_TRUE(db().execute(QStringLiteral("DROP TABLE temp_export;")));
    ASSERT_TRUE(db().execute(QStringLiteral("CREATE VIEW temp_export AS SELECT 1 AS x;")));
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Export Data"), Answer::Yes)
        .expectSaveFile(QStringLiteral("Export Weight Loss Data"), exportPath())
        .expectBox(QStringLiteral("Export Data Error"), Answer::Ok);
    exchange::ExportData();
    EXPECT_TRUE(responder.records().last().text.startsWith(QStringLiteral("An error occurred while exporting data.  ")));
    EXPECT_TRUE(testsupport::readFile(core::errorLogFile()).contains("basMain, ExportData, "));
}

// A disk with no room is named by its own reason in the box and the log.
TEST_F(ExportDataTest, AFullDiskIsReportedWithItsReason)
{
    weight(7, "2024-03-01", 182, 0);
    const QString full = QStringLiteral("/dev/full");
    if (!QFileInfo::exists(full))
        GTEST_SKIP() << "no " << full.toStdString();
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Export Data"), Answer::Yes)
        .expectSaveFile(QStringLiteral("Export Weight Loss Data"), full)
        .expectBox(QStringLiteral("Export Data Error"), Answer::Ok);
    exchange::ExportData();
    const QString reason = full + QStringLiteral(": ") + platform::FileOps::errorText(ENOSPC);
    EXPECT_TRUE(responder.records().last().text.endsWith(reason)) << responder.records().last().text.toStdString();
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(core::errorLogFile())).contains(reason));
}
