#include "exchange/ModifiedFoods.h"

#include "core/Logs.h"
#include "core/NextID.h"
#include "exchange/FoodLookup.h"
#include "core/Meter.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"
#include "platform/Statement.h"

namespace exchange {
namespace {

constexpr int RestoredNutrients = 32;

// The restored columns after the description: the group and the 32 nutrients.
QStringList restoredColumns()
{
    QStringList columns{QStringLiteral("MealGroupID")};
    for (int id = 1; id <= RestoredNutrients; ++id)
        columns << QString::fromLatin1(journal::nutrientColumn(id)->fieldName);
    return columns;
}

QString updateStatement(const QStringList& columns)
{
    QStringList sets{QStringLiteral("MealDesc = ?")};
    for (const QString& column : columns)
        sets << column + QStringLiteral(" = ?");
    sets << QStringLiteral("IsModified = 1");
    return QStringLiteral("UPDATE meals_list SET %1 WHERE (USDANum = ?) AND (RecordTypeID = 1);")
        .arg(sets.join(QStringLiteral(", ")));
}

// The source's pre-loaded foods that its journal rows or ingredients name, or that the user
// changed (from the version that marks them).
QString neededFoodsQuery(bool withIngredients, bool withChanged)
{
    return QStringLiteral("SELECT * FROM meals_list WHERE RecordTypeID = 1 AND (MealID IN (SELECT MealID FROM meals "
                          "WHERE PersonID > 0)%1%2) ORDER BY MealID;")
        .arg(withIngredients ? QStringLiteral(" OR MealID IN (SELECT MealID FROM recipe_detail)") : QString(),
             withChanged ? QStringLiteral(" OR IsModified <> 0") : QString());
}

void carryFood(ConversionContext& context, const SourceRow& food, const QStringList& targetFields)
{
    TargetRow row;
    for (const QString& field : targetFields)
        row.copy(food, field);
    row.set(QStringLiteral("MealID"),
            core::GetNextIDExt(QStringLiteral("meals_list"), QStringLiteral("0"), context.target).toLongLong());
    if (!row.copyFlag(food, QStringLiteral("IsModified")))
        row.set(QStringLiteral("IsModified"), false);
    const QString description = food.value(QStringLiteral("MealDesc")).toString();
    const QString code = food.value(QStringLiteral("USDANum")).toString();
    if (row.insertInto(context.target, QStringLiteral("meals_list"), targetFields))
        core::AppendLogLine(context.logFile, QStringLiteral("Food '%1' (USDANum %2) is not in the new food list; it "
                                                            "was carried over as it was.")
                                                 .arg(description, code));
    else
        logUnplaced(context, QStringLiteral("Food '%1' (USDANum %2) could not be carried over: %3")
                                 .arg(description, code, context.target.lastError().message));
}

} // namespace

void carryMissingPreloadedFoods(ConversionContext& context)
{
    const bool marksChanges = fieldNames(context.source, QStringLiteral("meals_list"))
                                  .contains(QStringLiteral("IsModified"), Qt::CaseInsensitive);
    const auto foods = context.source.query(neededFoodsQuery(context.source.tableExists(QStringLiteral("recipe_detail")),
                                                             marksChanges && context.oldVersion >= FullNutrientsVersion));
    if (!foods)
        throw ConversionError{context.source.lastError().message};
    const QStringList targetFields = fieldNames(context.target, QStringLiteral("meals_list"));
    for (const QVariantList& values : foods->rows) {
        const SourceRow food(foods->columns, values);
        if (!foodInTarget(context, food))
            carryFood(context, food, targetFields);
    }
}

RestoreResult restoreModifiedFoods(ConversionContext& context)
{
    const auto foods = context.source.query(
        QStringLiteral("SELECT meals_list.* FROM meals_list WHERE (((meals_list.IsModified)<>0) AND "
                       "((meals_list.RecordTypeID)=1));"));
    if (!foods)
        throw ConversionError{context.source.lastError().message};
    if (foods->rows.isEmpty())
        return RestoreResult::NoneModified;

    core::ShowMeter(QStringLiteral("Importing Data...Please Wait"),
                    QStringLiteral("Restoring Any Modified, Pre-Loaded Foods"), int(foods->rows.size()));
    core::AppendLogLine(context.logFile, QStringLiteral("Restoring Modified Pre-Loaded Foods for Table: '")
                                             + context.tableName + QStringLiteral("'..."));
    const QStringList columns = restoredColumns();
    platform::Statement statement(context.target, updateStatement(columns));
    context.rowCounter = 0;
    for (const QVariantList& values : foods->rows) {
        const SourceRow food(foods->columns, values);
        QVariantList params{food.value(QStringLiteral("MealDesc"))};
        for (const QString& column : columns)
            params << food.value(column);
        params << food.value(QStringLiteral("USDANum"));
        // A food the target refuses keeps the new catalogue's values; the others go on.
        if (!context.target.executeAgain(statement, params))
            logUnplaced(context, QStringLiteral("Changed food '%1' (USDANum %2) not restored: %3")
                                     .arg(food.value(QStringLiteral("MealDesc")).toString(),
                                          food.value(QStringLiteral("USDANum")).toString(),
                                          context.target.lastError().message));
        core::UpdateMeter(QString(), ++context.rowCounter);
    }
    return RestoreResult::Restored;
}

} // namespace exchange
