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

// The default folder does not exist until the first backup; any other folder must exist already.
ZipResult readyBackupFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return {};
    if (QDir::cleanPath(folder) != QDir::cleanPath(defaultBackupFolder()))
        return {BackupFolderNotMade, QStringLiteral("The folder %1 does not exist.").arg(folder)};
    QString error;
    if (!FileOps::makePath(folder, &error))
        return {BackupFolderNotMade, error};
    return {};
}

} // namespace

QString backupArchivePath(const QString& folder) { return folder + QLatin1Char('/') + QLatin1String(BackupArchiveName); }

QString defaultBackupFolder() { return platform::Paths::dataFile(QStringLiteral("Backup")); }

ZipResult writeBackupArchive(const QString& archivePath)
{
    if (ZipResult folder = readyBackupFolder(QFileInfo(archivePath).absolutePath()); !folder.ok())
        return folder;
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
