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
        if (append) {
            ASSERT_TRUE(FileOps::writeFile(written, QByteArray(1000, 'x'), false));
        }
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

namespace {

constexpr uid_t OtherUsersUid = 4242;

struct stat entryOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

void giveToOtherUser(const QString& path)
{
    ::lchown(QFile::encodeName(path).constData(), OtherUsersUid, OtherUsersUid);
}

} // namespace


// What stands at an export's name x made anew or appended to: the bytes end in a new regular file of
// the user's at that name (appending: after the file's own), a link there is replaced and what it
// led to never written; another user's entry, and appending to what is not the user's own single
// file, is refused, saying so, with nothing written anywhere.
TEST(FileOps, AnExportWritesOnlyAFileOfTheUsersOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file is made by chown, which only root may do";
    enum class Ends { Written, Refused };
    const struct {
        const char* name;
        std::function<void(const QString& path, const QString& elsewhere)> make;
        bool append;
        Ends ends;
        const char* reason; // what the refusal names
    } rows[] = {
        {"nothing there", [](const QString&, const QString&) {}, false, Ends::Written, ""},
        {"nothing there, appended", [](const QString&, const QString&) {}, true, Ends::Written, ""},
        {"the user's file", [](const QString& p, const QString&) { writeFile(p, "old "); }, false, Ends::Written, ""},
        {"the user's file, appended", [](const QString& p, const QString&) { writeFile(p, "old "); }, true,
         Ends::Written, ""},
        {"the user's link to a file elsewhere", [](const QString& p, const QString& e) { QFile::link(e, p); }, false,
         Ends::Written, ""},
        {"the user's link, appended", [](const QString& p, const QString& e) { QFile::link(e, p); }, true, Ends::Refused,
         "is a link"},
        {"a hard link, appended",
         [](const QString& p, const QString& e) {
             writeFile(p, "old ");
             ::link(QFile::encodeName(p).constData(), QFile::encodeName(e + ".other").constData());
         },
         true, Ends::Refused, "is a file with another name (a hard link)"},
        {"another user's world-writable file",
         [](const QString& p, const QString&) {
             writeFile(p, "theirs");
             ::chmod(QFile::encodeName(p).constData(), 0666);
             giveToOtherUser(p);
         },
         false, Ends::Refused, "belongs to another user"},
        {"another user's world-writable file, appended",
         [](const QString& p, const QString&) {
             writeFile(p, "theirs");
             ::chmod(QFile::encodeName(p).constData(), 0666);
             giveToOtherUser(p);
         },
         true, Ends::Refused, "belongs to another user"},
        {"another user's link to a file of the user's",
         [](const QString& p, const QString& e) {
             QFile::link(e, p);
             giveToOtherUser(p);
         },
         false, Ends::Refused, "belongs to another user"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir shared, outside;
        ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
        const QString path = shared.filePath("export.txt"), elsewhere = outside.filePath("target.txt");
        writeFile(elsewhere, "kept");
        row.make(path, elsewhere);
        const struct stat before = entryOf(path);
        const QByteArray found = QFileInfo(path).isFile() ? testsupport::readFile(path) : QByteArray();
        QString error;
        const bool written = FileOps::writeFile(path, "rows", row.append, &error);

        EXPECT_EQ(testsupport::readFile(elsewhere), "kept") << "what a link or another name leads to is never written";
        EXPECT_EQ(QDir(shared.path()).entryList(QDir::Hidden | QDir::Files | QDir::System).filter(".export").size(), 0)
            << "no new file is left beside it";
        if (row.ends == Ends::Refused) {
            EXPECT_FALSE(written);
            EXPECT_TRUE(error.startsWith(path + " ") && error.contains(row.reason)) << error.toStdString();
            EXPECT_EQ(entryOf(path).st_ino, before.st_ino) << "what stood there stays";
            EXPECT_EQ(QFileInfo(path).isFile() ? testsupport::readFile(path) : QByteArray(), found);
            continue;
        }
        EXPECT_TRUE(written) << error.toStdString();
        const struct stat after = entryOf(path);
        EXPECT_TRUE(S_ISREG(after.st_mode));
        EXPECT_EQ(after.st_uid, ::geteuid());
        EXPECT_EQ(after.st_nlink, 1u);
        EXPECT_EQ(testsupport::readFile(path), (row.append ? found : QByteArray()) + "rows");
        if (!row.append && before.st_ino != 0) {
            EXPECT_NE(after.st_ino, before.st_ino) << "a new file took the name";
        }
    }
}
