#include "exchange/WholeTableCopy.h"

#include "exchange/ConversionContext.h"
#include "exchange/FoodLookup.h"

#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"
#include "platform/SqlFunctions.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <QHash>

#include <optional>

namespace exchange {
namespace {

bool wholeCopiesOn = true;
int wholeCopiesMade = 0;

const QString SourceSchema = QStringLiteral("importsource");
constexpr int MealNutrientCount = 32;

// A field the row copy works out rather than copies: its value in SQL, and the condition on the
// source row under which the statement could not work it out as the row copy does.
struct WorkedField {
    QString name;
    QString value;
    QString odd;
};

// The fields of a source row the import log names it by, as the row copy names it.
using LogLost = void (*)(ConversionContext& context, const QList<QVariant>& fields);

// Source rows the row copy names in the log, and how.
struct LostRows {
    QString fields;
    QString condition;
    LogLost log = nullptr;
};

// One table's rules of the row copy, said in SQL.
struct WholeCopyRules {
    QStringList kept; // set from the source as they are
    QList<WorkedField> worked;
    bool numbered = false;   // RecordID numbered on in the row copy's order
    QStringList foodFields;  // found again in the target
    QString dropped;         // the source rows the row copy leaves out
    LostRows lost;
};

// The target's id of the food a source field names; NULL when it has none.
QString foundFood(const QString& table, const QString& field)
{
    return QStringLiteral("(SELECT NewID FROM temp.import_food_matches WHERE OldID = %1.%2)").arg(table, field);
}

void logLostMeal(ConversionContext& context, const QList<QVariant>& fields)
{
    logMealWithoutFood(context, fields[0], fields[1], fields[2]);
}

void logLostIngredient(ConversionContext& context, const QList<QVariant>& fields)
{
    logIngredientLost(context, fields[0], fields[1], fields[2].toBool());
}

// A field the row copy reads only as a whole number (or none): any other type is odd.
QString notWhole(const QString& table, const QString& name)
{
    return QStringLiteral("typeof(%1.%2) NOT IN ('integer', 'null')").arg(table, name);
}

// A yes/no field: -1 is yes, as the row copy's flag reads it; only whole numbers read alike.
WorkedField flagField(const QString& table, const QString& name)
{
    return {name,
            QStringLiteral("CASE WHEN %1.%2 IS NULL THEN NULL WHEN %1.%2 <> 0 THEN 1 ELSE 0 END").arg(table, name),
            notWhole(table, name)};
}

QStringList mealFields()
{
    QStringList names = {QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("MealTypeID"),
                         QStringLiteral("GIValue"), QStringLiteral("Notes")};
    for (int id = 1; id <= MealNutrientCount; ++id)
        names << QString::fromLatin1(journal::nutrientColumn(id)->fieldName);
    return names;
}

// A field naming a food: its id in the target, found through the matches; only whole numbers are
// ids as the row copy reads them.
WorkedField foodField(const QString& table, const QString& name)
{
    return {name, foundFood(table, name), notWhole(table, name)};
}

// The tables whose rows the row copy builds by rules SQL can say.
std::optional<WholeCopyRules> rulesFor(const QString& table)
{
    if (table == QLatin1String("meals")) {
        // Servings: none given is one.
        return WholeCopyRules{
            mealFields(),
            {foodField(table, QStringLiteral("MealID")),
             {QStringLiteral("Amount"), QStringLiteral("CASE WHEN meals.Amount IS NULL THEN 1.0 ELSE CAST(meals.Amount AS REAL) END"),
              QStringLiteral("typeof(meals.Amount) NOT IN ('integer', 'real', 'null')")},
             flagField(table, QStringLiteral("IsPlanned"))},
            true,
            {QStringLiteral("MealID")},
            QString(),
            {QStringLiteral("PersonID, ThisDate, MealID"),
             QStringLiteral("MealID IN (SELECT OldID FROM temp.import_food_matches WHERE NewID IS NULL)"), logLostMeal}};
    }
    if (table == QLatin1String("recipe_detail")) {
        // An ingredient of a lost recipe is left out; one of a lost food keeps no food.
        const QString recipeLost = foundFood(table, QStringLiteral("RecipeID")) + QStringLiteral(" IS NULL");
        return WholeCopyRules{
            {QStringLiteral("Servings")},
            {foodField(table, QStringLiteral("RecipeID")), foodField(table, QStringLiteral("MealID"))},
            false,
            {QStringLiteral("RecipeID"), QStringLiteral("MealID")},
            recipeLost,
            {QStringLiteral("RecipeID, MealID, ") + recipeLost,
             QStringLiteral("%1 OR (MealID IS NOT NULL AND %2 IS NULL)").arg(recipeLost, foundFood(table, QStringLiteral("MealID"))),
             logLostIngredient}};
    }
    if (table == QLatin1String("activities")) {
        return WholeCopyRules{{QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("ActivityID"),
                               QStringLiteral("Duration"), QStringLiteral("Amount"), QStringLiteral("Pace"),
                               QStringLiteral("Sets"), QStringLiteral("Reps"), QStringLiteral("Calories"),
                               QStringLiteral("Notes")},
                              {flagField(table, QStringLiteral("IsPlanned"))},
                              true};
    }
    if (table == QLatin1String("weight_loss")) {
        return WholeCopyRules{{QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("ThisWeight"),
                               QStringLiteral("ThisLoss")},
                              {}, false};
    }
    if (table == QLatin1String("measurements")) {
        return WholeCopyRules{{QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("Biceps"),
                               QStringLiteral("Forearm"), QStringLiteral("Thigh"), QStringLiteral("Calf"),
                               QStringLiteral("Chest"), QStringLiteral("Waist"), QStringLiteral("Hips"),
                               QStringLiteral("BodyFat")},
                              {}, true};
    }
    return std::nullopt;
}

QStringList sourceFieldsOf(const WholeCopyRules& rules)
{
    QStringList names = rules.kept;
    for (const WorkedField& field : rules.worked)
        names << field.name;
    return names;
}

bool hasAll(platform::Database& db, const QString& table, const QStringList& names, const QString& schema)
{
    for (const QString& name : names) {
        if (!db.fieldExists(table, name, schema))
            return false;
    }
    return true;
}

// The source rows that also meet the condition.
QString rowsWhere(const QString& from, const QString& condition)
{
    const QString joint = from.contains(QLatin1String(" WHERE ")) ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
    return from + joint + QLatin1Char('(') + condition + QLatin1Char(')');
}

// Per kept field, the letter of the kind the row copy reads it as.
QString keptKinds(platform::Database& db, const QString& table, const QStringList& kept)
{
    QHash<QString, QString> declared;
    for (const platform::FieldInfo& field : db.tableFields(table, SourceSchema))
        declared.insert(field.name.toLower(), field.declaredType);
    QString kinds;
    for (const QString& name : kept)
        kinds += QLatin1Char(platform::SqlFunctions::kindLetter(platform::ColumnInfo::kindOf(declared.value(name.toLower()))));
    return kinds;
}

// The rows the statement treats as the row copy does: none of its worked fields of an odd type,
// and none of its kept fields one that the row copy's read and write would change (text that is
// no valid UTF-8, a yes/no that is no 0 or 1, a date in another form, a blob). Its kinds are ?2.
QString plainRows(const QString& table, const WholeCopyRules& rules)
{
    QStringList odd;
    for (const WorkedField& field : rules.worked)
        odd << field.odd;
    QStringList kept;
    for (const QString& name : rules.kept)
        kept << table + QLatin1Char('.') + name;
    odd << QStringLiteral("NOT read_back_alike(?2, %1)").arg(kept.join(QStringLiteral(", ")));
    return QStringLiteral("NOT (%1)").arg(odd.join(QStringLiteral(" OR ")));
}

// Each food the rows name, with its match in the target found by the one food lookup (NULL when
// there is none), so that the statement finds foods exactly as a row does.
bool fillFoodMatches(ConversionContext& context, const QString& from, const QStringList& foodFields)
{
    if (!context.target.execute(QStringLiteral("DROP TABLE IF EXISTS temp.import_food_matches;"))
        || !context.target.execute(
            QStringLiteral("CREATE TEMP TABLE import_food_matches (OldID INTEGER PRIMARY KEY, NewID INTEGER);")))
        return false;
    QStringList named;
    for (const QString& field : foodFields)
        named << QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(field, rowsWhere(from, field + QStringLiteral(" IS NOT NULL")));
    platform::Statement ids(context.target, named.join(QStringLiteral(" UNION ")) + QLatin1Char(';'));
    QList<qint64> oldIds;
    while (ids.step() == platform::Statement::Step::Row)
        oldIds << ids.value(0).toLongLong();
    if (ids.error().isError())
        return false;
    platform::Statement insert(context.target,
                               QStringLiteral("INSERT INTO temp.import_food_matches (OldID, NewID) VALUES (?, ?);"));
    for (qint64 oldId : oldIds) {
        const std::optional<qint64> found = foodInTarget(context, QVariant(oldId));
        if (!context.target.executeAgain(insert, {oldId, found ? QVariant(*found) : QVariant()}))
            return false;
    }
    return true;
}

// Every plain row in one statement, in the row copy's order; the numbered ones numbered on in it.
// The check rides on the copy's own reading of the rows: the caller compares the count.
bool insertPlainRows(ConversionContext& context, const QString& from, const QString& order,
                     const WholeCopyRules& rules)
{
    const QString& table = context.tableName;
    const QStringList targetFields = fieldNames(context.target, table);
    QStringList names;
    QStringList values;
    for (const QString& name : rules.kept) {
        if (targetFields.contains(name, Qt::CaseInsensitive)) {
            names << name;
            values << table + QLatin1Char('.') + name;
        }
    }
    for (const WorkedField& field : rules.worked) {
        names << field.name;
        values << field.value;
    }
    if (rules.numbered) {
        names << QStringLiteral("RecordID");
        values << QStringLiteral("?1 - 1 + row_number() OVER (ORDER BY %1)").arg(order);
    }
    const QString orderBy = order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order;
    QString taken = plainRows(table, rules);
    if (!rules.dropped.isEmpty())
        taken += QStringLiteral(" AND NOT (%1)").arg(rules.dropped);
    return context.target.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4%5;")
                                      .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                                           rowsWhere(from, taken), orderBy),
                                  {context.nextRecord, keptKinds(context.target, table, rules.kept)});
}

// The rows the log names, in the row copy's order, so that it names them as it does for rows.
std::optional<QList<QList<QVariant>>> lostRows(ConversionContext& context, const QString& from, const QString& order,
                                               const LostRows& lost)
{
    const QString orderBy = order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order;
    platform::Statement rows(context.target, QStringLiteral("SELECT %1 FROM %2%3;")
                                                 .arg(lost.fields, rowsWhere(from, lost.condition), orderBy));
    QList<QList<QVariant>> found;
    while (rows.step() == platform::Statement::Step::Row) {
        QList<QVariant> fields;
        for (int i = 0; i < rows.columnCount(); ++i)
            fields << rows.value(i);
        found.append(fields);
    }
    if (rows.error().isError())
        return std::nullopt;
    return found;
}

// How many rows the copy must have made: all but those the rules leave out. The kinds are ?2, as
// for the copy.
QVariant rowsToCopy(ConversionContext& context, const QString& from, const WholeCopyRules& rules)
{
    if (rules.dropped.isEmpty())
        return context.target.scalar(QStringLiteral("SELECT count(*) FROM %1;").arg(from));
    const QString kept = QStringLiteral("NOT (%1 AND %2)").arg(plainRows(context.tableName, rules), rules.dropped);
    return context.target.scalar(QStringLiteral("SELECT count(*) FROM %1;").arg(rowsWhere(from, kept)),
                                 {QVariant(), keptKinds(context.target, context.tableName, rules.kept)});
}

} // namespace

void setWholeTableCopies(bool on) { wholeCopiesOn = on; }

int wholeTableCopiesMade() { return wholeCopiesMade; }

// SQLite lets go of an attached file only after the transaction that read it, so the import
// attaches the old file before its transaction begins and closes the connection after it.
bool attachImportSource(platform::Database& target, const QString& sourcePath)
{
    return target.attachReadOnly(sourcePath, SourceSchema);
}

bool copyTableWhole(ConversionContext& context, const QString& sourceRows, const QString& order)
{
    const std::optional<WholeCopyRules> rules = rulesFor(context.tableName);
    if (!wholeCopiesOn || context.oldVersion < FullNutrientsVersion || !rules || (rules->numbered && order.isEmpty()))
        return false;
    const QString& table = context.tableName;
    if (!context.target.tableExists(table, SourceSchema) || !hasAll(context.target, table, sourceFieldsOf(*rules), SourceSchema))
        return false;
    const QString from = SourceSchema + QLatin1Char('.') + sourceRows;
    platform::Transaction step(context.target);
    const bool findsFoods = !rules->foodFields.isEmpty();
    if ((findsFoods && !fillFoodMatches(context, from, rules->foodFields)) || !insertPlainRows(context, from, order, *rules))
        return false;
    const qint64 copied = context.target.rowsAffected();
    // A row left out as odd sends the whole table one by one.
    const QVariant due = rowsToCopy(context, from, *rules);
    const QVariant all =
        rules->dropped.isEmpty() ? due : context.target.scalar(QStringLiteral("SELECT count(*) FROM %1;").arg(from));
    if (!due.isValid() || due.toLongLong() != copied || !all.isValid())
        return false;
    // Named only once the copy stands: a copy undone leaves the log to the rows.
    std::optional<QList<QList<QVariant>>> lost = QList<QList<QVariant>>();
    if (rules->lost.log)
        lost = lostRows(context, from, order, rules->lost);
    if (!lost || (findsFoods && !context.target.execute(QStringLiteral("DROP TABLE temp.import_food_matches;"))))
        return false;
    if (!step.commit())
        return false;
    for (const QList<QVariant>& row : *lost)
        rules->lost.log(context, row);
    if (rules->numbered)
        context.nextRecord += copied;
    context.rowCounter = all.toInt(); // every row read, as the row copy counts them
    ++wholeCopiesMade;
    return true;
}

} // namespace exchange
