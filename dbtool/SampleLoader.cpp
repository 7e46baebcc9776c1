#include "dbtool/SampleLoader.h"

#include "dbtool/CsvFile.h"
#include "dbtool/DataFolder.h"
#include "dbtool/Decimal.h"
#include "dbtool/NutrientColumns.h"
#include "dbtool/RowLoader.h"
#include "dbtool/SqliteDb.h"
#include "dbtool/TableWriter.h"

#include "units/NumberText.h"

#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <optional>

namespace dbtool {
namespace {

// Reference body weight of the exercise list's calories, in pounds.
constexpr double kReferenceWeight = 150;

const QStringList& mealColumns()
{
    static const QStringList columns = QStringList{QStringLiteral("PersonID"), QStringLiteral("RecordID"),
                                                   QStringLiteral("ThisDate"), QStringLiteral("MealTypeID"),
                                                   QStringLiteral("MealID"),   QStringLiteral("Amount"),
                                                   QStringLiteral("GIValue")}
        + nutrientColumns() + QStringList{QStringLiteral("Notes")};
    return columns;
}

const QStringList& activityColumns()
{
    static const QStringList columns = {QStringLiteral("PersonID"), QStringLiteral("RecordID"),
                                        QStringLiteral("ThisDate"), QStringLiteral("ActivityID"),
                                        QStringLiteral("Duration"), QStringLiteral("Amount"),
                                        QStringLiteral("Pace"),     QStringLiteral("Sets"),
                                        QStringLiteral("Reps"),     QStringLiteral("Calories"),
                                        QStringLiteral("Notes")};
    return columns;
}

std::optional<double> asNumber(const SqlValue& value)
{
    if (const auto* whole = std::get_if<qint64>(&value))
        return double(*whole);
    if (const auto* decimal = std::get_if<double>(&value))
        return *decimal;
    return std::nullopt;
}

// Writes a row to the journal table (with IsPlanned 0 where it has one) and to its sample table.
void writeBoth(const CsvFile& csv, const CsvRow& row, TableWriter& live, TableWriter& sample,
               std::vector<SqlValue> values)
{
    try {
        sample.write(values);
        if (live.columns().size() > sample.columns().size())
            values.push_back(qint64(0)); // IsPlanned: a journal row
        live.write(values);
    } catch (const BuildError& error) {
        throw csv.errorAt(row, QStringLiteral("cannot add the row: %1").arg(error.message()));
    }
}

} // namespace

SampleLoader::SampleLoader(SqliteDb& db) : m_db(db)
{
    SqliteStatement formats = m_db.prepare(QStringLiteral("SELECT NutFieldName, NutFormat FROM nutrients"));
    while (formats.step())
        m_decimals.insert(formats.text(0), units::patternDecimals(formats.text(1)));
}

void SampleLoader::loadFolder(const QString& dir)
{
    const QStringList order = {QStringLiteral("weight_loss"), QStringLiteral("notes"), QStringLiteral("measurements"),
                               QStringLiteral("meals"), QStringLiteral("activities")};
    for (const QString& path : DataFolder::csvFiles(dir)) {
        if (!order.contains(QFileInfo(path).completeBaseName()))
            throw BuildError(QStringLiteral("%1: not a sample journal file").arg(path));
    }
    for (const QString& table : order) {
        const QString path = QDir(dir).filePath(table + QStringLiteral(".csv"));
        if (!QFileInfo::exists(path))
            continue;
        const CsvFile csv = CsvFile::read(path);
        if (table == QLatin1String("weight_loss"))
            loadWeights(csv);
        else if (table == QLatin1String("meals"))
            loadMeals(csv);
        else if (table == QLatin1String("activities"))
            loadActivities(csv);
        else
            loadPlain(csv, table);
    }
}

void SampleLoader::loadWeights(const CsvFile& csv)
{
    csv.requireColumns({QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("ThisWeight")});
    // Each profile's weigh-ins by date, for the loss against the one before.
    QMap<std::pair<qint64, QDate>, double> weights;
    for (const CsvRow& row : csv.rows()) {
        const auto key = std::pair(csv.requiredInteger(row, QStringLiteral("PersonID")),
                                   csv.requiredDate(row, QStringLiteral("ThisDate")));
        if (weights.contains(key))
            throw csv.errorAt(row, QStringLiteral("a second weigh-in for the same profile and day"));
        weights.insert(key, units::roundHalfAwayFromZero(csv.requiredNumber(row, QStringLiteral("ThisWeight")), 2));
    }
    const QStringList columns = {QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("ThisWeight"),
                                 QStringLiteral("ThisLoss")};
    TableWriter live(m_db, QStringLiteral("weight_loss"), columns);
    TableWriter sample(m_db, QStringLiteral("weight_loss_sample"), columns);
    for (const CsvRow& row : csv.rows()) {
        const auto key = std::pair(csv.requiredInteger(row, QStringLiteral("PersonID")),
                                   csv.requiredDate(row, QStringLiteral("ThisDate")));
        const double weight = weights.value(key);
        auto at = weights.find(key);
        double loss = 0;
        if (at != weights.begin() && std::prev(at).key().first == key.first)
            loss = units::roundHalfAwayFromZero(exact(std::prev(at).value() - weight), 2);
        writeBoth(csv, row, live, sample, {key.first, key.second.toString(Qt::ISODate), weight, loss});
    }
}

void SampleLoader::loadMeals(const CsvFile& csv)
{
    csv.requireColumns({QStringLiteral("PersonID"), QStringLiteral("RecordID"), QStringLiteral("ThisDate"),
                        QStringLiteral("MealTypeID"), QStringLiteral("USDANum"), QStringLiteral("Amount"),
                        QStringLiteral("Notes")});
    TableWriter live(m_db, QStringLiteral("meals"), mealColumns() + QStringList{QStringLiteral("IsPlanned")});
    TableWriter sample(m_db, QStringLiteral("meals_sample"), mealColumns());
    for (const CsvRow& row : csv.rows())
        writeBoth(csv, row, live, sample, mealValues(csv, row));
}

std::vector<SqlValue> SampleLoader::mealValues(const CsvFile& csv, const CsvRow& row)
{
    const QString code = csv.requiredText(row, QStringLiteral("USDANum"));
    SqliteStatement food = m_db.prepare(
        QStringLiteral("SELECT MealID, GIValue, %1 FROM meals_list WHERE USDANum = ? AND RecordTypeID = 1")
            .arg(nutrientColumns().join(QStringLiteral(", "))));
    food.bind(1, code);
    if (!food.step())
        throw csv.errorAt(row, QStringLiteral("unknown food code USDANum \"%1\"").arg(code));
    QHash<QString, SqlValue> perServing;
    for (qsizetype i = 0; i < nutrientColumns().size(); ++i)
        perServing.insert(nutrientColumns().at(i), food.value(int(i) + 2));

    const double servings = csv.requiredNumber(row, QStringLiteral("Amount"));
    std::vector<SqlValue> values = {csv.requiredInteger(row, QStringLiteral("PersonID")),
                                    csv.requiredInteger(row, QStringLiteral("RecordID")),
                                    csv.requiredDate(row, QStringLiteral("ThisDate")).toString(Qt::ISODate),
                                    csv.requiredInteger(row, QStringLiteral("MealTypeID")),
                                    food.value(0),
                                    servings,
                                    food.value(1)};
    for (const QString& column : nutrientColumns()) {
        if (column == QLatin1String("NetCarbs"))
            values.push_back(scaledNetCarbs(perServing, servings));
        else
            values.push_back(scaledNutrient(column, perServing.value(column), servings));
    }
    values.push_back(sqlText(csv.text(row, QStringLiteral("Notes"))));
    return values;
}

// A serving's value times the servings, written through the nutrient's display format; the
// shares of calories stay as they are.
SqlValue SampleLoader::scaledNutrient(const QString& column, const SqlValue& value, double servings) const
{
    const auto amount = asNumber(value);
    if (!amount)
        return sqlNull();
    if (isPercentColumn(column))
        return *amount;
    return units::roundHalfAwayFromZero(exact(*amount * servings), formatDecimals(column));
}

// Net carbohydrates of the entry from its own parts, as the journal works them out, while the
// food's stored value follows the formula; otherwise the stored value times the servings.
SqlValue SampleLoader::scaledNetCarbs(const QHash<QString, SqlValue>& food, double servings) const
{
    const auto stored = asNumber(food.value(QStringLiteral("NetCarbs")));
    const auto carbs = asNumber(food.value(QStringLiteral("Carbs")));
    if (!stored || !carbs)
        return sqlNull();
    const double fiber = asNumber(food.value(QStringLiteral("Fiber"))).value_or(0);
    const double sugarAlcohols = asNumber(food.value(QStringLiteral("SugarAlcohols"))).value_or(0);
    if (units::roundToLong(exact(*carbs - fiber - sugarAlcohols)) != units::roundToLong(*stored))
        return qint64(units::roundToLong(exact(*stored * servings)));
    return qint64(units::roundToLong(exact(*carbs * servings - fiber * servings - sugarAlcohols * servings)));
}

void SampleLoader::loadActivities(const CsvFile& csv)
{
    csv.requireColumns({QStringLiteral("PersonID"), QStringLiteral("RecordID"), QStringLiteral("ThisDate"),
                        QStringLiteral("ActivityID"), QStringLiteral("Duration"), QStringLiteral("Amount"),
                        QStringLiteral("Pace"), QStringLiteral("Sets"), QStringLiteral("Reps"),
                        QStringLiteral("Notes")});
    TableWriter live(m_db, QStringLiteral("activities"), activityColumns() + QStringList{QStringLiteral("IsPlanned")});
    TableWriter sample(m_db, QStringLiteral("activities_sample"), activityColumns());
    for (const CsvRow& row : csv.rows())
        writeBoth(csv, row, live, sample, activityValues(csv, row));
}

// Calories: the list's calories scaled to the day's weight (when the profile weighed in that day),
// then to the minutes done.
std::vector<SqlValue> SampleLoader::activityValues(const CsvFile& csv, const CsvRow& row)
{
    const qint64 personId = csv.requiredInteger(row, QStringLiteral("PersonID"));
    const QString date = csv.requiredDate(row, QStringLiteral("ThisDate")).toString(Qt::ISODate);
    const qint64 activityId = csv.requiredInteger(row, QStringLiteral("ActivityID"));
    const double minutes = csv.requiredNumber(row, QStringLiteral("Duration"));

    SqliteStatement exercise =
        m_db.prepare(QStringLiteral("SELECT Calories, Duration FROM activities_list WHERE ActivityID = ?"));
    exercise.bind(1, activityId);
    if (!exercise.step())
        throw csv.errorAt(row, QStringLiteral("unknown ActivityID %1").arg(activityId));
    const double listCalories = exercise.isNull(0) ? 0 : exercise.real(0);
    const double listMinutes = exercise.isNull(1) ? 0 : exercise.real(1);

    const double forWeight = double(units::roundToLong(exact(listCalories * weighInFactor(personId, date))));
    const double forMinutes = listMinutes > 0 ? exact(forWeight * minutes / listMinutes) : forWeight;
    return {personId,
            csv.requiredInteger(row, QStringLiteral("RecordID")),
            date,
            activityId,
            minutes,
            sqlText(csv.text(row, QStringLiteral("Amount"))),
            sqlText(csv.text(row, QStringLiteral("Pace"))),
            sqlText(csv.text(row, QStringLiteral("Sets"))),
            sqlText(csv.text(row, QStringLiteral("Reps"))),
            qint64(units::roundToLong(forMinutes)),
            sqlText(csv.text(row, QStringLiteral("Notes")))};
}

// The day's weight over the reference weight when the profile weighed in that day, else 1.
double SampleLoader::weighInFactor(qint64 personId, const QString& date)
{
    SqliteStatement weight =
        m_db.prepare(QStringLiteral("SELECT ThisWeight FROM weight_loss_sample WHERE PersonID = ? AND ThisDate = ?"));
    weight.bind(1, personId);
    weight.bind(2, date);
    if (!weight.step() || weight.isNull(0))
        return 1;
    return weight.real(0) / kReferenceWeight;
}

void SampleLoader::loadPlain(const CsvFile& csv, const QString& table)
{
    RowLoader rows(m_db);
    rows.load(csv, table);
    rows.load(csv, table + QStringLiteral("_sample"));
}

int SampleLoader::formatDecimals(const QString& column) const
{
    return m_decimals.value(column, 2); // a column without a format shows as "0.00"
}

} // namespace dbtool
