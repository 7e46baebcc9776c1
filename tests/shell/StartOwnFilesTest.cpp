// The program runs only on files the user owns: each file it runs on in the data folder (the data
// file, the settings file, the logs), found as another user's file, as a file with a second name
// elsewhere or as a file of the user's open to others' writes, is after the start the user's own
// single copy, closed to others, with the contents found; the entry found is set aside beside it
// and gets nothing the program writes from then on; the error log says what was done. SQLite's
// journal or write-ahead log of another user, or with a second name and open to the writes of
// others, is set aside, never rolled into the user's file, and the user is told; the user's own
// with a second name (a hard-link copy of the folder) is rolled in where it stands.

#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltest {
namespace {

namespace keys = platform::keys;

constexpr uid_t AnotherUser = 4242;

enum class FoundAs { AnotherUsers, SecondName, OpenToOthers, SecondNameOpenToOthers, FolderCopied };

constexpr char UnfinishedChange[] = "Unfinished Change Not Used";

struct stat entryAt(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

const QByteArray EarlierLogLine = QByteArrayLiteral("3/1/2024 9:00:00 AM - written before the start\r\n");

class StartOwnFilesBase : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user's file is made by chown, which only root may do";
    }

    QString inFolder(const QString& name) const { return folders->dataDir() + u'/' + name; }
    QString elsewhere(const QString& name) const { return outside.filePath(name + QStringLiteral(".theirs")); }

    // What another user, or the user's earlier version of the program, left at path.
    void make(const QString& path, FoundAs kind)
    {
        const QByteArray name = QFile::encodeName(path);
        switch (kind) {
        case FoundAs::AnotherUsers:
            ASSERT_EQ(::chown(name.constData(), AnotherUser, AnotherUser), 0);
            ASSERT_EQ(::chmod(name.constData(), 0666), 0);
            break;
        case FoundAs::SecondName:
            ASSERT_EQ(::link(name.constData(), QFile::encodeName(elsewhere(QFileInfo(path).fileName())).constData()), 0);
            break;
        case FoundAs::OpenToOthers: ASSERT_EQ(::chmod(name.constData(), 0666), 0); break;
        case FoundAs::SecondNameOpenToOthers:
            ASSERT_EQ(::chmod(name.constData(), 0666), 0);
            make(path, FoundAs::SecondName);
            break;
        // The user's backup: every file of the folder given a second name in another.
        case FoundAs::FolderCopied:
            for (const QFileInfo& file : QDir(QFileInfo(path).path()).entryInfoList(QDir::Files))
                make(file.filePath(), FoundAs::SecondName);
            break;
        }
    }

    QStringList setAside(const QString& path) const
    {
        const QFileInfo info(path);
        return info.dir().entryList({info.fileName() + QStringLiteral(".set-aside-*")},
                                    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // The line the start logs for what it found at path.
    static QString lineFor(const QString& path, FoundAs kind, bool contentsTaken)
    {
        const QString end = contentsTaken ? QStringLiteral(", not the user's own: its contents were copied")
                                          : QStringLiteral(", not a file the program wrote; it was moved to");
        switch (kind) {
        case FoundAs::AnotherUsers: return path + QStringLiteral(" is a file of another user") + end;
        case FoundAs::SecondName: return path + QStringLiteral(" is a file with another name (a hard link)") + end;
        // The user's own, whoever opened it meanwhile: taken over whatever it is.
        case FoundAs::OpenToOthers:
            return path + QStringLiteral(" is a file open to other users (mode 0666), not the user's own: its contents "
                                         "were copied");
        case FoundAs::SecondNameOpenToOthers: return lineFor(path, FoundAs::SecondName, contentsTaken);
        // The user's own journal, closed to the writes of others.
        case FoundAs::FolderCopied:
            return path + QStringLiteral(" is a file with another name (a hard link), the user's own and closed to the "
                                         "writes of others: used where it stands.");
        }
        return {};
    }

    void expectLogged(const QString& line) const
    {
        const QStringList log = logLines();
        EXPECT_EQ(log.filter(line).size(), 1) << log.join(u'\n').toStdString();
    }

    QTemporaryDir outside;
};

// ---- the files the program runs on ----

const char* const RunOnNames[] = {"tlg.dat", "trimlog.ini", "errorlog.txt", "import_log.txt", "foodexer_log.txt"};

class StartOwnFiles : public StartOwnFilesBase, public ::testing::WithParamInterface<std::tuple<const char*, FoundAs>> {
protected:
    QString name() const { return QString::fromLatin1(std::get<0>(GetParam())); }
    bool isLog() const { return name().endsWith(QStringLiteral(".txt")); }

    void leaveContents()
    {
        changeDataFile({"INSERT INTO people (PersonID, PersonName, Goal) VALUES (1, 'Ann', 150)",
                        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-01', 180)"});
        store(keys::ShowLoss, QStringLiteral("-1"));
        for (const char* log : {"errorlog.txt", "import_log.txt", "foodexer_log.txt"})
            folders->writeDataFile(QString::fromLatin1(log), EarlierLogLine);
    }

    // The program reads what was found there.
    void expectContentsKept() const
    {
        if (name() == QLatin1String("tlg.dat"))
            EXPECT_EQ(core::LookupValue("PersonName", "people", "PersonID = 1"), "Ann");
        else if (name() == QLatin1String("trimlog.ini"))
            EXPECT_EQ(stored(keys::ShowLoss), "-1");
        else
            EXPECT_TRUE(testsupport::readFile(inFolder(name())).startsWith(EarlierLogLine));
    }

    // The user's next change, once the program runs: a row, a setting (Qt rewrites the file), a line.
    void change() const
    {
        if (name() == QLatin1String("tlg.dat"))
            ASSERT_TRUE(core::MainDB().execute("UPDATE people SET PersonName = 'Bea' WHERE PersonID = 1"));
        else if (name() == QLatin1String("trimlog.ini"))
            store(keys::ShowSplash, QStringLiteral("0"));
        else
            core::AppendLogLine(inFolder(name()), QStringLiteral("written after the start"));
    }

    void expectOwnSingleClosedFile() const
    {
        const struct stat now = entryAt(inFolder(name()));
        EXPECT_TRUE(S_ISREG(now.st_mode));
        EXPECT_EQ(now.st_uid, ::geteuid());
        EXPECT_EQ(now.st_nlink, 1u);
        EXPECT_EQ(now.st_mode & 07777, 0600u);
    }
};

TEST_P(StartOwnFiles, TheProgramRunsOnTheUsersOwnSingleCopy)
{
    const FoundAs kind = std::get<1>(GetParam());
    const QString path = inFolder(name());
    leaveContents();
    make(path, kind);
    const struct stat found = entryAt(path);
    const QByteArray foundBytes = testsupport::readFile(path);

    installProgramHooks();
    ASSERT_NE(runMain(), nullptr);

    expectOwnSingleClosedFile();
    expectContentsKept();
    expectLogged(lineFor(path, kind, true));
    const QStringList aside = setAside(path);
    ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
    const QString foreign = QFileInfo(path).dir().filePath(aside[0]);
    EXPECT_EQ(entryAt(foreign).st_ino, found.st_ino) << "the entry found is set aside beside it";

    // What the user does from now on reaches the user's copy, not the file another can read.
    change();
    expectOwnSingleClosedFile();
    EXPECT_EQ(testsupport::readFile(foreign), foundBytes);
    if (kind == FoundAs::SecondName) {
        EXPECT_EQ(testsupport::readFile(elsewhere(name())), foundBytes);
    }
}

std::string ownFileCaseName(const ::testing::TestParamInfo<std::tuple<const char*, FoundAs>>& info)
{
    const char* names[] = {"AnotherUsers", "SecondName", "OpenToOthers"};
    QString file = QString::fromLatin1(std::get<0>(info.param));
    file.replace(u'.', u'_');
    return file.toStdString() + '_' + names[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(NamesAndKinds, StartOwnFiles,
                         ::testing::Combine(::testing::ValuesIn(RunOnNames),
                                            ::testing::Values(FoundAs::AnotherUsers, FoundAs::SecondName, FoundAs::OpenToOthers)),
                         ownFileCaseName);

// ---- SQLite's journal and write-ahead log ----

enum class Journal { Rollback, WriteAhead };

// A crash in the middle of a change of every weighing: with a rollback journal, part of the change
// was written into the file and the journal puts the file back as it was; with a write-ahead log,
// the change was committed into the log and the log brings it into the file.
class StartOwnJournal : public StartOwnFilesBase, public ::testing::WithParamInterface<std::tuple<Journal, FoundAs>> {
protected:
    static constexpr int Weighings = 3000;

    Journal journalKind() const { return std::get<0>(GetParam()); }
    QString journal() const
    {
        return core::mainDbFile() + (journalKind() == Journal::Rollback ? QStringLiteral("-journal") : QStringLiteral("-wal"));
    }

    void leaveCrashedChange()
    {
        changeDataFile({"INSERT INTO people (PersonID, PersonName, Goal) VALUES (1, 'Ann', 150)",
                        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) "
                                       "SELECT 1, date('2000-01-01', '+' || i || ' days'), 180 FROM n")
                            .arg(Weighings - 1)});
        const QString data = core::mainDbFile();
        const QString image = outside.filePath(QStringLiteral("image.dat"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(data).constData(), &db), SQLITE_OK);
        // Rollback: a cache of a page or two, so that the change reaches the file before its commit.
        const char* change = journalKind() == Journal::Rollback
                                 ? "PRAGMA cache_size = 1; PRAGMA cache_spill = 1; BEGIN; "
                                   "UPDATE weight_loss SET ThisWeight = 181 WHERE PersonID = 1"
                                 : "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                                   "UPDATE weight_loss SET ThisWeight = 181 WHERE PersonID = 1";
        ASSERT_EQ(sqlite3_exec(db, change, nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_TRUE(QFile::copy(data, image));
        ASSERT_TRUE(QFile::copy(journal(), image + QStringLiteral(".log")));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        for (const QString& left : {data, journal(), data + QStringLiteral("-shm")})
            QFile::remove(left);
        ASSERT_TRUE(QFile::copy(image, data));
        ASSERT_TRUE(QFile::rename(image + QStringLiteral(".log"), journal()));
        ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), 0600), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(journal()).constData(), 0600), 0);
        withoutJournal = changedWeighings(image);
        withJournal = journalKind() == Journal::Rollback ? 0 : Weighings;
        ASSERT_NE(withoutJournal, withJournal);
        ASSERT_GE(withoutJournal, 0);
    }

    // The weighings the change reached in the file at path, read without a journal or log.
    static int changedWeighings(const QString& path)
    {
        platform::Database db;
        if (!db.open(path).ok())
            return -1;
        return db.scalar("SELECT count(*) FROM weight_loss WHERE PersonID = 1 AND ThisWeight = 181").toInt();
    }

    int withoutJournal = 0, withJournal = 0;
};

TEST_P(StartOwnJournal, OnlyTheUsersOwnIsRolledIntoTheFile)
{
    const FoundAs kind = std::get<1>(GetParam());
    leaveCrashedChange();
    make(journal(), kind);
    const struct stat found = entryAt(journal());
    const QByteArray foundBytes = testsupport::readFile(journal());
    const bool inPlace = kind == FoundAs::SecondName || kind == FoundAs::FolderCopied;
    const bool theUsersOwn = inPlace || kind == FoundAs::OpenToOthers;
    if (!theUsersOwn)
        responder.expectBox(QString::fromLatin1(UnfinishedChange), platform::Answer::Ok);

    installProgramHooks();
    ASSERT_NE(runMain(), nullptr);

    const int changed =
        core::MainDB().scalar("SELECT count(*) FROM weight_loss WHERE PersonID = 1 AND ThisWeight = 181").toInt();
    expectLogged(lineFor(journal(), inPlace ? FoundAs::FolderCopied : kind, false));
    const QStringList aside = setAside(journal());
    if (theUsersOwn) {
        EXPECT_EQ(changed, withJournal) << "the user's own journal is rolled into the file";
        EXPECT_FALSE(QFileInfo::exists(journal()));
    } else {
        EXPECT_EQ(changed, withoutJournal) << "another's journal is never rolled into the user's file";
    }
    if (inPlace) {
        EXPECT_EQ(aside, QStringList{}) << "rolled in where it stands";
        EXPECT_EQ(testsupport::readFile(elsewhere(QFileInfo(journal()).fileName())), foundBytes)
            << "the backup's copy keeps it";
        return;
    }
    ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
    const QString foreign = QFileInfo(journal()).dir().filePath(aside[0]);
    EXPECT_EQ(entryAt(foreign).st_ino, found.st_ino);
    EXPECT_EQ(testsupport::readFile(foreign), foundBytes);
}

std::string journalCaseName(const ::testing::TestParamInfo<std::tuple<Journal, FoundAs>>& info)
{
    const char* journals[] = {"Rollback", "WriteAhead"};
    const char* names[] = {"AnotherUsers", "SecondName", "OpenToOthers", "SecondNameOpenToOthers", "FolderCopied"};
    return std::string(journals[int(std::get<0>(info.param))]) + '_' + names[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(JournalsAndKinds, StartOwnJournal,
                         ::testing::Combine(::testing::Values(Journal::Rollback, Journal::WriteAhead),
                                            ::testing::Values(FoundAs::AnotherUsers, FoundAs::SecondName,
                                                              FoundAs::OpenToOthers, FoundAs::SecondNameOpenToOthers,
                                                              FoundAs::FolderCopied)),
                         journalCaseName);

// ---- a save's pending copy of the settings ----

// A copy a committed save left, open to others: it takes the settings' place closed to them.
TEST_F(StartOwnFilesBase, ASavesCopyOfTheSettingsTakesTheirPlaceClosedToOthers)
{
    changeDataFile({"INSERT INTO people (PersonID, PersonName, Goal) VALUES (1, 'Ann', 150)",
                    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-01', 180)",
                    "PRAGMA user_version = 7"});
    store(keys::ShowLoss, QStringLiteral("-1"));
    const QString pending = platform::Settings::pendingFilePath();
    folders->writeDataFile(QFileInfo(pending).fileName(),
                           "[Save]\nStamp=7\n\n[Software]\nNorvale%20Software\\Trimlog\\2.0\\ShowLoss=0\n");
    make(pending, FoundAs::OpenToOthers);

    installProgramHooks();
    ASSERT_NE(runMain(), nullptr);

    EXPECT_EQ(stored(keys::ShowLoss), "0") << "the save's copy is in place";
    EXPECT_EQ(entryAt(platform::Settings::filePath()).st_mode & 07777, 0600u);
    expectLogged(pending + QStringLiteral(" was open to other users of this computer (mode 0666); it is now closed "
                                          "to them (mode 0600)."));
    EXPECT_FALSE(QFileInfo::exists(pending));
}

} // namespace
} // namespace shelltest
