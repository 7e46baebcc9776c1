#include "core/NextID.h"

#include "core/DataAccess.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "units/NumberText.h"

#include <array>
#include <optional>

namespace core {
namespace {

struct IdRule {
    const char* table;
    const char* idField;
    bool perPerson;
    bool inOtherFiles; // known to GetNextIDExt
};

// In the order the tables are tried.
constexpr std::array<IdRule, 10> Rules{{
    {"people", "PersonID", false, true},
    {"notes", "RecordID", true, true},
    {"meals", "RecordID", true, true},
    {"measurements", "RecordID", true, true},
    {"activities", "RecordID", true, true},
    {"meals_list", "MealID", false, true},
    {"activities_list", "ActivityID", false, true},
    {"links", "LinkID", false, true},
    {"other_daily_data", "RecordID", true, false},
    {"nutrition_targets", "TargetID", false, false},
}};

const IdRule* ruleOf(const QString& tableName)
{
    for (const IdRule& rule : Rules)
        if (tableName == QLatin1String(rule.table))
            return &rule;
    return nullptr;
}

QString expressionOf(const IdRule& rule)
{
    return QStringLiteral("Max(%1)+1 AS NextID").arg(QLatin1String(rule.idField));
}

// The largest id plus one under the rule's criteria; "" when there is nothing to count.
QString lookupNext(const IdRule& rule, const QString& personId, platform::Database& db)
{
    const QString table = QLatin1String(rule.table);
    if (rule.perPerson)
        return core::LookupValueBoundIn(expressionOf(rule), table, table + QStringLiteral(".PersonID = ?"),
                                        {personId}, QStringLiteral("NextID"), db);
    if (QLatin1String(rule.table) == QLatin1String("nutrition_targets"))
        return core::LookupValueIn(expressionOf(rule), table, QStringLiteral("nutrition_targets.TargetID < 10"),
                                   QStringLiteral("NextID"), db);
    return core::LookupValueIn(expressionOf(rule), table, {}, QStringLiteral("NextID"), db);
}

// Set 1 holds the reference values, so user sets fill 2 to 9 first, then follow the largest id.
QString nextTargetSet(const QString& belowTen, platform::Database& db)
{
    const std::optional<double> x = units::parseNumber(belowTen);
    if (!x) {
        core::LogError(QStringLiteral("basMain"), QStringLiteral("GetNextID"), QStringLiteral("Type mismatch"));
        return QStringLiteral("1");
    }
    if (*x >= 2 && *x <= 9)
        return belowTen;
    const QString whole = core::LookupValueIn(QStringLiteral("Max(TargetID)+1 AS NextID"),
                                              QStringLiteral("nutrition_targets"), {}, QStringLiteral("NextID"), db);
    // No set at all: set 1 is the reference set the chooser never lists, so a user set starts at 2.
    return whole.isEmpty() ? QStringLiteral("2") : whole;
}

QString nextId(const IdRule* rule, const QString& personId, platform::Database& db, bool targetRule)
{
    if (!rule)
        return QStringLiteral("1");
    QString answer = lookupNext(*rule, personId, db);
    if (answer.isEmpty())
        answer = QStringLiteral("1");
    if (targetRule && QLatin1String(rule->table) == QLatin1String("nutrition_targets"))
        return nextTargetSet(answer, db);
    return answer;
}

} // namespace

QString GetNextID(const QString& tableName, const QString& personId)
{
    return GetNextIDOn(tableName, personId, core::MainDB());
}

QString GetNextIDOn(const QString& tableName, const QString& personId, platform::Database& db)
{
    return nextId(ruleOf(tableName), personId, db, true);
}

QString GetNextIDExt(const QString& tableName, const QString& personId, platform::Database& db)
{
    const IdRule* rule = ruleOf(tableName);
    return nextId(rule && rule->inOtherFiles ? rule : nullptr, personId, db, false);
}

} // namespace core
