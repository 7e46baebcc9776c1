#include "exchange/MealsWholeCopy.h"

#include "exchange/ConversionContext.h"
#include "exchange/FoodLookup.h"

#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"
#include "platform/Statement.h"
#include "platform/Transaction.h"

#include <optional>

namespace exchange {
namespace {

bool wholeCopiesOn = true;
int wholeCopiesMade = 0;

const QString SourceSchema = QStringLiteral("importsource");
constexpr int MealNutrientCount = 32;

// The fields the row copy sets from the source as they are.
QStringList keptMealFields()
{
    QStringList names = {QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("MealTypeID"),
                         QStringLiteral("GIValue"), QStringLiteral("Notes")};
    for (int id = 1; id <= MealNutrientCount; ++id)
        names << QString::fromLatin1(journal::nutrientColumn(id)->fieldName);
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

// Values the row copy reads through a QVariant that the statement could not treat alike: ids and
// servings that are no plain numbers, flags that are no integers, dates that are no ISO text.
bool hasOddValues(platform::Database& target, const QString& from)
{
    const QVariant odd = target.scalar(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 AND (typeof(MealID) NOT IN ('integer', 'null') "
                       "OR typeof(Amount) NOT IN ('integer', 'real', 'null') "
                       "OR typeof(IsPlanned) NOT IN ('integer', 'null') OR typeof(ThisDate) = 'blob' "
                       "OR (typeof(ThisDate) = 'text' AND ThisDate NOT GLOB "
                       "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')));")
            .arg(from));
    return !odd.isValid() || odd.toBool();
}

// Text the row copy reads through a QString comes back changed when it is no valid UTF-8, where
// the statement would keep its bytes. Only text with a byte outside ASCII, or a NUL that ends it
// early for SQL, can be such, so only those values are read.
bool hasTextTheRowsWouldChange(platform::Database& target, const QString& from, const QStringList& names)
{
    QStringList bytes;
    QStringList suspect;
    for (const QString& name : names) {
        bytes << QStringLiteral("CASE WHEN typeof(meals.%1) = 'text' THEN CAST(meals.%1 AS BLOB) END").arg(name);
        suspect << QStringLiteral("(typeof(meals.%1) = 'text' AND (meals.%1 GLOB ?1 "
                                  "OR length(meals.%1) <> length(CAST(meals.%1 AS BLOB))))")
                       .arg(name);
    }
    platform::Statement rows(target, QStringLiteral("SELECT %1 FROM %2 AND (%3);")
                                         .arg(bytes.join(QStringLiteral(", ")), from, suspect.join(QStringLiteral(" OR "))));
    if (!rows.bind({QString::fromLatin1("*[^\x01-\x7f]*")}))
        return true;
    while (rows.step() == platform::Statement::Step::Row) {
        for (int column = 0; column < names.size(); ++column) {
            const QByteArray text = rows.value(column).toByteArray();
            if (QString::fromUtf8(text).toUtf8() != text)
                return true;
        }
    }
    return rows.error().isError();
}

// Each food the meals name, with its match in the target found by the one food lookup (NULL when
// there is none), so that the statement finds foods exactly as a row does.
bool fillFoodMatches(ConversionContext& context, const QString& from)
{
    if (!context.target.execute(QStringLiteral("DROP TABLE IF EXISTS temp.import_food_matches;"))
        || !context.target.execute(
            QStringLiteral("CREATE TEMP TABLE import_food_matches (OldID INTEGER PRIMARY KEY, NewID INTEGER);")))
        return false;
    platform::Statement ids(context.target,
                            QStringLiteral("SELECT DISTINCT MealID FROM %1 AND MealID IS NOT NULL;").arg(from));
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

bool insertAllMeals(ConversionContext& context, const QString& from, const QString& order)
{
    const QStringList targetFields = fieldNames(context.target, QStringLiteral("meals"));
    QStringList names;
    QStringList values;
    for (const QString& name : keptMealFields()) {
        if (targetFields.contains(name, Qt::CaseInsensitive)) {
            names << name;
            values << QStringLiteral("meals.") + name;
        }
    }
    // Servings: none given is one; a yes/no flag of -1 is yes; numbered on in the row copy's order.
    const QStringList worked = {
        QStringLiteral("(SELECT NewID FROM temp.import_food_matches WHERE OldID = meals.MealID)"),
        QStringLiteral("CASE WHEN meals.Amount IS NULL THEN 1.0 ELSE CAST(meals.Amount AS REAL) END"),
        QStringLiteral("CASE WHEN meals.IsPlanned IS NULL THEN NULL WHEN meals.IsPlanned <> 0 THEN 1 ELSE 0 END"),
        QStringLiteral("?1 - 1 + row_number() OVER (ORDER BY %1)").arg(order)};
    names << QStringLiteral("MealID") << QStringLiteral("Amount") << QStringLiteral("IsPlanned")
          << QStringLiteral("RecordID");
    values << worked;
    return context.target.execute(QStringLiteral("INSERT INTO main.meals (%1) SELECT %2 FROM %3;")
                                      .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), from),
                                  {context.nextRecord});
}

// A meal whose food could not be found again, as the import log names it.
struct LostFoodMeal {
    QVariant person;
    QVariant date;
    QVariant oldId;
};

// Those meals in the row copy's order, so that the log names them as it does for rows.
std::optional<QList<LostFoodMeal>> mealsWithoutFood(ConversionContext& context, const QString& from,
                                                    const QString& order)
{
    platform::Statement meals(context.target,
                              QStringLiteral("SELECT PersonID, ThisDate, MealID FROM %1 AND MealID IN (SELECT OldID "
                                             "FROM temp.import_food_matches WHERE NewID IS NULL) ORDER BY %2;")
                                  .arg(from, order));
    QList<LostFoodMeal> lost;
    while (meals.step() == platform::Statement::Step::Row)
        lost.append({meals.value(0), meals.value(1), meals.value(2)});
    if (meals.error().isError())
        return std::nullopt;
    return lost;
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

bool copyMealsWhole(ConversionContext& context, const QString& sourceRows, const QString& order)
{
    if (!wholeCopiesOn || context.oldVersion < FullNutrientsVersion || context.tableName != QLatin1String("meals")
        || order.isEmpty())
        return false;
    const QStringList sourceFields = keptMealFields()
        << QStringLiteral("MealID") << QStringLiteral("Amount") << QStringLiteral("IsPlanned");
    if (!context.target.tableExists(QStringLiteral("meals"), SourceSchema)
        || !hasAll(context.target, QStringLiteral("meals"), sourceFields, SourceSchema))
        return false;
    const QString from = SourceSchema + QLatin1Char('.') + sourceRows;
    platform::Transaction step(context.target);
    if (hasOddValues(context.target, from) || hasTextTheRowsWouldChange(context.target, from, keptMealFields())
        || !fillFoodMatches(context, from) || !insertAllMeals(context, from, order))
        return false;
    const qint64 copied = context.target.rowsAffected();
    // Named only once the copy stands: a copy undone leaves the log to the rows.
    const std::optional<QList<LostFoodMeal>> lost = mealsWithoutFood(context, from, order);
    if (!lost || !context.target.execute(QStringLiteral("DROP TABLE temp.import_food_matches;")) || !step.commit())
        return false;
    for (const LostFoodMeal& meal : *lost)
        logMealWithoutFood(context, meal.person, meal.date, meal.oldId);
    context.nextRecord += copied;
    context.rowCounter = int(copied);
    ++wholeCopiesMade;
    return true;
}

} // namespace exchange
