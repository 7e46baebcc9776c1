#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The whole content of a database file as text, to tell whether anything changed: the structure
// (every table, index and view but the work tables temp_*) and every row of every table but the
// work tables, sorted. The file is opened read only. The rows of the tables named in skipRows are
// left out (their structure stays), to show that nothing changed beside the rows a test edits.
QString dumpDatabase(const QString& path, const QStringList& skipRows = {});

} // namespace testsupport
