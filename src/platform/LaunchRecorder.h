#pragma once

#include "platform/OutsidePrograms.h"

#include <QList>

namespace platform {

// Test seam: while it exists nothing is started or opened; each request is recorded instead.
// Only the programs named as installed are found on PATH (as /usr/bin/<name>).
class LaunchRecorder : public Launcher {
public:
    struct Launch {
        QString program; // empty for an address
        QStringList arguments;
        QUrl url;        // empty for a program
    };

    explicit LaunchRecorder(QStringList installed = {});
    ~LaunchRecorder() override;
    LaunchRecorder(const LaunchRecorder&) = delete;
    LaunchRecorder& operator=(const LaunchRecorder&) = delete;

    const QList<Launch>& launches() const { return m_launches; }
    // Every later start or open fails, as when the desktop cannot do it.
    void setFailing(bool failing) { m_failing = failing; }

    bool startDetached(const QString& program, const QStringList& arguments, QString* error) override;
    bool openUrl(const QUrl& url) override;
    QString findExecutable(const QString& name) override;

private:
    QStringList m_installed;
    QList<Launch> m_launches;
    bool m_failing = false;
    Launcher* m_previous = nullptr;
};

} // namespace platform
