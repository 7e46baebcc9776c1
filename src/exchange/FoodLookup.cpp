#include "exchange/FoodLookup.h"

#include "core/DataAccess.h"
#include "platform/Database.h"
#include "platform/Statement.h"

#include <memory>

namespace exchange {
namespace {

std::optional<qint64> idOf(const QVariant& value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    if (value.isNull() || !ok)
        return std::nullopt;
    return id;
}

// The first match of one of the two food lookups, each prepared once per table: a table asks for
// hundreds of foods.
std::optional<qint64> lookUp(std::unique_ptr<platform::Statement>& statement, platform::Database& target,
                             const QString& criteria, const platform::SqlParams& params)
{
    if (!statement)
        statement = std::make_unique<platform::Statement>(target, core::lookupStatement(QStringLiteral("MealID"),
                                                                                       QStringLiteral("meals_list"), criteria));
    std::optional<qint64> found;
    if (statement->bind(params) && statement->step() == platform::Statement::Step::Row)
        found = idOf(statement->value(0));
    statement->reset();
    return found;
}

// The fields a food is found again by; a file from before 2.5 also needs its nutrients, to work
// out its meals' values.
QString sourceFoodFields(ConversionContext& context)
{
    if (context.oldVersion < FullNutrientsVersion)
        return QStringLiteral("*");
    QStringList wanted = {QStringLiteral("MealID"), QStringLiteral("MealDesc"), QStringLiteral("RecordTypeID"),
                          QStringLiteral("USDANum")};
    const QStringList present = fieldNames(context.source, QStringLiteral("meals_list"));
    wanted.removeIf([&](const QString& name) { return !present.contains(name, Qt::CaseInsensitive); });
    return wanted.join(QStringLiteral(", "));
}

} // namespace

bool loadSourceFoods(ConversionContext& context, platform::QueryResult& foods)
{
    auto read = context.source.query(QStringLiteral("SELECT %1 FROM meals_list;").arg(sourceFoodFields(context)));
    if (!read)
        return false;
    foods = *read;
    int idColumn = -1;
    for (int i = 0; i < foods.columns.size(); ++i) {
        if (foods.columns[i].name.compare(QLatin1String("MealID"), Qt::CaseInsensitive) == 0)
            idColumn = i;
    }
    if (idColumn < 0)
        return false;
    context.sourceFoods = &foods;
    context.sourceFoodColumns = SourceRow::indexOf(foods.columns);
    context.sourceFoodRows.clear();
    context.foundFoods.clear();
    for (int row = 0; row < foods.rows.size(); ++row) {
        if (const auto id = idOf(foods.rows[row].value(idColumn)); id && !context.sourceFoodRows.contains(*id))
            context.sourceFoodRows.insert(*id, row);
    }
    return true;
}

std::optional<SourceRow> sourceFood(const ConversionContext& context, const QVariant& oldId)
{
    const std::optional<qint64> id = idOf(oldId);
    if (!id || !context.sourceFoods || !context.sourceFoodRows.contains(*id))
        return std::nullopt;
    return SourceRow(context.sourceFoodColumns, context.sourceFoods->rows[context.sourceFoodRows.value(*id)]);
}

int kindInTarget(const SourceRow& food, double oldVersion)
{
    const int kind = food.value(QStringLiteral("RecordTypeID")).toInt();
    return oldVersion < FullNutrientsVersion && kind >= OwnFoodKind ? OwnFoodKind : kind;
}

std::optional<qint64> foodInTarget(ConversionContext& context, const SourceRow& food)
{
    const int kind = kindInTarget(food, context.oldVersion);
    const QVariant code = food.value(QStringLiteral("USDANum"));
    if (kind == PreloadedFoodKind && !code.isNull()) {
        // "+": found by its USDANum's index, not among every pre-loaded food.
        if (const auto found = lookUp(context.foodByCode, context.target,
                                      QStringLiteral("(USDANum = ?) AND (+RecordTypeID = 1)"), {code}))
            return found;
    }
    return lookUp(context.foodByName, context.target, QStringLiteral("(MealDesc = ?) AND (RecordTypeID = ?)"),
                  {food.value(QStringLiteral("MealDesc")), kind});
}

std::optional<qint64> foodInTarget(ConversionContext& context, const QVariant& oldId)
{
    const std::optional<SourceRow> food = sourceFood(context, oldId);
    if (!food)
        return std::nullopt;
    const qint64 id = *idOf(oldId);
    if (const auto known = context.foundFoods.constFind(id); known != context.foundFoods.constEnd())
        return *known;
    const std::optional<qint64> found = foodInTarget(context, *food);
    context.foundFoods.insert(id, found);
    return found;
}

} // namespace exchange
