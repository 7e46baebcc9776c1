#include "catalogue/RecipeTotals.h"

#include "catalogue/RecipeOrder.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/NextID.h"
#include "core/PendingHooks.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "platform/Database.h"
#include "platform/SqlText.h"
#include "platform/Transaction.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <cmath>
#include <limits>

namespace catalogue {
namespace {

using Sums = QHash<QString, std::optional<double>>;

constexpr int kRecipeGroup = 24;
constexpr int kServingType = 3;

// Each calorie share and the calories it is the share of.
struct Share {
    const char* share;
    const char* part;
};
constexpr std::array<Share, 3> kShares{{
    {"CalFromFatPct", "CalFromFat"}, {"CalFromCarbPct", "CalFromCarb"}, {"CalFromProteinPct", "CalFromProtein"}}};

bool isShare(const QString& column)
{
    for (const Share& s : kShares) {
        if (column == QLatin1String(s.share))
            return true;
    }
    return false;
}

// The 35 nutrient columns in NutrientID order, from the program's fixed list.
const QStringList& nutrientColumns()
{
    static const QStringList columns = [] {
        QStringList names;
        for (int id = 1; id <= journal::NutrientCount; ++id)
            names << QString::fromLatin1(journal::nutrientColumn(id)->fieldName);
        return names;
    }();
    return columns;
}

QString quoted(const QString& column) { return platform::SqlText::quoteIdentifier(column); }

const QString ServingSuffix = QStringLiteral(" (1 Serv)");

QString servingName(const QString& recipeName) { return recipeName + ServingSuffix; }

QString quotedColumns()
{
    QStringList columns;
    for (const QString& column : nutrientColumns())
        columns << quoted(column);
    return columns.join(QStringLiteral(", "));
}

constexpr double kSameValue = 1e-9;

QString shownValue(const QVariant& value) { return value.isNull() ? QStringLiteral("empty") : value.toString(); }

bool sameValue(const QVariant& stored, const std::optional<double>& workedOut)
{
    if (!workedOut)
        return stored.isNull();
    return !stored.isNull() && std::abs(stored.toDouble() - *workedOut) <= kSameValue;
}

// One recipe's stored serving rows against the one worked out again.
void compareServing(platform::Database& db, const PlannedServing& planned, const QSet<QString>& zeroed,
                    QStringList& differences)
{
    QStringList columns;
    for (const QString& column : nutrientColumns())
        columns << quoted(column);
    const auto rows = db.query(QStringLiteral("SELECT MealDesc, %1 FROM meals_list WHERE RecordTypeID = 3 AND Amount = ?")
                                   .arg(columns.join(QStringLiteral(", "))),
                               {QString::number(planned.recipeId)});
    const QString recipe = QStringLiteral("recipe %1's serving row").arg(planned.recipeId);
    if (!rows || rows->rows.size() != 1) {
        differences << QStringLiteral("recipe %1: %2 serving rows").arg(planned.recipeId).arg(rows ? rows->rows.size() : -1);
        return;
    }
    const QVariantList& stored = rows->rows.first();
    if (stored.value(0).toString() != planned.description)
        differences << QStringLiteral("%1: named \"%2\", not \"%3\"").arg(recipe, stored.value(0).toString(),
                                                                         planned.description);
    for (int i = 0; i < nutrientColumns().size(); ++i) {
        const QString& column = nutrientColumns()[i];
        const std::optional<double> workedOut =
            zeroed.contains(column) ? std::optional<double>(0.0) : planned.values.values.value(column);
        if (!sameValue(stored.value(i + 1), workedOut))
            differences << QStringLiteral("%1: %2 %3, worked out %4")
                               .arg(recipe, column, shownValue(stored.value(i + 1)),
                                    workedOut ? QString::number(*workedOut, 'g', 12) : QStringLiteral("empty"));
    }
}

// A whole number, halves to even, in the 64-bit range; an empty sum counts as 0.
std::optional<qint64> wholeNumber(const std::optional<double>& value, QString& error)
{
    const double number = value.value_or(0.0);
    // 2^63 is the first double past the range; NaN fails both tests.
    constexpr double limit = 9223372036854775808.0;
    if (!(number >= -limit && number < limit)) {
        error = QStringLiteral("Overflow");
        return std::nullopt;
    }
    return qint64(units::roundToLong(number));
}

std::optional<double> divided(const std::optional<double>& sum, double divisor)
{
    return sum ? std::optional<double>(*sum / divisor) : std::nullopt;
}

bool setShares(const Sums& sums, double divisor, ServingValues& result)
{
    const std::optional<qint64> calories =
        wholeNumber(divided(sums.value(QStringLiteral("Calories")), divisor), result.error);
    if (!calories)
        return false;
    for (const Share& s : kShares) {
        std::optional<double> share = 0.0;
        if (*calories != 0) {
            const std::optional<qint64> part =
                wholeNumber(divided(sums.value(QLatin1String(s.part)), divisor), result.error);
            if (!part)
                return false;
            const std::optional<qint64> percent =
                wholeNumber(double(*part) / double(*calories) * 100.0, result.error);
            if (!percent)
                return false;
            share = double(*percent);
        }
        result.values.insert(QLatin1String(s.share), share);
    }
    return true;
}

void logFailure(const QString& error)
{
    core::LogError(QStringLiteral("basMain"), QStringLiteral("RecalcRecipes"), error);
}

struct RecipeRow {
    qint64 MealID = 0;
    QString MealDesc;
    QString Amount;
    int RecordTypeID = 0;
};

// The recipe masters and the serving rows, by MealID; none on failure.
std::optional<QList<RecipeRow>> recipeRows(platform::Database& db)
{
    const auto rows = db.query(QStringLiteral("SELECT MealID, MealDesc, Amount, RecordTypeID FROM meals_list "
                                              "WHERE RecordTypeID = 3 OR RecordTypeID = 0 ORDER BY MealID"));
    if (!rows)
        return std::nullopt;
    QList<RecipeRow> recipes;
    for (const QVariantList& row : rows->rows)
        recipes << RecipeRow{row[0].toLongLong(), row[1].toString(), row[2].toString(), row[3].toInt()};
    return recipes;
}

// The recipe rows by what finds them: any row by its id, a serving row by its Amount (the first
// by MealID of each), so that a file of many recipes is served in linear time.
class RecipeRows {
public:
    explicit RecipeRows(QList<RecipeRow> rows) : m_rows(std::move(rows))
    {
        for (const RecipeRow& row : std::as_const(m_rows)) {
            if (!m_byId.contains(row.MealID))
                m_byId.insert(row.MealID, &row);
            // Only serving rows: a master whose Amount happened to equal the id must never be overwritten.
            if (row.RecordTypeID == kServingType && !m_servingOf.contains(row.Amount))
                m_servingOf.insert(row.Amount, &row);
        }
    }
    RecipeRows(const RecipeRows&) = delete;
    RecipeRows& operator=(const RecipeRows&) = delete;

    bool isEmpty() const { return m_rows.isEmpty(); }
    const RecipeRow* byId(qint64 id) const { return m_byId.value(id); }
    const RecipeRow* servingOf(qint64 recipeId) const { return m_servingOf.value(QString::number(recipeId)); }

private:
    const QList<RecipeRow> m_rows;
    QHash<qint64, const RecipeRow*> m_byId;
    QHash<QString, const RecipeRow*> m_servingOf;
};

// One recipe's serving from its sums (its id, then the 35 columns); *serving is its stored serving
// row, or null when it has none.
PlannedServing planServing(const QVariantList& sumsRow, const RecipeRows& recipes, const RecipeRow** serving)
{
    const qint64 recipeId = sumsRow[0].toLongLong();
    const RecipeRow* master = recipes.byId(recipeId);
    *serving = recipes.servingOf(recipeId);
    Sums sums;
    for (int i = 0; i < nutrientColumns().size(); ++i) {
        const QVariant sum = sumsRow[i + 1];
        sums.insert(nutrientColumns()[i], sum.isNull() ? std::nullopt : std::optional<double>(sum.toDouble()));
    }
    const double divisor = master ? recipeDivisor(master->Amount) : 1.0;
    const QString name = master ? master->MealDesc : QString();
    return {recipeId, servingName(name), servingValues(sums, divisor)};
}

// One run over MainDB with the reloaded nutrient model.
class RecipeTotalsRun {
public:
    RecipeTotalsRun(platform::Database& db, const journal::NutrientModel& model) : m_db(db), m_model(model) {}

    bool run();
    const QString& error() const { return m_error; }
    // The recipes of the last run that contain themselves: their serving rows were left as stored.
    const QList<qint64>& inCycles() const { return m_inCycles; }

private:
    bool serveLevel(const QList<qint64>& level, const RecipeRows& recipes);
    bool updateRecipe(const QVariantList& sumsRow, const RecipeRows& recipes);
    bool storeServing(const RecipeRow* serving, qint64 recipeId, const QString& description,
                      const ServingValues& values);
    bool zeroColumnsWithoutTotals();

    bool fail() { return fail(m_db.lastError().text()); }
    bool fail(const QString& error)
    {
        m_error = error;
        return false;
    }

    platform::Database& m_db;
    const journal::NutrientModel& m_model;
    QString m_error;
    QStringList m_zeroed;
    QList<qint64> m_inCycles;
};

// The ids as a JSON array, bound as one value: the statement's IN list reads it through json_each.
QString idArray(const QList<qint64>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (qint64 id : ids)
        texts << QString::number(id);
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

const QString InIdArray = QStringLiteral("IN (SELECT value FROM json_each(?))");

// Once, level by level: a recipe is served after every recipe whose serving row it holds, so each
// sum reads serving rows already worked out. A recipe that contains itself keeps its row as stored.
bool RecipeTotalsRun::run()
{
    m_inCycles.clear();
    if (!m_db.execute(QStringLiteral("DELETE FROM temp_recipes")))
        return fail();
    const std::optional<RecipeOrder> order = recipeOrderOf(m_db);
    if (!order)
        return fail();
    m_inCycles = order->inCycles;
    if (order->levels.isEmpty() && order->inCycles.isEmpty())
        return true;
    const auto rows = recipeRows(m_db);
    if (!rows)
        return fail();
    const RecipeRows recipes(*rows);
    if (recipes.isEmpty()) // the sums, with no row to write them to
        return m_db.execute(QStringLiteral("INSERT INTO temp_recipes (RecipeID, %1) %2")
                                .arg(quotedColumns(), recipeSumsSelect()))
            || fail();
    QString error;
    const std::optional<QStringList> zeroed = columnsWithoutTotals(m_model, &error);
    if (!zeroed)
        return fail(error);
    m_zeroed = *zeroed;
    // The rows served first already hold 0 where every serving row does.
    if (!zeroColumnsWithoutTotals())
        return false;
    for (const QList<qint64>& level : order->levels) {
        if (!serveLevel(level, recipes))
            return false;
    }
    return true;
}

// Each recipe's ingredients, each food's values times its servings, summed column by column into
// temp_recipes, then written to its serving row. One recipe that cannot be served is logged; the
// others are still written.
bool RecipeTotalsRun::serveLevel(const QList<qint64>& level, const RecipeRows& recipes)
{
    const QString ids = idArray(level);
    if (!m_db.execute(QStringLiteral("INSERT INTO temp_recipes (RecipeID, %1) %2")
                          .arg(quotedColumns(), recipeSumsSelect(QStringLiteral("recipe_detail.RecipeID ") + InIdArray)),
                      {ids}))
        return fail();
    const auto sums = m_db.query(QStringLiteral("SELECT RecipeID, %1 FROM temp_recipes WHERE RecipeID %2 "
                                                "ORDER BY RecipeID")
                                     .arg(nutrientColumns().join(QStringLiteral(", ")), InIdArray),
                                 {ids});
    if (!sums)
        return fail();
    for (const QVariantList& row : sums->rows) {
        if (!updateRecipe(row, recipes))
            logFailure(QStringLiteral("Recipe %1: %2").arg(row[0].toString(), m_error));
    }
    return true;
}

bool RecipeTotalsRun::updateRecipe(const QVariantList& sumsRow, const RecipeRows& recipes)
{
    const RecipeRow* serving = nullptr;
    const PlannedServing planned = planServing(sumsRow, recipes, &serving);
    if (!planned.values.error.isEmpty())
        return fail(planned.values.error);
    return storeServing(serving, planned.recipeId, planned.description, planned.values);
}

bool RecipeTotalsRun::storeServing(const RecipeRow* serving, qint64 recipeId, const QString& description,
                                   const ServingValues& values)
{
    QStringList columns{QStringLiteral("MealDesc")};
    platform::SqlParams params{description};
    for (const QString& column : nutrientColumns()) {
        columns << quoted(column);
        // The journal's nutrients without daily totals count nothing in a serving row.
        const std::optional<double> value =
            m_zeroed.contains(column) ? std::optional<double>(0.0) : values.values.value(column);
        params.add(value ? QVariant(*value) : QVariant());
    }
    if (serving) {
        // A row that holds these values already is not written: a run that changes nothing writes
        // nothing, so another program's read of the file does not keep it out.
        params.add(serving->MealID);
        QStringList assignments, unchanged;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            assignments << QStringLiteral("%1 = ?%2").arg(columns[i]).arg(i + 1);
            unchanged << QStringLiteral("%1 IS ?%2 COLLATE BINARY").arg(columns[i]).arg(i + 1);
        }
        return m_db.execute(QStringLiteral("UPDATE meals_list SET %1 WHERE MealID = ?%2 AND NOT (%3)")
                                .arg(assignments.join(QStringLiteral(", ")))
                                .arg(columns.size() + 1)
                                .arg(unchanged.join(QStringLiteral(" AND "))),
                            params)
            || fail();
    }
    bool idRead = false;
    const qint64 nextId = core::GetNextIDExt(QStringLiteral("meals_list"), QStringLiteral("0"), m_db).toLongLong(&idRead);
    if (!idRead)
        return fail();
    params.add(nextId).add(kRecipeGroup).add(kServingType).add(QString::number(recipeId));
    const QString marks = QStringLiteral("?, ").repeated(columns.size() + 4).chopped(2);
    return m_db.execute(QStringLiteral("INSERT INTO meals_list (%1, MealID, MealGroupID, RecordTypeID, Amount) "
                                       "VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks),
                        params)
        || fail();
}

// The journal's nutrients whose daily totals are off count nothing in a serving row.
bool RecipeTotalsRun::zeroColumnsWithoutTotals()
{
    if (m_zeroed.isEmpty())
        return true;
    QStringList assignments, zero;
    for (const QString& column : std::as_const(m_zeroed)) {
        assignments << quoted(column) + QStringLiteral(" = 0");
        zero << quoted(column) + QStringLiteral(" IS 0");
    }
    return m_db.execute(QStringLiteral("UPDATE meals_list SET %1 WHERE RecordTypeID = 3 AND NOT (%2)")
                            .arg(assignments.join(QStringLiteral(", ")), zero.join(QStringLiteral(" AND "))))
        || fail();
}

} // namespace

QString recipeSumsSelect(const QString& where)
{
    QStringList terms;
    for (const QString& column : nutrientColumns()) {
        QString sum = ingredientSum(column);
        // A whole-number column rounds what it is given.
        if (column == u"NetCarbs")
            sum = QStringLiteral("cint(%1)").arg(sum);
        terms << sum;
    }
    return QStringLiteral("SELECT recipe_detail.RecipeID, %1 FROM meals_list INNER JOIN recipe_detail "
                          "ON meals_list.MealID = recipe_detail.MealID %2GROUP BY recipe_detail.RecipeID "
                          "HAVING recipe_detail.RecipeID <> 0")
        .arg(terms.join(QStringLiteral(", ")), where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where + u' ');
}

std::optional<QStringList> columnsWithoutTotals(const journal::NutrientModel& model, QString* error)
{
    QStringList columns;
    for (int slot = 1; slot <= journal::SelectedNutrientSlots; ++slot) {
        const journal::SelectedNutrient& selected = model.SelectedNutrients[std::size_t(slot)];
        if (selected.NutrientID == 0 || selected.NutTotal)
            continue;
        if (selected.NutrientID < 1 || selected.NutrientID > journal::NutrientCount) {
            *error = QStringLiteral("Subscript out of range (NutrientID %1)").arg(selected.NutrientID);
            return std::nullopt;
        }
        const QString& name = model.NutrientInfo[std::size_t(selected.NutrientID)].NutFieldName;
        const journal::NutrientColumn* column = journal::findNutrientColumn(name);
        if (!column) {
            *error = QStringLiteral("Item not found in this collection (%1)").arg(name);
            return std::nullopt;
        }
        columns << QString::fromLatin1(column->fieldName);
    }
    return columns;
}

std::optional<QList<PlannedServing>> plannedServings(platform::Database& db)
{
    const auto sums = db.query(recipeSumsSelect() + QStringLiteral(" ORDER BY recipe_detail.RecipeID"));
    const std::optional<QList<RecipeRow>> rows = recipeRows(db);
    const std::optional<RecipeOrder> order = recipeOrderOf(db);
    if (!sums || !rows || !order)
        return std::nullopt;
    const RecipeRows recipes(*rows);
    const QSet<qint64> inCycles(order->inCycles.begin(), order->inCycles.end());
    QList<PlannedServing> planned;
    for (const QVariantList& row : sums->rows) {
        const RecipeRow* serving = nullptr;
        planned << planServing(row, recipes, &serving);
        if (inCycles.contains(planned.last().recipeId))
            planned.last().values.error = QStringLiteral("The recipe contains itself");
    }
    return planned;
}

std::optional<QStringList> servingRowDifferences(platform::Database& db, const journal::NutrientModel& model)
{
    QString error;
    const std::optional<QStringList> withoutTotals = columnsWithoutTotals(model, &error);
    const std::optional<QList<PlannedServing>> planned = plannedServings(db);
    if (!withoutTotals || !planned)
        return std::nullopt;
    const QSet<QString> zeroed(withoutTotals->begin(), withoutTotals->end());
    QStringList differences;
    for (const PlannedServing& serving : *planned) {
        // One the recipe totals cannot serve keeps its row as it was.
        if (serving.values.error.isEmpty())
            compareServing(db, serving, zeroed, differences);
    }
    return differences;
}

QString ingredientSum(const QString& column)
{
    return QStringLiteral("decimal_total(recipe_detail.Servings, meals_list.%1)").arg(quoted(column));
}

double recipeDivisor(const QString& amount)
{
    const std::optional<double> servings = units::parseNumber(amount);
    return servings && *servings > 0 ? *servings : 1.0;
}

ServingValues servingValues(const QHash<QString, std::optional<double>>& sums, double divisor)
{
    ServingValues result;
    for (const QString& column : nutrientColumns()) {
        if (isShare(column))
            continue;
        const std::optional<double> value = divided(sums.value(column), divisor);
        const int decimals = units::patternDecimals(journal::NutrientFormat(column));
        result.values.insert(column, value ? std::optional<double>(units::roundHalfAwayFromZero(*value, decimals))
                                           : std::nullopt);
    }
    if (!setShares(sums, divisor, result))
        result.values.clear();
    return result;
}

namespace {

// One run on the data file with the model given, as one transaction; the recipes that contain
// themselves are given back.
bool recalcWith(platform::Database& db, const journal::NutrientModel& model, QList<qint64>* inCycles = nullptr)
{
    // A recipe that fails is logged and skipped, the others are written; a run that fails as a
    // whole writes nothing.
    platform::Transaction transaction(db);
    RecipeTotalsRun run(db, model);
    if (!run.run()) {
        logFailure(run.error());
        return false; // rolled back, the database's error kept
    }
    if (inCycles)
        *inCycles = run.inCycles();
    if (!transaction.commit()) {
        logFailure(db.lastError().text());
        return false;
    }
    return true;
}

bool loadModel(platform::Database& db, journal::NutrientModel& model)
{
    QString error;
    if (journal::LoadNutrientList(db, model, &error) && journal::FillSelectedNutrientsArray(db, model, &error))
        return true;
    logFailure(error);
    return false;
}

} // namespace

bool RecalcRecipes()
{
    platform::Database& db = core::MainDB();
    journal::NutrientModel& model = journal::nutrientModel();
    QList<qint64> inCycles;
    if (!loadModel(db, model) || !recalcWith(db, model, &inCycles))
        return false;
    for (qint64 recipe : std::as_const(inCycles))
        logFailure(QStringLiteral("Recipe %1 contains itself: its serving row is left as it was").arg(recipe));
    return true;
}

namespace {

// The masters with ingredients (as the totals count them) and no serving row, by id.
std::optional<QList<qint64>> mastersWithoutServing(platform::Database& db)
{
    const auto masters = db.query(QStringLiteral(
        "SELECT m.MealID FROM meals_list m WHERE m.RecordTypeID = 0 "
        "AND EXISTS (SELECT 1 FROM recipe_detail d INNER JOIN meals_list f ON f.MealID = d.MealID "
        "WHERE d.RecipeID = m.MealID) "
        "AND NOT EXISTS (SELECT 1 FROM meals_list s WHERE s.RecordTypeID = 3 AND s.Amount = CAST(m.MealID AS TEXT)) "
        "ORDER BY m.MealID"));
    if (!masters)
        return std::nullopt;
    QList<qint64> ids;
    for (const QVariantList& row : masters->rows)
        ids << row[0].toLongLong();
    return ids;
}

// The nutrient columns the file has: a file whose structure changes stopped part way lacks some.
QString presentNutrientColumns(platform::Database& db)
{
    QSet<QString> present;
    for (const platform::FieldInfo& field : db.tableFields(QStringLiteral("meals_list")))
        present.insert(field.name.toLower());
    QStringList columns;
    for (const QString& column : nutrientColumns()) {
        if (present.contains(column.toLower()))
            columns << quoted(column);
    }
    return columns.join(QStringLiteral(", "));
}

// A serving row for the master, a copy of its own values, under the next id.
bool copyMasterIntoServing(platform::Database& db, qint64 masterId, const QString& columns)
{
    bool idRead = false;
    const qint64 nextId = core::GetNextIDExt(QStringLiteral("meals_list"), QStringLiteral("0"), db).toLongLong(&idRead);
    if (!idRead)
        return false;
    return db.execute(QStringLiteral("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, RecordTypeID, Amount, %1) "
                                     "SELECT ?, ifnull(MealDesc, '') || ?, ?, ?, ?, %1 FROM meals_list WHERE MealID = ?")
                          .arg(columns),
                      {nextId, ServingSuffix, kRecipeGroup, kServingType, QString::number(masterId), masterId});
}

} // namespace

void ServeOldRecipes()
{
    platform::Database& db = core::MainDB();
    platform::Transaction transaction(db);
    const std::optional<QList<qint64>> masters = mastersWithoutServing(db);
    if (!masters) {
        logFailure(db.lastError().text());
        return;
    }
    const QString columns = presentNutrientColumns(db);
    for (qint64 master : *masters) {
        if (!copyMasterIntoServing(db, master, columns)) {
            logFailure(db.lastError().text());
            return; // rolled back
        }
    }
    if (!transaction.commit())
        logFailure(db.lastError().text());
}

bool RecalcServingRows(platform::Database& db)
{
    journal::NutrientModel model;
    return loadModel(db, model) && recalcWith(db, model);
}

bool RecalcServingRowsOfMainDB() { return RecalcServingRows(core::MainDB()); }

void installRecipeTotalsHook()
{
    core::pendingHooks().RecalcRecipes = RecalcRecipes;
    core::pendingHooks().ServeOldRecipes = ServeOldRecipes;
}

} // namespace catalogue
