#include "exchange/BackupArchive.h"

#include "core/DataFileCheck.h"
#include "core/MainDb.h"
#include "exchange/BackupArchiveCheck.h"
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

int restoreCode(core::DataFileFault fault)
{
    switch (fault) {
    case core::DataFileFault::Damaged:
        return RestoreDamaged;
    case core::DataFileFault::TooNew:
        return RestoreTooNew;
    case core::DataFileFault::ForeignStructure:
    case core::DataFileFault::ForeignObjects:
        return RestoreForeignStructure;
    default:
        return RestoreNotADataFile;
    }
}

// The extracted file must be a sound data file of ours before it may replace the real one.
ZipResult putInPlace(const QString& extracted)
{
    const core::DataFileVerdict verdict = core::judgeDataFile(extracted, core::DataFileCheck::Replacement);
    if (!verdict.ok()) {
        const int code = restoreCode(verdict.fault);
        return {code, code == RestoreTooNew ? verdict.version
                                            : core::dataFileFaultText(verdict, QStringLiteral("The backup's data file"))};
    }
    QString error;
    if (!FileOps::moveIntoPlace(extracted, core::mainDbFile(), &error))
        return {RestoreNotReplaced, error};
    core::noteDataFileJudgedWhole();
    return {};
}

// The default folder does not exist until the first backup; any other folder must exist already.
ZipResult readyBackupFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return {};
    if (QDir::cleanPath(folder) != QDir::cleanPath(defaultBackupFolder()))
        return {BackupFolderNotMade, QStringLiteral("%1 does not exist").arg(folder)};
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
    // Written beside the previous archive, which it replaces only once complete.
    const QString part = archivePath + QLatin1String(BackupPartSuffix);
    FileOps::remove(part); // left by a backup that was ended half way
    ZipResult result = platform::ZipArchive::create(part, {{dataFileName(), core::mainDbFile()}});
    QString error;
    if (result.ok() && !FileOps::moveIntoPlace(part, archivePath, &error))
        result = {BackupNotReplaced, error};
    FileOps::remove(part);
    return result;
}

ZipResult restoreDataFile(const QString& archivePath)
{
    const QString tempName = QString::fromLatin1(RestoreTempName);
    const QString tempPath = platform::Paths::dataFile(tempName);
    platform::Database::removeFile(tempPath);
    if (ZipResult archive = judgeBackupArchive(archivePath); !archive.ok())
        return archive;
    ZipResult result = restoreResultOf(
        platform::ZipArchive::extract(archivePath, dataFileName(), platform::Paths::dataDir(), tempName));
    if (result.ok())
        result = putInPlace(tempPath);
    platform::Database::removeFile(tempPath);
    return result;
}

QString restoreFailureReason(const platform::ZipResult& result)
{
    switch (result.code) {
    case RestoreNotADataFile:
    case RestoreDamaged:
    case RestoreForeignStructure:
        return result.message;
    case RestoreTooNew:
        return QStringLiteral("The backup's data file was made by a newer version of Trimlog Vexa (version %1).")
            .arg(result.message);
    case RestoreNotReplaced:
        return QStringLiteral("The restored file could not take the data file's place (%1).").arg(result.message);
    case RestoreForeignArchive:
        return QStringLiteral("The backup file was not made by Trimlog Vexa: %1.").arg(result.message);
    case RestoreTooLarge:
        return QStringLiteral("The backup file's data file is larger than the disk or Trimlog Vexa allows (%1).")
            .arg(result.message);
    case RestoreEntryMissing:
        return QStringLiteral("The backup file holds no data file (%1).").arg(dataFileName());
    case platform::ZipArchive::NotWritten:
        return QStringLiteral("The backup's data file could not be written into the data folder (%1).")
            .arg(result.message);
    default:
        return QStringLiteral("The backup file could not be read (%1).").arg(result.message);
    }
}

QString backupFailureReason(const platform::ZipResult& result)
{
    switch (result.code) {
    case BackupFolderNotMade:
        return QStringLiteral("The backup folder could not be used (%1).").arg(result.message);
    case BackupNotReplaced:
        return QStringLiteral("The new backup file could not take its place in the folder (%1).").arg(result.message);
    default:
        return QStringLiteral("The backup file could not be written (%1).").arg(result.message);
    }
}

bool makeSafetyCopy(QString* error)
{
    const QString copy = platform::Paths::dataFile(QString::fromLatin1(SafetyCopyName));
    FileOps::remove(copy);
    return FileOps::copy(core::mainDbFile(), copy, false, error);
}

} // namespace exchange
