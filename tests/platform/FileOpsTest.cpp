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

// A file the program runs on ends the user's own with no other name, closed to others: another
// user's file or a file with a second name is copied into one of the user's (contents kept) and set
// aside; what the program must not take from another and a link of another user are set aside; a
// link of the user's to a file of theirs stays as they made it, and what is no file is left alone.
TEST(FileOps, MakeOwnLeavesTheUsersOwnSingleFileClosedToOthers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file is made by chown, which only root may do";
    const testsupport::FixedClock clock(QDate(2024, 3, 15), QTime(9, 30));
    enum class After { Kept, Closed, TakenOver, SetAside };
    const struct {
        const char* name;
        bool keepContents;
        std::function<void(const QString& path, const QString& elsewhere)> make;
        After after;
        const char* what; // what the entry found was, as the note names it
        std::function<bool()> failWhen = {};
    } rows[] = {
        {"the user's own", true, [](const QString& p, const QString&) { ::chmod(QFile::encodeName(p).constData(), 0600); },
         After::Kept, ""},
        {"the user's own, open to others", true,
         [](const QString& p, const QString&) { ::chmod(QFile::encodeName(p).constData(), 0666); }, After::Closed, ""},
        {"another user's", true, [](const QString& p, const QString&) { giveToOtherUser(p); }, After::TakenOver,
         "a file of another user"},
        {"a file with a second name elsewhere", true,
         [](const QString& p, const QString& elsewhere) {
             ::link(QFile::encodeName(p).constData(), QFile::encodeName(elsewhere).constData());
         },
         After::TakenOver, "a file with another name (a hard link)"},
        {"the user's link to another user's file", true,
         [](const QString& p, const QString& elsewhere) {
             QFile::rename(p, elsewhere);
             giveToOtherUser(elsewhere);
             QFile::link(elsewhere, p);
         },
         After::TakenOver, "a link to a file of another user"},
        {"another user's, its contents not taken", false, [](const QString& p, const QString&) { giveToOtherUser(p); },
         After::SetAside, "a file of another user"},
        {"a link of another user to the user's file", true,
         [](const QString& p, const QString& elsewhere) {
             QFile::rename(p, elsewhere);
             QFile::link(elsewhere, p);
             giveToOtherUser(p);
         },
         After::SetAside, "a link of another user"},
        {"a pipe, which opening it judges", true,
         [](const QString& p, const QString&) {
             QFile::remove(p);
             ::mkfifo(QFile::encodeName(p).constData(), 0666);
         },
         After::Kept, ""},
        {"the user's link to a file of theirs", true,
         [](const QString& p, const QString& elsewhere) {
             QFile::rename(p, elsewhere);
             ::chmod(QFile::encodeName(elsewhere).constData(), 0644);
             QFile::link(elsewhere, p);
         },
         After::Kept, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder, outside;
        const QString path = folder.filePath("tlg.dat"), elsewhere = outside.filePath("theirs.dat");
        const QString aside = path + ".set-aside-20240315-093000";
        writeFile(path, "found");
        row.make(path, elsewhere);
        const struct stat before = entryOf(path);
        QStringList notes;
        FileOps::makeOwn(path, row.keepContents, &notes);

        const struct stat after = entryOf(path);
        switch (row.after) {
        case After::Kept:
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(notes, QStringList{});
            break;
        case After::Closed:
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(notes, QStringList{path + " was open to other users of this computer (mode 0666); it is now "
                                                "closed to them (mode 0600)."});
            break;
        case After::TakenOver:
            EXPECT_NE(after.st_ino, before.st_ino);
            EXPECT_EQ(entryOf(aside).st_ino, before.st_ino) << "what stood there is set aside beside it";
            EXPECT_EQ(notes, QStringList{path + " is " + row.what + ", not the user's own: its contents were copied into "
                                         "a file of the user's own under that name, closed to other users, and what "
                                         "stood there was moved to " + aside + "."});
            break;
        case After::SetAside:
            EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) << "the name is free";
            EXPECT_EQ(entryOf(aside).st_ino, before.st_ino);
            EXPECT_EQ(notes, QStringList{path + " is " + row.what + ", not a file the program wrote; it was moved to "
                                         + aside + "."});
            break;
        }
        if (row.after == After::Closed || row.after == After::TakenOver) {
            EXPECT_TRUE(S_ISREG(after.st_mode));
            EXPECT_EQ(after.st_uid, ::geteuid());
            EXPECT_EQ(after.st_nlink, 1u);
            EXPECT_EQ(after.st_mode & 07777, 0600u);
            EXPECT_EQ(testsupport::readFile(path), "found") << "the contents are kept";
            EXPECT_FALSE(QFileInfo::exists(path + ".part"));
            // What the program writes from now on reaches no other name.
            writeFile(path, "the user's");
        }
        if (QFileInfo::exists(elsewhere)) {
            EXPECT_EQ(testsupport::readFile(elsewhere), "found") << "what another name leads to is never touched";
        }
    }
}

// A copy that cannot be made or put in place leaves the file found as it was, and says so.
TEST(FileOps, MakeOwnThatCannotCopyLeavesTheFileAndSaysWhy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file is made by chown, which only root may do";
    for (const FileOps::Op failing : {FileOps::Op::Copy, FileOps::Op::Rename}) {
        SCOPED_TRACE(int(failing));
        QTemporaryDir folder;
        const QString path = folder.filePath("trimlog.ini");
        writeFile(path, "found");
        giveToOtherUser(path);
        const struct stat before = entryOf(path);
        QStringList notes;
        {
            const platform::ScopedFileFailure fails([failing](FileOps::Op op, const QString&) { return op == failing; });
            FileOps::makeOwn(path, true, &notes);
        }
        EXPECT_EQ(entryOf(path).st_ino, before.st_ino);
        EXPECT_EQ(entryOf(path).st_uid, OtherUsersUid);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"trimlog.ini"})
            << "no copy is left behind, nothing set aside";
        const QString head = path + " is a file of another user, not the user's own, and ";
        EXPECT_EQ(notes, QStringList{failing == FileOps::Op::Copy
                                         ? head + "it could not be copied into a file of the user's own (Simulated "
                                                  "failure on " + path + ".part); the program uses it as it is."
                                         : head + "a copy of the user's own could not take its place: Simulated failure on "
                                               + path});
    }
}
