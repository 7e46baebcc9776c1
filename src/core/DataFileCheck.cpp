#include "core/DataFileCheck.h"

#include "core/DataFileSchema.h"
#include "core/DurationReview.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Maintenance.h"
#include "core/StructureChanges.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "units/NumberText.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <utility>

namespace core {
namespace {

// Columns the program reads as numbers. Declared as text, or holding text, every value would
// read as 0: the file is of another structure.
struct KeyColumn {
    const char* table;
    const char* column;
};
constexpr KeyColumn kKeyColumns[] = {
    {"people", "PersonID"},        {"weight_loss", "PersonID"}, {"weight_loss", "ThisWeight"},
    {"weight_loss", "ThisLoss"},   {"meals", "PersonID"},       {"meals", "MealID"},
    {"meals", "Amount"},           {"meals_list", "MealID"},    {"activities", "PersonID"},
    {"activities", "ActivityID"},  {"activities", "Duration"},  {"activities_list", "ActivityID"},
};

// SQLite's affinity rules: a declared type naming text or blob (or none) keeps text as text.
bool holdsNumbers(const QString& declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("INT")))
        return true;
    return !type.isEmpty() && !type.contains(QLatin1String("CHAR")) && !type.contains(QLatin1String("CLOB"))
        && !type.contains(QLatin1String("TEXT")) && !type.contains(QLatin1String("BLOB"));
}

// Durations were free text ("30 min") until the version that counts them in minutes; a file
// converted from such a version keeps them so until the user has reviewed them.
bool freeTextDuration(const KeyColumn& key, const std::optional<double>& version)
{
    return qstrcmp(key.table, "activities") == 0 && qstrcmp(key.column, "Duration") == 0
        && ((version && *version < DurationsInMinutesVersion) || durationsToConvert());
}

// A column of another type, or one holding text where numbers belong; "" when all are right.
QString wrongKeyColumn(platform::Database& db, const std::optional<double>& version)
{
    for (const KeyColumn& key : kKeyColumns) {
        if (freeTextDuration(key, version))
            continue;
        const QString table = QLatin1String(key.table);
        const QString column = QLatin1String(key.column);
        for (const platform::FieldInfo& field : db.tableFields(table)) {
            if (field.name.compare(column, Qt::CaseInsensitive) != 0)
                continue;
            const QString name = table + QLatin1Char('.') + column;
            if (!holdsNumbers(field.declaredType))
                return name + QStringLiteral(" is declared as ") + (field.declaredType.isEmpty() ? QStringLiteral("untyped") : field.declaredType);
            const QVariant texts = db.scalar(
                QStringLiteral("SELECT count(*) FROM \"%1\" WHERE typeof(\"%2\") IN ('text', 'blob')").arg(table, column));
            if (texts.toLongLong() > 0)
                return name + QStringLiteral(" holds text");
        }
    }
    return {};
}

// SQLite's own check: "ok", or the first problem it names.
QString damage(platform::Database& db, DataFileCheck depth)
{
    const QString pragma = depth == DataFileCheck::AtStart ? QStringLiteral("PRAGMA quick_check(1)")
                                                           : QStringLiteral("PRAGMA integrity_check(1)");
    const auto result = db.query(pragma);
    if (!result)
        return db.lastError().message;
    const QString first = result->rows.isEmpty() ? QString() : result->rows.first().value(0).toString();
    return first == QLatin1String("ok") ? QString() : first;
}

DataFileVerdict faulty(DataFileFault fault, const QString& version, const QString& detail)
{
    return {fault, version, detail};
}

// A file another program holds past the wait, or whose journal of an unfinished change only a
// writer may roll back, says nothing of the file itself: it may well be whole.
DataFileFault openFault(const platform::OpenResult& opened)
{
    if (opened.kind != platform::OpenResult::Kind::Other)
        return DataFileFault::NotADataFile;
    const int primary = opened.code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || opened.code == SQLITE_READONLY_ROLLBACK)
        return DataFileFault::InUse;
    return DataFileFault::Damaged;
}

// Below this version the start-up converts the file into a copy of the program's own, rows only,
// so its structure is never kept; from it on, the file is used and upgraded as it is.
constexpr double StructureKeptFrom = 2.6;

bool structureKept(DataFileCheck depth, const std::optional<double>& version)
{
    return depth != DataFileCheck::AtStart || (version && *version > StructureKeptFrom - 1e-9);
}

} // namespace

bool isOlderDataVersion(const std::optional<double>& version)
{
    return version && *version < UpgradedDataVersion - 1e-9;
}

DataFileVerdict judgeDataFile(platform::Database& db, DataFileCheck depth)
{
    const QString damaged = damage(db, depth);
    if (!damaged.isEmpty())
        return faulty(DataFileFault::Damaged, {}, damaged);
    const QString version = db.scalar(QStringLiteral("SELECT Version FROM version_info LIMIT 1")).toString();
    const std::optional<double> number = units::parseNumber(version);
    if (number && *number > NewestDataVersion + 1e-9)
        return faulty(DataFileFault::TooNew, version, {});
    // A converted file keeps free-text durations until the review after the upgrade.
    if (depth != DataFileCheck::Whole) {
        if (const QString wrongColumn = wrongKeyColumn(db, number); !wrongColumn.isEmpty())
            return faulty(DataFileFault::ForeignStructure, version, wrongColumn);
    }
    if (depth != DataFileCheck::AtStart) {
        if (const QString broken = brokenRelationFinding(db); !broken.isEmpty())
            return faulty(DataFileFault::Damaged, version, broken);
    }
    if (structureKept(depth, number)) {
        if (const QString foreign = foreignStructureFinding(db, depth == DataFileCheck::Replacement);
            !foreign.isEmpty())
            return faulty(DataFileFault::ForeignObjects, version, foreign);
    }
    if (depth == DataFileCheck::Replacement && !isOlderDataVersion(number) && !StructureChanges::isComplete(db))
        return faulty(DataFileFault::ForeignStructure, version, QStringLiteral("tables or fields of this version are missing"));
    return {DataFileFault::None, version, {}};
}

DataFileVerdict judgeDataFile(const QString& path, DataFileCheck depth)
{
    platform::Database db;
    const platform::OpenResult opened = db.open(path, platform::OpenMode::ReadOnlyFile);
    if (!opened.ok())
        return faulty(openFault(opened), {}, opened.message);
    if (!db.tableExists(QStringLiteral("version_info"))) {
        // SQLite reads the first page lazily: a file of another kind shows here.
        const QString damaged = damage(db, depth);
        return faulty(damaged.isEmpty() ? DataFileFault::NotADataFile : DataFileFault::Damaged, {}, damaged);
    }
    const DataFileVerdict verdict = judgeDataFile(db, depth);
    db.close();
    return verdict;
}

QString dataFileFaultText(const DataFileVerdict& verdict, const QString& subject)
{
    switch (verdict.fault) {
    case DataFileFault::None:
        return {};
    case DataFileFault::NotADataFile:
        return QStringLiteral("%1 is not a Trimlog Vexa data file.").arg(subject);
    case DataFileFault::Damaged:
        return QStringLiteral("%1 is damaged (%2).").arg(subject, verdict.detail);
    case DataFileFault::TooNew:
        return QStringLiteral("%1 was made by a newer version of Trimlog Vexa (version %2).").arg(subject, verdict.version);
    case DataFileFault::ForeignStructure:
    case DataFileFault::ForeignObjects:
        return QStringLiteral("%1 is not of the structure Trimlog Vexa uses (%2).").arg(subject, verdict.detail);
    case DataFileFault::InUse:
        return QStringLiteral("%1 could not be read: another program is changing it, or left a change in it "
                              "unfinished (%2).")
            .arg(subject, verdict.detail);
    }
    return {};
}

void reportDataFileTooNew(const QString& version)
{
    platform::Modal::messageBox(QStringLiteral("This data file was made by a newer version of Trimlog Vexa (version %1). "
                                               "It has not been changed.")
                                    .arg(version),
                                platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Data File Too New"));
}

} // namespace core

namespace core {
namespace {

QString nativeName(const QString& path) { return QDir::toNativeSeparators(path); }

// The first free tlgdamaged<n>.dat: an earlier kept file is never replaced.
QString damagedCopyPath()
{
    for (int n = 1;; ++n) {
        const QString path = platform::Paths::dataFile(QStringLiteral("tlgdamaged%1.dat").arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

void refuseAtStart(const DataFileVerdict& verdict)
{
    closeMainDB();
    if (verdict.fault == DataFileFault::TooNew) {
        reportDataFileTooNew(verdict.version);
        return;
    }
    platform::Modal::messageBox(
        dataFileFaultText(verdict, QStringLiteral("The data file \"%1\"").arg(nativeName(mainDbFile())))
            + QStringLiteral("  It has not been changed."),
        platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Data File Not Usable"));
}

bool offerRepair(const DataFileVerdict& verdict)
{
    return platform::Modal::messageBox(
               dataFileFaultText(verdict, QStringLiteral("The data file \"%1\"").arg(nativeName(mainDbFile())))
                   + QStringLiteral("\n\nTrimlog Vexa can repair it: the damaged file is kept as it is under another "
                                    "name, and a repaired copy takes its place.  Nothing is written until you "
                                    "agree.\n\nRepair the data file now?"),
               platform::Buttons::YesNo, platform::Icon::Exclamation, QStringLiteral("Data File Damaged"))
        == platform::Answer::Yes;
}

// MainDB closed: the damaged file goes aside as a copy, then the compaction and repair.
bool repairAtStart()
{
    const QString aside = damagedCopyPath();
    QString error;
    if (!platform::FileOps::copy(mainDbFile(), aside, false, &error)) {
        LogError(QStringLiteral("DataFileCheck"), QStringLiteral("repairAtStart"), error);
        platform::Modal::messageBox(QStringLiteral("The damaged data file could not be kept aside (%1), so it was not "
                                                   "repaired.  It has not been changed.")
                                        .arg(error),
                                    platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Data File Damaged"));
        return false;
    }
    CompactAndRepairDatabase();
    const DataFileVerdict after = judgeDataFile(mainDbFile(), DataFileCheck::AtStart);
    if (after.ok() && openMainDB().ok()) {
        platform::Modal::messageBox(QStringLiteral("The data file was repaired.  The damaged file is kept as \"%1\".")
                                        .arg(nativeName(aside)),
                                    platform::Buttons::Ok, platform::Icon::Information,
                                    QStringLiteral("Data File Repaired"));
        return true;
    }
    closeMainDB();
    platform::Modal::messageBox(QStringLiteral("The data file could not be repaired.  The damaged file is kept as "
                                               "\"%1\".")
                                    .arg(nativeName(aside)),
                                platform::Buttons::Ok, platform::Icon::Critical, QStringLiteral("Data File Damaged"));
    return false;
}

// What tells the data file apart from any later change to it or another file in its place.
QString dataFileStamp()
{
    const QFileInfo info(mainDbFile());
    if (!info.exists())
        return {};
    return QStringLiteral("%1|%2|%3|%4")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(info.metadataChangeTime().toMSecsSinceEpoch());
}

// Whether the file was judged whole just before; asking forgets it.
bool takeJudgedWhole()
{
    const QString judged = std::exchange(mainState().DataFileJudgedWhole, QString());
    return !judged.isEmpty() && judged == dataFileStamp();
}

} // namespace

void noteDataFileJudgedWhole() { mainState().DataFileJudgedWhole = dataFileStamp(); }

bool CheckDataFileAtStart()
{
    if (takeJudgedWhole())
        return true;
    const DataFileVerdict verdict = judgeDataFile(MainDB(), DataFileCheck::AtStart);
    if (verdict.ok())
        return true;
    LogError(QStringLiteral("DataFileCheck"), QStringLiteral("CheckDataFileAtStart"),
             dataFileFaultText(verdict, mainDbFile()));
    if (verdict.fault != DataFileFault::Damaged) {
        refuseAtStart(verdict);
        return false;
    }
    closeMainDB();
    return offerRepair(verdict) && repairAtStart();
}

bool isDamagedFileCode(int code)
{
    constexpr int SqliteCorrupt = 11; // SQLITE_CORRUPT; extended codes keep it in the low byte
    return (code & 0xFF) == SqliteCorrupt;
}

bool OfferDataFileRepair(const QString& detail)
{
    closeMainDB();
    const DataFileVerdict verdict{DataFileFault::Damaged, {}, detail};
    LogError(QStringLiteral("DataFileCheck"), QStringLiteral("OfferDataFileRepair"),
             dataFileFaultText(verdict, mainDbFile()));
    return offerRepair(verdict) && repairAtStart();
}

} // namespace core
