#include "platform/StorePause.h"

#include "platform/FileOps.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace platform {
namespace {

// Long enough for a loaded test machine to kill the program; a harness that died meanwhile
// leaves a program that goes on.
constexpr int kWaitToBeKilledMs = 120000;

struct PauseState {
    bool armed = false;
    StorePause::Step step = StorePause::Step::Write;
    int target = 0;
    int count = 0;
    StorePause::Action action;
};

PauseState& state()
{
    static PauseState pause;
    return pause;
}

const QString& controlFile()
{
    static const QString path = qEnvironmentVariable("TRIMLOG_STORE_PAUSE");
    return path;
}

// Tells the test where the store stopped (written whole, then renamed into place), then waits.
void waitToBeKilled(const QString& step)
{
    const QString signal = controlFile() + QStringLiteral(".paused");
    QFile file(signal + QStringLiteral(".tmp"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(step.toUtf8());
        file.close();
        FileOps::rename(file.fileName(), signal);
    }
    const QDeadlineTimer deadline(kWaitToBeKilledMs);
    while (!deadline.hasExpired())
        QThread::msleep(10);
}

// "write N", "commit N" or "settings N", read once and removed, arms the seam for the program's next store.
void armFromControlFile()
{
    if (controlFile().isEmpty() || state().armed)
        return;
    QFile file(controlFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList words = QString::fromUtf8(file.readAll()).simplified().split(u' ');
    file.close();
    FileOps::remove(controlFile());
    bool counted = false;
    const int count = words.value(1).toInt(&counted);
    if (words.size() != 2 || !counted || count < 1)
        return;
    if (words[0] == u"write")
        StorePause::arm(StorePause::Step::Write, count, waitToBeKilled);
    else if (words[0] == u"commit")
        StorePause::arm(StorePause::Step::Commit, count, waitToBeKilled);
    else if (words[0] == u"settings")
        StorePause::arm(StorePause::Step::Settings, count, waitToBeKilled);
}

void reached(StorePause::Step step, const QString& what)
{
    armFromControlFile();
    PauseState& pause = state();
    if (!pause.armed || pause.step != step || ++pause.count < pause.target)
        return;
    const StorePause::Action action = std::move(pause.action);
    StorePause::disarm();
    const QString name = step == StorePause::Step::Write    ? QStringLiteral("write")
                         : step == StorePause::Step::Commit ? QStringLiteral("commit")
                                                            : QStringLiteral("settings");
    action(QStringLiteral("%1 %2: %3").arg(name).arg(pause.target).arg(what));
}

} // namespace

void StorePause::arm(Step step, int count, Action action)
{
    state() = PauseState{true, step, count, 0, std::move(action)};
}

void StorePause::disarm()
{
    state().armed = false;
    state().action = {};
}

bool StorePause::isArmed() { return state().armed; }

void StorePause::beforeWrite(const QString& sql)
{
    if (state().armed || !controlFile().isEmpty())
        reached(Step::Write, sql);
}

void StorePause::beforeCommit()
{
    if (state().armed || !controlFile().isEmpty())
        reached(Step::Commit, QStringLiteral("COMMIT"));
}

void StorePause::beforeSettingsWrite(const QString& what)
{
    if (state().armed || !controlFile().isEmpty())
        reached(Step::Settings, what);
}

} // namespace platform
