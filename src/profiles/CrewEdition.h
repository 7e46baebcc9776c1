#pragma once

#include <QString>

class QWidget;

// The multi-profile edition: its switches and what its login mode takes away from ordinary
// profiles.
namespace profiles {

// The administrator's profile id and log-on id.
inline constexpr char AdministratorID[] = "1";
inline constexpr char AdministratorUserID[] = "admin";

// Reads "Crew", "CrewLoginMode" and "CrewSponsor": each is on only when it holds exactly "-1".
void ReadCrewSettings();

// In login mode, sets the named controls of the window (by its name: "frmMDI", "frmMain",
// "frmDiary", "frmPlanner", "frmLinks", "frmAddActivity", "frmAddMeal") for the administrator or
// for an ordinary profile; outside login mode, or for any other name or no window, does nothing.
// A control the window lacks is passed over.
void ApplyCrewRestrictions(const QString& formName, QWidget* window);

// Whether the profile logged on may use the administrator's commands: always outside login
// mode, in it only the administrator. Commands check it themselves, not only their menus.
bool CrewAdministratorRights();
// The administrator's commands ask this first: without the right it says so and answers false.
bool AdministratorCommandAllowed();
// The profile administrator's window: the right, then the administrator's password when one is
// set, in either mode.
bool ProfileAdministrationAllowed();

// The mode stored for the next start ("CrewLoginMode" exactly "-1"), which may differ from the
// running one.
bool StoredLoginMode();

} // namespace profiles
