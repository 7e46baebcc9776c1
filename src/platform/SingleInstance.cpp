#include "platform/SingleInstance.h"

#include "platform/DataOwner.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

namespace platform {
namespace {

const QByteArray activateMessage = QByteArrayLiteral("activate\n");

// The data folder itself, however it is reached (a link, another spelling of its path): its
// device and inode. A folder not made yet goes by its path with every link resolved that exists.
QByteArray folderIdentity(const QString& dataDir)
{
    struct stat info {};
    if (::stat(QFile::encodeName(dataDir).constData(), &info) == 0)
        return QByteArrayLiteral("inode:") + QByteArray::number(quint64(info.st_dev)) + ':'
            + QByteArray::number(quint64(info.st_ino));
    const QString canonical = QFileInfo(dataDir).canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? QDir(dataDir).absolutePath() : canonical).toUtf8();
}

// Short enough for any socket path, distinct for every data folder.
QByteArray nameFor(const QString& dataDir)
{
    return QCryptographicHash::hash(folderIdentity(dataDir), QCryptographicHash::Sha256).toHex().left(24);
}

// A folder of this user that no one else may enter.
bool closedToOthers(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Made with mode 0700 when missing; one already there must be a folder itself, never a link.
bool privateFolder(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && closedToOthers(info);
}

// Where this user's copies meet: a folder of their own in XDG_RUNTIME_DIR when that is theirs and
// closed to others, else one made in the temporary folder. A place another user holds, or one too
// long for a socket's path, is passed over.
QString socketPathFor(const QByteArray& name)
{
    QList<QByteArray> places;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime.startsWith('/') && ::stat(runtime.constData(), &info) == 0 && closedToOthers(info))
        places << runtime + "/trimlog";
    places << QFile::encodeName(QDir::tempPath()) + "/trimlog-" + QByteArray::number(::geteuid());
    for (const QByteArray& place : places) {
        const QByteArray path = place + '/' + name;
        if (size_t(path.size()) < sizeof(sockaddr_un::sun_path) && privateFolder(place))
            return QFile::decodeName(path);
    }
    return {};
}

// The holder of the flock on the folder open as fd, when a process of another user holds it: the
// kernel's table of locks names its process by the folder's device and inode. A folder open to
// others before it was closed may still be held so.
QString anotherUsersHold(int fd)
{
    struct stat folder {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::fstat(fd, &folder) != 0 || !locks.open(QIODevice::ReadOnly))
        return {};
    const QByteArray node = QByteArray::number(major(folder.st_dev), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(minor(folder.st_dev), 16).rightJustified(2, '0') + ':'
                            + QByteArray::number(quint64(folder.st_ino));
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields[1] != "FLOCK" || fields[5] != node)
            continue;
        struct stat process {};
        if (::stat(("/proc/" + fields[4]).constData(), &process) == 0 && process.st_uid != ::geteuid())
            return QStringLiteral("user %1, process %2").arg(process.st_uid).arg(QString::fromLatin1(fields[4]));
    }
    return {};
}

// The folder itself, as every link to it and spelling of its path reach it, never a file in it: a
// file can be removed while its holder runs, and a second copy would then lock a new one.
int openFolder(const QString& dataDir)
{
    return ::open(QFile::encodeName(dataDir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDir, QObject* parent)
    : QObject(parent)
    , m_dataDir(dataDir)
    , m_socketPath(socketPathFor(nameFor(dataDir)))
{
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: a copy that takes the lock next makes its own socket there.
    delete m_server;
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        Paths::releaseDataDir();
    }
}

QString SingleInstance::serverName() const { return m_socketPath; }

bool SingleInstance::isPrimary() const { return m_lockFd >= 0; }

QString SingleInstance::failure() const { return m_failure; }

QString SingleInstance::otherUsersHolder() const { return m_otherUsersHolder; }

QStringList SingleInstance::takeNotes() { return std::exchange(m_notes, {}); }

bool SingleInstance::tryBecomePrimary()
{
    if (isPrimary())
        return true;
    m_failure.clear();
    m_otherUsersHolder.clear();
    const int fd = openFolder(m_dataDir);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            m_failure = m_dataDir + QStringLiteral(": ") + FileOps::errorText(errno);
        else
            m_otherUsersHolder = anotherUsersHold(fd);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // A folder put in the judged one's place meanwhile is not run in either.
    if (const QString refusal = DataOwner::heldFolderRefusal(fd, m_dataDir); !refusal.isEmpty()) {
        m_failure = refusal;
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    struct stat held {};
    if (::fstat(fd, &held) == 0)
        Paths::holdDataDir(quint64(held.st_dev), quint64(held.st_ino));
    listen();
    return true;
}

bool SingleInstance::lockHeldElsewhere() const
{
    const int fd = openFolder(m_dataDir);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

void SingleInstance::listen()
{
    if (m_socketPath.isEmpty()) {
        m_notes << QStringLiteral("No folder of this user's own for the program's socket: a later copy cannot call "
                                  "this one to the front.");
        return;
    }
    // A socket left by a copy that was killed would keep listen() from working; only the lock's
    // holder removes it.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    if (!m_server->listen(m_socketPath))
        m_notes << QStringLiteral("%1: %2; a later copy cannot call this one to the front.")
                       .arg(m_socketPath, m_server->errorString());
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessages(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            readMessages(socket);
            socket->deleteLater();
        });
        readMessages(socket);
    }
}

void SingleInstance::readMessages(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        if (socket->readLine() == activateMessage)
            Q_EMIT activationRequested();
    }
}

bool SingleInstance::sendActivate(int timeoutMs)
{
    if (m_socketPath.isEmpty())
        return false;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(qMax<qint64>(0, timeoutMs - waited.elapsed())))) {
            socket.write(activateMessage);
            const bool sent = socket.bytesToWrite() == 0 || socket.waitForBytesWritten(timeoutMs);
            socket.disconnectFromServer();
            return sent;
        }
        // The holder listens a moment after it took the lock.
        if (waited.elapsed() >= timeoutMs || !lockHeldElsewhere())
            return false;
        QThread::msleep(50);
    }
}

} // namespace platform
