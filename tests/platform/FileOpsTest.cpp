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
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    // Written over the user's file, the bytes that do not fit leave it whole.
    ASSERT_TRUE(FileOps::writeFile(written, "the user's earlier export", false));
    QString error;
    {
        const testsupport::ScopedFileSizeLimit full(MiB + 100);
        EXPECT_FALSE(FileOps::writeFile(written, data, false, &error));
    }
    EXPECT_EQ(error, written + QStringLiteral(": ") + reason);
    EXPECT_EQ(testsupport::readFile(written), "the user's earlier export");
    EXPECT_EQ(QDir(folders.dataDir()).entryList(QDir::Hidden | QDir::Files).filter(".export").size(), 0)
        << "no new file is left beside it";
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


// What stands at an export's name in a folder every user may write into x made anew or appended to:
// the bytes end in a regular file of the user's at that name (appending: after the file's own); a
// link (the user's or another's), another user's entry and a file with a second name are refused,
// saying so, with nothing written anywhere.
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
         Ends::Refused, "is a link"},
        {"the user's link, appended", [](const QString& p, const QString& e) { QFile::link(e, p); }, true, Ends::Refused,
         "is a link"},
        {"a hard link, appended",
         [](const QString& p, const QString& e) {
             writeFile(p, "old ");
             ::link(QFile::encodeName(p).constData(), QFile::encodeName(e + ".other").constData());
         },
         true, Ends::Refused, "is a file with another name (a hard link)"},
        {"a hard link",
         [](const QString& p, const QString& e) {
             writeFile(p, "old ");
             ::link(QFile::encodeName(p).constData(), QFile::encodeName(e + ".other").constData());
         },
         false, Ends::Refused, "is a file with another name (a hard link)"},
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

namespace {

// The user of the table below, who is not root, and the other user whose files stand in its way.
constexpr uid_t PlainUsersUid = 4243;
constexpr gid_t PlainUsersSecondGroup = 4244;

struct ExportEnd {
    bool written = false;
    QString error;
};

// FileOps::writeFile run by the plain user (in a second group too) in a process of its own, with the
// common file mode mask, so that the system's permissions bind it as they bind any user but root.
ExportEnd exportedByPlainUser(const QString& path)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {false, QStringLiteral("no pipe")};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const gid_t groups[] = {PlainUsersSecondGroup};
        if (::setgroups(1, groups) != 0 || ::setresgid(PlainUsersUid, PlainUsersUid, PlainUsersUid) != 0
            || ::setresuid(PlainUsersUid, PlainUsersUid, PlainUsersUid) != 0)
            ::_exit(2);
        ::umask(022);
        QString error;
        const bool written = FileOps::writeFile(path, "rows", false, &error);
        const QByteArray said = error.toUtf8();
        [[maybe_unused]] const ssize_t sent = ::write(pipeEnds[1], said.constData(), size_t(said.size()));
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t got = 0; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, got);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return {false, QStringLiteral("the child could not become the plain user")};
    return {WEXITSTATUS(status) == 0, QString::fromUtf8(said)};
}

void makeAs(const QString& path, const QByteArray& content, mode_t mode, uid_t owner)
{
    writeFile(path, content);
    ::chmod(QFile::encodeName(path).constData(), mode);
    ::lchown(QFile::encodeName(path).constData(), owner, owner);
}

// The plain user's link at path to a file of owner's at target.
void usersLinkTo(const QString& path, const QString& target, mode_t mode, uid_t owner)
{
    makeAs(target, "kept", mode, owner);
    QFile::link(target, path);
    ::lchown(QFile::encodeName(path).constData(), PlainUsersUid, PlainUsersUid);
}

// What stands at path, never followed: a link's target, or a file's mode, owner, names and text.
QString stateOf(const QString& path)
{
    const struct stat info = entryOf(path);
    if (info.st_ino == 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a link to ") + QFileInfo(path).symLinkTarget();
    return QStringLiteral("%1 of %2, %3 names: %4")
        .arg(QString::number(info.st_mode & 07777, 8))
        .arg(QStringLiteral("%1:%2").arg(info.st_uid).arg(info.st_gid))
        .arg(info.st_nlink)
        .arg(QString::fromUtf8(testsupport::readFile(path)));
}

} // namespace

// Target x an export written over it by a user who is not root (the common file mode mask 022): a new
// file takes the mask's mode; the user's own file keeps its mode, owner, group and other names
// (written where it stands when its folder is closed to the user, it has a second name or its group
// is not the user's to give); a read-only file, a link (the user's or to another's file) and another
// user's file in a folder all may write into are refused, saying why, and stay as they were, what a
// link leads to never written.
TEST(FileOps, AnExportKeepsTheFileAsTheUserLeftIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the files of two other users are made by chown, which only root may do";
    enum Folder { Own, Closed, Shared };
    const struct {
        const char* target;
        Folder folder;
        std::function<void(const QString& path, const QString& elsewhere)> make;
        const char* refusal; // empty: written
        mode_t modeAfter;
        bool inPlace; // the same file, its other names showing the export too
    } rows[] = {
        {"a new file", Own, [](const QString&, const QString&) {}, "", 0644, false},
        {"own 0600", Own, [](const QString& p, const QString&) { makeAs(p, "old", 0600, PlainUsersUid); }, "", 0600,
         false},
        {"own 0644", Own, [](const QString& p, const QString&) { makeAs(p, "old", 0644, PlainUsersUid); }, "", 0644,
         false},
        {"own 0640 of the user's second group", Own,
         [](const QString& p, const QString&) {
             makeAs(p, "old", 0640, PlainUsersUid);
             ::chown(QFile::encodeName(p).constData(), PlainUsersUid, PlainUsersSecondGroup);
         },
         "", 0640, false},
        {"own 0640 of a group the user is not in", Own,
         [](const QString& p, const QString&) {
             makeAs(p, "old", 0640, PlainUsersUid);
             ::chown(QFile::encodeName(p).constData(), PlainUsersUid, OtherUsersUid);
         },
         "", 0640, true},
        {"own 0444", Own, [](const QString& p, const QString&) { makeAs(p, "old", 0444, PlainUsersUid); },
         "is read only", 0444, false},
        {"own 0640 in a folder the user cannot write into", Closed,
         [](const QString& p, const QString&) { makeAs(p, "old", 0640, PlainUsersUid); }, "", 0640, true},
        {"own 0600 with a second name", Own,
         [](const QString& p, const QString& e) {
             makeAs(p, "old", 0600, PlainUsersUid);
             ::link(QFile::encodeName(p).constData(), QFile::encodeName(e).constData());
         },
         "", 0600, true},
        {"a link to own 0600", Own,
         [](const QString& p, const QString& e) { usersLinkTo(p, e, 0600, PlainUsersUid); }, "is a link", 0, false},
        {"a link to another user's 0666", Own,
         [](const QString& p, const QString& e) { usersLinkTo(p, e, 0666, OtherUsersUid); }, "is a link", 0, false},
        {"another user's 0666 in a 1777 folder", Shared,
         [](const QString& p, const QString&) { makeAs(p, "theirs", 0666, OtherUsersUid); },
         "belongs to another user", 0666, false},
        {"another user's 0644 in a 1777 folder", Shared,
         [](const QString& p, const QString&) { makeAs(p, "theirs", 0644, OtherUsersUid); },
         "belongs to another user", 0644, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.target);
        QTemporaryDir top(QStringLiteral("/tmp/trimlog-export-XXXXXX"));
        ::chmod(QFile::encodeName(top.path()).constData(), 0755);
        const QString folders[] = {top.filePath("own"), top.filePath("closed"), top.filePath("shared")};
        const QString elsewhere = top.filePath("elsewhere");
        for (const QString& folder : {folders[Own], folders[Closed], folders[Shared], elsewhere})
            QDir().mkdir(folder);
        for (const QString& folder : {folders[Own], folders[Closed], elsewhere})
            ::chown(QFile::encodeName(folder).constData(), PlainUsersUid, PlainUsersUid);
        ::chmod(QFile::encodeName(folders[Shared]).constData(), 01777);
        const QString path = folders[row.folder] + QStringLiteral("/export.txt");
        const QString other = elsewhere + QStringLiteral("/other.txt");
        row.make(path, other);
        ::chmod(QFile::encodeName(folders[Closed]).constData(), 0555);
        const QString before = stateOf(path), otherBefore = stateOf(other);
        const ino_t inode = entryOf(path).st_ino;
        const gid_t groupBefore = inode != 0 ? entryOf(path).st_gid : gid_t(PlainUsersUid);

        const ExportEnd end = exportedByPlainUser(path);
        ::chmod(QFile::encodeName(folders[Closed]).constData(), 0755);
        const QString after = stateOf(path);
        EXPECT_EQ(QDir(folders[row.folder]).entryList(QDir::Hidden | QDir::Files | QDir::System).filter(".export").size(), 0)
            << "no new file is left beside it";
        if (*row.refusal) {
            EXPECT_FALSE(end.written) << after.toStdString();
            EXPECT_TRUE(end.error.startsWith(path + " ") && end.error.contains(QLatin1String(row.refusal))
                        && end.error.contains("nothing was written"))
                << end.error.toStdString();
            EXPECT_EQ(after, before) << "what stood there stays";
            EXPECT_EQ(stateOf(other), otherBefore) << "what a link leads to is never written";
            continue;
        }
        EXPECT_TRUE(end.written) << end.error.toStdString();
        const char* names = row.inPlace && !otherBefore.startsWith("nothing") ? "2" : "1";
        EXPECT_EQ(after, QStringLiteral("%1 of %2:%3, %4 names: rows")
                             .arg(QString::number(row.modeAfter, 8))
                             .arg(PlainUsersUid)
                             .arg(groupBefore)
                             .arg(names)) << "its mode and group kept";
        if (row.inPlace) {
            EXPECT_EQ(entryOf(path).st_ino, inode) << "written where it stands";
        }
        if (!otherBefore.startsWith("nothing")) {
            EXPECT_EQ(stateOf(other), after) << "its other name shows the export too";
        }
    }
}
