/*
 * Reads from the database which recipes hold the serving rows of which others, and turns this into
 * levels that can be worked out one after another, with the recipes on cycles set apart.
 * recipeOrderOf runs two queries and hands ids and pairs to recipeOrder, which works on list
 * positions, has onLongerCycles mark the cycles and then takes off, level by level, the recipes
 * that wait for nothing. The remaining functions turn the cycle ids into names, a text and a
 * message box. A failed query travels up as nullopt and ends in the log.
 */
#include "catalogue/RecipeOrder.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "platform/Database.h"
#include "platform/Modal.h"

#include <QHash>

#include <algorithm>

namespace catalogue {
namespace {

using Edges = QList<QList<int>>;

// Tarjan's strongly connected components, without recursion (a chain of recipes may be long):
// true for each recipe that lies on a cycle of two or more.
QList<bool> onLongerCycles(const Edges& next)
{
    const int n = int(next.size());
    // An index of -1 marks a recipe not yet visited. low is the smallest visit number known to be
    // reachable among open recipes, and stack holds the visited ones whose component is still
    // open.
    QList<int> index(n, -1), low(n, 0), stack;
    QList<bool> onStack(n, false), cyclic(n, false);
    int counter = 0;
    struct Frame {
        int node;
        int edge;
    };
    for (int start = 0; start < n; ++start) {
        if (index[start] >= 0)
            continue;
        QList<Frame> calls{{start, 0}};
        index[start] = low[start] = counter++;
        stack << start;
        onStack[start] = true;
        while (!calls.isEmpty()) {
            const int node = calls.last().node;
            if (calls.last().edge < next[node].size()) {
                // The frame's edge moves on before the descent, so the walk resumes at the
                // following edge once this frame is on top again.
                const int to = next[node][calls.last().edge++];
                if (index[to] < 0) {
                    index[to] = low[to] = counter++;
                    stack << to;
                    onStack[to] = true;
                    calls << Frame{to, 0};
                } else if (onStack[to]) {
                    // A recipe no longer on the stack belongs to a finished component; counting
                    // its number here would tie separate components together.
                    low[node] = std::min(low[node], index[to]);
                }
                continue;
            }
            // What a recursive call would do on returning: the finished recipe passes its low on
            // to the one that led to it.
            calls.removeLast();
            if (!calls.isEmpty())
                low[calls.last().node] = std::min(low[calls.last().node], low[node]);
            // Where low equals index, the recipe is the first visited of its component and closes
            // it. With 0 holding 1 and 1 holding 0, low[1] falls to 0, so 1 closes nothing; back
            // at 0 both are 0, and 1 and 0 come off the stack together.
            if (low[node] != index[node])
                continue;
            QList<int> component;
            int member = -1;
            do {
                member = stack.takeLast();
                onStack[member] = false;
                component << member;
            } while (member != node);
            if (component.size() > 1) {
                for (int each : component)
                    cyclic[each] = true;
            }
        }
    }
    return cyclic;
}

} // namespace

// Example: of 10, 20 and 30, where 20 holds 10 and 30 holds 20, the levels are {10}, {20}, {30}.
// If 10 also holds 20, then 10 and 20 are in cycles and 30 alone forms the first level.
RecipeOrder recipeOrder(const QList<qint64>& recipes, const QList<RecipeHolds>& holds)
{
    // The ids must be distinct: a repeated one would leave its earlier position without edges and
    // appear twice in the order.
    QHash<qint64, int> position;
    for (int i = 0; i < recipes.size(); ++i)
        position.insert(recipes[i], i);
    const int n = int(recipes.size());
    Edges next(n);
    QList<bool> holdsItself(n, false);
    for (const RecipeHolds& hold : holds) {
        const int from = position.value(hold.recipe, -1);
        const int to = position.value(hold.held, -1);
        if (from < 0 || to < 0)
            continue;
        // Kept apart from the edges, because a component of one recipe does not count as a cycle
        // in onLongerCycles.
        if (from == to)
            holdsItself[from] = true;
        else
            next[from] << to;
    }
    // Sorting brings equal edges together for unique to drop, so a recipe held several times is
    // waited for once.
    for (QList<int>& each : next) {
        std::sort(each.begin(), each.end());
        each.erase(std::unique(each.begin(), each.end()), each.end());
    }
    QList<bool> cyclic = onLongerCycles(next);
    for (int i = 0; i < n; ++i)
        cyclic[i] = cyclic[i] || holdsItself[i];

    // Levels by what each recipe waits for; one held in a cycle keeps its stored row, so it is
    // not waited for.
    QList<int> waitsFor(n, 0);
    // The edges reversed: when a recipe is done, this finds those that were waiting for it.
    Edges heldBy(n);
    for (int from = 0; from < n; ++from) {
        if (cyclic[from])
            continue;
        for (int to : next[from]) {
            if (cyclic[to])
                continue;
            ++waitsFor[from];
            heldBy[to] << from;
        }
    }
    RecipeOrder order;
    QList<int> level;
    for (int i = 0; i < n; ++i) {
        if (cyclic[i])
            order.inCycles << recipes[i];
        else if (waitsFor[i] == 0)
            level << i;
    }
    // With the cycles left out, the remaining edges cannot close a ring, so the counts of all the
    // remaining recipes reach 0 and the loop ends. A recipe joins the level right after the last
    // one it waits for.
    while (!level.isEmpty()) {
        QList<qint64> ids;
        QList<int> following;
        for (int i : level) {
            ids << recipes[i];
            for (int holder : heldBy[i]) {
                if (--waitsFor[holder] == 0)
                    following << holder;
            }
        }
        std::sort(ids.begin(), ids.end());
        order.levels << ids;
        level = following;
    }
    std::sort(order.inCycles.begin(), order.inCycles.end());
    return order;
}

std::optional<RecipeOrder> recipeOrderOf(platform::Database& db)
{
    // As the recipe totals count them: ingredients that name a row of meals_list.
    const auto recipes = db.query(QStringLiteral(
        "SELECT DISTINCT recipe_detail.RecipeID FROM recipe_detail INNER JOIN meals_list "
        "ON meals_list.MealID = recipe_detail.MealID WHERE recipe_detail.RecipeID <> 0"));
    if (!recipes)
        return std::nullopt;
    const auto holds = db.query(QStringLiteral(
        "SELECT DISTINCT recipe_detail.RecipeID, meals_list.Amount FROM recipe_detail INNER JOIN meals_list "
        "ON meals_list.MealID = recipe_detail.MealID "
        "WHERE meals_list.RecordTypeID = 3 AND recipe_detail.RecipeID <> 0"));
    if (!holds)
        return std::nullopt;
    QList<qint64> ids;
    QHash<QString, qint64> byText; // a serving row names its recipe by the id's text
    for (const QVariantList& row : recipes->rows) {
        ids << row[0].toLongLong();
        byText.insert(QString::number(ids.last()), ids.last());
    }
    QList<RecipeHolds> held;
    for (const QVariantList& row : holds->rows) {
        // The match is by exact text: an Amount of "7" finds recipe 7, "07" does not. A serving
        // row whose recipe has no ingredients finds nothing and adds no hold.
        const auto found = byText.constFind(row[1].toString());
        if (found != byText.constEnd())
            held << RecipeHolds{row[0].toLongLong(), *found};
    }
    return recipeOrder(ids, held);
}

std::optional<QStringList> recipesContainingThemselves(platform::Database& db)
{
    const std::optional<RecipeOrder> order = recipeOrderOf(db);
    if (!order)
        return std::nullopt;
    QStringList names;
    for (qint64 id : order->inCycles) {
        const QString name = db.scalar(QStringLiteral("SELECT MealDesc FROM meals_list WHERE MealID = ? "
                                                      "AND RecordTypeID = 0"),
                                       {id})
                                 .toString();
        names << (name.isEmpty() ? QStringLiteral("recipe %1").arg(id) : name);
    }
    return names;
}

// The list must not be empty, as the last entry is taken off for the words after "and"; the caller
// returns before that.
QString recipesContainingThemselvesText(const QStringList& names)
{
    // A file may hold any number of them; the box names a few.
    constexpr int named = 10;
    QStringList quoted;
    for (const QString& name : names.mid(0, named))
        quoted << QStringLiteral("\"%1\"").arg(name);
    // Twelve names give ten quoted ones and "2 more", which then stands as the last entry.
    if (names.size() > named)
        quoted << QObject::tr("%1 more").arg(names.size() - named);
    if (quoted.size() == 1)
        return QObject::tr("The recipe %1 contains itself: one of its ingredients is its own serving, or a "
                           "serving of a recipe that contains it.  Its serving values cannot be worked out, so "
                           "they are left as they were.\r\n\r\nTo have them worked out again, remove that "
                           "ingredient in Recipe Setup.")
            .arg(quoted.first());
    const QString last = quoted.takeLast();
    // Both texts go in by one call of arg, so a "%2" inside a recipe's name is not taken for a
    // place to fill.
    return QObject::tr("The recipes %1 and %2 contain themselves: each has among its ingredients its own "
                       "serving, or a serving of a recipe that contains it.  Their serving values cannot be "
                       "worked out, so they are left as they were.\r\n\r\nTo have them worked out again, "
                       "remove those ingredients in Recipe Setup.")
        .arg(quoted.join(QStringLiteral(", ")), last);
}

void tellRecipesContainingThemselves()
{
    const std::optional<QStringList> names = recipesContainingThemselves(core::MainDB());
    if (!names) {
        // Logged under the same names as the failures of the recalculation itself.
        core::LogError(QStringLiteral("basMain"), QStringLiteral("RecalcRecipes"),
                       core::MainDB().lastError().text());
        return;
    }
    if (names->isEmpty())
        return;
    platform::Modal::messageBox(recipesContainingThemselvesText(*names), platform::Buttons::Ok,
                                platform::Icon::Exclamation, QObject::tr("Recipe Contains Itself"));
}

} // namespace catalogue
