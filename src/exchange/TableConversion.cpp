#include "exchange/TableConversion.h"

#include "exchange/ConversionContext.h"
#include "exchange/FoodLookup.h"
#include "exchange/WholeTableCopy.h"
#include "exchange/ModifiedFoods.h"
#include "exchange/RegistryRewards.h"

#include "core/Logs.h"
#include "core/Meter.h"
#include "platform/Database.h"
#include "platform/Statement.h"

namespace exchange {
namespace {

// The structure versions at which the nutrient selection and the reward rows came into the file.
constexpr double SelectedNutrientsVersion = 2.5;
constexpr double RewardRowsVersion = 2.6;
constexpr double ModifiedFoodsVersion = 2.5;
// Rows copied between two looks at the progress window.
constexpr int MeterRowStride = 32;

// What one table's copy removes from the target, what it reads from the source, and the line the
// progress window shows.
struct TableSetup {
    QString emptying;
    QString rows;      // the source table and its filter
    QString order;     // the order the rows are read and numbered in; empty for any
    QString selection;
    QString counting; // the number of rows the selection reads, for the progress bar
    QString progressText;
    QString keptKey; // a row whose key the target still holds overwrites that row
};

std::optional<TableSetup> setupFor(const QString& table, double oldVersion, platform::Database& source)
{
    struct Filter {
        const char* where; // "" for the whole table
        const char* progress;
        // The order the rows are read and numbered in: meals in the order of their old numbers,
        // ingredients as stored, the others as the old file's index by person (and plan) and date
        // has always given them.
        const char* order = "";
    };
    static const QHash<QString, Filter> filters = {
        {QStringLiteral("people"), {"PersonID >= 0", "Importing Profile Information"}},
        {QStringLiteral("weight_loss"), {"PersonID > 0", "Importing Weight Loss Information", "PersonID, ThisDate"}},
        {QStringLiteral("notes"), {"PersonID > 0", "Importing Notes"}},
        {QStringLiteral("links"), {"", "Importing Web Links"}},
        // The user's own foods and recipes: a recipe's master (0) goes with its serving row (3),
        // or the file keeps a master with neither ingredients nor serving beside the one imported.
        {QStringLiteral("meals_list"), {"(RecordTypeID = 0 OR RecordTypeID >= 2)", "Importing Food Setup Information"}},
        {QStringLiteral("meals"), {"PersonID > 0", "Importing Meals", "PersonID, RecordID"}},
        {QStringLiteral("recipe_detail"), {"", "Importing Recipes", "rowid"}},
        {QStringLiteral("activities_list"), {"RecordTypeID > 0", "Importing Exercise Setup Information"}},
        {QStringLiteral("activities"), {"PersonID > 0", "Importing Exercises", "PersonID, IsPlanned, ThisDate, rowid"}},
        {QStringLiteral("measurements"), {"PersonID > 0", "Importing Body Measurements", "PersonID, ThisDate, rowid"}},
        {QStringLiteral("selected_nutrients"), {"", "Importing Selected Nutrients"}},
        {QStringLiteral("rewards"), {"PersonID >= 0", "Importing Rewards Information"}},
    };
    if (!filters.contains(table))
        return std::nullopt;
    const Filter filter = filters.value(table);
    const QString where = *filter.where ? QStringLiteral(" WHERE %1").arg(QLatin1String(filter.where)) : QString();
    // An old-format file kept its notes in weight_loss_notes.
    const QString from = table == QLatin1String("notes") && oldVersion == 0 ? QStringLiteral("weight_loss_notes") : table;
    QString order = QLatin1String(filter.order);
    // The oldest exercises have no plan flag: their rows come as they are read.
    if (table == QLatin1String("activities") && !source.fieldExists(table, QStringLiteral("IsPlanned")))
        order.clear();
    const QString orderBy = order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order;
    TableSetup setup{QStringLiteral("DELETE FROM %1%2;").arg(table, where), from + where, order,
                     QStringLiteral("SELECT * FROM %1%2%3;").arg(from, where, orderBy),
                     QStringLiteral("SELECT COUNT(*) FROM %1%2;").arg(from, where), QLatin1String(filter.progress),
                     QString()};
    // Removing an exercise takes the rows that name it along (the sample profiles' too), so the
    // exercises still named stay, and the source's exercise of the same id overwrites them.
    if (table == QLatin1String("activities_list")) {
        setup.emptying = QStringLiteral(
            "DELETE FROM activities_list WHERE RecordTypeID > 0 AND ActivityID NOT IN ("
            "SELECT ActivityID FROM activities WHERE ActivityID IS NOT NULL "
            "UNION SELECT ActivityID FROM activities_sample WHERE ActivityID IS NOT NULL);");
        setup.keptKey = QStringLiteral("ActivityID");
    }
    return setup;
}

void logLine(const ConversionContext& context, const QString& before, const QString& after)
{
    core::AppendLogLine(context.logFile, before + context.tableName + after);
}

void run(platform::Database& db, const QString& sql)
{
    if (!db.execute(sql))
        throw ConversionError{db.lastError().message};
}

// Copied meals and measurements are numbered on from the target's highest RecordID; with no row
// left to count from, they start at 1.
void seedRecordNumber(ConversionContext& context)
{
    if (context.tableName != QLatin1String("meals") && context.tableName != QLatin1String("measurements"))
        return;
    const QVariant last = context.target.scalar(QStringLiteral("SELECT MAX(RecordID) FROM %1;").arg(context.tableName));
    if (context.target.lastError().code != 0)
        throw ConversionError{context.target.lastError().message};
    context.nextRecord = last.isValid() ? last.toLongLong() + 1 : 1;
}

RowBuilder builderFor(const QString& table)
{
    if (RowBuilder builder = profileTableBuilder(table))
        return builder;
    return foodTableBuilder(table);
}

// The fields that tell the user which row of the old file is meant.
QString describeRow(const SourceRow& row)
{
    static const char* const keys[] = {"PersonID", "ThisDate", "RecordID", "RecipeID", "MealID", "MealDesc",
                                       "ActivityID", "ActivityDesc", "LinkID", "Description"};
    QStringList parts;
    for (const char* key : keys) {
        if (const std::optional<QVariant> value = row.field(QLatin1String(key)))
            parts << QLatin1String(key) + QLatin1Char(' ') + (value->isNull() ? QStringLiteral("Null") : value->toString());
    }
    return parts.join(QStringLiteral(", "));
}

void storeRow(ConversionContext& context, const SourceRow& source, RowInserter& inserter, const TargetRow& row)
{
    if (inserter.insert(row))
        return;
    logUnplaced(context, QStringLiteral("Row of table '%1' not imported (%2): %3")
                             .arg(context.tableName, describeRow(source), context.target.lastError().message));
}

// One row at a time, each built by the table's rules and inserted on its own.
void copyRowByRow(ConversionContext& context, const TableSetup& setup, platform::Statement& rows)
{
    const RowBuilder build = builderFor(context.tableName);
    RowInserter inserter(context.target, context.tableName, fieldNames(context.target, context.tableName),
                         setup.keptKey);
    const QHash<QString, int> columns = SourceRow::indexOf(rows.columns());
    context.rowCounter = 0;
    TargetRow row; // one for every row: emptying it again reuses its storage
    platform::Statement::Step step;
    while ((step = rows.step()) == platform::Statement::Step::Row) {
        const SourceRow source(columns, rows);
        row.clear();
        if (build(source, row, context))
            storeRow(context, source, inserter, row);
        // The meter paints at most once a frame; asking it every row would cost more than a row.
        if (++context.rowCounter % MeterRowStride == 0)
            core::UpdateMeter(QString(), context.rowCounter);
    }
    if (step == platform::Statement::Step::Error)
        throw ConversionError{rows.error().message};
}

// The rows are read as they are copied, never held all at once. An empty source table has
// nothing to copy.
void copyRows(ConversionContext& context, const TableSetup& setup)
{
    const QVariant count = context.source.scalar(setup.counting);
    platform::Statement rows(context.source, setup.selection);
    if (!count.isValid() || !rows.isValid())
        throw ConversionError{rows.isValid() ? context.source.lastError().message : rows.error().message};
    core::ShowMeter(QStringLiteral("Importing Data...Please Wait"), setup.progressText, count.toInt());
    logLine(context, QStringLiteral("Converting data for Table: '"), QStringLiteral("'..."));
    if (!copyTableWhole(context, setup.rows, setup.order))
        copyRowByRow(context, setup, rows);
    core::UpdateMeter(QString(), context.rowCounter);
}

// A file of the structure before nine meal types (1 Breakfast, 2 Lunch, 3 Dinner, 4 Snack, and
// recipes as single rows of type 3) has no meal type 5. Judged by the source's own types, not its
// version: a file converted at start-up and ended before its upgrade is marked 2.6 and has the
// nine already.
bool fourMealTypes(ConversionContext& context)
{
    if (!context.source.tableExists(QStringLiteral("meal_types")))
        return false;
    const QVariant nineTypes = context.source.scalar(QStringLiteral("SELECT 1 FROM meal_types WHERE MealTypeID = 5"));
    if (context.source.lastError().isError())
        throw ConversionError{context.source.lastError().message};
    return !nineTypes.isValid();
}

// What the structure change does to such a file, done here because the target has the nine
// meal types already, so the change finds nothing to do. Its rows go over as they are; then the
// journal moves to the nine types, dinner (3) to 5 before lunch (2) to 3, so that every row keeps
// its meal (the snacks stay 4, the afternoon snack), and each recipe becomes a master making one
// serving, whose serving row the upgrade that follows makes (its Amount was its servings, which
// a serving row would read as the id of its master). Done once the journal is copied, which finds
// its recipes by their old kind. The rows of profiles above 0 and the foods of type 3 are all the
// source's: the copy emptied them first.
void takeToNineMealTypes(ConversionContext& context)
{
    if (context.tableName != QLatin1String("meals") || !fourMealTypes(context))
        return;
    run(context.target, QStringLiteral("UPDATE meals SET MealTypeID = CASE MealTypeID WHEN 3 THEN 5 ELSE 3 END "
                                       "WHERE PersonID > 0 AND MealTypeID IN (2, 3);"));
    // Below 2.5 a recipe came over as a food of the user's own; the ingredient rows name it.
    run(context.target, QStringLiteral("UPDATE meals_list SET RecordTypeID = 0, Amount = '1' WHERE RecordTypeID = 3 "
                                       "OR (RecordTypeID = 2 AND MealID IN (SELECT RecipeID FROM recipe_detail));"));
}

// The steps after a table's rows; false when they end the call without its closing line.
bool closingSteps(ConversionContext& context)
{
    if (context.tableName == QLatin1String("activities") && !insertSampleActivities(context.target))
        throw ConversionError{context.target.lastError().message};
    takeToNineMealTypes(context);
    if (context.tableName != QLatin1String("meals_list"))
        return true;
    const RestoreResult restored =
        context.oldVersion >= ModifiedFoodsVersion ? restoreModifiedFoods(context) : RestoreResult::NoneModified;
    carryMissingPreloadedFoods(context);
    return context.oldVersion < ModifiedFoodsVersion || restored == RestoreResult::Restored;
}

void convert(ConversionContext& context)
{
    logLine(context, QStringLiteral("Deleting existing data for Table: '"), QStringLiteral("'..."));
    const std::optional<TableSetup> setup = setupFor(context.tableName, context.oldVersion, context.source);
    if (!setup)
        throw ConversionError{QStringLiteral("Invalid SQL statement.")};
    if (context.tableName == QLatin1String("selected_nutrients") && context.oldVersion < SelectedNutrientsVersion) {
        core::AppendLogLine(context.logFile,
                            QStringLiteral("Version less than 2.5 -- data for selected_nutrients not imported."));
        return;
    }
    const bool rewardsFromSettings =
        context.tableName == QLatin1String("rewards") && context.oldVersion < RewardRowsVersion;
    std::optional<OldRewardSettings> rewards;
    if (rewardsFromSettings && !(rewards = readOldRewardSettings()))
        throw ConversionError{QStringLiteral("Type mismatch")};

    run(context.target, setup->emptying);
    seedRecordNumber(context);
    if (rewardsFromSettings) {
        logLine(context, QStringLiteral("Converting data for Table: '"), QStringLiteral("'..."));
        if (!insertRewardRows(context.target, *rewards))
            throw ConversionError{context.target.lastError().message};
    } else {
        platform::QueryResult foods;
        if (context.tableName == QLatin1String("meals") || context.tableName == QLatin1String("recipe_detail")) {
            if (!loadSourceFoods(context, foods))
                throw ConversionError{context.source.lastError().message};
        }
        copyRows(context, *setup);
        context.sourceFoods = nullptr;
        if (!closingSteps(context))
            return;
    }
    logLine(context, QStringLiteral("Table: '"), QStringLiteral("' complete."));
}

} // namespace

const QStringList& conversionTables()
{
    static const QStringList tables = {
        QStringLiteral("people"),        QStringLiteral("weight_loss"),     QStringLiteral("notes"),
        QStringLiteral("links"),         QStringLiteral("meals_list"),      QStringLiteral("recipe_detail"),
        QStringLiteral("meals"),         QStringLiteral("activities_list"), QStringLiteral("activities"),
        QStringLiteral("measurements"),  QStringLiteral("selected_nutrients"), QStringLiteral("rewards")};
    return tables;
}

void logUnplaced(ConversionContext& context, const QString& text)
{
    core::AppendLogLine(context.logFile, text);
    ++context.unplaced;
}

TableResult ConvertDataInTable(platform::Database& sourceDb, platform::Database& targetDb, const QString& tableName,
                               double oldVersion, const QString& logFile)
{
    ConversionContext context(sourceDb, targetDb, tableName, oldVersion, logFile);
    try {
        convert(context);
    } catch (const ConversionError& error) {
        core::LogError(QStringLiteral("basMain"), QStringLiteral("ConvertDataInTable"), error.description);
        logLine(context, QStringLiteral("Error with table: '"), QStringLiteral("'.  Conversion aborted for this table."));
        return {false, context.unplaced};
    }
    return {true, context.unplaced};
}

} // namespace exchange
