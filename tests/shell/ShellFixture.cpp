/*
 * Builds and dismantles the surroundings of a shell test: temporary folders, a clock held at 9:30
 * on 15 March 2024, hooks, an ending that is only counted and a fresh data file. The folders are
 * made first, since the error log and the data file are placed afterwards. Settings and rows that
 * the start is to see must be written between SetUp and runMain. Helpers that open boxes queue the
 * answers on the responder first and then trigger the action. TearDown lets the windows go before
 * it removes the clock and folders they may still use.
 */
#include "ShellFixture.h"

#include "core/CoreState.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "core/Registry.h"
#include "exchange/frmBackup.h"
#include "platform/Database.h"
#include "platform/FileModes.h"
#include "platform/HelpWindow.h"
#include "platform/Paths.h"
#include "platform/ProgramTitle.h"
#include "platform/SettingsKeys.h"
#include "shell/Conflicts.h"
#include "shell/PrevInstance.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellHooks.h"
#include "shell/ShellState.h"
#include "shell/ShutDown.h"
#include "shell/Startup.h"
#include "shell/Tutorials.h"
#include "shell/frmMDI.h"
#include "tools/ToolsEntry.h"
#include "tools/frmTools.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace shelltest {

// The mask can only be read by setting it, so 022 goes in for a moment and the runner's value
// straight back. TearDown restores it last, after the folders are gone.
void ShellFixture::SetUp()
{
    // As the program makes its files: closed to other users (the runner's own mask back afterwards).
    runnersMask = ::umask(022);
    ::umask(runnersMask);
    platform::makeNewFilesPrivate();
    folders = std::make_unique<testsupport::TempFolders>();
    clock = std::make_unique<testsupport::FixedClock>(QDate(2024, 3, 15), QTime(9, 30));
    core::resetPendingHooks();
    shell::installShellHooks();
    // This callback and the ending counter below capture the fixture, so neither may run once the
    // test object is gone; TearDown resets both.
    core::setPendingHookLog([this](const QString& line) { hookLines << line; });
    shell::resetProgramEnd();
    shell::setProgramEnding([this] { ++endings; });
    core::mainState().ErrorLogPath = core::errorLogFile();
    // No tutorial selector unless a test makes one.
    shell::setTutorialSelectorPath(folders->dataDir() + QStringLiteral("/no-lessonpick"));
    provideDataFile();
}

void ShellFixture::TearDown()
{
    shell::resetShellState();
    // Windows released by the reset may still wait for their deleteLater; running it here lets
    // their destructors find the clock and the folders in place.
    settle();
    platform::HelpWindow::discard();
    shell::resetSingleInstance();
    shell::clearShutDownSteps();
    shell::setWindowFinder({});
    shell::setTutorialSelectorPath(QString());
    shell::resetProgramEnd();
    core::resetPendingHooks();
    platform::setProgramTitle(QString());
    clock.reset();
    folders.reset();
    ::umask(runnersMask);
}

QString ShellFixture::idleProgram(const char* name)
{
    const QString path = folders->writeDataFile(name, "#!/bin/sh\n");
    // The execute bit is added to the permissions the file already has, so its read and write bits
    // stay.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

void ShellFixture::provideTutorialSelector() { shell::setTutorialSelectorPath(idleProgram("lessonpick")); }

void ShellFixture::provideDataFile()
{
    const QString target = core::mainDbFile();
    // QFile::copy refuses to overwrite, so a file already there has to go first; when there is
    // none, the failed removal does no harm.
    QFile::remove(target);
    ASSERT_TRUE(QFile::copy(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")), target));
    // Qt's copy keeps the shipped file's mode; the program's own copy is the user's alone.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

void ShellFixture::changeDataFile(const QStringList& statements)
{
    // This connection is closed again before the function returns, so a later runMain opens the
    // file with the changes already in it.
    platform::Database db;
    ASSERT_TRUE(db.open(core::mainDbFile()).ok());
    for (const QString& sql : statements)
        ASSERT_TRUE(db.execute(sql)) << qPrintable(db.lastError().text());
    db.close();
}

shell::frmMDI* ShellFixture::runMain()
{
    shell::Main();
    // Can be null when the start made no main window, which is why the tests assert on it before
    // use.
    return shell::shellState().MainWindow;
}

QString ShellFixture::stored(const char* name) { return core::GetSettingString(platform::keys::ProgramKey, name); }

void ShellFixture::store(const char* name, const QString& value)
{
    core::SaveSettingString(platform::keys::ProgramKey, name, value);
}

QStringList ShellFixture::logLines() const
{
    QFile file(core::errorLogFile());
    // A log that can't be opened, as when nothing has been logged yet, counts as no lines.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    // Only the text before the first separator is dropped: "stamp - a - b" becomes "a - b". A line
    // without a separator becomes an empty string but is still counted.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lines << line.section(QStringLiteral(" - "), 1);
    return lines;
}

void ShellFixture::settle()
{
    // processEvents leaves deferred deletions alone when called outside an event loop, so they are
    // sent by hand, for all objects. One requested during processEvents may have to wait for the
    // next settle.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void ShellFixture::backUpFromTheFileMenu(shell::frmMDI& mdi)
{
    // The default folder: the only one a backup makes when it is missing.
    const QString media = folders->dataDir() + QStringLiteral("/Backup/");
    responder.expectWindow<exchange::frmBackup>(
        [media](exchange::frmBackup& window) {
            window.txtDirectory->setText(media);
            QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        },
        tests::Responder::Finish::Accept);
    // The answers must be queued before the trigger, because the boxes come up while the action is
    // running.
    responder.expectBox(QStringLiteral("Begin Backup"), platform::Answer::Ok)
        .expectBox(QStringLiteral("Backup Complete"), platform::Answer::Ok);
    mdi.mnuFileBackup->trigger();
    settle();
}

QPointer<tools::frmTools> ShellFixture::openPlannerOnASampleProfile()
{
    responder.expectBox(QStringLiteral("Sample Profile Loaded"), platform::Answer::Ok);
    tools::ShowTools(tools::GoalPlannerTool);
    settle();
    return tools::toolsState().frmTools;
}

} // namespace shelltest
