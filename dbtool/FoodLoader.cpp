#include "dbtool/FoodLoader.h"

#include "dbtool/CsvFile.h"
#include "dbtool/DataFolder.h"
#include "dbtool/Decimal.h"
#include "dbtool/NutrientColumns.h"
#include "dbtool/SqliteDb.h"
#include "dbtool/TableWriter.h"

#include <optional>

namespace dbtool {
namespace {

using Amount = std::optional<double>;

// The columns a food file gives per 100 g.
const QStringList& per100gColumns()
{
    static const QStringList columns = {
        QStringLiteral("Calories"),   QStringLiteral("Carbs"),     QStringLiteral("Fat"),
        QStringLiteral("Protein"),    QStringLiteral("Fiber"),     QStringLiteral("Sugar"),
        QStringLiteral("SatFat"),     QStringLiteral("MonoFat"),   QStringLiteral("PolyFat"),
        QStringLiteral("TransFat"),   QStringLiteral("Cholesterol"), QStringLiteral("Calcium"),
        QStringLiteral("Iron"),       QStringLiteral("Sodium"),    QStringLiteral("Potassium"),
        QStringLiteral("Zinc"),       QStringLiteral("VitaminA"),  QStringLiteral("VitaminE"),
        QStringLiteral("VitaminB6"),  QStringLiteral("VitaminB12"), QStringLiteral("VitaminC"),
        QStringLiteral("Alcohol"),    QStringLiteral("SugarAlcohols")};
    return columns;
}

QStringList fileColumns()
{
    return QStringList{QStringLiteral("MealID"),      QStringLiteral("USDANum"), QStringLiteral("MealDesc"),
                       QStringLiteral("MealGroupID"), QStringLiteral("Amount"),  QStringLiteral("Grams"),
                       QStringLiteral("GIValue")}
        + per100gColumns();
}

QStringList mealsListColumns()
{
    return QStringList{QStringLiteral("MealID"), QStringLiteral("MealDesc"), QStringLiteral("MealGroupID"),
                       QStringLiteral("Amount")}
        + nutrientColumns()
        + QStringList{QStringLiteral("GIValue"), QStringLiteral("USDANum"), QStringLiteral("RecordTypeID"),
                      QStringLiteral("IsModified")};
}

Amount times(const Amount& value, double factor)
{
    return value ? Amount(units::roundHalfEven(exact(*value * factor), 2)) : std::nullopt;
}

// Share of the calories, as a whole percentage.
Amount percentOf(const Amount& part, const Amount& calories)
{
    if (!part || !calories)
        return std::nullopt;
    if (*calories == 0)
        return 0.0;
    return units::roundHalfEven(exact(*part / *calories * 100), 0);
}

SqlValue netCarbs(const Amount& carbs, const Amount& fiber, const Amount& sugarAlcohols)
{
    if (!carbs)
        return sqlNull();
    return qint64(units::roundToLong(exact(*carbs - fiber.value_or(0) - sugarAlcohols.value_or(0))));
}

} // namespace

FoodLoader::FoodLoader(SqliteDb& db) : m_db(db)
{
    SqliteStatement groups = m_db.prepare(QStringLiteral("SELECT MealGroupID FROM meal_groups"));
    while (groups.step())
        m_groups.insert(groups.integer(0));
}

void FoodLoader::loadFolder(const QString& dir)
{
    for (const QString& path : DataFolder::csvFiles(dir))
        load(CsvFile::read(path));
}

void FoodLoader::load(const CsvFile& csv)
{
    csv.requireColumns(fileColumns());
    TableWriter writer(m_db, QStringLiteral("meals_list"), mealsListColumns());
    for (const CsvRow& row : csv.rows())
        loadRow(csv, row, writer);
}

void FoodLoader::loadRow(const CsvFile& csv, const CsvRow& row, TableWriter& writer)
{
    const qint64 mealId = csv.requiredInteger(row, QStringLiteral("MealID"));
    const QString code = csv.requiredText(row, QStringLiteral("USDANum"));
    checkUnique(csv, row, mealId, code);
    const qint64 group = csv.requiredInteger(row, QStringLiteral("MealGroupID"));
    if (!m_groups.isEmpty() && !m_groups.contains(group))
        throw csv.errorAt(row, QStringLiteral("unknown MealGroupID %1").arg(group));
    const double grams = csv.requiredNumber(row, QStringLiteral("Grams"));
    if (grams <= 0)
        throw csv.errorAt(row, QStringLiteral("Grams must be above 0"));

    const QString description = csv.requiredText(row, QStringLiteral("MealDesc"));
    if (description.contains(QLatin1Char('"')))
        throw csv.errorAt(row, QStringLiteral("MealDesc holds a double quote; the program writes two single quotes"));

    QHash<QString, Amount> serving;
    for (const QString& column : per100gColumns()) {
        const Amount per100g = csv.number(row, column);
        if (per100g && *per100g < 0)
            throw csv.errorAt(row, QStringLiteral("%1 is below 0").arg(column));
        serving.insert(column, times(per100g, grams / 100));
    }
    serving.insert(QStringLiteral("CalFromFat"), times(serving.value(QStringLiteral("Fat")), 9));
    serving.insert(QStringLiteral("CalFromProtein"), times(serving.value(QStringLiteral("Protein")), 4));
    serving.insert(QStringLiteral("CalFromCarb"), times(serving.value(QStringLiteral("Carbs")), 4));
    const Amount calories = serving.value(QStringLiteral("Calories"));
    serving.insert(QStringLiteral("CalFromFatPct"), percentOf(serving.value(QStringLiteral("CalFromFat")), calories));
    serving.insert(QStringLiteral("CalFromProteinPct"),
                   percentOf(serving.value(QStringLiteral("CalFromProtein")), calories));
    serving.insert(QStringLiteral("CalFromCarbPct"), percentOf(serving.value(QStringLiteral("CalFromCarb")), calories));
    for (int i = 1; i <= 5; ++i)
        serving.insert(QStringLiteral("Custom%1").arg(i), 0.0);

    std::vector<SqlValue> values = {mealId, description, group,
                                    csv.requiredText(row, QStringLiteral("Amount"))};
    for (const QString& column : nutrientColumns()) {
        if (column == QLatin1String("NetCarbs"))
            values.push_back(netCarbs(serving.value(QStringLiteral("Carbs")), serving.value(QStringLiteral("Fiber")),
                                      serving.value(QStringLiteral("SugarAlcohols"))));
        else
            values.push_back(sqlReal(serving.value(column)));
    }
    values.push_back(sqlReal(csv.number(row, QStringLiteral("GIValue"))));
    values.push_back(code);
    values.push_back(qint64(1)); // pre-loaded food
    values.push_back(qint64(0));
    try {
        writer.write(values);
    } catch (const BuildError& error) {
        throw csv.errorAt(row, QStringLiteral("cannot add the food: %1").arg(error.message()));
    }
}

void FoodLoader::checkUnique(const CsvFile& csv, const CsvRow& row, qint64 mealId, const QString& code)
{
    const QString here = QStringLiteral("%1:%2").arg(csv.name()).arg(row.line);
    if (m_mealIdsAt.contains(mealId))
        throw csv.errorAt(row, QStringLiteral("duplicate MealID %1 (first at %2)")
                                   .arg(mealId)
                                   .arg(m_mealIdsAt.value(mealId)));
    const QString key = code.toUpper(); // codes compare without regard to case, as the column does
    if (m_codesAt.contains(key))
        throw csv.errorAt(row,
                          QStringLiteral("duplicate USDANum \"%1\" (first at %2)").arg(code, m_codesAt.value(key)));
    m_mealIdsAt.insert(mealId, here);
    m_codesAt.insert(key, here);
}

} // namespace dbtool
