#pragma once

#include "platform/SqlParams.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace journal {
struct NutrientModel;
}

// The food picker's list of foods: which foods its first page lists and in which order, as SQL
// text with bound values. Plain functions, so that they are tested without the window.
namespace catalogue {

// The list kinds (meals_list.RecordTypeID, and the picker's own choices below 0).
enum FoodListKind {
    AllFoodLists = -1,
    MyFoodsAndRecipes = -2,
    RecentFoods = -3,
    PreLoadedFoods = 1,
    MyFoods = 2,
    MyRecipes = 3,
};
inline constexpr int AllFoodGroups = -1;
// Sort keys: "0" by description, a nutrient column for lowest first, "-" and a column for highest
// first; the two separator lines of the sort list have the keys "-1" and "-2".
inline const QString SortByDescription = QStringLiteral("0");

struct SqlQuery {
    QString text;
    platform::SqlParams params;
};

// What the three lists above the food list hold.
struct FoodListChoice {
    int listKind = AllFoodLists;
    int mealGroup = AllFoodGroups;
    QString sortKey = SortByDescription;
    // The picker serves a recipe: recipe servings are left out of "All Food Lists".
    bool forRecipe = false;
    // The food setup window: no recipe row in any list (recipes have a window of their own),
    // and the foods by description alone, own and pre-loaded ones mixed.
    bool setupWindow = false;
};

// One entry of a list: its value and label; the sort list also keeps the nutrient's position
// among the ten displayed nutrients (0 for none).
struct ListItem {
    QString value;
    QString label;
    int position = 0;
};

// The list kinds offered: the two recipe lists only while the recipes window is closed, unless the
// multi-profile edition runs in its login mode (which also names the user's lists "Custom").
QList<ListItem> foodListKinds(bool crewLoginMode, bool recipesOpen);
// The sort list: by description, then each displayed nutrient lowest first, then highest first.
QList<ListItem> foodSortItems(const journal::NutrientModel& model);
// Whether a sort key is one of the two separator lines.
bool isSortSeparator(const QString& key);
// The position column of the sort list's entry with that key (the last one); 0 when none.
int sortPositionOf(const QList<ListItem>& items, const QString& key);
// The first scrolling column that brings the sorted column into view: 3 by description, the
// nutrient's column (position + 2) otherwise, 11 for the tenth so that the ninth shows beside it.
int leftColForSortPosition(int position);

// The field the picker's Servings column shows: a food's serving size (its Amount), and for a
// recipe's serving row, whose Amount holds its recipe's id, the one serving it is.
inline const QString ServingsShownField = QStringLiteral("ServingsShown");
// "<table>.*" and that field, for the picker's sources over meals_list or temp_meals_search.
QString pickerColumns(const QString& table);

// The food list's record source. Recent Foods lists the foods of the profile's meals dated from
// 13 days before today on (later ones too), each once. A sort key that is no nutrient column is
// taken as a sort by description.
SqlQuery foodListQuery(const FoodListChoice& choice, const QDate& today, const QString& personId);

// How a food list, narrowed for the alphabet bar, meets the letters: in any order, or already by
// its initials (by description, within one kind of food), so that its first food under one of
// the letters is the earliest letter's.
enum class InitialOrder { Unsorted, ListOrder };
// The order of a list of that choice, narrowed to the pre-loaded foods or not.
InitialOrder initialOrderOf(const FoodListChoice& choice, bool preLoadedOnly);

// The query for the alphabet bar: the first food of a food list (its record source and values)
// whose description begins with one of the letters, the earliest letter first and then in the
// list's order. alsoCriterion narrows it further (over meals_list's fields). A list in its
// initials' order is taken in its own order, which SQLite reads from its index without sorting.
SqlQuery firstFoodByLetterQuery(const SqlQuery& list, const QStringList& letters, const QString& alsoCriterion = {},
                                InitialOrder order = InitialOrder::Unsorted);

// The food setup window's list kinds: all, pre-loaded, recent, own ("My Foods").
QList<ListItem> setupFoodListKinds();
// The heading of the setup window's description column: the count after the caption padded to
// 40 characters while the group column shows, to 101 when it is hidden (one group chosen).
QString setupListCaption(int count, bool allGroups);

} // namespace catalogue
