#pragma once

#include "platform/ZipArchive.h"

namespace exchange {

// The most a restored data file may take: a gigabyte, far beyond a lifetime's journal, and never
// more than the data folder's disk has free.
qint64 largestRestoredFile();

// Whether the archive is one the backup writes, exactly one regular entry named tlg.dat, before
// anything of it is extracted: a link, a folder, a name with a folder part or a name twice, or any
// entry besides tlg.dat ("TLG.DAT", a program) (RestoreForeignArchive), or an entry declaring more
// than largestRestoredFile() (RestoreTooLarge), refuse it whole, whatever else it holds; without
// a tlg.dat it holds no data file (RestoreEntryMissing).
platform::ZipResult judgeBackupArchive(const QString& archivePath);

// The archive layer's result with its own numbers turned into the restore's.
platform::ZipResult restoreResultOf(platform::ZipResult result);

} // namespace exchange
