#pragma once

#include <QString>

namespace testsupport {

// The whole content of a database file as text, to tell whether anything changed: the structure
// (every table, index and view but the work tables temp_*) and every row of every table but the
// work tables, sorted. The file is opened read only.
QString dumpDatabase(const QString& path);

} // namespace testsupport
