#include "calendar/WeightStore.h"

#include "calendar/WeightLoss.h"
#include "platform/Database.h"
#include "platform/Transaction.h"

namespace calendar {
namespace {

std::optional<double> optionalNumber(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toDouble();
}

// The weigh-in nearest to a day on one side, or none; an error gives false.
bool nearestWeighIn(platform::Database& db, const QString& sql, qint64 personId, const QDate& day,
                    std::optional<WeighIn>& found)
{
    const std::optional<platform::QueryResult> result = db.query(sql, {personId, day});
    if (!result)
        return false;
    found.reset();
    if (!result->rows.isEmpty()) {
        const QVariantList& row = result->rows.first();
        if (const std::optional<double> weight = optionalNumber(row.value(1)))
            found = WeighIn{row.value(0).toDate(), *weight};
    }
    return true;
}

bool writeNextLoss(platform::Database& db, const DaySave& save)
{
    return db.execute(QStringLiteral("UPDATE weight_loss SET ThisLoss = ? WHERE PersonID = ? AND ThisDate = ?"),
                      {standardValue(save.nextLoss), save.personId, *save.nextDate});
}

bool replaceDay(platform::Database& db, const DaySave& save)
{
    if (!db.execute(QStringLiteral("DELETE FROM weight_loss WHERE PersonID = ? AND ThisDate = ?"),
                    {save.personId, save.date}))
        return false;
    if (!save.weight)
        return true;
    return db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                     "VALUES (?, ?, ?, ?)"),
                      {save.personId, save.date, standardValue(*save.weight), standardValue(save.loss)});
}

} // namespace

std::optional<QList<DayWeight>> monthWeights(platform::Database& db, qint64 personId, const QDate& first,
                                             const QDate& last)
{
    const std::optional<platform::QueryResult> result = db.query(
        QStringLiteral("SELECT ThisDate, ThisWeight, ThisLoss FROM weight_loss "
                       "WHERE PersonID = ? AND ThisDate BETWEEN ? AND ? ORDER BY ThisDate"),
        {personId, first, last});
    if (!result)
        return std::nullopt;
    QList<DayWeight> days;
    days.reserve(result->rows.size());
    for (const QVariantList& row : result->rows)
        days.append({row.value(0).toDate(), optionalNumber(row.value(1)), row.value(2).toDouble()});
    return days;
}

std::optional<NeighbourWeighIns> neighbourWeighIns(platform::Database& db, qint64 personId, const QDate& day)
{
    NeighbourWeighIns around;
    if (!nearestWeighIn(db,
                        QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss "
                                       "WHERE PersonID = ? AND ThisDate < ? ORDER BY ThisDate DESC LIMIT 1"),
                        personId, day, around.previous))
        return std::nullopt;
    if (!nearestWeighIn(db,
                        QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss "
                                       "WHERE PersonID = ? AND ThisDate > ? ORDER BY ThisDate LIMIT 1"),
                        personId, day, around.next))
        return std::nullopt;
    return around;
}

SaveResult saveDay(platform::Database& db, const DaySave& save)
{
    platform::Transaction transaction(db);
    if (!transaction.isActive())
        return {SaveOutcome::DayFailed, transaction.error()};
    if (save.nextDate && !writeNextLoss(db, save))
        return {SaveOutcome::NextLossFailed, db.lastError()};
    if (!replaceDay(db, save))
        return {SaveOutcome::DayFailed, db.lastError()};
    if (!transaction.commit())
        return {SaveOutcome::DayFailed, transaction.error()};
    return {};
}

} // namespace calendar
