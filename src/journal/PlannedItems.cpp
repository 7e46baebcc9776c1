#include "journal/PlannedItems.h"

#include "core/MainDb.h"
#include "core/SaveError.h"
#include "platform/Database.h"
#include "platform/SqlParams.h"
#include "platform/Transaction.h"

namespace journal {
namespace {

QString workTable(PlannedKind kind)
{
    return kind == PlannedKind::Meals ? QStringLiteral("temp_planned_meals") : QStringLiteral("temp_planned_activities");
}

QString journalTable(PlannedKind kind)
{
    return kind == PlannedKind::Meals ? QStringLiteral("meals") : QStringLiteral("activities");
}

QString namingField(PlannedKind kind)
{
    return kind == PlannedKind::Meals ? QStringLiteral("MealID") : QStringLiteral("ActivityID");
}

QString descriptionField(PlannedKind kind)
{
    return kind == PlannedKind::Meals ? QStringLiteral("MealDesc") : QStringLiteral("ActivityDesc");
}

// The list's order, of the work table under the name given.
QString listOrder(PlannedKind kind, const QString& name)
{
    return kind == PlannedKind::Meals ? QStringLiteral("ORDER BY %1.MealTypeID, %1.RecordID").arg(name)
                                      : QStringLiteral("ORDER BY %1.RecordID").arg(name);
}

QString fillStatement(PlannedKind kind)
{
    if (kind == PlannedKind::Meals)
        return QStringLiteral(
            "INSERT INTO temp_planned_meals (PersonID, RecordID, MealTypeID, MealTypeDesc, MealDesc, Amount, "
            "IsSelected) "
            "SELECT meals.PersonID, meals.RecordID, meals.MealTypeID, meal_types.MealTypeDesc, meals_list.MealDesc, "
            "meals.Amount, 0 "
            "FROM meal_types INNER JOIN (meals_list INNER JOIN meals ON meals_list.MealID = meals.MealID) "
            "ON meal_types.MealTypeID = meals.MealTypeID "
            "WHERE meals.PersonID = ? AND meals.ThisDate = ? AND meals.IsPlanned = 1");
    // The work table keeps the minutes as text: whole minutes are written as a whole number, as the
    // journal shows them ("30", not "30.0").
    return QStringLiteral(
        "INSERT INTO temp_planned_activities (PersonID, RecordID, ActivityDesc, Duration, Amount, Pace, Sets, Reps, "
        "IsSelected) "
        "SELECT activities.PersonID, activities.RecordID, activities_list.ActivityDesc, "
        "CASE WHEN activities.Duration = CAST(activities.Duration AS INTEGER) THEN CAST(activities.Duration AS INTEGER) "
        "ELSE activities.Duration END, "
        "activities.Amount, activities.Pace, activities.Sets, activities.Reps, 0 "
        "FROM activities_list INNER JOIN activities ON activities_list.ActivityID = activities.ActivityID "
        "WHERE activities.PersonID = ? AND activities.ThisDate = ? AND activities.IsPlanned = 1");
}

// The journal rows named by a ticked row of the work table (the work table is shared by the
// profiles, so the person is part of the key).
QString tickedRows(PlannedKind kind)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 AS t WHERE t.RecordID = %2.RecordID AND t.PersonID = %2.PersonID "
                          "AND t.IsSelected = 1)")
        .arg(workTable(kind), journalTable(kind));
}

} // namespace

bool fillPlannedItems(platform::Database& db, PlannedKind kind, const QVariant& person, const QDate& day)
{
    platform::Transaction transaction(db);
    if (!db.execute(QStringLiteral("DELETE FROM %1").arg(workTable(kind))))
        return false;
    if (!db.execute(fillStatement(kind), {person, day}))
        return false;
    return transaction.commit();
}

QHash<qint64, QVariant> plannedItemsNamed(platform::Database& db, PlannedKind kind, const QVariant& person,
                                          const QDate& day)
{
    QHash<qint64, QVariant> named;
    const auto rows = db.query(QStringLiteral("SELECT RecordID, %1 FROM %2 WHERE PersonID = ? AND ThisDate = ? "
                                              "AND IsPlanned = 1")
                                   .arg(namingField(kind), journalTable(kind)),
                               {person, day});
    if (rows)
        for (const QVariantList& row : rows->rows)
            named.insert(row[0].toLongLong(), row[1]);
    return named;
}

std::optional<RefusedPlannedItem> refusedTickedItem(platform::Database& db, PlannedKind kind, const QDate& day,
                                                    const QHash<qint64, QVariant>& named)
{
    const QString table = journalTable(kind);
    const auto ticked = db.query(
        QStringLiteral("SELECT t.PersonID, t.RecordID, t.%1, j.%2, j.RecordID IS NOT NULL FROM %3 AS t LEFT JOIN %4 "
                       "AS j ON j.PersonID = t.PersonID AND j.RecordID = t.RecordID WHERE t.IsSelected = 1 %5")
            .arg(descriptionField(kind), namingField(kind), workTable(kind), table,
                 listOrder(kind, QStringLiteral("t"))));
    if (!ticked)
        return std::nullopt; // the move's own statement meets the same failure
    for (const QVariantList& row : ticked->rows) {
        const bool there = row[4].toBool();
        const QVariantMap values{{QStringLiteral("PersonID"), row[0]},
                                 {namingField(kind), there ? row[3] : named.value(row[1].toLongLong())}};
        const std::optional<core::GoneRelation> gone = core::goneRelation(table, values);
        if (!gone && there)
            continue;
        const QString shown = core::refusedRow(core::rowName(day, row[2].toString()),
                                               gone ? gone->why : core::goneRow(table, values));
        return RefusedPlannedItem{shown, gone ? gone->logged
                                              : QStringLiteral("Planned row %1 of profile %2 is no longer in %3")
                                                    .arg(row[1].toString(), row[0].toString(), table)};
    }
    return std::nullopt;
}

QString plannedItemsSource(PlannedKind kind)
{
    return QStringLiteral("SELECT %1.* FROM %1 ").arg(workTable(kind)) + listOrder(kind, workTable(kind));
}

double calorieFactor(const std::optional<double>& weight, int uomId)
{
    if (!weight)
        return 1.0;
    return *weight / (uomId == 1 ? 150.0 : 68.0);
}

std::optional<double> weightOnDay(const QVariant& person, const QDate& day)
{
    const QVariant value =
        core::MainDB().scalar(QStringLiteral("SELECT ThisWeight FROM weight_loss WHERE PersonID = ? AND ThisDate = ?"),
                              {person, day});
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDouble();
}

bool movePlannedItems(platform::Database& db, PlannedKind kind, const std::optional<QDate>& newDay, double factor)
{
    QString set = QStringLiteral("IsPlanned = 0");
    platform::SqlParams params;
    if (kind == PlannedKind::Activities) {
        set += QStringLiteral(", Calories = cint(Calories * ?)");
        params.add(factor);
    }
    if (newDay) {
        set += QStringLiteral(", ThisDate = ?");
        params.add(*newDay);
    }
    return db.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(journalTable(kind), set, tickedRows(kind)), params);
}

} // namespace journal
