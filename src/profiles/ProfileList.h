#pragma once

namespace profiles {

// Reads the real profiles, by name, into MainState's ProfileList and ProfileCount (an empty
// result empties them). False, with an error-log line and the list as it was, when the profiles
// cannot be read.
bool LoadProfileList();

} // namespace profiles
