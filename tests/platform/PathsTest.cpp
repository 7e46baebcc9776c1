#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "platform/Paths.h"
#include "support/TempFolders.h"

using platform::Paths;
using testsupport::TempFolders;

TEST(Paths, DefaultsAreBesideTheProgramAndInTheUsersDataFolder)
{
    Paths::reset();
    EXPECT_EQ(Paths::shippedDir(), QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/trimlog"));
    EXPECT_EQ(Paths::dataDir(),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/trimlog");
}

TEST(Paths, TestFoldersAreUsedAndResetAfterwards)
{
    const QString defaultData = Paths::dataDir();
    {
        TempFolders folders(TempFolders::Shipped::Temporary);
        EXPECT_EQ(Paths::dataDir(), folders.dataDir());
        EXPECT_EQ(Paths::shippedDir(), folders.shippedDir());
        EXPECT_EQ(Paths::dataFile("tlg.dat"), folders.dataDir() + "/tlg.dat");
        EXPECT_EQ(Paths::shippedFile("tlg2x.dat"), folders.shippedDir() + "/tlg2x.dat");
        EXPECT_TRUE(QDir(folders.dataDir()).exists());
    }
    EXPECT_EQ(Paths::dataDir(), defaultData);
    TempFolders buildShipped;
    EXPECT_EQ(Paths::shippedDir(), QDir::cleanPath(TRIMLOG_TEST_SHIPPED_DIR));
}

TEST(Paths, StoredPathToAShippedFileFallsBackToTheShippedFile)
{
    TempFolders folders(TempFolders::Shipped::Temporary);
    const QString shippedSound = folders.writeShippedFile("WellDone.wav", "RIFF");
    const QString ownSound = folders.writeDataFile("mine.wav", "RIFF");

    struct Case {
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {ownSound, ownSound},                                          // exists: kept
        {"C:\\Program Files\\Trimlog\\WellDone.wav", shippedSound},    // older program's folder
        {"/opt/old/share/trimlog/WellDone.wav", shippedSound},         // moved installation
        {"/gone/other.wav", "/gone/other.wav"},                        // nothing ships by that name
        {"/gone/..", "/gone/.."},
        {"/gone/", "/gone/"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Paths::resolveShipped(c.stored), c.expected) << c.stored.toStdString();
}
