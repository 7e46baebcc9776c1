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
    bool ok = false;
    const double value = weight.toDouble(&ok);
    if (!weight.isValid() || weight.isNull() || !ok)
        return std::nullopt;
    return value;
}

std::optional<ProfileBody> currentProfileBody() { return readProfileBody(MainDB(), mainState().CurrentPersonID); }

std::optional<double> currentWeightOnOrBefore(const QDate& day)
{
    return readWeightOnOrBefore(MainDB(), mainState().CurrentPersonID, day);
}

} // namespace core
