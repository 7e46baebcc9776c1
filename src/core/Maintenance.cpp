#include "core/Maintenance.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/Meter.h"
#include "core/NumberHelpers.h"
#include "core/Registry.h"
#include "platform/Compaction.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace core {
namespace {

constexpr int kMeterMaximum = 22;

// A step that failed is logged: the data file stays as it was, and nothing else tells it.
bool logged(const platform::MaintenanceResult& result, const QString& what)
{
    if (!result.ok)
        LogError(QStringLiteral("Maintenance"), QStringLiteral("CompactAndRepairDatabase"),
                 QStringLiteral("The data file could not be %1: %2").arg(what, result.error));
    return result.ok;
}

bool compactOnce(const QString& tempPath)
{
    const platform::MaintenanceResult result = MainDB().isOpen()
        ? platform::Compaction::compact(MainDB(), tempPath)
        : platform::Compaction::compactFile(mainDbFile(), tempPath);
    return logged(result, QStringLiteral("compacted"));
}

void repair(const QString& tempPath)
{
    logged(MainDB().isOpen() ? platform::Compaction::repair(MainDB(), tempPath)
                             : platform::Compaction::repairFile(mainDbFile(), tempPath),
           QStringLiteral("repaired"));
}

int followingNumber(int n) { return n == std::numeric_limits<qint16>::max() ? 1 : n + 1; }

QString backupFolder(int n) { return platform::Paths::dataFile(QStringLiteral("Bak%1").arg(n)); }

// The first number from start on whose folder is free; 0 when every number is taken.
int freeBackupNumber(int start)
{
    int n = start;
    for (int tries = 0; tries < std::numeric_limits<qint16>::max(); ++tries) {
        if (!QFileInfo::exists(backupFolder(n)))
            return n;
        n = followingNumber(n);
    }
    return 0;
}

bool copyCriticalFiles(const QString& folder, const QString& logFile)
{
    bool all = true;
    const auto& files = maintenanceState().CriticalFiles;
    for (int i = 0; i < CriticalFileSlots && !files[i].isEmpty(); ++i) {
        const QString source = platform::Paths::dataFile(files[i]);
        const QString target = QDir(folder).filePath(files[i]);
        QString error;
        const bool copied = platform::FileOps::copy(source, target, false, &error);
        AppendLogLine(logFile, copied ? QStringLiteral("%1 copied to %2.").arg(source, target)
                                      : QStringLiteral("%1 could not be copied to %2: %3.").arg(source, target, error));
        UpdateMeter(QString(), i + 1);
        all = all && copied;
    }
    return all;
}

} // namespace

MaintenanceState& maintenanceState()
{
    static MaintenanceState state;
    return state;
}

void resetMaintenanceState() { maintenanceState() = {}; }

void InitCriticalFileList() { maintenanceState().CriticalFiles[0] = QString::fromLatin1(MainDbName); }

void CompactAndRepairDatabase()
{
    const QString tempPath = platform::Paths::dataFile(QString::fromLatin1(CompactionWorkFileName));
    if (compactOnce(tempPath))
        return;
    repair(tempPath);
    compactOnce(tempPath);
}

int nextBackupNumber(const QString& lastBakNum)
{
    const WholeNumber last = textToInteger(lastBakNum);
    return followingNumber(last.ok() ? last.value : 0);
}

QString lastBackupFolder()
{
    return backupFolder(GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                         QString::fromLatin1(platform::keys::LastBakNum))
                            .toInt());
}

bool BackupCriticalFiles(const QString& logFile)
{
    AppendLogLine(logFile, QStringLiteral("*** Beginning backup of critical files ***"));
    const QString key = QString::fromLatin1(platform::keys::ProgramKey);
    const QString name = QString::fromLatin1(platform::keys::LastBakNum);
    const int n = freeBackupNumber(nextBackupNumber(GetSettingString(key, name)));
    if (n == 0) {
        AppendLogLine(logFile, QStringLiteral("*** Backup failed ***"));
        return false;
    }
    SaveSettingString(key, name, QString::number(n));
    const QString folder = backupFolder(n);
    platform::FileOps::makePath(folder);
    maintenanceState() = {};
    InitCriticalFileList();
    ShowMeter(QStringLiteral("Importing Data"), QStringLiteral("Backing up Critical Files"), kMeterMaximum);
    const bool copied = copyCriticalFiles(folder, logFile);
    AppendLogLine(logFile, copied ? QStringLiteral("*** Backup complete ***") : QStringLiteral("*** Backup failed ***"));
    UpdateMeter(QString(), kMeterMaximum);
    CloseMeter();
    return copied;
}

} // namespace core
