#include "exchange/Handheld.h"

#include "core/MainState.h"
#include "core/Registry.h"
#include "platform/FileModes.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace exchange {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

QString handheldSetting(const char* name)
{
    return core::GetSettingString(QString::fromLatin1(platform::keys::HandheldKey), QString::fromLatin1(name));
}

void reportMissing(const QString& message) { Modal::messageBox(message, Buttons::Ok, Icon::Exclamation); }

void startHandheldProgram(const QString& name)
{
    const platform::LaunchResult started = platform::OutsidePrograms::startProgram(handheldProgram(name));
    if (!started.ok())
        reportMissing(started.message);
}

// Waits for the program's end without blocking the windows.
void runAndWait(const QString& program)
{
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    {
        const platform::UserFileMode userMode;
        process.start(program, {});
    }
    if (process.state() != QProcess::NotRunning)
        loop.exec();
}

} // namespace

QString handheldProgram(const QString& name) { return platform::Paths::shippedFile(name); }

void ReadHandheldSettings()
{
    core::MainState& m = core::mainState();
    m.PPCInstalled = !handheldSetting(platform::keys::DaysHistory).isEmpty();
    m.ActiveSyncOnExit = handheldSetting(platform::keys::ActiveSyncOnExit) != QLatin1String("0");
}

void RunHandheldSync(bool startSyncManager)
{
    Q_UNUSED(startSyncManager)
    const QString program = handheldProgram(QStringLiteral("handsync"));
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable()) {
        reportMissing(QStringLiteral("The program \"%1\" could not be found.").arg(program));
        return;
    }
    runAndWait(program);
}

void mnuPPCSync_Click() { RunHandheldSync(true); }

void mnuPPCConfig_Click() { startHandheldProgram(QStringLiteral("handcfg")); }

void mnuPalmConfig_Click() { startHandheldProgram(QStringLiteral("tlgccfg")); }

void mnuPalmReinstall_Click()
{
    if (Modal::messageBox(QStringLiteral("This will re-install all files to your handheld that are needed to run the "
                                         "program, including the food database and journal data.  If you currently "
                                         "have Trimlog Vexa installed on your Handheld, it will overwrite all Trimlog "
                                         "Vexa data found there.  Are you sure you want to continue?"),
                          Buttons::YesNo, Icon::Question, QStringLiteral("Re-install Palm Files?"))
        == Answer::Yes)
        startHandheldProgram(QStringLiteral("tlgpinst"));
}

} // namespace exchange
