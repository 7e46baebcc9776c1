#pragma once

namespace profiles {

// Puts the multi-profile edition's procedures and windows into the pending hooks.
void installCrewHooks();

} // namespace profiles
