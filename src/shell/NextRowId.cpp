#include "shell/NextRowId.h"

#include "core/DataAccess.h"

namespace shell {
namespace {

QString idField(const QString& table)
{
    if (table == QLatin1String("meals_list"))
        return QStringLiteral("MealID");
    if (table == QLatin1String("activities_list"))
        return QStringLiteral("ActivityID");
    if (table == QLatin1String("links"))
        return QStringLiteral("LinkID");
    if (table == QLatin1String("people"))
        return QStringLiteral("PersonID");
    return QStringLiteral("RecordID");
}

bool isPerProfile(const QString& table)
{
    for (const char* name : {"notes", "meals", "measurements", "activities", "other_daily_data"}) {
        if (table == QLatin1String(name))
            return true;
    }
    return false;
}

} // namespace

QString GetNextID(const QString& tableName, const QString& personId)
{
    // The table name comes from the code's own list; anything else gets no query.
    if (!isPerProfile(tableName) && idField(tableName) == QLatin1String("RecordID"))
        return QStringLiteral("1");
    const QString expression = QStringLiteral("Max(%1)+1 AS NextID").arg(idField(tableName));
    const QString next = isPerProfile(tableName)
                             ? core::LookupValueBound(expression, tableName, QStringLiteral("PersonID = ?"),
                                                      {personId}, QStringLiteral("NextID"))
                             : core::LookupValue(expression, tableName, {}, QStringLiteral("NextID"));
    return next.isEmpty() ? QStringLiteral("1") : next;
}

} // namespace shell
