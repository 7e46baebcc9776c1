#include "shell/Tutorials.h"

#include "platform/XcbAtom.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace shell {
namespace {

QString& pathOverride()
{
    static QString path;
    return path;
}

void launchAfterOurRequests()
{
    // The window manager takes requests in the order the X server gets them: ours first.
    platform::sendPendingRequests();
    LaunchTutorials();
}

// Long enough for a loaded machine to map and activate the window.
constexpr int UnactivatedWait = 5000;

class LaunchWhenActive : public QObject {
public:
    explicit LaunchWhenActive(QWidget& window)
        : QObject(&window)
    {
        m_unactivated.setSingleShot(true);
        m_unactivated.setInterval(UnactivatedWait);
        connect(&m_unactivated, &QTimer::timeout, this, &LaunchWhenActive::launch);
        window.installEventFilter(this);
        if (window.isVisible())
            m_unactivated.start();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_unactivated.isActive())
            m_unactivated.start();
        else if (event->type() == QEvent::WindowActivate)
            launch();
        return false;
    }

private:
    void launch()
    {
        if (m_launched)
            return;
        m_launched = true;
        m_unactivated.stop();
        launchAfterOurRequests();
        deleteLater();
    }

    QTimer m_unactivated;
    bool m_launched = false;
};

} // namespace

QString tutorialSelectorPath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/lessonpick");
}

platform::LaunchResult LaunchTutorials() { return platform::OutsidePrograms::startProgram(tutorialSelectorPath()); }

void LaunchTutorialsOver(QWidget& window)
{
    if (window.isActiveWindow())
        launchAfterOurRequests();
    else
        new LaunchWhenActive(window);
}

void setTutorialSelectorPath(const QString& path) { pathOverride() = path; }

} // namespace shell
