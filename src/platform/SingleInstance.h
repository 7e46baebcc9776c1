#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace platform {

// One running copy per data folder. The first copy holds a kernel lock on the data folder itself for
// as long as it runs: every link to the folder and spelling of its path reach the same lock, no
// environment or temporary folder comes into it, nothing in the folder can be removed to undo it,
// and it goes with its holder however that ends. The first copy listens on a socket in a folder only
// this user can enter, named after the data folder (its device and inode); a later copy asks it
// there to come to the front.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening. False when another running copy holds the data folder,
    // or when the lock cannot be taken at all (failure() then says why).
    bool tryBecomePrimary();
    bool isPrimary() const;
    // Why the last attempt could not take the lock when no other copy was found holding it.
    QString failure() const;
    // Who holds the lock when it is a program of another user of the computer ("user 4242, process
    // 123"): no copy of this user's, which could be called to the front. Empty otherwise.
    QString otherUsersHolder() const;
    // What taking the data folder met: no place to be called to the front. Lines for the log, each
    // given once.
    QStringList takeNotes();

    // Asks the running copy to restore and raise its main window; false when none answered within
    // timeoutMs (while the lock is held it waits that long for its holder to listen). Does not wait
    // for the other copy to act.
    bool sendActivate(int timeoutMs = 2000);

    // The socket's path; empty when this user has no private folder for it.
    QString serverName() const;

Q_SIGNALS:
    // The primary copy's main window un-minimises, raises and activates itself on this.
    void activationRequested();

private:
    bool lockHeldElsewhere() const;
    void listen();
    void acceptConnection();
    void readMessages(QLocalSocket* socket);

    QString m_dataDir;
    QString m_socketPath;
    int m_lockFd = -1;
    QString m_failure;
    QString m_otherUsersHolder;
    QStringList m_notes;
    QLocalServer* m_server = nullptr;
};

} // namespace platform
