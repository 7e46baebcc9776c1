#pragma once

#include "catalogue/FoodListQuery.h"

#include <QString>
#include <QStringList>

namespace platform {
class Database;
class Recordset;
}

// The food picker's name search, its Find Next and its alphabet bar, as plain functions over SQL
// text with bound values. Every word typed is matched literally: quotes, %, _ and \ find themselves.
namespace catalogue {

// The columns of temp_meals_search, in the order the search fills them.
const QStringList& foodSearchColumns();

// The find box's text as the search uses it: trimmed, double quotes removed, lower case.
QString cleanSearchText(const QString& typed);
// The words of a cleaned text, split at each single space: two spaces in a row give an empty
// word, which every description meets.
QStringList searchWords(const QString& cleaned);
// The statement that copies every food (any kind but recipe masters) whose description holds all
// the words, in any order and also inside longer words, into temp_meals_search.
SqlQuery foodSearchInsert(const QStringList& words);

// The food setup window's search: the foods themselves (no recipe rows), editable in place, whose
// description holds all the words, by description.
SqlQuery foodSetupSearchQuery(const QStringList& words);
// The food setup window's empty result (before a search, and for an empty text).
QString noFoodsSource();

// Search Now's work on the data file: empties temp_meals_search, then fills it for the typed
// text (nothing for a text that is empty once cleaned). The number of foods found, or -1 when a
// statement failed (error says why).
int runFoodSearch(platform::Database& db, const QString& typed, QString* error = nullptr);
// The record source of the search results.
QString foodSearchSource();
// The heading of the results' description column.
QString foodSearchCaption(int found);

// Find Next's text: every double quote becomes two apostrophes.
QString findNextText(const QString& typed);
// Find Next's condition over the food list ("MealDesc" holds the text anywhere), with its pattern.
SqlQuery findNextCriterion(const QString& text);

// The letters of an alphabet bar's buttons from the one clicked to the last.
template <typename Buttons>
QStringList lettersFrom(const Buttons& buttons, int index)
{
    QStringList letters;
    for (int letter = index; letter < int(buttons.size()); ++letter)
        letters.append(buttons[letter]->text());
    return letters;
}

// Makes the list's first food of the first letter that has one current (the letters in order).
// One query finds it; a find would step through every row before it. False, and the current row
// kept, when none of the letters has a food.
bool moveToFirstFoodByLetter(platform::Database& db, platform::Recordset& foods, const QStringList& letters,
                             const QString& alsoCriterion = {}, InitialOrder order = InitialOrder::Unsorted);

} // namespace catalogue
