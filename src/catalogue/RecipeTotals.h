#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace catalogue {

// Brings every recipe's serving row up to date from its ingredients. The ingredients' values,
// weighted by their servings, are summed per recipe into the work table temp_recipes; each
// recipe that has ingredients then gets its serving row (found among the serving rows, type 3,
// by Amount = the master's id; created when missing) named after the master with " (1 Serv)"
// and holding the sums divided by the servings the master's Amount gives (1 when that is no
// positive number), each rounded to its nutrient's format, with the calorie shares worked out
// again from whole numbers. Finally the columns of the journal's nutrients whose daily totals are
// off are set to 0 in every serving row. The nutrient model is reloaded first. All of it is one
// transaction. A recipe whose serving cannot be worked out is logged and left as it was, and the
// others are still written; any other failure ends the run with one error-log line. Shows nothing.
void RecalcRecipes();

// Installs RecalcRecipes into the pending hook the upgrade calls.
void installRecipeTotalsHook();

// One serving's values from a recipe's sums, keyed by column name; an absent or null sum stays
// empty. The calorie shares come from the whole-number calories and calories from fat, carbs
// and protein (halves to even, 64-bit, an empty one counting as 0); a share cannot be formed when
// one of those is beyond the 64-bit range: then the error is set and nothing is given.
struct ServingValues {
    QHash<QString, std::optional<double>> values;
    QString error;
};
ServingValues servingValues(const QHash<QString, std::optional<double>>& sums, double divisor);

// The SQL of one nutrient column's sum over a recipe's ingredients, each food's value times its
// servings, over meals_list joined to recipe_detail; the column is one of the 35 nutrient columns.
QString ingredientSum(const QString& column);

// The servings a master's Amount text gives: its number when it is one and above 0, else 1.
double recipeDivisor(const QString& amount);

} // namespace catalogue
