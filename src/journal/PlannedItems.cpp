#include "journal/PlannedItems.h"

#include "core/MainDb.h"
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

QString plannedItemsSource(PlannedKind kind)
{
    if (kind == PlannedKind::Meals)
        return QStringLiteral("SELECT temp_planned_meals.* FROM temp_planned_meals "
                              "ORDER BY temp_planned_meals.MealTypeID, temp_planned_meals.RecordID");
    return QStringLiteral("SELECT temp_planned_activities.* FROM temp_planned_activities "
                          "ORDER BY temp_planned_activities.RecordID");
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
