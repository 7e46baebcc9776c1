#include "exchange/ModifiedFoods.h"

#include "core/Logs.h"
#include "core/Meter.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"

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

} // namespace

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
    const QString statement = updateStatement(columns);
    context.rowCounter = 0;
    for (const QVariantList& values : foods->rows) {
        const SourceRow food(foods->columns, values);
        QVariantList params{food.value(QStringLiteral("MealDesc"))};
        for (const QString& column : columns)
            params << food.value(column);
        params << food.value(QStringLiteral("USDANum"));
        // A food the target refuses keeps the new catalogue's values; the others go on.
        context.target.execute(statement, params);
        core::UpdateMeter(QString(), ++context.rowCounter);
    }
    return RestoreResult::Restored;
}

} // namespace exchange
