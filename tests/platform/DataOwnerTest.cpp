#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/DataOwner.h"
#include "platform/FileOps.h"
#include "support/FixedClock.h"
#include "support/TempFolders.h"

#include <fcntl.h>
#include <grp.h>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::DataOwner;
using platform::FileOps;

// Named: the tests build as one unit with FileOpsTest's helpers of the same names.
namespace owner_test {

constexpr uid_t OtherUsersUid = 4242;

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

struct stat entryOf(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

mode_t modeOf(const QString& path) { return entryOf(path).st_mode & 07777; }

// What opening path reaches, through a link too.
struct stat reachedAt(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

void setMode(const QString& path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

void giveToOtherUser(const QString& path) { ::lchown(QFile::encodeName(path).constData(), OtherUsersUid, OtherUsersUid); }

// What the start of a program of the other user makes of the folder: run as that user in a process
// of its own. 0 when it may run there, 1 when refused, 2 when the child could not become that user.
int takenByOtherUser(const QString& dir)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(OtherUsersUid, OtherUsersUid, OtherUsersUid) != 0
            || ::setresuid(OtherUsersUid, OtherUsersUid, OtherUsersUid) != 0)
            ::_exit(2);
        ::_exit(DataOwner::takeFolder(dir).refusal.isEmpty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

enum class Starter { User, OtherUser };

// Folder x who starts: the program runs only in a folder of its starter's own, closed to others then;
// another user's folder is refused whatever its mode, with words that name it and say what to change,
// and nothing in it changes; a missing folder is for the first start to make.
TEST(DataOwner, RunsOnlyInAFolderOfItsStartersOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's folder is made by chown, and their start by setresuid, which only root may do";
    const struct {
        const char* name;
        std::function<void(const QString& dir)> make;
        Starter starter;
        bool runs;
        mode_t modeAfter; // of the folder; 0 when there is none
    } rows[] = {
        {"none yet", [](const QString&) {}, Starter::User, true, 0},
        {"the user's 0700", [](const QString& dir) { QDir().mkdir(dir); setMode(dir, 0700); }, Starter::User, true, 0700},
        {"the user's once 0777", [](const QString& dir) { QDir().mkdir(dir); setMode(dir, 0777); }, Starter::User, true,
         0700},
        {"another user's 0777",
         [](const QString& dir) { QDir().mkdir(dir); setMode(dir, 0777); giveToOtherUser(dir); }, Starter::User, false,
         0777},
        {"another user's 0755",
         [](const QString& dir) { QDir().mkdir(dir); setMode(dir, 0755); giveToOtherUser(dir); }, Starter::User, false,
         0755},
        {"the user's link to another user's folder",
         [](const QString& dir) {
             QDir().mkdir(dir + "-theirs");
             giveToOtherUser(dir + "-theirs");
             QFile::link(dir + "-theirs", dir);
         },
         Starter::User, false, 0},
        {"a file where the folder belongs", [](const QString& dir) { writeFile(dir, "x"); }, Starter::User, false, 0},
        {"the user's 0700, another user starts", [](const QString& dir) { QDir().mkdir(dir); setMode(dir, 0700); },
         Starter::OtherUser, false, 0700},
        {"the user's once 0777, another user starts",
         [](const QString& dir) { QDir().mkdir(dir); setMode(dir, 0777); }, Starter::OtherUser, false, 0777},
        {"another user's 0777, that user starts",
         [](const QString& dir) { QDir().mkdir(dir); setMode(dir, 0777); giveToOtherUser(dir); }, Starter::OtherUser,
         true, 0700},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir parent;
        setMode(parent.path(), 0755); // the other user may pass, as a home's parents let them
        const QString dir = parent.filePath("trimlog");
        writeFile(parent.filePath("inside-before"), "");
        row.make(dir);
        if (row.starter == Starter::User) {
            const DataOwner::Taken taken = DataOwner::takeFolder(dir);
            EXPECT_EQ(taken.refusal.isEmpty(), row.runs) << taken.refusal.toStdString();
            if (!row.runs) {
                EXPECT_TRUE(taken.refusal.contains(dir)) << "the box names the folder";
                EXPECT_TRUE(taken.refusal.contains("folder of your own")) << "and says what to change";
            }
        } else {
            EXPECT_EQ(takenByOtherUser(dir), row.runs ? 0 : 1);
        }
        if (row.modeAfter != 0) {
            EXPECT_EQ(modeOf(dir), row.modeAfter) << std::oct << modeOf(dir);
        }
    }
}

// The held folder is judged again by its descriptor: one put in the judged folder's place meanwhile
// (another user's, or the user's left open to the writes of others) is not run in either.
TEST(DataOwner, TheHeldFolderIsJudgedByWhatIsHeld)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's folder is made by chown, which only root may do";
    QTemporaryDir parent;
    const QString dir = parent.filePath("trimlog");
    QDir().mkdir(dir);
    const auto held = [&dir] {
        const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
        const QString refusal = DataOwner::heldFolderRefusal(fd, dir);
        ::close(fd);
        return refusal;
    };
    setMode(dir, 0700);
    EXPECT_EQ(held(), QString());
    setMode(dir, 0770);
    EXPECT_TRUE(held().contains("open to other users")) << held().toStdString();
    setMode(dir, 0700);
    giveToOtherUser(dir);
    EXPECT_TRUE(held().contains("another user of this computer (user 4242)")) << held().toStdString();
}

// A file the program runs on ends the user's alone, and stays where the user keeps it when it can:
// the user's own that others could only read is closed where it stands, through the user's link
// too (the link kept, the file it leads to closed), as is the user's own journal with a second name
// (a backup copy of the folder); another user's file, a data file with a second name, the user's
// own others could write or one in a folder others could write into is replaced by a fresh file of
// the user's holding its contents, and the entry found set aside; what the program must not take
// from another (a journal of another user, or with a second name and open to the writes of others)
// and a link of another user are set aside; a link of the user's to a file of theirs alone stays as
// they made it, and what is no file is left alone.
TEST(DataOwner, MakeOwnLeavesTheUsersOwnSingleFileClosedToOthers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file is made by chown, which only root may do";
    const testsupport::FixedClock clock(QDate(2024, 3, 15), QTime(9, 30));
    enum class After { Kept, ClosedInPlace, TakenOver, SetAside };
    const struct {
        const char* name;
        bool keepContents;
        std::function<void(const QString& path, const QString& elsewhere)> make;
        After after;
        const char* what; // what the entry found was, as the note names it; closed in place, the note's end
        // of the file reached: the user may read and write it, unless they had made it read only
        mode_t modeAfter = 0600;
    } rows[] = {
        {"the user's own", true, [](const QString& p, const QString&) { setMode(p, 0600); }, After::Kept, ""},
        {"the user's own, open to others", true, [](const QString& p, const QString&) { setMode(p, 0666); },
         After::TakenOver, "a file open to other users (mode 0666)"},
        {"the user's own, read only and open to others", true, [](const QString& p, const QString&) { setMode(p, 0444); },
         After::ClosedInPlace, "(mode 0444); it is now closed to them (mode 0400).", 0400},
        {"the user's own, others may read", true, [](const QString& p, const QString&) { setMode(p, 0644); },
         After::ClosedInPlace, "(mode 0644); it is now closed to them (mode 0600)."},
        {"the user's own journal, open to others", false, [](const QString& p, const QString&) { setMode(p, 0640); },
         After::ClosedInPlace, "(mode 0640); it is now closed to them (mode 0600)."},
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
        {"the user's link to a file of theirs others may read", true,
         [](const QString& p, const QString& elsewhere) {
             QFile::rename(p, elsewhere);
             setMode(elsewhere, 0644);
             QFile::link(elsewhere, p);
         },
         After::ClosedInPlace, "(mode 0644); it is now closed to them (mode 0600)."},
        {"the user's link to a file of theirs others may write", true,
         [](const QString& p, const QString& elsewhere) {
             QFile::rename(p, elsewhere);
             setMode(elsewhere, 0646);
             QFile::link(elsewhere, p);
         },
         After::TakenOver, "a link to a file open to other users (mode 0646)"},
        {"the user's link to a file of theirs others may read, in a folder others may write into", true,
         [](const QString& p, const QString& elsewhere) {
             QFile::rename(p, elsewhere);
             setMode(elsewhere, 0644);
             setMode(QFileInfo(elsewhere).absolutePath(), 0777);
             QFile::link(elsewhere, p);
         },
         After::TakenOver, "a link to a file open to other users (mode 0644)"},
        {"another user's, its contents not taken", false, [](const QString& p, const QString&) { giveToOtherUser(p); },
         After::SetAside, "a file of another user"},
        {"the user's journal with a second name (a backup of the folder)", false,
         [](const QString& p, const QString& elsewhere) {
             setMode(p, 0600);
             ::link(QFile::encodeName(p).constData(), QFile::encodeName(elsewhere).constData());
         },
         After::ClosedInPlace, "is a file with another name (a hard link), the user's own and closed to the writes of "
                               "others: used where it stands."},
        {"the user's journal with a second name, others may read", false,
         [](const QString& p, const QString& elsewhere) {
             setMode(p, 0644);
             ::link(QFile::encodeName(p).constData(), QFile::encodeName(elsewhere).constData());
         },
         After::ClosedInPlace, "(mode 0644); it is now closed to them (mode 0600)."},
        {"the user's journal with a second name, others may write", false,
         [](const QString& p, const QString& elsewhere) {
             setMode(p, 0666);
             ::link(QFile::encodeName(p).constData(), QFile::encodeName(elsewhere).constData());
         },
         After::SetAside, "a file with another name (a hard link)"},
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
        {"the user's link to a file of theirs alone", true,
         [](const QString& p, const QString& elsewhere) {
             QFile::rename(p, elsewhere);
             setMode(elsewhere, 0600);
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
        const struct stat before = entryOf(path), reachedBefore = reachedAt(path);
        QStringList notes;
        DataOwner::makeOwn(path, row.keepContents, &notes);

        const struct stat after = entryOf(path);
        switch (row.after) {
        case After::Kept:
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(notes, QStringList{});
            break;
        case After::ClosedInPlace:
            EXPECT_EQ(after.st_ino, before.st_ino) << "the entry stays where the user keeps it, a link too";
            EXPECT_EQ(reachedAt(path).st_ino, reachedBefore.st_ino) << "and so does the file it leads to";
            EXPECT_EQ(reachedAt(path).st_mode & 07777, row.modeAfter);
            EXPECT_FALSE(QFileInfo::exists(aside) || QFileInfo(aside).isSymLink()) << "nothing is set aside";
            ASSERT_EQ(notes.size(), 1);
            EXPECT_TRUE(notes[0].startsWith(path) && notes[0].endsWith(row.what)) << notes[0].toStdString();
            EXPECT_EQ(testsupport::readFile(path), "found");
            break;
        case After::TakenOver:
            EXPECT_NE(after.st_ino, before.st_ino);
            EXPECT_EQ(entryOf(aside).st_ino, before.st_ino) << "what stood there is set aside beside it";
            EXPECT_EQ(notes, QStringList{path + " is " + row.what + ", not the user's own: its contents were copied into "
                                         "a file of the user's own under that name, closed to other users, and what "
                                         "stood there was moved to " + aside + "."});
            EXPECT_TRUE(S_ISREG(after.st_mode));
            EXPECT_EQ(after.st_uid, ::geteuid());
            EXPECT_EQ(after.st_nlink, 1u);
            EXPECT_EQ(after.st_mode & 07777, row.modeAfter);
            EXPECT_EQ(testsupport::readFile(path), "found") << "the contents are kept";
            EXPECT_FALSE(QFileInfo::exists(path + ".part"));
            // What the program writes from now on reaches no other name.
            writeFile(path, "the user's");
            break;
        case After::SetAside:
            EXPECT_FALSE(QFileInfo::exists(path) || QFileInfo(path).isSymLink()) << "the name is free";
            EXPECT_EQ(entryOf(aside).st_ino, before.st_ino);
            EXPECT_EQ(notes, QStringList{path + " is " + row.what + ", not a file the program wrote; it was moved to "
                                         + aside + "."});
            break;
        }
        if (QFileInfo::exists(elsewhere)) {
            EXPECT_EQ(testsupport::readFile(elsewhere), "found") << "what another name leads to is never touched";
        }
    }
}

// A descriptor opened on the user's file while it was open to others keeps reaching what it opened,
// never what the program runs on from then on.
TEST(DataOwner, ADescriptorOpenedBeforeReachesOnlyTheFileSetAside)
{
    const testsupport::FixedClock clock(QDate(2024, 3, 15), QTime(9, 30));
    QTemporaryDir folder;
    const QString path = folder.filePath("tlg.dat");
    writeFile(path, "user's data");
    setMode(path, 0666);
    const int theirs = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(theirs, 0);
    QStringList notes;
    DataOwner::makeOwn(path, true, &notes);
    ASSERT_EQ(::pwrite(theirs, "THEIRS", 6, 0), 6);
    ::close(theirs);
    EXPECT_EQ(testsupport::readFile(path), "user's data");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(testsupport::readFile(path + ".set-aside-20240315-093000"), "THEIRS data");
}

// A copy that cannot be made or put in place leaves the file found as it was, and says so.
TEST(DataOwner, MakeOwnThatCannotCopyLeavesTheFileAndSaysWhy)
{
    for (const FileOps::Op failing : {FileOps::Op::Copy, FileOps::Op::Rename}) {
        SCOPED_TRACE(int(failing));
        QTemporaryDir folder;
        const QString path = folder.filePath("trimlog.ini");
        writeFile(path, "found");
        setMode(path, 0666);
        const struct stat before = entryOf(path);
        QStringList notes;
        {
            const platform::ScopedFileFailure fails([failing](FileOps::Op op, const QString&) { return op == failing; });
            DataOwner::makeOwn(path, true, &notes);
        }
        EXPECT_EQ(entryOf(path).st_ino, before.st_ino);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"trimlog.ini"})
            << "no copy is left behind, nothing set aside";
        const QString head = path + " is a file open to other users (mode 0666), not the user's own, and ";
        EXPECT_EQ(notes, QStringList{failing == FileOps::Op::Copy
                                         ? head + "it could not be copied into a file of the user's own (Simulated "
                                                  "failure on " + path + ".part); the program uses it as it is."
                                         : head + "a copy of the user's own could not take its place: Simulated failure on "
                                               + path});
    }
}

// What a start cut off while it took a file over left beside it (the copy, or after the exchange
// the file found, as open as it was): gone at the next start, once the name stands again; another
// user's entry there set aside; with no file at the name, the copy may be all there is and stays.
TEST(DataOwner, WhatACutOffTakeOverLeftGoesAtTheNextStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file is made by chown, which only root may do";
    const testsupport::FixedClock clock(QDate(2024, 3, 15), QTime(9, 30));
    enum class Part { Removed, SetAside, Stays };
    const struct {
        const char* name;
        bool fileThere;
        bool partTheirs;
        Part after;
    } rows[] = {
        {"the found settings, open to all, beside the user's copy", true, false, Part::Removed},
        {"another user's entry beside the user's copy", true, true, Part::SetAside},
        {"the copy, with nothing at the name", false, false, Part::Stays},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("trimlog.ini"), part = path + ".part";
        if (row.fileThere) {
            writeFile(path, "the user's copy");
            setMode(path, 0600);
        }
        writeFile(part, "found");
        setMode(part, 0666);
        if (row.partTheirs)
            giveToOtherUser(part);
        QStringList notes;
        DataOwner::makeOwn(path, true, &notes);
        EXPECT_EQ(QFileInfo::exists(part), row.after == Part::Stays);
        EXPECT_EQ(QFileInfo::exists(part + ".set-aside-20240315-093000"), row.after == Part::SetAside);
        if (row.after != Part::Stays) {
            EXPECT_FALSE(notes.isEmpty()) << "the log says what went";
        }
        if (row.fileThere) {
            EXPECT_EQ(testsupport::readFile(path), "the user's copy");
        }
    }
}

// A read-only mount of its own: the folder left open to others there cannot be closed.
class ReadOnlyMount {
public:
    ReadOnlyMount(const QString& at, const std::function<void(const QString&)>& fill) : at_(QFile::encodeName(at))
    {
        if (::mount("tmpfs", at_.constData(), "tmpfs", 0, "size=1m") != 0)
            return;
        mounted_ = true;
        fill(at);
        readOnly_ = ::mount(nullptr, at_.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount()
    {
        if (mounted_)
            ::umount2(at_.constData(), MNT_DETACH);
    }
    bool readOnly() const { return readOnly_; }

private:
    QByteArray at_;
    bool mounted_ = false, readOnly_ = false;
};

// A folder of the user's open to others on a disk that can only be read: the box says so and what
// can be done, not to close it with chmod, which cannot work there; by the folder's path and by
// the descriptor the lock holds.
TEST(DataOwner, AnOpenFolderOnAReadOnlyDiskIsToldAsSuch)
{
    QTemporaryDir parent;
    const QString dir = parent.filePath("trimlog");
    const ReadOnlyMount mount(parent.path(), [&dir](const QString&) {
        QDir().mkdir(dir);
        setMode(dir, 0777);
    });
    if (!mount.readOnly())
        GTEST_SKIP() << "a read-only mount needs the right to mount";
    const DataOwner::Taken taken = DataOwner::takeFolder(dir);
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    const QString held = DataOwner::heldFolderRefusal(fd, dir);
    ::close(fd);
    for (const QString& refusal : {taken.refusal, held}) {
        EXPECT_TRUE(refusal.contains(dir)) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("on a disk that can only be read")) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains("mounted for writing")) << refusal.toStdString();
        EXPECT_FALSE(refusal.contains("chmod")) << refusal.toStdString();
    }
    EXPECT_EQ(modeOf(dir), 0777u);
}

TEST(DataOwner, AFolderOpenToOthersIsClosedWithALineForTheLog)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("trimlog");
    ASSERT_TRUE(QDir().mkdir(folder));
    setMode(folder, 02755);
    const QString line = DataOwner::closeToOthers(folder);
    EXPECT_EQ(modeOf(folder), mode_t(02700)) << "the user's own bits stay";
    EXPECT_TRUE(line.contains(folder) && line.contains("2755") && line.contains("2700")) << line.toStdString();
    EXPECT_EQ(DataOwner::closeToOthers(folder), QString()) << "a closed folder needs no line";
}

} // namespace owner_test
