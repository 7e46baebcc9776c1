#include "core/HealthData.h"

#include "core/MainDb.h"
#include "core/MainState.h"
#include "platform/Database.h"

namespace core {
namespace {

// Profile ids are held as text; a text that is no id finds no row.
std::optional<int> personNumber(const QString& personId)
{
    bool ok = false;
    const int id = personId.trimmed().toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

QVariant nullAsInvalid(const QVariant& value) { return value.isNull() ? QVariant() : value; }

std::optional<double> storedWeight(const QVariant& weight)
{
    bool ok = false;
    const double value = weight.toDouble(&ok);
    if (!weight.isValid() || weight.isNull() || !ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<ProfileBody> readProfileBody(platform::Database& db, const QString& personId)
{
    const std::optional<int> id = personNumber(personId);
    if (!id)
        return std::nullopt;
    const auto result = db.query(QStringLiteral("SELECT GenderID, BirthDate, HeightFeet, HeightInches "
                                                "FROM people WHERE PersonID = ?"),
                                 {*id});
    if (!result || result->rows.isEmpty())
        return std::nullopt;
    const QVariantList& row = result->rows.first();
    return ProfileBody{nullAsInvalid(row.value(0)), nullAsInvalid(row.value(1)), nullAsInvalid(row.value(2)),
                       nullAsInvalid(row.value(3))};
}

std::optional<double> readWeightOnOrBefore(platform::Database& db, const QString& personId, const QDate& day)
{
    const std::optional<int> id = personNumber(personId);
    if (!id || !day.isValid())
        return std::nullopt;
    // The latest day's weight, even when that one is empty: an earlier weight never stands in.
    const QVariant weight = db.scalar(QStringLiteral("SELECT ThisWeight FROM weight_loss WHERE PersonID = ?1 AND "
                                                     "ThisDate = (SELECT Max(ThisDate) FROM weight_loss "
                                                     "WHERE PersonID = ?1 AND ThisDate <= ?2)"),
                                      {*id, day});
    return storedWeight(weight);
}

std::optional<ProfileBody> currentProfileBody() { return readProfileBody(MainDB(), mainState().CurrentPersonID); }

std::optional<double> currentWeightOnOrBefore(const QDate& day)
{
    return readWeightOnOrBefore(MainDB(), mainState().CurrentPersonID, day);
}

bool WeightHistory::read(platform::Database& db, const QString& personId, const QDate& from, const QDate& to)
{
    m_read = false;
    m_weights.clear();
    const std::optional<int> id = personNumber(personId);
    if (!id || !from.isValid() || !to.isValid())
        return false;
    // From the latest weighing on or before the first day, which answers for the days before the next.
    const auto rows = db.query(QStringLiteral("SELECT ThisDate, ThisWeight FROM weight_loss WHERE PersonID = ?1 AND "
                                              "ThisDate >= Coalesce((SELECT Max(ThisDate) FROM weight_loss "
                                              "WHERE PersonID = ?1 AND ThisDate <= ?2), ?2) AND ThisDate <= ?3 "
                                              "ORDER BY ThisDate"),
                               {*id, from, to});
    if (!rows)
        return false;
    for (const QVariantList& row : rows->rows)
        m_weights.insert(row.value(0).toDate(), storedWeight(row.value(1)));
    m_from = from;
    m_to = to;
    m_read = true;
    return true;
}

std::optional<double> WeightHistory::onOrBefore(const QDate& day) const
{
    if (!covers(day))
        return std::nullopt;
    auto after = m_weights.upperBound(day);
    if (after == m_weights.cbegin())
        return std::nullopt;
    return std::prev(after).value();
}

} // namespace core
