#include "catalogue/FoodCopy.h"

#include "catalogue/RecipeTotals.h"
#include "core/NextID.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"
#include "platform/SqlText.h"
#include "platform/Transaction.h"

#include <QStringList>

#include <sqlite3.h>

namespace catalogue {
namespace {

QString nutrientColumnList()
{
    QStringList columns;
    for (int id = 1; id <= journal::NutrientCount; ++id)
        columns << platform::SqlText::quoteIdentifier(QString::fromLatin1(journal::nutrientColumn(id)->fieldName));
    return columns.join(QStringLiteral(", "));
}

template <typename T>
T failed(platform::Database& db, platform::DbError* error, T result)
{
    if (error)
        *error = db.lastError();
    return result;
}

} // namespace

std::optional<qint64> copyToMyFoods(platform::Database& db, qint64 mealId, const QString& description, platform::DbError* error)
{
    platform::Transaction transaction(db);
    const qint64 newId = db.scalar(QStringLiteral("SELECT coalesce(max(MealID), 0) + 1 FROM meals_list")).toLongLong();
    const QString columns = nutrientColumnList();
    const bool ok = newId > 0 &&
                    db.execute(QStringLiteral("INSERT INTO meals_list ( MealID, MealDesc, MealGroupID, %1, RecordTypeID ) "
                                              "SELECT ?, ?, MealGroupID, %1, 2 FROM meals_list WHERE MealID = ?")
                                   .arg(columns),
                               {newId, description, mealId}) &&
                    db.rowsAffected() == 1;
    if (!ok || !transaction.commit())
        return failed(db, error, std::optional<qint64>());
    return newId;
}

std::optional<qint64> copyRecipe(platform::Database& db, qint64 recipeId, platform::DbError* error)
{
    platform::Transaction transaction(db);
    const qint64 newId = core::GetNextIDOn(QStringLiteral("meals_list"), QStringLiteral("0"), db).toLongLong();
    if (newId <= 0)
        return failed(db, error, std::optional<qint64>());
    if (!db.execute(QStringLiteral("INSERT INTO meals_list ( MealID, MealDesc, MealGroupID, RecordTypeID, Amount ) "
                                   "SELECT ?, 'Copy of ' || meals_list.MealDesc, meals_list.MealGroupID, "
                                   "meals_list.RecordTypeID, meals_list.Amount FROM meals_list "
                                   "WHERE meals_list.MealID = ?"),
                    {newId, recipeId}))
        return failed(db, error, std::optional<qint64>());
    // Another program may have removed the recipe, or the food of an ingredient: a copy would
    // name what is not there.
    const bool copied = db.rowsAffected() == 1;
    const std::optional<qint64> food = copied ? goneIngredient(db, recipeId) : std::nullopt;
    if (!copied || food) {
        if (error)
            *error = {SQLITE_NOTFOUND, SQLITE_NOTFOUND,
                      food ? QStringLiteral("Food %1 of recipe %2 is no longer in meals_list").arg(*food).arg(recipeId)
                           : QStringLiteral("Recipe %1 is no longer in meals_list").arg(recipeId),
                      {}};
        return std::nullopt;
    }
    const bool ok =
        db.execute(QStringLiteral("INSERT INTO recipe_detail ( RecipeID, MealID, Servings ) "
                                  "SELECT ?, recipe_detail.MealID, recipe_detail.Servings FROM recipe_detail "
                                  "WHERE recipe_detail.RecipeID = ?"),
                   {newId, recipeId}) &&
        RecalcServingRows(db);
    if (!ok || !transaction.commit())
        return failed(db, error, std::optional<qint64>());
    return newId;
}

std::optional<qint64> goneIngredient(platform::Database& db, qint64 recipeId)
{
    const QVariant food = db.scalar(QStringLiteral("SELECT recipe_detail.MealID FROM recipe_detail "
                                                   "WHERE recipe_detail.RecipeID = ? AND recipe_detail.MealID IS NOT NULL "
                                                   "AND NOT EXISTS (SELECT 1 FROM meals_list f "
                                                   "WHERE f.MealID = recipe_detail.MealID) LIMIT 1"),
                                    {recipeId});
    return food.isNull() || !food.isValid() ? std::nullopt : std::optional<qint64>(food.toLongLong());
}

bool deleteRecipe(platform::Database& db, qint64 recipeId, platform::DbError* error)
{
    platform::Transaction transaction(db);
    const bool ok =
        db.execute(QStringLiteral("DELETE FROM meals_list WHERE Amount = ? AND RecordTypeID = 3"),
                   {QString::number(recipeId)}) &&
        db.execute(QStringLiteral("DELETE FROM meals_list WHERE RecordTypeID = 0 AND MealID = ?"), {recipeId}) &&
        removeIngredientsOfDeletedFoods(db, error) && RecalcServingRows(db) && transaction.commit();
    return ok || failed(db, error, false);
}

bool removeIngredientsOfDeletedFoods(platform::Database& db, platform::DbError* error)
{
    const QString gone = QStringLiteral("MealID IS NOT NULL AND NOT EXISTS "
                                        "(SELECT 1 FROM meals_list f WHERE f.MealID = recipe_detail.MealID)");
    platform::Transaction transaction(db);
    const auto touched = db.query(QStringLiteral("SELECT DISTINCT RecipeID FROM recipe_detail WHERE ") + gone);
    if (!touched || !db.execute(QStringLiteral("DELETE FROM recipe_detail WHERE ") + gone))
        return failed(db, error, false);
    // What the recipe totals make of no ingredients: no values, and shares of 0 calories.
    QStringList cleared;
    for (int id = 1; id <= journal::NutrientCount; ++id) {
        const QString column = QString::fromLatin1(journal::nutrientColumn(id)->fieldName);
        cleared << platform::SqlText::quoteIdentifier(column)
                + (column.endsWith(QLatin1String("Pct")) ? QStringLiteral(" = 0") : QStringLiteral(" = NULL"));
    }
    for (const QVariantList& row : touched->rows) {
        if (!db.execute(QStringLiteral("UPDATE meals_list SET %1 WHERE RecordTypeID = 3 AND Amount = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM recipe_detail WHERE RecipeID = ?)")
                            .arg(cleared.join(QStringLiteral(", "))),
                        {row[0].toString(), row[0]}))
            return failed(db, error, false);
    }
    return transaction.commit() || failed(db, error, false);
}

} // namespace catalogue
