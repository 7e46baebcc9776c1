#include "profiles/ProfileRows.h"

#include "core/DataAccess.h"
#include "core/MainDb.h"

namespace profiles {

std::optional<QList<ProfileRow>> readRealProfiles()
{
    const auto result = core::MainDB().query(QStringLiteral(
        "SELECT PersonID, PersonName, Password FROM people WHERE PersonID > 0 ORDER BY PersonName, PersonID;"));
    if (!result)
        return std::nullopt;
    QList<ProfileRow> rows;
    for (const QVariantList& row : result->rows)
        rows << ProfileRow{row[0].toInt(), row[1].toString(), row[2].toString()};
    return rows;
}

std::optional<bool> realProfileExists()
{
    const auto result = core::MainDB().query(QStringLiteral("SELECT 1 FROM people WHERE PersonID > 0 LIMIT 1;"));
    if (!result)
        return std::nullopt;
    return !result->rows.isEmpty();
}

std::optional<QString> storedPassword(double personId)
{
    const auto result =
        core::MainDB().query(QStringLiteral("SELECT Password FROM people WHERE PersonID = ?;"), {personId});
    if (!result)
        return std::nullopt;
    return result->rows.isEmpty() ? QString() : result->rows.first().first().toString();
}

QString profileName(double personId)
{
    return core::LookupValueBound(QStringLiteral("PersonName"), QStringLiteral("people"),
                                  QStringLiteral("PersonID = ?"), {personId});
}

} // namespace profiles
