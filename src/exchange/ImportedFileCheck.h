#pragma once

#include <QString>

namespace exchange {

// Whether the file an import is about to put in place (a trial's data file taken whole, or the
// converted copy) is sound and of nothing but the program's own structure, judged as an upgraded
// file is. A finding is written to the import log; the caller then puts nothing in place.
bool importedFileSound(const QString& path, const QString& logPath);

} // namespace exchange
