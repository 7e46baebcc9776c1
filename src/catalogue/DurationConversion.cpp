#include "catalogue/DurationConversion.h"

#include "catalogue/DurationGuess.h"
#include "core/SaveError.h"
#include "platform/Database.h"
#include "platform/FieldText.h"
#include "platform/Transaction.h"

namespace catalogue {
namespace {

void convertSampleTable(platform::Database& db, const QString& table)
{
    const auto rows = db.query(QStringLiteral("SELECT rowid, Duration FROM %1 WHERE PersonID < 0").arg(table));
    if (!rows)
        return;
    for (const QVariantList& row : rows->rows) {
        // A duration that cannot be read stays as it is rather than becoming "????".
        const QString minutes = GuessDurationMinutes(durationText(row[1]));
        if (durationNumber(minutes))
            db.execute(QStringLiteral("UPDATE %1 SET Duration = ? WHERE rowid = ?").arg(table), {minutes, row[0]});
    }
}

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString durationText(const QVariant& stored) { return platform::FieldText::toText(stored); }

void convertSampleDurations(platform::Database& db)
{
    convertSampleTable(db, QStringLiteral("activities"));
    convertSampleTable(db, QStringLiteral("activities_sample"));
}

QList<CatalogueDuration> readCatalogueDurations(platform::Database& db)
{
    QList<CatalogueDuration> list;
    const auto rows = db.query(QStringLiteral(
        "SELECT ActivityDesc, Duration, ActivityID FROM activities_list WHERE activities_list.ActivityID <> 0 "
        "ORDER BY activities_list.ActivityDesc ASC"));
    if (rows) {
        for (const QVariantList& row : rows->rows)
            list.append({row[0].toString(), durationText(row[1]), row[2].toLongLong()});
    }
    return list;
}

QList<EntryDuration> readEntryDurations(platform::Database& db)
{
    QList<EntryDuration> list;
    const auto rows = db.query(QStringLiteral(
        "SELECT activities.PersonID, activities.ThisDate, activities.RecordID, activities.ActivityID, "
        "activities.Duration, activities_list.ActivityDesc FROM activities_list INNER JOIN activities "
        "ON activities_list.ActivityID = activities.ActivityID WHERE activities.PersonID > 0 "
        "ORDER BY activities.ThisDate DESC, activities.RecordID"));
    if (rows) {
        for (const QVariantList& row : rows->rows)
            list.append({row[1].toDate(), row[5].toString(), durationText(row[4]), row[0].toLongLong(),
                         row[2].toLongLong(), row[3].toLongLong()});
    }
    return list;
}

bool writeDurations(platform::Database& db, const QList<CatalogueDuration>& exercises,
                    const QStringList& exerciseMinutes, const QList<EntryDuration>& entries,
                    const QStringList& entryMinutes, const std::function<void(int table, int done)>& progress,
                    QString* error)
{
    platform::Transaction transaction(db);
    for (int i = 0; i < exercises.size(); ++i) {
        const auto minutes = durationNumber(exerciseMinutes.value(i));
        if (!minutes)
            return fail(error, QStringLiteral("\"%1\" is no number of minutes.").arg(exerciseMinutes.value(i)));
        if (!db.execute(QStringLiteral("UPDATE activities_list SET Duration = ? WHERE ActivityID = ?"),
                        {*minutes, exercises[i].ActivityID}))
            return fail(error, core::saveFailureReason(db.lastError()));
        progress(0, i + 1);
    }
    for (int i = 0; i < entries.size(); ++i) {
        const auto minutes = durationNumber(entryMinutes.value(i));
        if (!minutes)
            return fail(error, QStringLiteral("\"%1\" is no number of minutes.").arg(entryMinutes.value(i)));
        const EntryDuration& e = entries[i];
        if (!db.execute(QStringLiteral("UPDATE activities SET Duration = ? WHERE PersonID = ? AND RecordID = ? "
                                       "AND ThisDate = ? AND ActivityID = ?"),
                        {*minutes, e.PersonID, e.RecordID, e.ThisDate.toString(Qt::ISODate), e.ActivityID}))
            return fail(error, core::saveFailureReason(db.lastError()));
        progress(1, i + 1);
    }
    if (!transaction.commit())
        return fail(error, core::saveFailureReason(transaction.error()));
    return true;
}

} // namespace catalogue
