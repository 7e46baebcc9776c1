#include "profiles/CrewHooks.h"

#include "core/PendingHooks.h"
#include "profiles/AdministratorProfile.h"
#include "profiles/CrewEdition.h"
#include "profiles/frmCrewPassword.h"
#include "profiles/frmCrewProfileAdmin.h"
#include "profiles/frmCrewSelectProfile.h"

namespace profiles {

void installCrewHooks()
{
    core::PendingHooks& hooks = core::pendingHooks();
    hooks.ReadCrewSettings = [] { ReadCrewSettings(); };
    hooks.EnsureAdministratorProfile = [] { return EnsureAdministratorProfile(); };
    hooks.ApplyCrewRestrictions = [](const QString& formName, QWidget* window) {
        ApplyCrewRestrictions(formName, window);
    };
    hooks.ShowCrewSelectProfile = [] { frmCrewSelectProfile::showWindow(nullptr); };
    hooks.NewLogOnWindow = [](QWidget* owner) -> QDialog* { return new frmCrewPassword(owner); };
    hooks.NewProfileAdministrator = [](QWidget* owner) -> QDialog* { return new frmCrewProfileAdmin(owner); };
}

} // namespace profiles
