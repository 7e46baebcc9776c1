#include "exchange/ConvertData.h"

#include "core/DurationReview.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/Maintenance.h"
#include "core/Meter.h"
#include "core/OptionSet.h"
#include "exchange/ConversionVerdict.h"
#include "exchange/ImportedFileCheck.h"
#include "exchange/WholeTableCopy.h"
#include "exchange/OldEditionSettings.h"
#include "exchange/ProgramRestart.h"
#include "exchange/TableConversion.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/input/InputHolds.h"
#include "platform/Paths.h"
#include "platform/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace exchange {
namespace {

using platform::FileOps;
using platform::Paths;

// Settings of the other edition came in a control table until its version 2.0.
constexpr double OldEditionSettingsVersion = 2.0;

QString dataFile(const char* name) { return Paths::dataFile(QString::fromLatin1(name)); }

// A reason that is a sentence of its own, within a line that ends with a full stop of its own.
QString clause(const QString& reason) { return reason.endsWith(u'.') ? reason.chopped(1) : reason; }

// A file converted from an earlier version of this edition (at start-up or by an import) has the
// structure of this version, but the upgrade's later steps (serving rows for its recipes, journal
// rows moved to them, descriptions, new foods) are still to run: marked with the version below
// them, it gets them in the start that follows or, when that start is ended first, in the next.
constexpr double UpgradeStepsPendingVersion = 2.6;

class ImportRun {
public:
    ImportRun(int mode, const QString& folder)
        : m_mode(mode),
          m_inPlace(mode == PreviousVexa && sameFolder(folder, Paths::dataDir())),
          m_upgradeFollows(mode == PreviousVexa || mode == TrialVexa),
          m_logPath(dataFile(core::ImportLogName)),
          m_sourcePath(QDir(folder).filePath(QString::fromLatin1(core::MainDbName))),
          m_dataPath(core::mainDbFile())
    {
    }

    ImportOutcome perform();
    int unplaced() const { return m_unplaced; }
    // The first line of the import's own that the log did not take (its folder unwritable or gone).
    QString untold() const { return m_untold; }

private:
    bool otherEdition() const { return m_mode == Sarvo || m_mode == TrialSarvo; }
    void log(const QString& text) const { core::AppendLogLine(m_logPath, text); }
    void logFailure(const QString& text) const;
    bool copied(const QString& from, const QString& to, bool overwrite = false) const;
    bool fileStepDone(bool done, const QString& error) const;
    bool sourceReadable() const;
    bool opensAsDataFile(platform::Database& db, const QString& path) const;
    ImportOutcome takeWholeFile();
    ImportOutcome convert(double oldVersion);
    bool prepareWorkFile();
    bool convertInto(double oldVersion);
    bool convertTables(platform::Database& source, platform::Database& target, double oldVersion);
    bool putInPlace();
    bool replaceKeepingOld(const QString& newFile);

    int m_mode;
    bool m_inPlace;
    bool m_upgradeFollows;
    QString m_logPath;
    QString m_sourcePath;
    QString m_dataPath;
    QString m_workPath;
    int m_unplaced = 0;
    mutable QString m_untold;
};

void ImportRun::logFailure(const QString& text) const
{
    if (!core::AppendLogLine(m_logPath, text) && m_untold.isEmpty())
        m_untold = text;
}

// The data file comes from files of anyone's, read only perhaps: each copy the import makes is the
// user's alone and writable, as the data file it becomes must be.
bool ImportRun::copied(const QString& from, const QString& to, bool overwrite) const
{
    QString error;
    if (FileOps::copy(from, to, overwrite, &error)) {
        if (QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return true;
        error = QStringLiteral("%1 could not be made the user's own to write").arg(to);
    }
    logFailure(QStringLiteral("%1 could not be copied to %2: %3.").arg(from, to, clause(error)));
    return false;
}

// A flush or a rename of the import's files; one that failed is logged with its reason.
bool ImportRun::fileStepDone(bool done, const QString& error) const
{
    if (!done)
        logFailure(QStringLiteral("A file of the import could not be put in place: %1.").arg(clause(error)));
    return done;
}

// The safety copy and the verdict only once there is something to import.
ImportOutcome ImportRun::perform()
{
    if (!sourceReadable()) {
        const QString why = QFileInfo::exists(m_sourcePath) ? QStringLiteral(" could not be read.")
                                                            : QStringLiteral(" was not found.");
        log(QStringLiteral("Datafile: ") + m_sourcePath + why + QStringLiteral("  Nothing was imported."));
        return ImportOutcome::NoDataFile;
    }
    core::BackupCriticalFiles(m_logPath);
    double oldVersion = 0;
    const QString verdictTarget = m_inPlace ? Paths::shippedFile(QString::fromLatin1(EmptyDataFileName)) : m_dataPath;
    const bool needed = CheckConversionNeeded(m_sourcePath, verdictTarget, m_logPath, oldVersion);
    if (m_mode == TrialVexa && !needed)
        return takeWholeFile();
    if (!needed)
        return ImportOutcome::NoConversionNeeded;
    return convert(oldVersion);
}

// The source must be a database file with profiles, and never the data file itself unless it is
// converted in place.
bool ImportRun::sourceReadable() const
{
    if (!m_inPlace && QFileInfo(m_sourcePath).canonicalFilePath() == QFileInfo(m_dataPath).canonicalFilePath())
        return false;
    platform::Database source;
    if (!QFileInfo(m_sourcePath).isFile() || !source.open(m_sourcePath, platform::OpenMode::ReadOnlyFile).ok())
        return false;
    return source.tableExists(QStringLiteral("people"));
}

bool ImportRun::opensAsDataFile(platform::Database& db, const QString& path) const
{
    const platform::OpenResult opened = db.open(path, platform::OpenMode::DataFile);
    if (!opened.ok())
        logFailure(QStringLiteral("%1 could not be opened as a data file: %2.").arg(path, opened.message));
    return opened.ok();
}

// A trial of this version: its data file, once it opens as one, becomes the data file.
ImportOutcome ImportRun::takeWholeFile()
{
    const QString copy = dataFile(ImportWorkFileName);
    platform::Database::removeFile(copy);
    platform::Database check;
    const bool usable = copied(m_sourcePath, copy) && opensAsDataFile(check, copy);
    check.close();
    if (!usable || !importedFileSound(copy, m_logPath)
        || !replaceKeepingOld(copy)) {
        platform::Database::removeFile(copy);
        logFailure(QStringLiteral("The trial's data file could not replace the data file.  Nothing was imported."));
        return ImportOutcome::NotReplaced;
    }
    return ImportOutcome::Imported;
}

ImportOutcome ImportRun::convert(double oldVersion)
{
    log(QStringLiteral("*** Beginning of Data Import/Conversion ***"));
    if (!prepareWorkFile()) {
        logFailure(QStringLiteral("The file to convert into could not be prepared.  Nothing was imported."));
        return ImportOutcome::NotReplaced;
    }
    if (!convertInto(oldVersion) || !importedFileSound(m_workPath, m_logPath)) {
        if (!m_inPlace)
            platform::Database::removeFile(m_workPath);
        logFailure(QStringLiteral("The data could not be converted, so nothing was imported.  The data file was not changed."));
        return ImportOutcome::NotConverted;
    }
    if (!putInPlace()) {
        if (!m_inPlace)
            platform::Database::removeFile(m_workPath);
        logFailure(QStringLiteral("The converted data could not replace the data file.  The data file was not changed."));
        return ImportOutcome::NotReplaced;
    }
    if (m_unplaced > 0)
        log(QStringLiteral("%1 row(s) could not be placed as they were; each is named above.").arg(m_unplaced));
    // Free-text durations: the start-up that follows offers their review.
    if (oldVersion < core::DurationsInMinutesVersion)
        core::markDurationsToConvert();
    return ImportOutcome::Imported;
}

// The data go into a copy: of the empty data file for a conversion in place, else of the data
// file itself, which the copy replaces once it is complete.
bool ImportRun::prepareWorkFile()
{
    const QString from = m_inPlace ? Paths::shippedFile(QString::fromLatin1(EmptyDataFileName)) : m_dataPath;
    m_workPath = dataFile(m_inPlace ? EmptyDataFileName : ImportWorkFileName);
    platform::Database::removeFile(m_workPath);
    return QFileInfo(from).isFile() && copied(from, m_workPath, true);
}

bool ImportRun::convertInto(double oldVersion)
{
    platform::Database source;
    if (const platform::OpenResult opened = source.open(m_sourcePath, platform::OpenMode::ReadOnlyFile); !opened.ok()) {
        logFailure(QStringLiteral("%1 could not be opened: %2.").arg(m_sourcePath, opened.message));
        return false;
    }
    platform::Database target;
    if (!opensAsDataFile(target, m_workPath))
        return false;
    // The whole conversion is one transaction: a cache that holds it spares writing pages twice.
    target.execute(QStringLiteral("PRAGMA cache_size = -65536"));
    // Read only, for the meals copied whole; without it they go row by row.
    attachImportSource(target, m_sourcePath);
    // All or nothing: a table that cannot be converted undoes every table before it.
    platform::Transaction transaction(target);
    if (!convertTables(source, target, oldVersion))
        return false;
    if (m_upgradeFollows
        && !target.execute(QStringLiteral("UPDATE version_info SET Version = ?"), {UpgradeStepsPendingVersion}))
        return false;
    if (otherEdition()) {
        log(QStringLiteral("*** Data Import Complete ***"));
        core::CloseMeter();
        if (oldVersion < OldEditionSettingsVersion)
            carryOldEditionSettings(source);
        core::SaveControlValues();
    }
    const bool committed = transaction.commit();
    source.close();
    target.close();
    return committed;
}

bool ImportRun::convertTables(platform::Database& source, platform::Database& target, double oldVersion)
{
    const QStringList& tables = conversionTables();
    const int count = otherEdition() ? OtherEditionTableCount : int(tables.size());
    for (int i = 0; i < count; ++i) {
        const TableResult result = ConvertDataInTable(source, target, tables[i], oldVersion, m_logPath);
        m_unplaced += result.unplaced;
        if (!result.completed)
            return false;
    }
    return true;
}

bool ImportRun::putInPlace()
{
    QString error;
    if (!fileStepDone(FileOps::syncFile(m_workPath, &error), error))
        return false;
    if (!m_inPlace) {
        const bool renamed = fileStepDone(FileOps::rename(m_workPath, m_dataPath, &error), error);
        FileOps::syncDir(Paths::dataDir());
        return renamed;
    }
    // The converted file stays as tlg2x.dat; a copy of it becomes the data file.
    const QString copy = dataFile(ImportWorkFileName);
    platform::Database::removeFile(copy);
    if (copied(m_workPath, copy) && replaceKeepingOld(copy))
        return true;
    platform::Database::removeFile(copy);
    return false;
}

// newFile becomes the data file; a copy of the data file so far is kept as tlgold.dat. The data
// file is replaced by one rename, so a data file is in place at every instant, even when the
// program is ended half way.
bool ImportRun::replaceKeepingOld(const QString& newFile)
{
    const QString old = dataFile(OldDataFileName);
    QString error;
    if (!fileStepDone(FileOps::syncFile(newFile, &error), error) || !copied(m_dataPath, old, true)
        || !fileStepDone(FileOps::syncFile(old, &error), error)
        || !fileStepDone(FileOps::rename(newFile, m_dataPath, &error), error))
        return false;
    FileOps::syncDir(Paths::dataDir());
    return true;
}

void letGo(bool fromStartup)
{
    if (fromStartup) {
        core::closeMainDB();
        platform::letWorkEventsRun();
    } else {
        letGoOfDataFile();
    }
}

} // namespace

bool sameFolder(const QString& a, const QString& b)
{
    const QString first = QFileInfo(a).canonicalFilePath();
    const QString second = QFileInfo(b).canonicalFilePath();
    if (first.isEmpty() || second.isEmpty())
        return QDir::cleanPath(a) == QDir::cleanPath(b);
    return first == second;
}

QString importLogPath() { return QDir::toNativeSeparators(dataFile(core::ImportLogName)); }

QString unplacedRowsText(int count)
{
    return QStringLiteral("%1 row(s) of the earlier data could not be placed as they were.  The import log (%2) "
                          "names each of them.")
        .arg(count)
        .arg(importLogPath());
}

ImportOutcome ConvertData(int mode, const QString& folder, bool fromStartup, int* unplaced, QString* untold)
{
    if (mode < TrialVexa || mode > TrialSarvo)
        return ImportOutcome::NothingChosen;
    ImportRun run(mode, folder);
    // the data file is let go of and replaced: input waits for the end
    const platform::LongWorkHold work;
    letGo(fromStartup);
    const ImportOutcome outcome = run.perform();
    if (unplaced)
        *unplaced = outcome == ImportOutcome::Imported ? run.unplaced() : 0;
    if (untold)
        *untold = run.untold();
    core::CloseMeter();
    if (!fromStartup)
        restartOnceReturned();
    return outcome;
}

} // namespace exchange
