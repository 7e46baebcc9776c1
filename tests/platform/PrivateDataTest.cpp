#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/Compaction.h"
#include "platform/Database.h"
#include "platform/FileModes.h"
#include "platform/FileOps.h"
#include "platform/FirstStart.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ZipArchive.h"
#include "support/TempFolders.h"

#include <cstring>
#include <sqlite3.h>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::FileOps;
using platform::Paths;
using testsupport::TempFolders;

namespace {

mode_t modeOfEntry(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(-1);
}

void makeFile(const QString& path, const QByteArray& content, mode_t mode = 0644)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// The program's file mode mask for one test, the runner's own back afterwards.
struct PrivateFiles {
    mode_t before = ::umask(022);
    PrivateFiles() { platform::makeNewFilesPrivate(); }
    ~PrivateFiles() { ::umask(before); }
};

struct Door {
    const char* name;
    std::function<QString(const TempFolders&)> make; // answers the path it made
    mode_t expected;
};

// A backup of the data file into folder; the archive's path.
QString backupInto(const TempFolders& folders, const QString& folder)
{
    makeFile(folders.dataDir() + "/tlg.dat", "data", 0600);
    const QString data = folders.dataDir() + "/tlg.dat";
    EXPECT_TRUE(platform::ZipArchive::create(folder + "/tlgbak.zip", {{"tlg.dat", data}}).ok());
    return folder + "/tlgbak.zip";
}

} // namespace

// Every way the program makes a file or folder in the data folder gives one closed to other users,
// a shipped file copied in too; what it makes for the user outside keeps the user's own mask.
TEST(PrivateData, WhatTheProgramMakesIsClosedToOtherUsers)
{
    const Door doors[] = {
        {"the first start's folder",
         [](const TempFolders& f) {
             QDir(f.dataDir()).removeRecursively();
             EXPECT_FALSE(platform::FirstStart::provisionDataFolder().failed());
             return f.dataDir();
         },
         0700},
        {"the first start's data file",
         [](const TempFolders& f) {
             QDir(f.dataDir()).removeRecursively();
             EXPECT_FALSE(platform::FirstStart::provisionDataFolder().failed());
             return f.dataDir() + "/tlg.dat";
         },
         0600},
        {"a copy of a file open to all",
         [](const TempFolders& f) {
             makeFile(f.shippedDir() + "/open.dat", "x", 0644);
             EXPECT_TRUE(FileOps::copy(f.shippedDir() + "/open.dat", f.dataDir() + "/copy.dat"));
             return f.dataDir() + "/copy.dat";
         },
         0600},
        {"a log",
         [](const TempFolders& f) {
             EXPECT_TRUE(FileOps::append(f.dataDir() + "/errorlog.txt", "line\r\n"));
             return f.dataDir() + "/errorlog.txt";
         },
         0600},
        {"the settings file",
         [](const TempFolders&) {
             EXPECT_TRUE(platform::Settings::write("Software\\Test", "Name", "value"));
             return platform::Settings::filePath();
         },
         0600},
        {"a data file SQLite makes",
         [](const TempFolders& f) {
             platform::Database db;
             EXPECT_TRUE(db.open(f.dataDir() + "/tlg.cmp", platform::OpenMode::CreateIfMissing).ok());
             EXPECT_TRUE(db.execute("CREATE TABLE t (x)"));
             return f.dataDir() + "/tlg.cmp";
         },
         0600},
        {"a folder", [](const TempFolders& f) {
             EXPECT_TRUE(FileOps::makePath(f.dataDir() + "/Backup/inner"));
             return f.dataDir() + "/Backup";
         },
         0700},
        {"a backup archive in the data folder", [](const TempFolders& f) { return backupInto(f, f.dataDir()); }, 0600},
        {"a backup archive the user places outside", [](const TempFolders& f) { return backupInto(f, f.shippedDir()); },
         0644},
    };
    for (const Door& door : doors) {
        TempFolders folders(TempFolders::Shipped::Temporary);
        folders.writeShippedFile("tlg2x.dat", "SQLite format 3");
        ::chmod(QFile::encodeName(folders.shippedDir() + "/tlg2x.dat").constData(), 0644);
        PrivateFiles privateFiles;
        const QString made = door.make(folders);
        EXPECT_EQ(modeOfEntry(made), door.expected) << door.name << ": mode " << std::oct << modeOfEntry(made);
    }
}

// What the start opens must be a regular file, or nothing: anything else would keep it waiting for
// ever (a FIFO) or cannot be read as a file. Through a link as well.
TEST(PrivateData, OnlyARegularFileCanBeOpened)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("file"), fifo = dir.filePath("fifo"), folder = dir.filePath("folder");
    makeFile(file, "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(folder));
    QFile::link(file, dir.filePath("to-file"));
    QFile::link(fifo, dir.filePath("to-fifo"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = QFile::encodeName(dir.filePath("socket"));
    std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    using Kind = FileOps::Found::Kind;
    const std::pair<const char*, Kind> rows[] = {
        {"missing", Kind::Nothing}, {"file", Kind::Own},        {"to-file", Kind::Own},   {"fifo", Kind::Foreign},
        {"to-fifo", Kind::Foreign}, {"folder", Kind::Foreign}, {"socket", Kind::Foreign},
    };
    for (const auto& [name, kind] : rows)
        EXPECT_EQ(FileOps::judgeForOpening(dir.filePath(name)).kind, kind) << name;
    EXPECT_EQ(FileOps::judgeForOpening(dir.filePath("to-fifo")).what, "a link to a special file");
    // A log line meets the FIFO without waiting for a reader, and is not written.
    EXPECT_FALSE(FileOps::append(fifo, "line\r\n"));
    EXPECT_FALSE(FileOps::append(dir.filePath("to-fifo"), "line\r\n"));
    EXPECT_FALSE(FileOps::append(folder, "line\r\n"));
    EXPECT_TRUE(FileOps::append(file, "line\r\n"));
    ::close(sock);
}

// Once the data folder this copy holds is moved away and another stands at its path, nothing is
// written by that path, by any door that writes into the data folder; while it stays, all write.
TEST(PrivateData, NothingIsWrittenIntoAnotherFolderAtTheHeldFoldersPath)
{
    TempFolders folders;
    struct stat held {};
    ASSERT_EQ(::stat(QFile::encodeName(folders.dataDir()).constData(), &held), 0);
    Paths::holdDataDir(held.st_dev, held.st_ino);
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("outside.txt");
    makeFile(outside, "x");
    makeFile(folders.dataDir() + "/notes.txt", "the user's", 0600);
    const std::pair<const char*, std::function<bool()>> doors[] = {
        {"a setting", [] { return platform::Settings::write("Software\\Test", "Name", "value"); }},
        {"a log line", [&] { return FileOps::append(folders.dataDir() + "/errorlog.txt", "line\r\n"); }},
        {"a copy", [&] { return FileOps::copy(outside, folders.dataDir() + "/copy.dat", true); }},
        {"a folder", [&] { return FileOps::makePath(folders.dataDir() + "/Backup"); }},
        {"a backup of a file of the data folder's", [&] {
             return platform::ZipArchive::create(elsewhere.filePath("tlgbak.zip"),
                                                 {{"notes.txt", folders.dataDir() + "/notes.txt"}}).ok();
         }},
        {"a settings batch", [] {
             platform::Settings::Batch batch;
             platform::Settings::write("Software\\Test", "Batch", "value");
             return batch.end();
         }},
        {"a settings unit", [] {
             platform::Settings::Unit unit(1);
             platform::Settings::write("Software\\Test", "Unit", "value");
             return unit.prepare();
         }},
    };
    // The data file: compacted, and opened again, only while the folder stays.
    platform::Database db;
    auto compacted = [&] {
        return platform::Compaction::compact(db, folders.dataDir() + "/tlg.cmp").ok && db.isOpen();
    };
    ASSERT_TRUE(db.open(folders.dataDir() + "/tlg.dat", platform::OpenMode::CreateIfMissing).ok());
    ASSERT_TRUE(db.execute("CREATE TABLE t (x)"));
    const std::pair<const char*, std::function<bool()>> dataDoors[] = {
        {"a compaction", compacted},
        {"an open of the data file", [&] { return db.reopen().ok(); }},
    };
    for (const auto& [name, write] : doors)
        EXPECT_TRUE(write()) << name << " while the folder stays";
    for (const auto& [name, use] : dataDoors)
        EXPECT_TRUE(use()) << name << " while the folder stays";
    const QString moved = folders.dataDir() + "-moved";
    ASSERT_TRUE(QDir().rename(folders.dataDir(), moved));
    ASSERT_TRUE(QDir().mkdir(folders.dataDir()));
    makeFile(folders.dataDir() + "/notes.txt", "another folder's", 0600);
    EXPECT_TRUE(Paths::dataDirMoved());
    for (const auto& [name, write] : doors)
        EXPECT_FALSE(write()) << name << " once the folder moved";
    EXPECT_FALSE(compacted()) << "a compaction once the folder moved";
    EXPECT_TRUE(db.isOpen()) << "the compaction kept the held file open";
    const platform::OpenResult reopened = db.reopen();
    EXPECT_EQ(reopened.code, SQLITE_READONLY_DBMOVED) << "an open of another folder's file: " << reopened.message.toStdString();
    EXPECT_EQ(QDir(folders.dataDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"notes.txt"})
        << "the folder now at the path got nothing";
    Paths::releaseDataDir();
    QDir(moved).removeRecursively();
}
