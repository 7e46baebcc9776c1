#pragma once

#include <QString>

namespace testsupport {

// Another program writing the data file with no wait at all: an empty text when its write went
// through at once, else SQLite's refusal. An idle program must leave it free.
QString writeFromAnotherProgram(const QString& path);

} // namespace testsupport
