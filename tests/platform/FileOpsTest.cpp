#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/FileOps.h"
#include "platform/ZipArchive.h"
#include "support/FixedClock.h"
#include "support/FullDisk.h"
#include "support/TempFolders.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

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
    // A file written whole (the exports), made anew or appended to, names the same reason.
    const QString written = QDir(folders.dataDir()).filePath(QStringLiteral("export.txt"));
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "appended" : "made anew");
        QFile::remove(written);
        if (append)
            ASSERT_TRUE(FileOps::writeFile(written, QByteArray(1000, 'x'), false));
        QString error;
        {
            const testsupport::ScopedFileSizeLimit full(MiB + 100);
            EXPECT_FALSE(FileOps::writeFile(written, data, append, &error));
        }
        EXPECT_EQ(error, written + QStringLiteral(": ") + reason);
    }
}

// What stands under one of the program's names, judged by the entry itself: only a regular file of
// this user's with no other name, no larger than allowed, is the program's own, and goes when
// cleared; anything else is set aside beside it, never followed, never over another entry.
TEST(FileOps, OnlyARegularFileOfThisUsersIsClearedAndAnythingElseSetAside)
{
    const testsupport::FixedClock clock(QDate(2024, 3, 15), QTime(9, 30));
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    writeFile(target, "kept");
    const struct {
        const char* name;
        std::function<void(const QString&)> make;
        const char* what; // empty: the program's own
    } rows[] = {
        {"empty", [](const QString& path) { writeFile(path, ""); }, ""},
        {"garbage", [](const QString& path) { writeFile(path, QByteArray("\0\xff\x7f garbage", 11)); }, ""},
        {"just the size allowed", [](const QString& path) { writeFile(path, QByteArray(64, 'x')); }, ""},
        {"larger", [](const QString& path) { writeFile(path, QByteArray(65, 'x')); }, "a file of 65 bytes"},
        {"a link", [&](const QString& path) { QFile::link(target, path); }, "a link"},
        {"a link to nothing", [&](const QString& path) { QFile::link(dir.filePath("none"), path); }, "a link"},
        {"a folder", [](const QString& path) { QDir().mkpath(path + "/inside"); }, "a folder"},
        {"a pipe", [](const QString& path) { ::mkfifo(QFile::encodeName(path).constData(), 0600); }, "a special file"},
        {"a second name of a file", [&](const QString& path) { ::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()); },
         "a file with another name (a hard link)"},
        {"another user's", [](const QString& path) {
             writeFile(path, "theirs");
             ::chown(QFile::encodeName(path).constData(), 4242, 4242);
         },
         ::geteuid() == 0 ? "a file of another user" : ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(row.name);
        row.make(path);
        const FileOps::Found found = FileOps::judge(path, 64);
        const bool own = QByteArray(row.what).isEmpty();
        EXPECT_EQ(found.kind, own ? FileOps::Found::Kind::Own : FileOps::Found::Kind::Foreign);
        EXPECT_EQ(found.what, QString::fromLatin1(row.what));
        QStringList notes;
        EXPECT_TRUE(FileOps::clearLeftover(path, &notes, 64));
        EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) << "the name is free";
        const QString aside = path + ".set-aside-20240315-093000";
        EXPECT_EQ(QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(), !own);
        EXPECT_EQ(notes, own ? QStringList{}
                             : QStringList{path + " is " + row.what + ", not a file the program wrote; it was moved to " + aside + "."});
    }
    EXPECT_EQ(testsupport::readFile(target), "kept");
    EXPECT_EQ(FileOps::judge(dir.filePath("nothing")).kind, FileOps::Found::Kind::Nothing);

    // A name taken already is never replaced; a move that fails leaves the entry and says why.
    const QString path = dir.filePath("twice");
    QDir().mkpath(path);
    writeFile(path + ".set-aside-20240315-093000", "earlier");
    const QString moved = FileOps::setAside(path, FileOps::judge(path));
    EXPECT_TRUE(moved.endsWith("moved to " + path + ".set-aside-20240315-093000-2.")) << moved.toStdString();
    EXPECT_EQ(testsupport::readFile(path + ".set-aside-20240315-093000"), "earlier");
    QDir().mkpath(path);
    const platform::ScopedFileFailure stuck([](FileOps::Op op, const QString&) { return op == FileOps::Op::Rename; });
    QStringList notes;
    EXPECT_FALSE(FileOps::clearLeftover(path, &notes));
    EXPECT_TRUE(QFileInfo(path).isDir());
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].startsWith(path + " is a folder, not a file the program wrote, and it could not be moved"))
        << notes[0].toStdString();
}
