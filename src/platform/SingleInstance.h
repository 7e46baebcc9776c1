#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace platform {

// One running copy per data folder. The first copy holds a lock and listens on a local socket,
// both named after the data folder itself (its device and inode, so that a link to it or another
// spelling of its path names the same folder); a later copy asks it to come to the front.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock (a lock left by a copy that died is taken over) and starts listening.
    // False when another running copy holds it.
    bool tryBecomePrimary();
    bool isPrimary() const;

    // Asks the running copy to restore and raise its main window; false when none answered.
    // Does not wait for the other copy to act.
    bool sendActivate(int timeoutMs = 2000);

    QString lockFilePath() const;
    QString serverName() const;

Q_SIGNALS:
    // The primary copy's main window un-minimises, raises and activates itself on this.
    void activationRequested();

private:
    void acceptConnection();
    void readMessages(QLocalSocket* socket);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace platform
