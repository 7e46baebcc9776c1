/*
 * Runs the real program without a user: prepare() builds the profile and settings, start() and
 * exit() can then be repeated in pairs, and modal windows are answered by m_answers for as long as
 * the ProgramRun lives.
 */
#include "ProgramRun.h"

#include "app/ProgramHooks.h"
#include "core/MainDb.h"
#include "core/Registry.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"
#include "shell/ProgramEnd.h"
#include "shell/Startup.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QDialog>

#include <cstdio>

namespace bench {

platform::Answer Answerer::messageBox(const platform::MessageBoxRequest& request)
{
    // A request that yields no answers falls back to Ok.
    return platform::answersOf(request.buttons).value(0, platform::Answer::Ok);
}

// Doesn't block: the events are processed once so the window gets painted, and the result comes
// from onWindow or is Rejected.
int Answerer::showModal(QDialog& dialog, QWidget*)
{
    dialog.show();
    QApplication::processEvents();
    const int result = onWindow ? onWindow(dialog) : int(QDialog::Rejected);
    dialog.hide();
    return result;
}

// The earlier handler is kept so the destructor can put it back.
ProgramRun::ProgramRun() { m_previous = platform::Modal::setHandler(&m_answers); }

ProgramRun::~ProgramRun() { platform::Modal::setHandler(m_previous); }

bool ProgramRun::prepare(int years)
{
    platform::Paths::setShippedDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/trimlog"));
    // Both folders must be set before the file paths below are asked for.
    platform::Paths::setDataDir(m_folder.path());
    m_spec.days = int(years * 365.25);
    m_spec.ownFoods = 500;
    m_spec.recipes = 200;
    m_spec.measurementDays = 7;
    QString error;
    const auto counts = generateProfileFile(platform::Paths::shippedFile(QStringLiteral("tlg2x.dat")),
                                            core::mainDbFile(), m_spec, &error);
    if (!m_folder.isValid() || !counts) {
        std::fprintf(stderr, "cannot make the profile: %s\n", qPrintable(error));
        return false;
    }
    std::fprintf(stderr, "profile: %d weights, %d meals, %d exercises, %d measurements\n", counts->weights,
                 counts->meals, counts->exercises, counts->measurements);
    const QString key = QString::fromLatin1(platform::keys::ProgramKey);
    core::SaveSettingString(key, QString::fromLatin1(platform::keys::PersonID), QString::number(m_spec.personId));
    core::SaveSettingString(key, QString::fromLatin1(platform::keys::ShowTutorial), QStringLiteral("0"));
    installProgramHooks();
    return true;
}

shell::frmMDI* ProgramRun::start()
{
    // Clears what the previous run's ending left, since benchmarks start the program repeatedly in
    // one process.
    shell::resetProgramEnd();
    shell::setProgramEnding([] { core::closeMainDB(); });
    shell::Main();
    return shell::mainWindow();
}

void ProgramRun::exit()
{
    if (shell::frmMDI* mdi = shell::mainWindow())
        mdi->close();
    settle();
}

void ProgramRun::settle()
{
    // Deferred deletes are sent explicitly because processEvents() alone leaves them waiting when
    // no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace bench
