#pragma once

// What choosing an item of the Profiles menu does (the layout is in ProfilesMenu.h).
namespace profiles {

// A real profile or a sample profile: switches to it (asking for its password) and moves the
// check mark to whichever profile is current afterwards; a sample profile then shows its
// welcome box. "&Create a New Profile...": the configuration wizard in its first-profile mode on
// profile 1 while no real profile exists, else in its add-profile mode; then the list, the menu
// and the profile the wizard left current are loaded. "&Edit Profiles...": the options window on
// its profiles page. In the multi-profile edition outside its log-on, element 0 opens the profile
// selection window and element 1 the profile administrator. Separators do nothing.
void mnuProfileNames_Click(int index);

} // namespace profiles
