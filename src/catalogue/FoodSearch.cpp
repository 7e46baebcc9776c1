/*
 * Finds foods by the words or the first letter of their descriptions. runFoodSearch cleans the
 * typed text, splits it into words and copies the matches into temp_meals_search, which
 * foodSearchSource then reads, so the search must run first. The setup window's search reads
 * meals_list directly instead. The alphabet bar asks the database for a single MealID and then
 * looks for it in the open recordset.
 */
#include "catalogue/FoodSearch.h"

#include "core/TextHelpers.h"
#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/SqlText.h"

namespace catalogue {

const QStringList& foodSearchColumns()
{
    // Each piece of the string but the last ends with a blank; without it two names would merge
    // into one at the split.
    static const QStringList columns = QStringLiteral(
        "MealID MealDesc MealGroupID Amount Calories Carbs Fat GIValue USDANum RecordTypeID Protein Fiber Calcium "
        "Iron Sodium Potassium Zinc VitaminA VitaminE VitaminB6 VitaminB12 VitaminC SatFat MonoFat PolyFat "
        "Cholesterol Sugar Alcohol CalFromFat CalFromFatPct CalFromProtein CalFromProteinPct CalFromCarb "
        "CalFromCarbPct Custom1 Custom2 Custom3 Custom4 Custom5 IsModified NetCarbs SugarAlcohols TransFat")
                                           .split(QLatin1Char(' '));
    return columns;
}

QString cleanSearchText(const QString& typed)
{
    // The second trim takes the blanks that the quotes had enclosed, as in " apple ", which
    // becomes apple.
    return core::ReplaceText(typed.trimmed(), QStringLiteral("\""), QString()).trimmed().toLower();
}

QStringList searchWords(const QString& cleaned)
{
    // Splitting an empty text would give one empty word, which matches every food.
    if (cleaned.isEmpty())
        return {};
    return cleaned.split(QLatin1Char(' '));
}

namespace {

QString qualifiedSearchColumns()
{
    QStringList qualified;
    for (const QString& column : foodSearchColumns())
        qualified.append(QStringLiteral("meals_list.") + column);
    return qualified.join(QStringLiteral(", "));
}

// One bound pattern per word, each found anywhere in the description.
void addWordConditions(SqlQuery& query, const QStringList& words)
{
    // Each condition begins with AND and sits inside the caller's open parenthesis, so the caller
    // needs a condition before it and closes the parenthesis afterwards.
    for (const QString& word : words) {
        query.text += QStringLiteral(" AND (") + platform::SqlText::foldedLikeCondition(QStringLiteral("meals_list.MealDesc")) +
                      QLatin1Char(')');
        query.params.add(platform::SqlText::likeContains(word));
    }
}

} // namespace

SqlQuery foodSearchInsert(const QStringList& words)
{
    SqlQuery query;
    query.text = QStringLiteral("INSERT INTO temp_meals_search ( %1 ) SELECT %2 FROM meals_list "
                                "WHERE (((meals_list.RecordTypeID)<>0) ")
                     .arg(foodSearchColumns().join(QStringLiteral(", ")), qualifiedSearchColumns());
    addWordConditions(query, words);
    query.text += QLatin1Char(')');
    return query;
}

SqlQuery foodSetupSearchQuery(const QStringList& words)
{
    SqlQuery query;
    query.text = QStringLiteral("SELECT %1 FROM meals_list WHERE (((meals_list.RecordTypeID)<>0) AND "
                                "((meals_list.RecordTypeID)<>3)")
                     .arg(qualifiedSearchColumns());
    addWordConditions(query, words);
    query.text += QStringLiteral(") ORDER BY meals_list.MealDesc; ");
    return query;
}

QString noFoodsSource()
{
    // No row is wanted here, but the source still has all the fields of meals_list.
    return QStringLiteral("SELECT meals_list.* FROM meals_list WHERE meals_list.MealID = -99;");
}

int runFoodSearch(platform::Database& db, const QString& typed, QString* error)
{
    const auto failed = [&] {
        if (error)
            *error = db.lastError().message;
        return -1;
    };
    // Emptied before the text is checked, so an empty search also clears the previous results.
    if (!db.execute(QStringLiteral("DELETE FROM temp_meals_search;")))
        return failed();
    const QStringList words = searchWords(cleanSearchText(typed));
    if (words.isEmpty())
        return 0;
    const SqlQuery insert = foodSearchInsert(words);
    if (!db.execute(insert.text, insert.params))
        return failed();
    return int(db.rowsAffected());
}

QString foodSearchSource()
{
    return QStringLiteral("SELECT %1 FROM temp_meals_search ORDER BY temp_meals_search.MealDesc;")
        .arg(pickerColumns(QStringLiteral("temp_meals_search")));
}

QString foodSearchCaption(int found)
{
    return QStringLiteral("Food Description  (%1 foods found)").arg(found);
}

QString findNextText(const QString& typed)
{
    // Unlike in cleanSearchText, outer blanks and case stay: 5" Pizza becomes 5'' Pizza.
    return core::ReplaceText(typed, QStringLiteral("\""), QStringLiteral("''"));
}

SqlQuery findNextCriterion(const QString& text)
{
    // The text is one pattern: "red bean" must stand in the description as a whole, while
    // runFoodSearch takes the two words in any order.
    return {platform::SqlText::foldedLikeCondition(QStringLiteral("MealDesc")), {platform::SqlText::likeContains(text)}};
}

bool moveToFirstFoodByLetter(platform::Database& db, platform::Recordset& foods, const QStringList& letters,
                             const QString& alsoCriterion, InitialOrder order)
{
    const int idField = foods.fieldIndex(QStringLiteral("MealID"));
    if (!foods.isOpen() || idField < 0 || letters.isEmpty())
        return false;
    const SqlQuery query = firstFoodByLetterQuery({foods.source(), foods.params()}, letters, alsoCriterion, order);
    // The semicolon is cut off because the text becomes a subquery.
    const QVariant id = db.scalar(QStringLiteral("SELECT MealID FROM (%1)").arg(query.text.chopped(1)), query.params);
    if (!id.isValid() || id.isNull())
        return false;
    // Rows are compared by number and the bookmark is set only on a match; a food that the query
    // finds but the recordset does not hold gives false.
    for (int row = 0; row < foods.recordCount(); ++row) {
        if (foods.valueAt(row, idField) == id)
            return foods.setBookmark(foods.bookmarkAt(row));
    }
    return false;
}

} // namespace catalogue
