#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Database;
}

// The order in which recipes' serving rows can be worked out. A recipe may hold another recipe's
// serving row among its ingredients; a data file from elsewhere may even hold one that contains
// itself, directly or through others, whose serving could never be worked out.
namespace catalogue {

// One recipe holding the serving row of another (or of itself).
struct RecipeHolds {
    qint64 recipe = 0;
    qint64 held = 0;
};

struct RecipeOrder {
    // Each level's recipes (ascending) hold serving rows only of recipes of earlier levels, of
    // recipes in cycles or of none that is worked out.
    QList<QList<qint64>> levels;
    // The recipes that contain themselves, directly or through others (ascending).
    QList<qint64> inCycles;
};

// The order of the recipes given, by which of them hold which; holds naming a recipe not given
// are left out. Linear in recipes and holds, at any depth.
RecipeOrder recipeOrder(const QList<qint64>& recipes, const QList<RecipeHolds>& holds);

// The same for the recipes of the data file that have ingredients; none when it cannot be read.
std::optional<RecipeOrder> recipeOrderOf(platform::Database& db);

// The names of the recipes that contain themselves (a master's name, else "recipe <id>"), in the
// order of their ids; none when the file cannot be read.
std::optional<QStringList> recipesContainingThemselves(platform::Database& db);

// What the user is told of them.
QString recipesContainingThemselvesText(const QStringList& names);

// Tells the user in one box when recipes of MainDB contain themselves; nothing otherwise. Called
// after a store that worked the serving rows out, outside its transaction.
void tellRecipesContainingThemselves();

} // namespace catalogue
