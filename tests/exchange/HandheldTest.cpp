#include "core/MainState.h"
#include "core/Registry.h"
#include "exchange/Handheld.h"
#include "platform/LaunchRecorder.h"
#include "platform/Modal.h"
#include "platform/SettingsKeys.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QFile>

#include <gtest/gtest.h>

using platform::Answer;
using testsupport::TempFolders;

namespace {

void setHandheld(const char* name, const QString& value)
{
    core::SaveSettingString(QString::fromLatin1(platform::keys::HandheldKey), QString::fromLatin1(name), value);
}

} // namespace

TEST(Handheld, SettingsGiveThePocketPcAndTheSyncAtExit)
{
    TempFolders folders;
    exchange::ReadHandheldSettings();
    EXPECT_FALSE(core::mainState().PPCInstalled);
    EXPECT_TRUE(core::mainState().ActiveSyncOnExit);

    struct Case {
        QString stored;
        bool syncOnExit;
    };
    for (const Case& c : {Case{"0", false}, Case{"-1", true}, Case{"1", true}, Case{"", true}}) {
        setHandheld(platform::keys::ActiveSyncOnExit, c.stored);
        setHandheld(platform::keys::DaysHistory, QStringLiteral("14"));
        exchange::ReadHandheldSettings();
        EXPECT_TRUE(core::mainState().PPCInstalled);
        EXPECT_EQ(core::mainState().ActiveSyncOnExit, c.syncOnExit) << c.stored.toStdString();
    }
}

TEST(Handheld, MissingProgramsAreReportedPlainly)
{
    TempFolders folders(TempFolders::Shipped::Temporary);
    platform::LaunchRecorder launches;
    tests::Responder responder;
    const QString title = platform::Modal::shownTitle({});
    responder.expectBox(title, Answer::Ok).expectBox(title, Answer::Ok).expectBox(title, Answer::Ok);
    exchange::mnuPPCSync_Click();
    exchange::mnuPPCConfig_Click();
    exchange::mnuPalmConfig_Click();
    const auto boxes = responder.records();
    ASSERT_EQ(boxes.size(), 3);
    for (const auto& [box, name] : {std::pair{boxes[0], "handsync"}, {boxes[1], "handcfg"}, {boxes[2], "tlgccfg"}}) {
        EXPECT_TRUE(box.text.contains(QString::fromLatin1(name))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("could not be found"))) << box.text.toStdString();
    }
    EXPECT_TRUE(launches.launches().isEmpty());
}

TEST(Handheld, ReinstallAsksFirstAndStartsTheShippedInstaller)
{
    TempFolders folders(TempFolders::Shipped::Temporary);
    const QString installer = folders.writeShippedFile(QStringLiteral("tlgpinst"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(installer, QFile::permissions(installer) | QFile::ExeOwner);
    platform::LaunchRecorder launches;
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Re-install Palm Files?"), Answer::No);
        exchange::mnuPalmReinstall_Click();
    }
    EXPECT_TRUE(launches.launches().isEmpty());
    {
        tests::Responder responder;
        responder.expectBox(QStringLiteral("Re-install Palm Files?"), Answer::Yes);
        exchange::mnuPalmReinstall_Click();
    }
    ASSERT_EQ(launches.launches().size(), 1);
    EXPECT_EQ(launches.launches()[0].program, installer);
}

TEST(Handheld, SynchronisationWaitsForTheProgramToEnd)
{
    TempFolders folders(TempFolders::Shipped::Temporary);
    const QString marker = folders.dataDir() + QStringLiteral("/synced");
    const QString program = folders.writeShippedFile(
        QStringLiteral("handsync"), QStringLiteral("#!/bin/sh\nsleep 0.2\necho done > '%1'\n").arg(marker).toUtf8());
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    tests::Responder responder; // nothing to answer
    exchange::RunHandheldSync(false);
    EXPECT_EQ(testsupport::readFile(marker), QByteArray("done\n"));
}
