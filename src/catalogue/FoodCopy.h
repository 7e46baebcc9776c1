#pragma once

#include "platform/DbError.h"

#include <QString>

#include <optional>

namespace platform {
class Database;
}

// Copies kept by the food and recipe windows: a food into the user's own foods, a recipe with its
// ingredients, and the removal of a recipe.
namespace catalogue {

// Inserts a copy of the food as one of My Foods (RecordTypeID 2) under the description given,
// with the next MealID (the largest plus one, taken by the same statement), the food's group
// and its 35 nutrient values as stored (an empty value stays empty). Amount, GIValue, USDANum
// and IsModified are not copied. The new MealID, or nothing with the database's error.
std::optional<qint64> copyToMyFoods(platform::Database& db, qint64 mealId, const QString& description,
                                    platform::DbError* error = nullptr);

// Copies a recipe master as "Copy of " and its name, with its group, kind and servings (no
// nutrient values: the recipe totals make them), and every ingredient row with its servings, in
// one transaction under the next MealID with the serving rows worked out again. The new MealID,
// or nothing (and nothing stored): a recipe no longer in the list, or one with an ingredient whose
// food is not (goneIngredient), fails with SQLITE_NOTFOUND.
std::optional<qint64> copyRecipe(platform::Database& db, qint64 recipeId, platform::DbError* error = nullptr);

// The food of one of the recipe's ingredients that is no longer in the food list (another program
// removed it); nothing when every one is there.
std::optional<qint64> goneIngredient(platform::Database& db, qint64 recipeId);

// Deletes a recipe: its serving row (RecordTypeID 3 whose Amount is the recipe's id; a row of
// another kind with that Amount stays) and its master, in one transaction. The data file's
// relations take the recipe's ingredient rows and the journal rows of its serving row with them;
// an ingredient row of another recipe that named either row goes too, and the serving rows are
// worked out again.
bool deleteRecipe(platform::Database& db, qint64 recipeId, platform::DbError* error = nullptr);

// Removes the ingredient rows that name a food no longer in the list, in the caller's transaction
// with the food's deletion: a later food may take the deleted food's id, and a recipe must never
// count it. A recipe left without ingredients gets an empty serving row (no values, shares 0);
// the recipe totals work out the others' again. False, with the database's error, on failure.
bool removeIngredientsOfDeletedFoods(platform::Database& db, platform::DbError* error = nullptr);

} // namespace catalogue
