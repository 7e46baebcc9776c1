#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include "platform/SingleInstance.h"
#include "support/EventBound.h"
#include "support/TempFolders.h"

#include <sys/wait.h>
#include <unistd.h>

using platform::SingleInstance;
using testsupport::TempFolders;

TEST(SingleInstance, SecondCopyIsRefusedAndCallsTheFirstToTheFront)
{
    TempFolders folders;
    SingleInstance first(folders.dataDir());
    SingleInstance second(folders.dataDir());
    ASSERT_TRUE(first.tryBecomePrimary());
    EXPECT_TRUE(first.isPrimary());
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_FALSE(second.isPrimary());

    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    EXPECT_TRUE(second.sendActivate());
    EXPECT_TRUE(activations.wait(5000));
    EXPECT_EQ(activations.count(), 1);
}

// One data folder, one program, however its path is written: through a link to it, a link to a
// folder above it, or another spelling. The copy refused still calls the first to the front.
TEST(SingleInstance, TheSameFolderByAnotherPathIsRefused)
{
    TempFolders folders;
    const QString home = QFileInfo(folders.dataDir()).absolutePath();
    const QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString folderLink = elsewhere.filePath(QStringLiteral("data"));
    const QString homeLink = elsewhere.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QFile::link(folders.dataDir(), folderLink));
    ASSERT_TRUE(QFile::link(home, homeLink));
    const QString dirName = QFileInfo(folders.dataDir()).fileName();
    const QStringList otherPaths{folderLink, homeLink + u'/' + dirName, folderLink + QStringLiteral("/"),
                                 home + QStringLiteral("/./") + dirName};

    SingleInstance first(folders.dataDir());
    ASSERT_TRUE(first.tryBecomePrimary());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    for (const QString& path : otherPaths) {
        SingleInstance second(path);
        EXPECT_EQ(second.serverName(), first.serverName()) << path.toStdString();
        EXPECT_FALSE(second.tryBecomePrimary()) << path.toStdString();
        EXPECT_TRUE(second.sendActivate()) << path.toStdString();
    }
    for (int i = 0; i < 50 && activations.count() < otherPaths.size(); ++i)
        activations.wait(testsupport::EventBoundMs / 50);
    EXPECT_EQ(activations.count(), otherPaths.size());
}

TEST(SingleInstance, LockGoesWithTheFirstCopy)
{
    TempFolders folders;
    auto first = std::make_unique<SingleInstance>(folders.dataDir());
    ASSERT_TRUE(first->tryBecomePrimary());
    first.reset();
    SingleInstance next(folders.dataDir());
    EXPECT_TRUE(next.tryBecomePrimary());
}

TEST(SingleInstance, OtherDataFoldersDoNotCollide)
{
    TempFolders one;
    TempFolders two;
    SingleInstance a(one.dataDir());
    SingleInstance b(two.dataDir());
    EXPECT_NE(a.serverName(), b.serverName());
    EXPECT_NE(a.lockFilePath(), b.lockFilePath());
    EXPECT_TRUE(a.tryBecomePrimary());
    EXPECT_TRUE(b.tryBecomePrimary());
}

TEST(SingleInstance, NobodyToCallWhenNoCopyRuns)
{
    TempFolders folders;
    SingleInstance alone(folders.dataDir());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(alone.sendActivate(2000));
    EXPECT_LT(timer.elapsed(), 1000) << "a missing socket is known at once";
}

TEST(SingleInstance, LockOfADeadCopyIsTakenOver)
{
    TempFolders folders;
    SingleInstance instance(folders.dataDir());

    // A process id that just became free: a child that has ended and been reaped.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);

    QFile lock(instance.lockFilePath());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(QByteArray::number(qint64(child)) + "\ntrimlog\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    EXPECT_TRUE(instance.tryBecomePrimary());
    SingleInstance second(folders.dataDir());
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_TRUE(second.sendActivate());
}
