/*
 * Works out the recipe window's figures and checks without writing to the database. recipeSums
 * adds up the ingredients in one query, and recipePanelTexts turns those sums into panel texts
 * through panelText and shareOfCalories. An empty optional stands for an unknown amount along this
 * path and ends as "---", so it is not mistaken for 0. servesRecipeItself stands apart and follows
 * serving rows upwards from a recipe to those that contain it.
 */
#include "catalogue/RecipeSetup.h"

#include "catalogue/RecipeTotals.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"
#include "platform/Database.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QStringList>

#include <cmath>

namespace catalogue {
namespace {

const QString NoValue = QStringLiteral("---");

// The calorie part of each share: CalFromFat for CalFromFatPct, and so on.
int sharePartOf(int nutrientId) { return nutrientId - 1; }

// Calories of 2000 with 700 from fat give 35. The servings do not matter, since they would divide
// both numbers alike; calories of 0 give no share instead of a division by zero.
std::optional<double> shareOfCalories(const RecipeSums& sums, int nutrientId)
{
    const std::optional<double> calories = sums[1];
    const std::optional<double> part = sums[sharePartOf(nutrientId)];
    if (!calories || !part || *calories == 0)
        return std::nullopt;
    return units::roundHalfEven(*part / *calories * 100.0);
}

QString panelText(const RecipeSums& sums, int nutrientId, double divisor)
{
    // Looked up first, so that an id without a column ends here before it serves as an index into
    // the sums.
    const journal::NutrientColumn* column = journal::nutrientColumn(nutrientId);
    if (!column)
        return NoValue;
    std::optional<double> value;
    if (journal::isCaloriePercent(nutrientId))
        value = shareOfCalories(sums, nutrientId);
    else if (sums[nutrientId])
        value = *sums[nutrientId] / divisor;
    // A very small divisor can carry the quotient past the range of a double.
    if (!value || !std::isfinite(*value))
        return NoValue;
    return journal::formatNutrient(*value, QString::fromLatin1(column->fieldName));
}

} // namespace

std::optional<RecipeSums> recipeSums(platform::Database& db, qint64 recipeId, QString* error)
{
    QStringList terms;
    for (int id = 1; id <= journal::NutrientCount; ++id)
        terms << ingredientSum(QString::fromLatin1(journal::nutrientColumn(id)->fieldName));
    // The count comes first in the row, which puts the sum of nutrient id at index id.
    const auto result = db.query(QStringLiteral("SELECT count(*), %1 FROM meals_list INNER JOIN recipe_detail ON "
                                                "meals_list.MealID = recipe_detail.MealID "
                                                "WHERE recipe_detail.RecipeID = ?")
                                     .arg(terms.join(QStringLiteral(", "))),
                                 {recipeId});
    if (!result) {
        if (error)
            *error = db.lastError().text();
        return std::nullopt;
    }
    // A sum without GROUP BY answers one row even when nothing matches, so the count tells that
    // there are no ingredients. error stays untouched here, which is how a caller tells this from
    // a failed query.
    if (result->rows.isEmpty() || result->rows.first().value(0).toInt() == 0)
        return std::nullopt;
    const QVariantList& row = result->rows.first();
    RecipeSums sums;
    for (int id = 1; id <= journal::NutrientCount; ++id) {
        if (!row.value(id).isNull())
            sums[id] = row.value(id).toDouble();
    }
    return sums;
}

std::array<QString, 11> recipePanelTexts(const std::optional<RecipeSums>& sums, const QString& servings,
                                         const journal::NutrientModel& model)
{
    std::array<QString, 11> texts;
    const double divisor = recipeDivisor(servings);
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        const journal::SelectedNutrient& selected = model.SelectedNutrients[slot];
        // The order of the tests matters: an empty slot stays blank even without sums, and a
        // recipe without sums shows "---" even where the daily total is off.
        if (selected.NutrientID == 0)
            texts[slot] = QString();
        else if (!sums)
            texts[slot] = NoValue;
        else if (!selected.NutTotal)
            texts[slot] = QStringLiteral("N/A");
        else
            texts[slot] = panelText(*sums, selected.NutrientID, divisor);
    }
    return texts;
}

// If recipe 8 holds the serving row of recipe 5, then for 5 the set is {5, 8}, and the serving row
// of either answers true. UNION drops ids already found, so the recursion ends even where stored
// recipes form a cycle.
bool servesRecipeItself(platform::Database& db, qint64 recipeId, qint64 mealId)
{
    // The recipe and every recipe that has the serving row of one of them among its ingredients.
    const QVariant found = db.scalar(
        QStringLiteral("WITH RECURSIVE containing(RecipeID) AS (SELECT ? UNION "
                       "SELECT recipe_detail.RecipeID FROM recipe_detail "
                       "INNER JOIN meals_list ON meals_list.MealID = recipe_detail.MealID "
                       "INNER JOIN containing ON meals_list.Amount = CAST(containing.RecipeID AS TEXT) "
                       "WHERE meals_list.RecordTypeID = 3) "
                       "SELECT count(*) FROM meals_list INNER JOIN containing "
                       "ON meals_list.Amount = CAST(containing.RecipeID AS TEXT) "
                       "WHERE meals_list.MealID = ? AND meals_list.RecordTypeID = 3"),
        {recipeId, mealId});
    return found.toLongLong() > 0;
}

QString servingsNote(const QString& servings)
{
    // The text is compared, not its number: "1.0" gives "(out of 1.0 servings)".
    return QStringLiteral("(out of %1 %2)")
        .arg(servings, servings == QLatin1String("1") ? QStringLiteral("serving") : QStringLiteral("servings"));
}

QString keptServings(const QString& typed)
{
    const std::optional<double> number = units::parseNumber(typed);
    // An accepted text is kept as typed, without reformatting. "0" passes too, though
    // recipeDivisor then divides by 1.
    return number && *number >= 0 ? typed : QStringLiteral("1");
}

} // namespace catalogue
