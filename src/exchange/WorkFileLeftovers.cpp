#include "exchange/WorkFileLeftovers.h"

#include "core/Logs.h"
#include "core/Registry.h"
#include "exchange/BackupArchive.h"
#include "exchange/ConvertData.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace exchange {
namespace {

// The archive being written, and the library's temporary file beside it (six letters or digits).
bool isBackupPart(const QString& name)
{
    static const QRegularExpression part(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(QLatin1String(BackupArchiveName) + QLatin1String(BackupPartSuffix))
                                            + QStringLiteral("(\\.[A-Za-z0-9]{6})?")));
    return part.match(name).hasMatch();
}

QStringList backupFolders()
{
    QStringList folders{defaultBackupFolder()};
    const QString last = core::GetSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                                QString::fromLatin1(platform::keys::LastBackupDir));
    if (!last.isEmpty() && QDir::cleanPath(last) != QDir::cleanPath(folders.first()))
        folders << last;
    return folders;
}

void removeIfFile(const QString& path, QStringList& removed)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return;
    QString error;
    if (platform::FileOps::remove(path, &error))
        removed << path;
    else
        core::LogError(QStringLiteral("WorkFileLeftovers"), QStringLiteral("RemoveWorkFileLeftovers"), error);
}

} // namespace

QStringList RemoveWorkFileLeftovers()
{
    QStringList removed;
    for (const char* name : {ImportWorkFileName, RestoreTempName})
        removeIfFile(platform::Paths::dataFile(QString::fromLatin1(name)), removed);
    for (const QString& folder : backupFolders()) {
        const QStringList parts = QDir(folder).entryList({QLatin1String(BackupArchiveName) + QStringLiteral(".part*")},
                                                         QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : parts) {
            if (isBackupPart(name))
                removeIfFile(QDir(folder).filePath(name), removed);
        }
    }
    return removed;
}

} // namespace exchange
