#include "exchange/BackupArchive.h"

#include "core/MainDb.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace exchange {
namespace {

using platform::FileOps;
using platform::ZipResult;

QString dataFileName() { return QString::fromLatin1(core::MainDbName); }

// The extracted file must open as a data file of ours before it may replace the real one.
bool isDataFile(const QString& path)
{
    platform::Database db;
    const bool ok = db.open(path, platform::OpenMode::DataFile).ok();
    db.close();
    return ok;
}

ZipResult putInPlace(const QString& extracted)
{
    QString error;
    if (!isDataFile(extracted))
        return {RestoreNotADataFile, QStringLiteral("The archive's %1 is not a data file.").arg(dataFileName())};
    if (!FileOps::syncFile(extracted, &error) || !FileOps::rename(extracted, core::mainDbFile(), &error))
        return {RestoreNotReplaced, error};
    FileOps::syncDir(platform::Paths::dataDir());
    return {};
}

} // namespace

QString backupArchivePath(const QString& folder) { return folder + QLatin1Char('/') + QLatin1String(BackupArchiveName); }

ZipResult writeBackupArchive(const QString& archivePath)
{
    // The default folder ("Backup" in the data folder) does not exist until the first backup.
    QString error;
    if (!FileOps::makePath(QFileInfo(archivePath).absolutePath(), &error))
        return {BackupFolderNotMade, error};
    return platform::ZipArchive::create(archivePath, {{dataFileName(), core::mainDbFile()}});
}

ZipResult restoreDataFile(const QString& archivePath)
{
    const QString tempName = QString::fromLatin1(RestoreTempName);
    const QString tempPath = platform::Paths::dataFile(tempName);
    FileOps::remove(tempPath);
    ZipResult result = platform::ZipArchive::extract(archivePath, dataFileName(), platform::Paths::dataDir(), tempName);
    if (result.ok())
        result = putInPlace(tempPath);
    FileOps::remove(tempPath);
    return result;
}

bool makeSafetyCopy()
{
    const QString copy = platform::Paths::dataFile(QString::fromLatin1(SafetyCopyName));
    FileOps::remove(copy);
    return FileOps::copy(core::mainDbFile(), copy);
}

} // namespace exchange
