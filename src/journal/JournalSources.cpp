#include "journal/JournalSources.h"

#include "core/MainState.h"
#include "platform/DataSource.h"

namespace journal {
namespace {

// "(PersonID = ?)" for every day, "((PersonID = ?) AND (ThisDate = ?))" for one.
RecordSource rowFilter(const QVariant& person, const std::optional<QDate>& day)
{
    if (!day)
        return {QStringLiteral("(PersonID = ?)"), {person}};
    return {QStringLiteral("((PersonID = ?) AND (ThisDate = ?))"), {person, *day}};
}

RecordSource journalRows(const QString& table, bool planned, const QVariant& person, const std::optional<QDate>& day,
                         const QString& order)
{
    RecordSource source = rowFilter(person, day);
    source.sql = QStringLiteral("SELECT %1.* FROM %1 WHERE (%2 AND (IsPlanned = %3)) ORDER BY %4")
                     .arg(table, source.sql, planned ? QStringLiteral("1") : QStringLiteral("0"), order);
    return source;
}

RecordSource dayRecords(const QString& table, const QVariant& person, const std::optional<QDate>& day)
{
    RecordSource source = rowFilter(person, day);
    source.sql = QStringLiteral("SELECT %1.* FROM %1 WHERE %2 ORDER BY %1.ThisDate DESC, %1.RecordID ASC")
                     .arg(table, source.sql);
    return source;
}

} // namespace

void setRecordSource(platform::DataSource& source, const RecordSource& recordSource)
{
    source.setRecordSource(recordSource.sql, recordSource.params);
}

QVariant currentPersonParam()
{
    const QString id = core::mainState().CurrentPersonID;
    bool whole = false;
    const qlonglong number = id.toLongLong(&whole);
    return whole ? QVariant(number) : QVariant(id);
}

QString designTimeSource(const QString& table)
{
    return QStringLiteral("SELECT %1.* FROM %1 WHERE %1.PersonID = -99").arg(table);
}

QString emptyJournalSource(const QString& table, bool planned)
{
    return QStringLiteral("SELECT %1.* FROM %1 WHERE ((%1.PersonID = -99) AND (%1.IsPlanned = %2))")
        .arg(table, planned ? QStringLiteral("1") : QStringLiteral("0"));
}

RecordSource mealsSource(bool planned, const QVariant& person, const std::optional<QDate>& day)
{
    return journalRows(QStringLiteral("meals"), planned, person, day,
                       QStringLiteral("meals.ThisDate DESC, meals.MealTypeID ASC, meals.RecordID ASC"));
}

RecordSource activitiesSource(bool planned, const QVariant& person, const std::optional<QDate>& day)
{
    // The "+" keeps SQLite from walking every exercise of the profile in key order to spare a sort
    // of the day's few rows; the order is the same.
    return journalRows(QStringLiteral("activities"), planned, person, day,
                       QStringLiteral("activities.ThisDate DESC, +activities.RecordID ASC"));
}

RecordSource notesSource(const QVariant& person, const std::optional<QDate>& day)
{
    return dayRecords(QStringLiteral("notes"), person, day);
}

RecordSource measurementsSource(const QVariant& person, const std::optional<QDate>& day)
{
    return dayRecords(QStringLiteral("measurements"), person, day);
}

RecordSource otherDailyDataSource(const QVariant& person, const QDate& day)
{
    return {QStringLiteral("SELECT other_daily_data.* FROM other_daily_data WHERE ((PersonID = ?) AND (ThisDate = ?))"),
            {person, day}};
}

QString mealsListSource()
{
    return QStringLiteral("SELECT meals_list.* FROM meals_list WHERE meals_list.RecordTypeID <> 0 "
                          "ORDER BY meals_list.MealDesc ASC");
}

QString activitiesListSource()
{
    return QStringLiteral("SELECT activities_list.ActivityID, activities_list.ActivityDesc, activities_list.Duration, "
                          "activities_list.Amount, activities_list.Pace, activities_list.Sets, activities_list.Reps, "
                          "activities_list.Calories FROM activities_list WHERE activities_list.RecordTypeID <> 0 "
                          "ORDER BY activities_list.ActivityDesc ASC");
}

} // namespace journal
