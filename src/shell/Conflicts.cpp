#include "shell/Conflicts.h"

#include "core/Registry.h"
#include "platform/Modal.h"
#include "platform/OutsidePrograms.h"
#include "platform/SettingsKeys.h"
#include "shell/MakerAddresses.h"
#include "shell/ProgramEnd.h"

namespace shell {
namespace {

namespace keys = platform::keys;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::Modal;

std::function<bool(const QString&)>& windowFinder()
{
    static std::function<bool(const QString&)> finder;
    return finder;
}

bool alreadyChecked(const char* name) { return !core::GetSettingString(keys::ProgramKey, name).isEmpty(); }

void markChecked(const char* name) { core::SaveSettingString(keys::ProgramKey, name, QStringLiteral("0")); }

QString shownAddress(const char* path)
{
    const QString page = productPage(QString::fromLatin1(path));
    return page.isEmpty() ? QStringLiteral("(the program's web site is not configured)") : page;
}

QString contactSentence()
{
    const QString email = supportEmail();
    if (email.isEmpty())
        return QStringLiteral("You will not receive this message again.  Thank you and remember -- if you have any "
                              "questions or problems, feel free to contact us and we will be happy to help.");
    return QStringLiteral("You will not receive this message again.  Thank you and remember -- if you have any "
                          "questions or problems, feel free to contact us at ")
           + email + QStringLiteral(" and we will be happy to help.");
}

// Yes: the support page (with the query that tells where the visitor came from); when the
// browser fails, the address to type by hand.
void openSupportPage(const char* path, const QString& browserProblemText)
{
    const QString page = productPage(QString::fromLatin1(path), QStringLiteral("source=tlg_vexa"));
    if (page.isEmpty()) {
        showWebSiteNotConfigured();
        return;
    }
    if (!platform::OutsidePrograms::openOwnWebPage(page).ok())
        Modal::messageBox(browserProblemText + QStringLiteral("\n\n") + shownAddress(path), Buttons::Ok, Icon::Critical,
                          QStringLiteral("Problem Opening Web Browser"));
}

// No: the address to keep, and the warning is not made again.
void rememberAddress(const QString& title, const char* path, const char* checkName)
{
    Modal::messageBox(QStringLiteral("Please write down the following address to our web site, where you can go if "
                                     "you happen to experience a problem:\n\n")
                          + shownAddress(path) + QStringLiteral("\n\n") + contactSentence(),
                      Buttons::Ok, Icon::Information, title);
    markChecked(checkName);
}

// The old display driver this warning was about cannot occur on this system: the check is made
// once and recorded, as when no driver matched.
void checkDisplayDriver()
{
    if (!alreadyChecked(keys::CheckForConflicts1))
        markChecked(keys::CheckForConflicts1);
}

void checkInternetFilter()
{
    if (alreadyChecked(keys::CheckForConflicts2))
        return;
    if (!IsWindowOpen(QStringLiteral("Internet Guard Dog"))) {
        markChecked(keys::CheckForConflicts2);
        return;
    }
    const QString title = QStringLiteral("Internet Guard Dog Conflict");
    const Answer answer = Modal::messageBox(
        QStringLiteral("It appears that McAfee Internet Guard Dog is currently running.  This specific application has "
                       "been known interfere with Trimlog Vexa, causing problems when trying to close the program.\n\n"
                       "We suggest that you go to the Trimlog Vexa web site now to learn more about this known "
                       "problem.  Would you like to do this now?"),
        Buttons::YesNo, Icon::Critical, title);
    if (answer == Answer::Yes) {
        openSupportPage(GuardDogSupportPage,
                        QStringLiteral("There was a problem opening your default web browser.  Please open your web "
                                       "browser and go to the following web site now, where you can learn more about "
                                       "the Internet Guard Dog conflict:"));
        EndProgram();
        return;
    }
    rememberAddress(title, GuardDogSupportPage, keys::CheckForConflicts2);
}

} // namespace

void CheckForConflicts()
{
    checkDisplayDriver();
    checkInternetFilter();
}

bool IsWindowOpen(const QString& title) { return windowFinder() ? windowFinder()(title) : false; }

void setWindowFinder(std::function<bool(const QString&)> finder) { windowFinder() = std::move(finder); }

} // namespace shell
