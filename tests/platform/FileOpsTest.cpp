#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/FileOps.h"
#include "platform/ZipArchive.h"
#include "support/FullDisk.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

using platform::FileOps;

namespace {
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}
} // namespace

TEST(FileOps, CopyRenameRemoveAndSync)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a"), b = dir.filePath("b");
    writeFile(a, "one");
    ASSERT_TRUE(FileOps::copy(a, b));
    EXPECT_FALSE(FileOps::copy(a, b)) << "an existing destination is kept unless asked";
    writeFile(a, "two");
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(FileOps::copy(a, b, true));
    EXPECT_EQ(testsupport::readFile(b), "two");
    EXPECT_EQ(QFile::permissions(b), QFile::permissions(a)) << "the copy keeps the file's permissions";
    ASSERT_TRUE(FileOps::rename(a, b));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(FileOps::syncFile(b));
    EXPECT_TRUE(FileOps::syncDir(dir.path()));
    EXPECT_TRUE(FileOps::remove(b));
    EXPECT_TRUE(FileOps::remove(b)) << "a missing file counts as removed";
    EXPECT_TRUE(FileOps::makePath(dir.filePath("x/y")));
}

TEST(FileOps, InjectedFailureLeavesTheDiskAlone)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a"), b = dir.filePath("b");
    writeFile(a, "new");
    writeFile(b, "old");
    {
        platform::ScopedFileFailure failure([&](FileOps::Op op, const QString& path) {
            return op == FileOps::Op::Rename && path == b;
        });
        QString error;
        EXPECT_FALSE(FileOps::rename(a, b, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(testsupport::readFile(b), "old");
        EXPECT_TRUE(FileOps::remove(dir.filePath("other"))) << "only the chosen operation fails";
    }
    EXPECT_TRUE(FileOps::rename(a, b));
    EXPECT_EQ(testsupport::readFile(b), "new");
}

// A disk that fills part way through a write (here the file size limit: the kernel writes what
// fits and refuses the rest) is named by its own reason in the error, wherever the limit falls:
// on a boundary of the 64 KiB pieces written, inside one, or inside a page. A write cut short by
// it carries no error of its own, which Qt then reads as "Unknown error".
TEST(FileOps, AWriteTheDiskStopsPartWayNamesTheDisksReason)
{
    testsupport::TempFolders folders;
    QByteArray data(3 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char& byte : data)
        byte = char(generator.bounded(256));
    const QString source = folders.writeDataFile(QStringLiteral("big.dat"), data);
    const QString archive = QDir(folders.dataDir()).filePath(QStringLiteral("big.zip"));
    ASSERT_TRUE(platform::ZipArchive::create(archive, {{QStringLiteral("tlg.dat"), source}}).ok());
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString copy = QDir(folders.dataDir()).filePath(QStringLiteral("copy.dat"));
    const QString extracted = QDir(folders.dataDir()).filePath(QStringLiteral("extracted.tmp"));
    constexpr long long MiB = 1024 * 1024;
    struct Limit {
        const char* where;
        long long bytes;
    };
    const Limit limits[] = {{"on a piece's boundary", MiB},
                            {"a page into a piece", MiB + 4096},
                            {"inside a page", MiB + 16 * 1024 + 100},
                            {"near a piece's end", 2 * MiB + 64 * 1024 - 4096}};
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.where);
        QString error;
        platform::ZipResult unpacked;
        {
            const testsupport::ScopedFileSizeLimit full(limit.bytes);
            EXPECT_FALSE(FileOps::copy(source, copy, true, &error));
            unpacked = platform::ZipArchive::extract(archive, QStringLiteral("tlg.dat"), folders.dataDir(),
                                                     QStringLiteral("extracted.tmp"));
        }
        EXPECT_EQ(error, copy + QStringLiteral(": ") + reason);
        EXPECT_FALSE(QFile::exists(copy)) << "no half copy is left";
        EXPECT_FALSE(unpacked.ok());
        EXPECT_EQ(unpacked.message, extracted + QStringLiteral(": ") + reason);
        QFile::remove(extracted);
    }
}
