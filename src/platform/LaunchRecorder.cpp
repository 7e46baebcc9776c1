#include "platform/LaunchRecorder.h"

namespace platform {

LaunchRecorder::LaunchRecorder(QStringList installed)
    : m_installed(std::move(installed)), m_previous(OutsidePrograms::setLauncher(this))
{
}

LaunchRecorder::~LaunchRecorder() { OutsidePrograms::setLauncher(m_previous); }

bool LaunchRecorder::startDetached(const QString& program, const QStringList& arguments, QString* error)
{
    if (m_failing) {
        if (error)
            *error = QStringLiteral("Simulated failure");
        return false;
    }
    m_launches << Launch{program, arguments, {}};
    return true;
}

bool LaunchRecorder::openUrl(const QUrl& url)
{
    if (m_failing)
        return false;
    m_launches << Launch{{}, {}, url};
    return true;
}

QString LaunchRecorder::findExecutable(const QString& name)
{
    return m_installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
}

} // namespace platform
