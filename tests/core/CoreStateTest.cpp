#include <gtest/gtest.h>

#include "core/CoreState.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Meter.h"
#include "core/Options.h"
#include "core/WindowGeometry.h"
#include "platform/Paths.h"
#include "support/MainDbCopy.h"
#include "support/TempFolders.h"

TEST(CoreState, MainDbOpensTheDataFileInTheDataFolder)
{
    testsupport::TempFolders folders;
    EXPECT_EQ(core::mainDbFile(), platform::Paths::dataFile("tlg.dat"));
    EXPECT_FALSE(core::openMainDB().ok()); // no tlg.dat yet
    EXPECT_EQ(core::openMainDB().kind, platform::OpenResult::Kind::Missing);
    ASSERT_TRUE(testsupport::openMainDbCopy());
    EXPECT_TRUE(core::MainDB().isOpen());
    EXPECT_EQ(core::MainDB().path(), core::mainDbFile());
    EXPECT_EQ(core::MainDB().scalar("SELECT Version FROM version_info").toString(), "2.7");
}

TEST(CoreState, ResetClearsEverythingTheCoreHolds)
{
    testsupport::TempFolders folders;
    ASSERT_TRUE(testsupport::openMainDbCopy());
    core::mainState().Restarting = true;
    core::mainState().CurrentPersonID = "4";
    core::mainState().ProfileList = {{4, "Ann"}};
    core::mainState().ActiveDate = QDate(2004, 3, 5);
    core::options().UomID = 2;
    core::options().LineColor[1] = 255;
    core::windowGeometry().QDWidth = 9000;
    core::ShowMeter("Importing Data", "Backing up Critical Files", 22);

    core::resetCoreState();

    EXPECT_FALSE(core::MainDB().isOpen());
    EXPECT_EQ(core::meterWindow(), nullptr);
    EXPECT_FALSE(core::mainState().Restarting);
    EXPECT_TRUE(core::mainState().CurrentPersonID.isEmpty());
    EXPECT_TRUE(core::mainState().ProfileList.isEmpty());
    EXPECT_FALSE(core::mainState().ActiveDate.isValid());
    EXPECT_EQ(core::options().UomID, 0);
    EXPECT_EQ(core::options().LineColor[1], 0);
    EXPECT_EQ(core::windowGeometry().QDWidth, 0);
}

TEST(CoreState, EachTestStartsClean)
{
    {
        testsupport::TempFolders folders;
        core::mainState().ErrorLogPath = "somewhere";
        ASSERT_TRUE(testsupport::openMainDbCopy());
    }
    EXPECT_TRUE(core::mainState().ErrorLogPath.isEmpty());
    EXPECT_FALSE(core::MainDB().isOpen());
}
