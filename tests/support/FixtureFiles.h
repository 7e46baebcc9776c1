#pragma once

#include <QString>

namespace testsupport {

class TempFolders;

// The test data files that dbtool builds into the build tree: tlg-2.4.dat, tlg-2.5.dat,
// tlg-2.6.dat and tlg-2.7.dat (data files of those versions), tlg-0.dat (the old format, without
// a version) and foodexer1.dat (a small food update file).
QString fixtureFile(const QString& name);
// The data file of a version, copied into the test's data folder as tlg.dat; returns its path.
QString installDataFixture(const TempFolders& folders, const QString& version);
// The small food update file, copied into the test's temporary shipped folder; returns its path.
QString installFoodUpdateFixture(const TempFolders& folders);

} // namespace testsupport
