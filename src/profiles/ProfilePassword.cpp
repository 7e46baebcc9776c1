#include "profiles/ProfilePassword.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "platform/Modal.h"
#include "profiles/PasswordEntry.h"
#include "profiles/ProfileIds.h"
#include "profiles/ProfileRows.h"
#include "profiles/frmPassword.h"

#include <QCoreApplication>

namespace profiles {
namespace {

void logRefusal(const QString& personId, const QString& why)
{
    core::LogError(QStringLiteral("basMain"), QStringLiteral("CheckProfilePassword"),
                   QStringLiteral("Profile %1 was not opened: %2").arg(personId, why));
}

// Shows the prepared window; true when a password was accepted.
bool askInWindow(frmPassword& window, bool showHint)
{
    if (platform::Modal::showModal(window) != QDialog::Accepted)
        return false;
    if (showHint) {
        core::MainState& state = core::mainState();
        state.CurrentPersonID = window.acceptedPersonID();
        state.LastPersonID = window.acceptedPersonID();
    }
    return true;
}

} // namespace

void CheckProfilePassword(const QString& personId, bool showHint)
{
    core::MainState& state = core::mainState();
    state.PasswordAccepted = false;
    const double id = personIdValue(personId);
    if (id <= 0) {
        state.PasswordAccepted = true;
        return;
    }
    const std::optional<QString> stored = storedPassword(id);
    if (!stored) {
        logRefusal(personId, core::MainDB().lastError().text());
        return;
    }
    if (stored->isEmpty()) {
        state.PasswordAccepted = true;
        return;
    }
    if (administratorPasswordToBeSet(personId, *stored)) {
        state.PasswordAccepted = AskNewAdministratorPassword();
        return;
    }

    frmPassword window;
    if (showHint) {
        if (!window.showProfileList(id)) {
            logRefusal(personId, QStringLiteral("the list of profiles could not be read"));
            return;
        }
    } else {
        window.showNamedProfile(id, profileName(id), *stored);
    }
    state.PasswordAccepted = askInWindow(window, showHint);
    QCoreApplication::processEvents();
}

} // namespace profiles
