#pragma once

namespace testsupport {

// Copies the shipped empty data file (tlg2x.dat) into the test's data folder as tlg.dat and opens
// MainDB on it. Use it inside a TempFolders; false, with the reason printed, when it fails.
bool openMainDbCopy();

} // namespace testsupport
