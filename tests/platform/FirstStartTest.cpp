#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "platform/FileOps.h"
#include "platform/FirstStart.h"
#include "support/TempFolders.h"

using platform::FileOps;
using platform::FirstStart;
using testsupport::readFile;
using testsupport::TempFolders;

namespace {

const QByteArray shippedDatabase = QByteArray("SQLite format 3\0 an empty database of the current structure", 60);

// The data folder as on a machine where the program never ran.
struct NeverStarted : TempFolders {
    NeverStarted() : TempFolders(Shipped::Temporary)
    {
        writeShippedFile("tlg2x.dat", shippedDatabase);
        QDir(dataDir()).removeRecursively();
    }
};

} // namespace

TEST(FirstStart, MissingDataFolderIsCreatedWithTheShippedDatabase)
{
    NeverStarted folders;
    const auto result = FirstStart::provisionDataFolder();
    EXPECT_EQ(result.outcome, FirstStart::Outcome::Provisioned) << result.error.toStdString();
    EXPECT_EQ(readFile(folders.dataDir() + "/tlg.dat"), shippedDatabase);
    EXPECT_EQ(QDir(folders.dataDir()).entryList(QDir::Files), QStringList{"tlg.dat"});
    EXPECT_EQ(readFile(folders.shippedDir() + "/tlg2x.dat"), shippedDatabase) << "the shipped file stays";
}

TEST(FirstStart, ExistingFolderWithoutDatabaseGetsNothing)
{
    TempFolders folders(TempFolders::Shipped::Temporary);
    folders.writeShippedFile("tlg2x.dat", shippedDatabase);
    const auto result = FirstStart::provisionDataFolder();
    EXPECT_EQ(result.outcome, FirstStart::Outcome::FolderExisted);
    EXPECT_TRUE(QDir(folders.dataDir()).isEmpty());
}

TEST(FirstStart, ExistingDatabaseIsLeftAlone)
{
    TempFolders folders(TempFolders::Shipped::Temporary);
    folders.writeShippedFile("tlg2x.dat", shippedDatabase);
    const QString database = folders.writeDataFile("tlg.dat", "years of entries");
    EXPECT_EQ(FirstStart::provisionDataFolder().outcome, FirstStart::Outcome::FolderExisted);
    EXPECT_EQ(readFile(database), "years of entries");
}

TEST(FirstStart, FailureIsReportedAndLeavesNothingBehind)
{
    for (const FileOps::Op failing : {FileOps::Op::MakePath, FileOps::Op::Copy, FileOps::Op::SyncFile,
                                      FileOps::Op::Rename}) {
        NeverStarted folders;
        platform::ScopedFileFailure failure([&](FileOps::Op op, const QString&) { return op == failing; });
        const auto result = FirstStart::provisionDataFolder();
        EXPECT_TRUE(result.failed()) << int(failing);
        EXPECT_FALSE(result.error.isEmpty()) << int(failing);
        EXPECT_FALSE(QFileInfo::exists(folders.dataDir())) << "so that the next start tries again; op " << int(failing);
    }
}

TEST(FirstStart, MissingShippedDatabaseIsAFailure)
{
    TempFolders folders(TempFolders::Shipped::Temporary);
    QDir(folders.dataDir()).removeRecursively();
    const auto result = FirstStart::provisionDataFolder();
    EXPECT_TRUE(result.failed());
    EXPECT_TRUE(result.error.contains("tlg2x.dat")) << result.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folders.dataDir()));
}
