/*
 * Sweeps up working files that an interrupted save left behind and answers the paths removed.
 * Names come from two places, a fixed list in the data folder and a listing of the backup folders,
 * and both end in the same removal step, which adds to one shared list. Nothing here tells a live
 * working file from an abandoned one, so the sweep belongs before any save starts.
 */
#include "exchange/WorkFileLeftovers.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/Maintenance.h"
#include "core/Registry.h"
#include "exchange/BackupArchive.h"
#include "exchange/ConvertData.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QRegularExpression>

namespace exchange {
namespace {

// The archive being written, and the library's temporary file beside it (six letters or digits).
bool isBackupPart(const QString& name)
{
    // Escaping keeps the dots literal and anchoring makes the whole name count: the part name
    // followed by .a1B2c3 matches, followed by .a1B2 it does not.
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
    // cleanPath drops a trailing slash, so /b/ and /b count as one folder and are listed once.
    if (!last.isEmpty() && QDir::cleanPath(last) != QDir::cleanPath(folders.first()))
        folders << last;
    return folders;
}

bool isOwnFile(const QString& path)
{
    return platform::FileOps::judge(path).kind == platform::FileOps::Found::Kind::Own;
}

// The program's own file goes; anything else under the name is set aside, told in the log.
void removeIfFile(const QString& path, QStringList& removed)
{
    // Judged before the clearing, because afterwards the path no longer holds what has to be
    // judged.
    const bool own = isOwnFile(path);
    QStringList notes;
    if (platform::FileOps::clearLeftover(path, &notes) && own)
        removed << path;
    for (const QString& note : notes)
        core::LogError(QStringLiteral("WorkFileLeftovers"), QStringLiteral("RemoveWorkFileLeftovers"), note);
}

// SQLite's rollback journal of a file being written (the connections keep journal mode DELETE).
QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }

void removeWithJournal(const QString& path, QStringList& removed)
{
    // The journal goes last: for the converted file it is the only mark of an unfinished
    // conversion, so a stop between the two steps must leave it behind.
    removeIfFile(path, removed);
    removeIfFile(journalOf(path), removed);
}

// The data folder's working files of the saves that write there.
QStringList dataFolderWorkFiles()
{
    const auto dataFile = [](const QString& name) { return platform::Paths::dataFile(name); };
    return {dataFile(QString::fromLatin1(ImportWorkFileName)), dataFile(QString::fromLatin1(RestoreTempName)),
            dataFile(QString::fromLatin1(core::CompactionWorkFileName)),
            dataFile(QLatin1String(core::MainDbName) + QLatin1String(platform::FileOps::CopyPartSuffix))};
}

} // namespace

QStringList RemoveWorkFileLeftovers()
{
    QStringList removed;
    for (const QString& path : dataFolderWorkFiles())
        removeWithJournal(path, removed);
    const QString converted = platform::Paths::dataFile(QString::fromLatin1(EmptyDataFileName));
    if (isOwnFile(journalOf(converted)))
        removeWithJournal(converted, removed);
    else
        removeIfFile(journalOf(converted), removed);
    for (const QString& folder : backupFolders()) {
        // The wildcard also catches longer names such as .partial, which isBackupPart then turns
        // away; Hidden and System bring in broken links too.
        const QStringList parts = QDir(folder).entryList({QLatin1String(BackupArchiveName) + QStringLiteral(".part*")},
                                                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QString& name : parts) {
            if (isBackupPart(name))
                removeIfFile(QDir(folder).filePath(name), removed);
        }
    }
    return removed;
}

} // namespace exchange
