#pragma once

#include <QList>

class QAction;
class QMenu;

// The main window's "&Profiles" menu. Its items are one array, mnuProfileNames, owned by this
// module: element i is the i-th item of that name, created when first needed, hidden when not
// needed, never removed, and each one runs mnuProfileNames_Click(i) when chosen.
//
// Layout with n = ProfileCount: 0 .. n-1 the real profiles by name, n a separator, n+1 "Sample
// Profile 1", n+2 "Sample Profile 2", n+3 a separator, n+4 "&Create a New Profile...", n+5
// "&Edit Profiles...". In the multi-profile edition outside its log-on: 0 "Select &Profile...",
// 1 "Profile &Administrator...".
namespace profiles {

// The menu the main window gives this module; LoadProfilesMenu() rebuilds it.
void setProfilesMenu(QMenu* mnuProfiles);
QMenu* profilesMenu();

// Rebuilds the items from ProfileList, ProfileCount and CurrentPersonID (the check mark on the
// current profile). Nothing happens while no menu is set.
void LoadProfilesMenu();

// The array's elements, in index order.
QList<QAction*> mnuProfileNames(QMenu* mnuProfiles);
// Moves the check mark to the current profile's element (the real profile of that id, or the
// sample profile), as LoadProfilesMenu sets it.
void checkCurrentProfile();

} // namespace profiles
