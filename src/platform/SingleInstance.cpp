#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/stat.h>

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

// Short enough for a socket path, distinct for every data folder.
QString nameFor(const QString& dataDir)
{
    const QByteArray hash = QCryptographicHash::hash(folderIdentity(dataDir), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("trimlog-") + QString::fromLatin1(hash);
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDir, QObject* parent)
    : QObject(parent)
    , m_name(nameFor(dataDir))
    , m_lock(std::make_unique<QLockFile>(lockFilePath()))
{
    // Held for the whole run: only a dead holder makes a lock stale, never its age.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockFilePath() const { return QDir::tempPath() + u'/' + m_name + QStringLiteral(".lock"); }

QString SingleInstance::serverName() const { return m_name; }

bool SingleInstance::isPrimary() const { return m_server != nullptr; }

bool SingleInstance::tryBecomePrimary()
{
    if (isPrimary())
        return true;
    if (!m_lock->tryLock(0))
        return false;
    // A socket file left by a copy that died would keep listen() from working.
    QLocalServer::removeServer(m_name);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        // Still the only copy: it just cannot be called to the front.
        qWarning("Single instance: cannot listen on %s: %s", qPrintable(m_name), qPrintable(server->errorString()));
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    m_server = server;
    return true;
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
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(activateMessage);
    const bool sent = socket.bytesToWrite() == 0 || socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}

} // namespace platform
