#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/SingleInstance.h"
#include "support/EventBound.h"
#include "support/TempFolders.h"

#include <csignal>
#include <cstring>
#include <memory>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::SingleInstance;
using testsupport::TempFolders;

namespace {

// A user of this computer who is not the one running the tests (a number without an account).
constexpr uid_t OtherUser = 4242;

// The data folder, and the same folder by every other spelling of its path: through a link to it,
// through a link to the folder above it, with a trailing slash, with "/./" in it.
struct Spellings {
    explicit Spellings(const QString& dataDir)
    {
        const QString home = QFileInfo(dataDir).absolutePath();
        const QString folderLink = links.filePath(QStringLiteral("data"));
        const QString homeLink = links.filePath(QStringLiteral("home"));
        QFile::link(dataDir, folderLink);
        QFile::link(home, homeLink);
        const QString name = QFileInfo(dataDir).fileName();
        others = {folderLink, homeLink + u'/' + name, folderLink + QStringLiteral("/"), home + QStringLiteral("/./") + name};
        all = QStringList{dataDir} + others;
    }
    QTemporaryDir links;
    QStringList others;
    QStringList all;
};

// A copy of the program started as a process of its own (tests/platform/SingleInstanceCopy.cpp).
class Copy {
public:
    Copy(const QString& dataDir, const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(TRIMLOG_SINGLE_INSTANCE_COPY), {dataDir});
    }
    ~Copy()
    {
        resume();
        m_process.kill();
        m_process.waitForFinished();
    }
    // The next line the copy says; empty when it says none in time.
    QString said(int timeoutMs = testsupport::EventBoundMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!m_process.canReadLine() && waited.elapsed() < timeoutMs)
            m_process.waitForReadyRead(int(timeoutMs - waited.elapsed()));
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    void stop() { ::kill(pid_t(m_process.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(m_process.processId()), SIGCONT); }
    void killNow()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// Another user takes every name of the data folder they can reach in a shared temporary folder:
// a lock and a socket named after the folder, and the place of this user's meeting folder, with a
// socket in it. Whatever reaches their sockets is kept.
class OtherUsersNames {
public:
    OtherUsersNames(const QString& shared, const QString& name)
        : m_lock(QFile::encodeName(shared + u'/' + name + QStringLiteral(".lock")))
        , m_socket(QFile::encodeName(shared + u'/' + name))
        , m_place(QFile::encodeName(shared + QStringLiteral("/trimlog-") + QString::number(::geteuid())))
        , m_inPlace(m_place + '/' + QFile::encodeName(name))
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_heard) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
            squat(ready[1]);
        ::close(ready[1]);
        ::close(m_heard[1]);
        char byte = 0;
        m_ready = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~OtherUsersNames()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_heard[0]);
        for (const QByteArray& path : {m_inPlace, m_socket})
            ::unlink(path.constData());
        for (const QByteArray& path : {m_place, m_lock})
            ::rmdir(path.constData());
    }
    bool ready() const { return m_ready; }
    // What reached the other user's sockets so far.
    QByteArray heard() const
    {
        QByteArray all;
        char buffer[256];
        pollfd waiting{m_heard[0], POLLIN, 0};
        while (::poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN)) {
            const ssize_t n = ::read(m_heard[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            all.append(buffer, n);
        }
        return all;
    }

private:
    // In the forked child, as the other user: system calls only, until the test's kill.
    [[noreturn]] void squat(int ready)
    {
        if (::setgroups(0, nullptr) != 0 || ::setgid(OtherUser) != 0 || ::setuid(OtherUser) != 0)
            ::_exit(1);
        ::mkdir(m_lock.constData(), 0700);
        ::mkdir(m_place.constData(), 0700);
        pollfd listeners[2];
        const QByteArray* paths[] = {&m_socket, &m_inPlace};
        for (int i = 0; i < 2; ++i) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, paths[i]->constData(), sizeof address.sun_path - 1);
            listeners[i] = {::socket(AF_UNIX, SOCK_STREAM, 0), POLLIN, 0};
            ::bind(listeners[i].fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
            ::chmod(paths[i]->constData(), 0777);
            ::listen(listeners[i].fd, 8);
        }
        if (::write(ready, "r", 1) != 1)
            ::_exit(1);
        for (;;) {
            if (::poll(listeners, 2, -1) <= 0)
                continue;
            for (const pollfd& listener : listeners) {
                if (!(listener.revents & POLLIN))
                    continue;
                const int caller = ::accept(listener.fd, nullptr, nullptr);
                char buffer[256];
                const ssize_t n = ::read(caller, buffer, sizeof buffer);
                if (n > 0 && ::write(m_heard[1], buffer, size_t(n)) != n)
                    ::_exit(1);
                ::close(caller);
            }
        }
    }

    const QByteArray m_lock, m_socket, m_place, m_inPlace;
    pid_t m_pid = -1;
    int m_heard[2] = {-1, -1};
    bool m_ready = false;
};

// The environment of a copy: a variable set to a value, or removed when its value is empty.
QProcessEnvironment environment(const QStringList& changes)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& change : changes) {
        const QString name = change.section(u'=', 0, 0), value = change.section(u'=', 1);
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    return environment;
}

// A folder of the given mode; true when made.
bool makeFolder(const QString& path, mode_t mode)
{
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

TEST(SingleInstance, SecondCopyIsRefusedAndCallsTheFirstToTheFront)
{
    TempFolders folders;
    SingleInstance first(folders.dataDir());
    SingleInstance second(folders.dataDir());
    ASSERT_TRUE(first.tryBecomePrimary());
    EXPECT_TRUE(first.isPrimary());
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_FALSE(second.isPrimary());
    EXPECT_EQ(second.failure(), QString()) << "held, not failed";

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
    const Spellings spellings(folders.dataDir());

    SingleInstance first(folders.dataDir());
    ASSERT_TRUE(first.tryBecomePrimary());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    for (const QString& path : spellings.others) {
        SingleInstance second(path);
        EXPECT_EQ(second.serverName(), first.serverName()) << path.toStdString();
        EXPECT_FALSE(second.tryBecomePrimary()) << path.toStdString();
        EXPECT_TRUE(second.sendActivate()) << path.toStdString();
    }
    for (int i = 0; i < 50 && activations.count() < spellings.others.size(); ++i)
        activations.wait(testsupport::EventBoundMs / 50);
    EXPECT_EQ(activations.count(), spellings.others.size());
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

// A copy killed while it held the data folder leaves its socket behind: the next copy takes the
// folder, puts its own socket there, and is reached.
TEST(SingleInstance, TheSocketOfAKilledCopyIsTakenOver)
{
    TempFolders folders;
    SingleInstance instance(folders.dataDir());
    ASSERT_FALSE(instance.serverName().isEmpty());
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(instance.serverName()).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(left);
    ASSERT_TRUE(QFileInfo::exists(instance.serverName()));

    EXPECT_TRUE(instance.tryBecomePrimary());
    SingleInstance second(folders.dataDir());
    EXPECT_FALSE(second.tryBecomePrimary());
    EXPECT_TRUE(second.sendActivate());
}

// A folder that cannot be locked (here, one that is not there) is no folder another copy holds:
// the copy knows why, and no call to the front is tried.
TEST(SingleInstance, AFolderThatCannotBeLockedSaysWhy)
{
    TempFolders folders;
    SingleInstance copy(folders.dataDir() + QStringLiteral("/gone"));
    EXPECT_FALSE(copy.tryBecomePrimary());
    EXPECT_EQ(copy.failure(), folders.dataDir() + QStringLiteral("/gone: No such file or directory"));
}

// Two copies in processes of their own, the second started by each spelling of the folder's path
// while the first holds it: whatever the second's environment, or what befell the first, the
// second never runs beside it, and it calls the first to the front wherever the two can meet.
TEST(SingleInstance, ASecondCopyIsRefusedWhateverItsEnvironment)
{
    TempFolders folders;
    const Spellings spellings(folders.dataDir());
    const QTemporaryDir place;
    const QString runtime = place.filePath(QStringLiteral("run")), temporary = place.filePath(QStringLiteral("tmp")),
                  other = place.filePath(QStringLiteral("other-tmp")),
                  longTemporary = place.filePath(QStringLiteral("tmp-") + QString(120, u'x')),
                  longRuntime = place.filePath(QStringLiteral("run-") + QString(100, u'y'));
    for (const QString& folder : {runtime, temporary, other, longTemporary, longRuntime})
        ASSERT_TRUE(makeFolder(folder, 0700)) << folder.toStdString();
    const QStringList own{"XDG_RUNTIME_DIR=" + runtime, "TMPDIR=" + temporary};
    // What a cleaner of the temporary folder removes: every lock file in it.
    const auto removeLockFiles = [&] {
        for (const QString& name : QDir(temporary).entryList({QStringLiteral("*.lock")}, QDir::Files))
            QFile::remove(temporary + u'/' + name);
    };

    enum class Then { Nothing, StopIt, KillIt, RemoveTheLockFiles };
    const struct Row {
        const char* name;
        QStringList first, second; // what each copy's environment changes
        Then then;
        const char* secondSays;
    } rows[] = {
        {"another TMPDIR", {}, {"TMPDIR=" + other}, Then::Nothing, "held reached"},
        {"no TMPDIR", {}, {"TMPDIR="}, Then::Nothing, "held reached"},
        {"a TMPDIR too long for a socket's path", {"TMPDIR=" + longTemporary}, {"TMPDIR=" + longTemporary}, Then::Nothing,
         "held reached"},
        {"no XDG_RUNTIME_DIR", {"XDG_RUNTIME_DIR="}, {"XDG_RUNTIME_DIR="}, Then::Nothing, "held reached"},
        {"an XDG_RUNTIME_DIR too long for a socket's path", {"XDG_RUNTIME_DIR=" + longRuntime},
         {"XDG_RUNTIME_DIR=" + longRuntime}, Then::Nothing, "held reached"},
        {"the first copy stopped", {}, {}, Then::StopIt, "held reached"},
        {"the first copy killed", {}, {}, Then::KillIt, "primary"},
        {"the temporary folder's lock files removed", {}, {}, Then::RemoveTheLockFiles, "held reached"},
    };
    for (const Row& row : rows) {
        for (const QString& path : spellings.others) {
            SCOPED_TRACE(std::string(row.name) + ", the second by " + path.toStdString());
            Copy first(folders.dataDir(), environment(own + row.first));
            ASSERT_EQ(first.said(), "primary");
            if (row.then == Then::StopIt)
                first.stop();
            if (row.then == Then::KillIt)
                first.killNow();
            if (row.then == Then::RemoveTheLockFiles)
                removeLockFiles();
            Copy second(path, environment(own + row.second));
            const QString said = second.said();
            EXPECT_EQ(said, row.secondSays);
            first.resume();
            if (said == QStringLiteral("held reached")) {
                EXPECT_EQ(first.said(), "activated");
            }
        }
    }
}

// Copies started at the same instant by every spelling of the path: one takes the folder, and
// each of the others calls it to the front.
TEST(SingleInstance, OfCopiesStartedTogetherOneRuns)
{
    TempFolders folders;
    const Spellings spellings(folders.dataDir());
    const QTemporaryDir place;
    ASSERT_TRUE(makeFolder(place.filePath(QStringLiteral("run")), 0700));
    const QProcessEnvironment shared =
        environment({"XDG_RUNTIME_DIR=" + place.filePath(QStringLiteral("run")), "TMPDIR=" + place.path()});
    std::vector<std::unique_ptr<Copy>> copies;
    for (const QString& path : spellings.all + spellings.all)
        copies.push_back(std::make_unique<Copy>(path, shared));
    QStringList said;
    Copy* primary = nullptr;
    for (const auto& copy : copies) {
        said << copy->said();
        if (said.last() == QStringLiteral("primary"))
            primary = copy.get();
    }
    EXPECT_EQ(said.count(QStringLiteral("primary")), 1) << said.join(u',').toStdString();
    EXPECT_EQ(said.count(QStringLiteral("held reached")), copies.size() - 1) << said.join(u',').toStdString();
    ASSERT_NE(primary, nullptr);
    for (std::size_t i = 1; i < copies.size(); ++i)
        EXPECT_EQ(primary->said(), "activated");
}

// Another user of the computer takes every name they can reach in the shared temporary folder,
// and makes a meeting folder of the user's unusable: the user's copy still starts and holds the
// data folder, a second copy of the user's is still refused, and no call reaches the other user.
TEST(SingleInstance, AnotherUserCanNeitherBlockNorHearTheProgram)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's names are made by a process of another user, which only root can start";
    TempFolders folders;
    const Spellings spellings(folders.dataDir());
    const QTemporaryDir place;
    const QString runtime = place.filePath(QStringLiteral("run")),
                  othersRuntime = place.filePath(QStringLiteral("others-run"));
    ASSERT_TRUE(makeFolder(runtime, 0700));
    ASSERT_TRUE(makeFolder(othersRuntime, 0700));
    ASSERT_EQ(::chown(QFile::encodeName(othersRuntime).constData(), OtherUser, OtherUser), 0);
    // Like /tmp: everyone may make entries, each only removes their own.
    QTemporaryDir shared(QDir::rootPath() + QStringLiteral("tmp/trimlog-shared-XXXXXX"));
    ASSERT_TRUE(shared.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const QString name = QFileInfo(SingleInstance(folders.dataDir()).serverName()).fileName();

    const struct Row {
        const char* name;
        QString runtime;
        const char* secondSays;
    } rows[] = {
        {"the user's own XDG_RUNTIME_DIR", runtime, "held reached"},
        // no place to meet: the second copy cannot call the first, and says so
        {"no XDG_RUNTIME_DIR", QString(), "held unreached"},
        {"an XDG_RUNTIME_DIR of the other user's", othersRuntime, "held unreached"},
    };
    for (const Row& row : rows) {
        const OtherUsersNames others(shared.path(), name);
        ASSERT_TRUE(others.ready());
        const QProcessEnvironment copies = environment({"XDG_RUNTIME_DIR=" + row.runtime, "TMPDIR=" + shared.path()});
        for (const QString& path : spellings.all) {
            SCOPED_TRACE(std::string(row.name) + ", by " + path.toStdString());
            Copy first(folders.dataDir(), copies);
            ASSERT_EQ(first.said(), "primary");
            Copy second(path, copies);
            EXPECT_EQ(second.said(), row.secondSays);
        }
        EXPECT_EQ(others.heard(), QByteArray()) << row.name;
    }
}
