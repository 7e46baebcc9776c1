#include "core/DbVersion.h"

#include "core/DataAccess.h"
#include "core/DataFileCheck.h"
#include "core/DurationReview.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/Maintenance.h"
#include "core/NewFoods.h"
#include "core/OptionSet.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/StructureChanges.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Transaction.h"
#include "units/NumberText.h"

#include <QDir>

#include <functional>
#include <optional>

namespace core {
namespace {

constexpr int kTypeMismatch = 13;
constexpr int kInvalidUseOfNull = 94;

QString foodUpdateFile() { return platform::Paths::shippedFile(QStringLiteral("foodexer1.dat")); }

// Every error of the upgrade: a box, a log line, and on with the next action. The log keeps the
// description as it came; the box shows it in the user's words (never the data file's own).
void reportError(int number, const QString& description, const QString& shown)
{
    platform::Modal::messageBox(shown + QStringLiteral(" in basMain.Main"), platform::Buttons::Ok,
                                platform::Icon::Exclamation, QStringLiteral("Error %1").arg(number));
    LogError(QStringLiteral("basMain"), QStringLiteral("CheckDBVersionAndUpdate"), description);
}

void reportError(int number, const QString& description) { reportError(number, description, description); }

void reportError(const platform::DbError& error) { reportError(error.code, error.message, dataFileProblem(error)); }

// A full disk is only logged here: the upgrade stops and its own box says so.
void reportDbError()
{
    const platform::DbError& error = MainDB().lastError();
    if (error.isDiskFull())
        LogError(QStringLiteral("basMain"), QStringLiteral("CheckDBVersionAndUpdate"), error.message);
    else
        reportError(error);
}

void reportUpgradeNotMade(const QString& text)
{
    platform::Modal::messageBox(text, platform::Buttons::Ok, platform::Icon::Critical,
                                QStringLiteral("Upgrade Not Made"));
}

class DbUpgrade {
public:
    explicit DbUpgrade(const QString& version) : m_version(version), m_number(units::parseNumber(version)) {}

    void run();

private:
    // A version that is no number counts as below every threshold, after an error.
    bool below(double threshold) const
    {
        if (!m_number) {
            reportError(kTypeMismatch, QStringLiteral("Type mismatch"));
            return true;
        }
        return *m_number < threshold;
    }

    bool convertOldFile();
    void refuse(const QString& path);
    bool upgradeTo27();
    bool runUpgradeSteps();
    bool keepIfWhole();
    void undoOnFullDisk();
    bool reopen();
    void moveToServingRows();
    void fixDescriptions();
    void markVersion();

    QString m_version;
    std::optional<double> m_number;
};

void DbUpgrade::run()
{
    if (below(2.6) && !convertOldFile())
        return;
    if (below(2.7) && !upgradeTo27())
        return;
    if (below(2.75))
        MakeDatabaseChanges();
}

// The import driver converts the old file into a fresh file of the current structure, which
// takes its place; the later steps then run on it, judged by the version read before.
bool DbUpgrade::convertOldFile()
{
    const QString path = MainDB().path();
    LoadControlValues(false);
    if (!pendingHooks().ConvertData(3, platform::Paths::dataDir(), true) || !reopen()) {
        refuse(path);
        return false;
    }
    return true;
}

// A file that could not be converted is left exactly as it was.
void DbUpgrade::refuse(const QString& path)
{
    closeMainDB();
    const QString version = m_number ? QStringLiteral("version ") + m_version : QStringLiteral("an unknown version");
    platform::Modal::messageBox(
        QStringLiteral("The data file \"%1\" is of %2, which this version of Trimlog Vexa cannot convert."
                       "\r\n\r\nThe file was not changed.")
            .arg(path, version),
        platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Data File Too Old"));
}

// No upgrade without its backup: when the copy fails (a full disk, most often) the file stays
// as it was and the start ends.
bool DbUpgrade::upgradeTo27()
{
    closeMainDB();
    if (!BackupCriticalFiles(platform::Paths::dataFile(QString::fromLatin1(ImportLogName)))) {
        reportUpgradeNotMade(
            QStringLiteral("The data file \"%1\" could not be upgraded, because the copy that must be made before the "
                           "upgrade could not be written.  The disk may be full.\r\n\r\nNothing was changed.  Please "
                           "make room on the disk and start Trimlog Vexa again.")
                .arg(mainDbFile()));
        return false;
    }
    if (!runUpgradeSteps()) {
        undoOnFullDisk();
        return false;
    }
    if (!MainDB().isOpen())
        reopen();
    return !MainDB().isOpen() || keepIfWhole();
}

// The copy of the data file made before the upgrade, put back in its place.
bool putBackUpgradeCopy(QString* error)
{
    const QString copy = QDir(lastBackupFolder()).filePath(QString::fromLatin1(MainDbName));
    return platform::FileOps::copyInto(copy, mainDbFile(), error);
}

// The upgraded file is judged as a file from outside is; a finding puts the copy made before the
// upgrade back, so the file is as it was, and the start ends.
bool DbUpgrade::keepIfWhole()
{
    const DataFileVerdict verdict = judgeDataFile(MainDB(), DataFileCheck::Whole);
    if (verdict.ok())
        return true;
    const QString finding = dataFileFaultText(verdict, QStringLiteral("The upgraded data file"));
    LogError(QStringLiteral("basMain"), QStringLiteral("CheckDBVersionAndUpdate"), finding);
    closeMainDB();
    QString error;
    const bool putBack = putBackUpgradeCopy(&error);
    if (!putBack)
        LogError(QStringLiteral("basMain"), QStringLiteral("CheckDBVersionAndUpdate"), error);
    const QString kept = putBack ? QStringLiteral("Nothing was changed.")
                                 : QStringLiteral("The copy made before the upgrade is kept in \"%1\".")
                                       .arg(QDir::toNativeSeparators(lastBackupFolder()));
    reportUpgradeNotMade(QStringLiteral("The data file \"%1\" could not be upgraded.  %2\r\n\r\n%3")
                             .arg(mainDbFile(), finding, kept));
    return false;
}

// The steps in order; false as soon as one found the disk full (its own errors are only logged).
bool DbUpgrade::runUpgradeSteps()
{
    const int fullBefore = MainDB().diskFullCount();
    const std::function<void()> steps[] = {
        [] { CompactAndRepairDatabase(); },
        [this] {
            if (reopen())
                MakeDatabaseChanges();
        },
        [] { pendingHooks().ServeOldRecipes(); },
        [this] { moveToServingRows(); },
        [] { pendingHooks().RecalcRecipes(); },
        [this] { fixDescriptions(); },
        [] { AddNewFoodData(foodUpdateFile(), QStringLiteral("2.7")); },
        [this] { markVersion(); },
        [] { CompactAndRepairDatabase(); },
    };
    for (const auto& step : steps) {
        step();
        if (MainDB().diskFullCount() != fullBefore)
            return false;
    }
    return true;
}

// The disk filled during the upgrade: the copy made before it goes back in place, so the file is
// as it was, and the start ends. Should that copy not fit either, the file keeps the changes made
// so far, which the next start finishes.
void DbUpgrade::undoOnFullDisk()
{
    closeMainDB();
    const QString copy = QDir(lastBackupFolder()).filePath(QString::fromLatin1(MainDbName));
    QString error;
    const bool putBack = putBackUpgradeCopy(&error);
    LogError(QStringLiteral("basMain"), QStringLiteral("CheckDBVersionAndUpdate"),
             putBack ? QStringLiteral("The disk is full: the upgrade was undone from %1").arg(copy)
                     : QStringLiteral("The disk is full: %1 could not be put back: %2").arg(copy, error));
    const QString reason =
        QStringLiteral("The data file \"%1\" could not be upgraded, because the disk is full.\r\n\r\n").arg(mainDbFile());
    if (putBack)
        reportUpgradeNotMade(reason + QStringLiteral("Nothing was changed.  Please make room on the disk and start "
                                                     "Trimlog Vexa again."));
    else
        reportUpgradeNotMade(reason + QStringLiteral("The copy made before the upgrade is kept in \"%1\".  Please "
                                                     "make room on the disk and start Trimlog Vexa again: the upgrade "
                                                     "will then be finished.")
                                          .arg(QDir::toNativeSeparators(lastBackupFolder())));
}

bool DbUpgrade::reopen()
{
    const platform::OpenResult opened = openMainDB();
    if (!opened.ok())
        reportError(opened.code, opened.message,
                    dataFileProblem(platform::DbError{opened.code & 0xff, opened.code, opened.message, {}}));
    return opened.ok();
}

// Journal rows and recipe ingredients that name a recipe's master (an older file's recipe row)
// move to its serving row, whose Amount holds the master's id. Done before the totals, so that a
// recipe holding another is served after it, and one that holds itself is seen to.
void DbUpgrade::moveToServingRows()
{
    for (const char* table : {"meals", "recipe_detail"}) {
        const QString serving = QStringLiteral(
            "FROM meals_list s WHERE s.RecordTypeID = 3 AND s.Amount = CAST(%1.MealID AS TEXT)").arg(QLatin1String(table));
        if (!MainDB().execute(QStringLiteral("UPDATE %1 SET MealID = (SELECT s.MealID %2 ORDER BY s.MealID LIMIT 1) "
                                             "WHERE EXISTS (SELECT 1 %2)")
                                  .arg(QLatin1String(table), serving)))
            reportDbError();
    }
}

// Corrected descriptions of pre-loaded foods, row by row in the update file's order.
void DbUpgrade::fixDescriptions()
{
    if (!MainDB().attach(foodUpdateFile(), kFoodUpdate)) {
        reportDbError();
        return;
    }
    const auto updates =
        MainDB().query(QStringLiteral("SELECT USDANum, MealDesc FROM %1.meals_list_updates ORDER BY rowid")
                           .arg(kFoodUpdate));
    if (!updates) {
        reportDbError();
    } else {
        platform::Transaction transaction(MainDB());
        for (const QVariantList& row : updates->rows) {
            if (row[0].isNull() || row[1].isNull())
                reportError(kInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
            else if (!MainDB().execute(QStringLiteral("UPDATE meals_list SET MealDesc = ? WHERE USDANum = ?"),
                                       {row[1].toString(), row[0].toString()}))
                reportDbError();
        }
        if (!transaction.commit())
            reportDbError();
    }
    MainDB().detach(kFoodUpdate);
}

// Marked only once every structure is there; otherwise the next start tries again.
void DbUpgrade::markVersion()
{
    if (!MainDB().isOpen() || !StructureChanges::isComplete(MainDB()))
        return;
    if (!MainDB().execute(QStringLiteral("UPDATE version_info SET Version = 2.7")))
        reportDbError();
}

} // namespace

QString CheckDBVersionAndUpdate()
{
    const QString version = LookupValue(QStringLiteral("Version"), QStringLiteral("version_info"), QString());
    DbUpgrade(version).run();
    // Whichever way the file came (this start's upgrade, a restore, an import taken whole, another
    // program), a password it keeps in the clear is stored hashed.
    if (MainDB().isOpen())
        pendingHooks().HashPlainPasswords();
    // A converted file older than 2.511 (here or by an import) waits for its duration review.
    ReviewExerciseDurations();
    return version;
}

void installDbVersionHook() { pendingHooks().CheckDBVersionAndUpdate = CheckDBVersionAndUpdate; }

} // namespace core
