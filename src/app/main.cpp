#include "app/ProgramHooks.h"
#include "platform/ButtonKeys.h"
#include "platform/CloseRequests.h"
#include "platform/FileModes.h"
#include "platform/FirstStart.h"
#include "platform/input/InputSync.h"
#include "platform/input/KeysAfterClicks.h"
#include "platform/input/ReaderKeyCopies.h"
#include "platform/Modal.h"
#include "platform/ProgramTitle.h"
#include "platform/ReaderNames.h"
#include "platform/RequestLog.h"
#include "shell/ProgramEnd.h"
#include "shell/Startup.h"
#include "units/NumberText.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

bool dataFolderReady()
{
    const auto result = platform::FirstStart::provisionDataFolder();
    if (result.failed())
        platform::Modal::messageBox(QStringLiteral("The data folder could not be prepared:\n\n%1").arg(result.error),
                                    platform::Buttons::Ok, platform::Icon::Critical);
    return !result.failed();
}

// Main returns once the main window shows; when it ended early no window is open.
bool windowOpen()
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); });
}

} // namespace

int main(int argc, char** argv)
{
    platform::makeNewFilesPrivate();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("trimlog"));
    platform::setProgramTitle(QStringLiteral("Trimlog Vexa"));
    units::setLocale(QLocale::system());
    platform::installReaderNames(app);
    platform::pressFocusedButtonsOnReturn(app);
    platform::installInputSync(app);
    platform::keepMenusFromLateAltCopies(app);
    platform::keepKeysAfterClicks(app);
    platform::logWindowRequests(app);
    platform::answerBlockedCloses(app);
    if (!dataFolderReady())
        return 1;
    installProgramHooks();
    shell::Main();
    return windowOpen() && !shell::programEnded() ? app.exec() : 0;
}
