/*
 * Turns the choices above a food list into SQL text with bound values, and supplies the entries
 * those choice lists offer. foodListQuery joins columns, criterion and order, and sends Recent
 * Foods down a path of its own because it must join the meals table. firstFoodByLetterQuery takes
 * such a finished text apart at its ORDER BY and narrows it to some initials. The marks are
 * positional, so values must be added to params in the order their question marks appear in the
 * text.
 */
#include "catalogue/FoodListQuery.h"

#include "journal/NutrientCatalogue.h"
#include "journal/NutrientModel.h"

namespace catalogue {
namespace {

const QString Separator(34, QLatin1Char('-'));

// Adds a value to params only in the default case, so it must run before later criteria add
// theirs. Kind 0 stays out of both forms of All Food Lists; a recipe or the setup window also
// drops kind 3.
QString recordTypeCriterion(const FoodListChoice& choice, platform::SqlParams& params)
{
    switch (choice.listKind) {
    case AllFoodLists:
        return choice.forRecipe || choice.setupWindow
                   ? QStringLiteral("(((meals_list.RecordTypeID) <> 0) AND ((meals_list.RecordTypeID) <> 3))")
                   : QStringLiteral("((meals_list.RecordTypeID) <> 0)");
    case MyFoodsAndRecipes:
        return QStringLiteral("(((meals_list.RecordTypeID) = 2) OR ((meals_list.RecordTypeID) = 3))");
    default:
        params.add(choice.listKind);
        return QStringLiteral("((meals_list.RecordTypeID) = ?)");
    }
}

// The nutrient column a sort key names, or nothing for a sort by description. Only the program's
// own column names ever reach the SQL text.
QString sortColumn(const QString& key, bool& descending)
{
    // The key "-Fat" sets descending and looks up "Fat". The flag is also set for "-1", which
    // names no column, so callers check the returned name first.
    descending = key.startsWith(QLatin1Char('-'));
    const journal::NutrientColumn* column = journal::findNutrientColumn(descending ? key.mid(1) : key);
    return column ? QLatin1String(column->fieldName) : QString();
}

QString nutrientOrder(const QString& column, bool descending)
{
    return QStringLiteral(" ORDER BY meals_list.%1%2, meals_list.MealDesc ASC ;")
        .arg(column, descending ? QStringLiteral(" DESC") : QString());
}

QString listOrder(const FoodListChoice& choice)
{
    bool descending = false;
    const QString column = sortColumn(choice.sortKey, descending);
    if (column.isEmpty() && choice.setupWindow)
        return QStringLiteral(" ORDER BY meals_list.MealDesc ASC ;");
    // Kind descending puts recipe servings (3) first, then own foods (2), then pre-loaded ones
    // (1), each run by description.
    if (column.isEmpty())
        return QStringLiteral(" ORDER BY meals_list.RecordTypeID DESC, meals_list.MealDesc ASC ;");
    return nutrientOrder(column, descending);
}

// The picker's columns; the setup window edits the foods themselves and shows their Amount.
QString listColumns(const FoodListChoice& choice)
{
    return choice.setupWindow ? QStringLiteral("meals_list.*") : pickerColumns(QStringLiteral("meals_list"));
}

SqlQuery recentFoodsQuery(const FoodListChoice& choice, const QDate& today, const QString& personId)
{
    SqlQuery query;
    // A food eaten several times joins to several meals rows; DISTINCT folds them into one.
    query.text = QStringLiteral("SELECT DISTINCT ") + listColumns(choice)
                 + QStringLiteral(" FROM meals_list INNER JOIN meals ON meals_list.MealID = meals.MealID "
                                  "WHERE (((meals.ThisDate)>=?) AND ((meals.PersonID)=?) AND ((meals_list.RecordTypeID)>0)");
    // A recipe's serving row is eaten like a food, but the setup window keeps to foods.
    if (choice.setupWindow)
        query.text += QStringLiteral(" AND ((meals_list.RecordTypeID)<>3)");
    query.text += QLatin1Char(')');
    // Thirteen days back plus today makes 14 days: on 14 March the list starts at 1 March.
    query.params.add(today.addDays(-13)).add(personId.toLongLong());
    bool descending = false;
    const QString column = sortColumn(choice.sortKey, descending);
    query.text += column.isEmpty() ? QStringLiteral(" ORDER BY meals_list.MealDesc;") : nutrientOrder(column, descending);
    return query;
}

} // namespace

QList<ListItem> foodListKinds(bool crewLoginMode, bool recipesOpen)
{
    const bool withRecipes = crewLoginMode || !recipesOpen;
    const QString own = crewLoginMode ? QStringLiteral("Custom") : QStringLiteral("My");
    QList<ListItem> items{{QStringLiteral("-1"), QStringLiteral("All Food Lists")},
                          {QStringLiteral("1"), QStringLiteral("Pre-Loaded Foods")},
                          {QStringLiteral("-3"), QStringLiteral("Recent Foods")}};
    if (withRecipes)
        items.append({QStringLiteral("-2"), own + QStringLiteral(" Foods + Recipes")});
    // Without the recipe lists this entry moves from index 4 to 3, so find an entry by its value.
    items.append({QStringLiteral("2"), own + QStringLiteral(" Foods")});
    if (withRecipes)
        items.append({QStringLiteral("3"), own + QStringLiteral(" Recipes")});
    return items;
}

QList<ListItem> foodSortItems(const journal::NutrientModel& model)
{
    QList<ListItem> items{{SortByDescription, QStringLiteral("Food Description"), 0},
                          {QStringLiteral("-1"), Separator, 0}};
    const auto addSlots = [&](const QString& prefix, const QString& suffix) {
        for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
            const journal::SelectedNutrient& selected = model.SelectedNutrients[slot];
            const journal::NutrientColumn* column = journal::nutrientColumn(selected.NutrientID);
            // An empty slot is skipped but the others keep their numbers: with slot 3 empty, slot
            // 4 still carries position 4, which leftColForSortPosition turns into column 6.
            if (selected.NutrientID == 0 || !column)
                continue;
            items.append({prefix + QLatin1String(column->fieldName), selected.NutDescription + suffix, slot});
        }
    };
    addSlots(QString(), QStringLiteral(" (Lowest)"));
    items.append({QStringLiteral("-2"), Separator, 0});
    addSlots(QStringLiteral("-"), QStringLiteral(" (Highest)"));
    return items;
}

bool isSortSeparator(const QString& key)
{
    return key == QLatin1String("-1") || key == QLatin1String("-2");
}

int sortPositionOf(const QList<ListItem>& items, const QString& key)
{
    int position = 0;
    // No early exit: a nutrient shown in two slots gives two entries with the same key, and the
    // later one's position counts.
    for (const ListItem& item : items) {
        if (item.value == key)
            position = item.position;
    }
    return position;
}

int leftColForSortPosition(int position)
{
    if (position <= 0)
        return 3;
    return position == 10 ? 11 : position + 2;
}

QString pickerColumns(const QString& table)
{
    // The extra field stands beside Amount, not in its place: a serving row with Amount 57 shows
    // '1 serving' while Amount still reads 57.
    return QStringLiteral("%1.*, CASE WHEN %1.RecordTypeID = 3 THEN '1 serving' ELSE %1.Amount END AS %2")
        .arg(table, ServingsShownField);
}

SqlQuery foodListQuery(const FoodListChoice& choice, const QDate& today, const QString& personId)
{
    if (choice.listKind == RecentFoods)
        return recentFoodsQuery(choice, today, personId);
    SqlQuery query;
    query.text = QStringLiteral("SELECT ") + listColumns(choice) + QStringLiteral(" FROM meals_list WHERE ")
                 + recordTypeCriterion(choice, query.params);
    // My Recipes ignores the chosen group. For kind 2 and group 5 the values are 2, then 5; for
    // All Food Lists just 5.
    if (choice.mealGroup != AllFoodGroups && choice.listKind != MyRecipes) {
        query.text += QStringLiteral(" AND ((meals_list.MealGroupID) = ?)");
        query.params.add(choice.mealGroup);
    }
    query.text += listOrder(choice);
    return query;
}

InitialOrder initialOrderOf(const FoodListChoice& choice, bool preLoadedOnly)
{
    bool descending = false;
    if (!sortColumn(choice.sortKey, descending).isEmpty())
        return InitialOrder::Unsorted;
    // The picker's usual order begins with the kind, so in a mixed list a recipe under W precedes
    // a food under A. With one kind that leading term is constant and the rows run by description;
    // the setup window's order has no kind in it.
    const bool oneKind = preLoadedOnly || choice.listKind == PreLoadedFoods || choice.listKind == MyFoods ||
                         choice.listKind == MyRecipes;
    return oneKind || choice.setupWindow ? InitialOrder::ListOrder : InitialOrder::Unsorted;
}

SqlQuery firstFoodByLetterQuery(const SqlQuery& list, const QStringList& letters, const QString& alsoCriterion,
                                InitialOrder order)
{
    // Only the description is put in upper case, so the letters must come in upper case to match.
    const QString initial = QStringLiteral("upper(substr(meals_list.MealDesc, 1, 1))");
    const QLatin1String orderBy(" ORDER BY ");
    const int orderAt = list.text.lastIndexOf(orderBy, -1, Qt::CaseInsensitive);
    QString head = orderAt < 0 ? list.text : list.text.left(orderAt);
    QString terms = orderAt < 0 ? QString() : list.text.mid(orderAt + orderBy.size()).trimmed();
    while (head.endsWith(QLatin1Char(';')) || head.endsWith(QLatin1Char(' ')))
        head.chop(1);
    while (terms.endsWith(QLatin1Char(';')) || terms.endsWith(QLatin1Char(' ')))
        terms.chop(1);

    SqlQuery query;
    query.params = list.params;
    QStringList marks;
    for (const QString& letter : letters) {
        marks.append(QStringLiteral("?"));
        // The letters' marks follow the list's own, hence their values do too. Nothing is bound
        // for alsoCriterion, so it must hold no marks.
        query.params.add(letter);
    }
    // AND binds tighter than OR, so a list's criterion with an OR needs parentheses around it, as
    // recordTypeCriterion supplies.
    const QString joiner = head.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive) ? QStringLiteral(" AND ")
                                                                                       : QStringLiteral(" WHERE ");
    query.text = head + joiner + QStringLiteral("(%1 IN (%2))").arg(initial, marks.join(QStringLiteral(", ")));
    if (!alsoCriterion.isEmpty())
        query.text += QStringLiteral(" AND (%1)").arg(alsoCriterion);
    QStringList orderTerms;
    // With letters B and C in an unsorted list, sorting by initial first gives a C food only when
    // there is no B food; the list's own terms then choose within the letter.
    if (order == InitialOrder::Unsorted || terms.isEmpty())
        orderTerms.append(initial);
    if (!terms.isEmpty())
        orderTerms.append(terms);
    // moveToFirstFoodByLetter cuts the last character before nesting this text, so it must end
    // with the semicolon.
    query.text += QStringLiteral(" ORDER BY ") + orderTerms.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT 1;");
    return query;
}

QList<ListItem> setupFoodListKinds()
{
    return {{QStringLiteral("-1"), QStringLiteral("All Food Lists")},
            {QStringLiteral("1"), QStringLiteral("Pre-Loaded Foods")},
            {QStringLiteral("-3"), QStringLiteral("Recent Foods")},
            {QStringLiteral("2"), QStringLiteral("My Foods")}};
}

QString setupListCaption(int count, bool allGroups)
{
    // The caption has 16 characters, so 24 or 85 blanks follow and the count starts at character
    // 41 or 102.
    return QStringLiteral("Food Description").leftJustified(allGroups ? 40 : 101, QLatin1Char(' ')) +
           QString::number(count) + QStringLiteral(" Foods Displayed");
}

} // namespace catalogue
