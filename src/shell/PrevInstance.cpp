#include "shell/PrevInstance.h"

#include "core/Logs.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/SingleInstance.h"
#include "shell/ProgramEnd.h"

#include <memory>

namespace shell {
namespace {

std::unique_ptr<platform::SingleInstance>& guard()
{
    static std::unique_ptr<platform::SingleInstance> instance;
    return instance;
}

void logPrevInstance(const QString& procedure, const QString& text)
{
    core::LogError(QStringLiteral("basPrevInstance"), procedure, text);
}

// Why this copy ends without a window: told in a box and noted in the log.
struct Refusal {
    QString title;
    QString text;
    QString logLine;
};

Refusal refusal(const platform::SingleInstance& instance)
{
    const QString folder = platform::Paths::dataDir();
    const QString shown = QStringLiteral("\n\n") + folder + QStringLiteral("\n\n");
    if (const QString holder = instance.otherUsersHolder(); !holder.isEmpty())
        return {QStringLiteral("Trimlog Vexa Cannot Start"),
                QStringLiteral("A program of another user of this computer (%1) holds the data folder:").arg(holder)
                    + shown
                    + QStringLiteral("It is no copy of Trimlog Vexa of yours, and the program will not run beside it.  "
                                     "The folder is now closed to other users: once that program has ended, "
                                     "start Trimlog Vexa again."),
                QStringLiteral("A program of another user (%1) holds %2; the program did not start.")
                    .arg(holder, folder)};
    if (!instance.failure().isEmpty())
        return {QStringLiteral("Trimlog Vexa Cannot Start"),
                QStringLiteral("Trimlog Vexa cannot make sure that no other copy of it is using its data folder:")
                    + shown + instance.failure() + QStringLiteral("\n\nThe program will close so that nothing is lost."),
                QStringLiteral("The lock of the data folder could not be taken: ") + instance.failure()};
    return {QStringLiteral("Trimlog Vexa Is Already Running"),
            QStringLiteral("Another copy of Trimlog Vexa is already using this data folder:") + shown
                + QStringLiteral("It did not answer when asked to come to the front.  Switch to it, or close it "
                                 "before you start the program again."),
            QStringLiteral("Another copy holds %1 and did not answer when asked to come to the front.").arg(folder)};
}

} // namespace

platform::SingleInstance& singleInstance()
{
    if (!guard())
        guard() = std::make_unique<platform::SingleInstance>(platform::Paths::dataDir());
    return *guard();
}

bool PrevInstance()
{
    platform::SingleInstance& instance = singleInstance();
    if (instance.isPrimary())
        return false;
    return !instance.tryBecomePrimary();
}

void LogPrevInstanceNotes()
{
    for (const QString& note : singleInstance().takeNotes())
        logPrevInstance(QStringLiteral("PrevInstance"), note);
}

void ActivatePrevInstance()
{
    LogPrevInstanceNotes();
    platform::SingleInstance& instance = singleInstance();
    if (instance.failure().isEmpty() && instance.otherUsersHolder().isEmpty() && instance.sendActivate()) {
        EndProgram();
        return;
    }
    // Never beside the copy that holds the data folder, nor without knowing that none does.
    const Refusal why = refusal(instance);
    logPrevInstance(QStringLiteral("ActivatePrevInstance"), why.logLine);
    platform::Modal::messageBox(why.text, platform::Buttons::Ok, platform::Icon::Exclamation, why.title);
    EndProgram();
}

void resetSingleInstance() { guard().reset(); }

} // namespace shell
