#include "exchange/BackupArchiveCheck.h"

#include "core/MainDb.h"
#include "exchange/BackupArchive.h"
#include "platform/Paths.h"

#include <QStorageInfo>

#include <algorithm>

namespace exchange {

qint64 largestRestoredFile()
{
    constexpr qint64 Gigabyte = qint64(1) << 30;
    const QStorageInfo disk(platform::Paths::dataDir());
    const qint64 free = disk.isValid() ? disk.bytesAvailable() : -1;
    return free < 0 ? Gigabyte : std::min(Gigabyte, free);
}

platform::ZipResult judgeBackupArchive(const QString& archivePath)
{
    return restoreResultOf(platform::ZipArchive::check(archivePath, {QString::fromLatin1(core::MainDbName)},
                                                       largestRestoredFile()));
}

platform::ZipResult restoreResultOf(platform::ZipResult result)
{
    if (result.code == platform::ZipArchive::ForeignEntry)
        result.code = RestoreForeignArchive;
    else if (result.code == platform::ZipArchive::EntryTooLarge)
        result.code = RestoreTooLarge;
    else if (result.code == platform::ZipArchive::EntryMissing)
        result.code = RestoreEntryMissing;
    return result;
}

} // namespace exchange
