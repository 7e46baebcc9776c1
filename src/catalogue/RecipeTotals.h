#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace journal {
struct NutrientModel;
}
namespace platform {
class Database;
}

namespace catalogue {

// Brings every recipe's serving row up to date from its ingredients. The ingredients' values,
// weighted by their servings, are summed per recipe into the work table temp_recipes; each
// recipe that has ingredients then gets its serving row (found among the serving rows, type 3,
// by Amount = the master's id; created when missing) named after the master with " (1 Serv)"
// and holding the sums divided by the servings the master's Amount gives (1 when that is no
// positive number), each rounded to its nutrient's format, with the calorie shares worked out
// again from whole numbers. Finally the columns of the journal's nutrients whose daily totals are
// off are set to 0 in every serving row. A recipe holding another one's serving row is served after
// it (RecipeOrder.h), once; one that contains itself, directly or through others, keeps its serving
// row as stored and is logged. The nutrient model is reloaded first. All of it is one
// transaction (a savepoint of the caller's, whose save it then belongs to). A recipe whose serving
// cannot be worked out is logged and left as it was, and the others are still written; any other
// failure ends the run with one error-log line, writes nothing and answers false, so that a
// caller's save can be undone as a whole. Shows nothing.
bool RecalcRecipes();
// The same on a data file, with a nutrient model of its own read from it; the program's model is
// left as it is. What every store of a recipe's sources (its name, servings and ingredients, a
// food's values, the nutrient selection) stores along with it, in its transaction.
bool RecalcServingRows(platform::Database& db);
// RecalcServingRows on MainDB, for Recordset::setAlongWithWrites.
bool RecalcServingRowsOfMainDB();

// An older file's recipe was one row, which the structure change makes its master. Each master
// with ingredients and no serving row gets one holding that row's own values, so that the journal
// rows and the ingredients naming the recipe can be moved to it before RecalcRecipes runs, and a
// recipe that contains itself keeps what the old file held. One transaction on MainDB; a failure
// is logged and writes nothing.
void ServeOldRecipes();

// Installs RecalcRecipes and ServeOldRecipes into the pending hooks the upgrade calls.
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

// The recipe totals' sums: per recipe with ingredients (RecipeID, never 0), the 35 nutrient columns
// in NutrientID order, each the sum of ingredientSum (NetCarbs rounded to a whole number, halves to
// even), as a SELECT statement; a condition given picks the ingredient rows (its parameters are
// the caller's).
QString recipeSumsSelect(const QString& where = {});

// The columns every serving row holds 0 in: those of the journal's nutrients whose daily totals
// are off, in slot order; none, with the reason, when the selection names no known nutrient.
std::optional<QStringList> columnsWithoutTotals(const journal::NutrientModel& model, QString* error);

// What RecalcRecipes makes of the file as it is now, recipe by recipe, without writing anything:
// each recipe with ingredients, its serving row's name and values (before the columns without
// totals are set to 0). None when the file cannot be read (the database's lastError() tells why).
struct PlannedServing {
    qint64 recipeId = 0;
    QString description;
    ServingValues values; // error set: this recipe cannot be served (or contains itself), and RecalcRecipes skips it
};
std::optional<QList<PlannedServing>> plannedServings(platform::Database& db);

// Where the stored serving rows differ from what RecalcRecipes would store now (the columns
// without totals holding 0), one line each: a recipe without exactly one serving row, a serving
// row's name, a column's value. None when the file cannot be read.
std::optional<QStringList> servingRowDifferences(platform::Database& db, const journal::NutrientModel& model);

// The SQL of one nutrient column's sum over a recipe's ingredients, each food's value times its
// servings, over meals_list joined to recipe_detail; the column is one of the 35 nutrient columns.
QString ingredientSum(const QString& column);

// The servings a master's Amount text gives: its number when it is one and above 0, else 1.
double recipeDivisor(const QString& amount);

} // namespace catalogue
