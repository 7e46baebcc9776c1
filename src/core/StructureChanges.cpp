#include "core/StructureChanges.h"

#include "core/HealthCalcs.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/NewFoods.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/SqlText.h"
#include "platform/TableDef.h"
#include "platform/Transaction.h"

#include <array>

namespace core {
namespace {

using platform::FieldDef;
using platform::FieldType;


struct MealType {
    int id;
    const char* description;
};

constexpr std::array<MealType, 5> kNewMealTypes{{
    {5, "Dinner"}, {6, "Dessert"}, {7, "Late Snack"}, {8, "Drink"}, {9, "Supplement"}}};
constexpr std::array<MealType, 4> kRenamedMealTypes{{
    {1, "Breakfast"}, {2, "Morn. Snack"}, {3, "Lunch"}, {4, "Aft. Snack"}}};

// The later nutrient columns and how each is declared (NetCarbs holds whole numbers).
struct LaterColumn {
    const char* name;
    const char* declaration;
};
constexpr std::array<LaterColumn, 3> kLaterColumns{{
    {"NetCarbs", "INTEGER"}, {"SugarAlcohols", "REAL"}, {"TransFat", "REAL"}}};

const QStringList& laterColumnTables()
{
    static const QStringList tables = {
        QStringLiteral("meals_list"),        QStringLiteral("meals"),       QStringLiteral("meals_sample"),
        QStringLiteral("nutrition_targets"), QStringLiteral("temp_meals_search"), QStringLiteral("temp_recipes")};
    return tables;
}

// What a new column gets in the rows already there: sugar alcohols and trans fat 0, net carbs from
// carbs and fibre (the column rounds as a whole-number column does); the target sets 0 for all.
QString fillStatement(const QString& table, const QString& column)
{
    QString value = QStringLiteral("0");
    if (column == u"NetCarbs" && table != u"nutrition_targets")
        value = QStringLiteral("cint(Carbs - Fiber - SugarAlcohols)");
    return QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL").arg(table, column, value);
}

bool filledWhenAdded(const QString& table) { return !table.startsWith(u"temp_"); }

// Sugar alcohols are 0 before net carbs subtract them.
const QStringList& fillOrder()
{
    static const QStringList columns = {QStringLiteral("SugarAlcohols"), QStringLiteral("NetCarbs"),
                                        QStringLiteral("TransFat")};
    return columns;
}

struct Nutrient {
    int id;
    const char* description;
    const char* shortDescription;
    const char* fieldName;
    const char* format;
    int sortOrder;
};
constexpr std::array<Nutrient, 3> kLaterNutrients{{
    {33, "Net Carbs (Atkins)", "N Carb", "NetCarbs", "0", 15},
    {34, "Sugar Alcohols", "Sug Al", "SugarAlcohols", "0.000", 22},
    {35, "Trans Fat", "Trn Fat", "TransFat", "0.000", 24}}};

FieldDef field(const char* name, FieldType type, bool required = false)
{
    return FieldDef{QString::fromLatin1(name), type, required, {}};
}

platform::TableDef targetSetsTable()
{
    platform::TableDef table{QStringLiteral("nutrition_targets"), {}, {QStringLiteral("TargetID")}, {}};
    table.fields = {field("TargetID", FieldType::Byte), field("TargetDesc", FieldType::Text),
                    field("TargetType", FieldType::Byte), field("Calories", FieldType::Integer),
                    field("CalFromFat", FieldType::Integer)};
    for (const char* name : {"Fat", "SatFat", "PolyFat", "MonoFat", "Cholesterol", "Sodium", "Potassium", "Carbs",
                             "Fiber", "Sugar", "Protein", "VitaminA", "VitaminC", "Calcium", "Iron", "VitaminE",
                             "VitaminB6", "VitaminB12", "Zinc", "Alcohol"})
        table.fields << field(name, FieldType::Single);
    table.fields << field("CalFromCarb", FieldType::Integer) << field("CalFromProtein", FieldType::Integer);
    for (const char* name : {"CalFromFatPct", "CalFromCarbPct", "CalFromProteinPct"})
        table.fields << field(name, FieldType::Byte);
    for (const char* name : {"Custom1", "Custom2", "Custom3", "Custom4", "Custom5"})
        table.fields << field(name, FieldType::Single);
    return table;
}

platform::TableDef dailyDataTable()
{
    return platform::TableDef{
        QStringLiteral("other_daily_data"),
        {field("PersonID", FieldType::Integer, true), field("RecordID", FieldType::Long, true),
         field("ThisDate", FieldType::Date), field("WaterConsumed", FieldType::Single)},
        {QStringLiteral("PersonID"), QStringLiteral("RecordID")},
        {platform::ForeignKeyDef{
            {QStringLiteral("PersonID")}, QStringLiteral("people"), {QStringLiteral("PersonID")}}}};
}

// Detaches at the end of the scope what was attached at its start.
class ScopedAttach {
public:
    ScopedAttach(platform::Database& db, const QString& path, const QString& schema)
        : m_db(db), m_schema(schema), m_attached(db.attach(path, schema))
    {
    }
    ~ScopedAttach()
    {
        if (m_attached)
            m_db.detach(m_schema);
    }
    ScopedAttach(const ScopedAttach&) = delete;
    ScopedAttach& operator=(const ScopedAttach&) = delete;
    bool attached() const { return m_attached; }

private:
    platform::Database& m_db;
    QString m_schema;
    bool m_attached;
};

bool hasRow(platform::Database& db, const QString& sql, const platform::SqlParams& params)
{
    return db.scalar(sql, params).isValid();
}

} // namespace

int targetSetFor(const QVariant& genderId, std::optional<int> age)
{
    const int base = genderId.isValid() && !genderId.isNull() && genderId.toInt() == 1 ? 10 : 20;
    if (!age)
        return base + 3;
    const int years = *age;
    if (years >= 11 && years <= 14)
        return base;
    if (years >= 15 && years <= 18)
        return base + 1;
    if (years >= 19 && years <= 24)
        return base + 2;
    if (years >= 25 && years <= 50)
        return base + 3;
    if (years >= 51)
        return base + 4;
    return base + 3;
}

std::optional<int> targetSetAge(const QDate& birthDate, const QDate& today)
{
    if (!birthDate.isValid())
        return std::nullopt;
    const int whole = WholeUnitsBetween(birthDate, WholeYears, today).toInt();
    return whole != 0 ? whole : today.year() - birthDate.year();
}

StructureChanges::StructureChanges(platform::Database& db, const QString& foodUpdateFile, const QDate& today)
    : m_db(db), m_foodUpdateFile(foodUpdateFile), m_today(today)
{
}

// Each change is a savepoint within one transaction: a change that fails leaves nothing behind,
// the changes before it stay, and the file is written once.
bool StructureChanges::run()
{
    m_error.clear();
    // A complete file is only read: its transaction would wait for, and fail on, another program's
    // write lock at every start.
    if (isComplete(m_db))
        return true;
    const auto targetSetsPresent = probe(m_db.tableExists(QStringLiteral("nutrition_targets")));
    if (!targetSetsPresent)
        return false;
    // A file cannot be attached inside a transaction.
    std::optional<ScopedAttach> updates;
    if (!*targetSetsPresent) {
        updates.emplace(m_db, m_foodUpdateFile, kFoodUpdate);
        m_updatesError = updates->attached() ? QString() : m_db.lastError().text();
    }
    platform::Transaction all(m_db);
    if (!all.isActive())
        return fail(all.error().text());
    const bool done = addTargetSetPerProfile() && addMealTypes() && createTargetSets() && createDailyData()
        && addLaterNutrientColumns() && addLaterNutrients();
    if (!all.commit())
        return fail(all.error().text());
    return done;
}

bool StructureChanges::isComplete(platform::Database& db)
{
    if (!db.fieldExists(QStringLiteral("people"), QStringLiteral("NutTargetID"))
        || !hasRow(db, QStringLiteral("SELECT 1 FROM meal_types WHERE MealTypeID = 5"), {})
        || !db.tableExists(QStringLiteral("nutrition_targets")) || !db.tableExists(QStringLiteral("other_daily_data")))
        return false;
    for (const QString& table : laterColumnTables()) {
        for (const LaterColumn& column : kLaterColumns) {
            if (!db.fieldExists(table, QLatin1String(column.name)))
                return false;
        }
    }
    for (const Nutrient& nutrient : kLaterNutrients) {
        if (!hasRow(db, QStringLiteral("SELECT 1 FROM nutrients WHERE NutrientID = ?"), {nutrient.id}))
            return false;
    }
    return true;
}

std::optional<bool> StructureChanges::probe(bool found)
{
    if (!found && m_db.lastError().isError()) {
        m_error = m_db.lastError().text();
        return std::nullopt;
    }
    return found;
}

bool StructureChanges::fail()
{
    return fail(m_db.lastError().text());
}

bool StructureChanges::fail(const QString& error)
{
    m_error = error;
    return false;
}

// Every profile gets the target set of its gender and age band.
bool StructureChanges::addTargetSetPerProfile()
{
    const auto present = probe(m_db.fieldExists(QStringLiteral("people"), QStringLiteral("NutTargetID")));
    if (!present)
        return false;
    if (*present)
        return true;
    platform::Transaction transaction(m_db);
    if (!m_db.execute(QStringLiteral("ALTER TABLE people ADD COLUMN NutTargetID INTEGER "
                                     "CHECK (NutTargetID BETWEEN 0 AND 255)"))
        || !assignTargetSets())
        return fail();
    return transaction.commit() || fail();
}

bool StructureChanges::assignTargetSets()
{
    const auto people = m_db.query(QStringLiteral("SELECT PersonID, GenderID, BirthDate FROM people"));
    if (!people)
        return false;
    for (const QVariantList& row : people->rows) {
        const QDate birthDate = row[2].typeId() == QMetaType::QDate ? row[2].toDate() : QDate();
        const int set = targetSetFor(row[1], targetSetAge(birthDate, m_today));
        if (!m_db.execute(QStringLiteral("UPDATE people SET NutTargetID = ? WHERE PersonID = ?"), {set, row[0]}))
            return false;
    }
    return true;
}

// Nine meal types; the journal moves to the new numbering, and the old kind of recipe row
// becomes a master whose serving row the recipe totals make.
bool StructureChanges::addMealTypes()
{
    const auto present = probe(hasRow(m_db, QStringLiteral("SELECT 1 FROM meal_types WHERE MealTypeID = 5"), {}));
    if (!present)
        return false;
    if (*present)
        return true;
    platform::Transaction transaction(m_db);
    for (const MealType& type : kNewMealTypes) {
        if (!m_db.execute(QStringLiteral("INSERT INTO meal_types (MealTypeID, MealTypeDesc) SELECT ?1, ?2 "
                                         "WHERE NOT EXISTS (SELECT 1 FROM meal_types WHERE MealTypeID = ?1)"),
                          {type.id, QString::fromLatin1(type.description)}))
            return fail();
    }
    for (const MealType& type : kRenamedMealTypes) {
        if (!m_db.execute(QStringLiteral("UPDATE meal_types SET MealTypeDesc = ? WHERE MealTypeID = ?"),
                          {QString::fromLatin1(type.description), type.id}))
            return fail();
    }
    if (!renumberMeals()
        || !m_db.execute(QStringLiteral("UPDATE meals_list SET RecordTypeID = 0, Amount = '1' WHERE RecordTypeID = 3")))
        return fail();
    return transaction.commit() || fail();
}

// Old dinner (3) becomes 5 before old lunch (2) becomes 3. The sample profiles' pristine journals
// move too, or a sample reset would bring the old numbers back.
bool StructureChanges::renumberMeals()
{
    for (const char* table : {"meals", "meals_sample"}) {
        const QString name = QLatin1String(table);
        if (!m_db.execute(QStringLiteral("UPDATE %1 SET MealTypeID = 5 WHERE MealTypeID = 3").arg(name))
            || !m_db.execute(QStringLiteral("UPDATE %1 SET MealTypeID = 3 WHERE MealTypeID = 2").arg(name)))
            return false;
    }
    return true;
}

// The target sets come from the food update database, column by column by name.
bool StructureChanges::createTargetSets()
{
    const auto present = probe(m_db.tableExists(QStringLiteral("nutrition_targets")));
    if (!present)
        return false;
    if (*present)
        return true;
    if (!m_updatesError.isEmpty())
        return fail(m_updatesError);
    platform::Transaction transaction(m_db);
    if (!m_db.createTable(targetSetsTable()))
        return fail();
    if (!copyTargetSets())
        return false;
    return transaction.commit() || fail();
}

bool StructureChanges::copyTargetSets()
{
    QStringList offered;
    for (const platform::FieldInfo& f : m_db.tableFields(QStringLiteral("nutrition_targets"), kFoodUpdate))
        offered << f.name.toLower();
    QStringList common;
    for (const FieldDef& f : targetSetsTable().fields) {
        if (offered.contains(f.name.toLower()))
            common << platform::SqlText::quoteIdentifier(f.name);
    }
    if (common.isEmpty())
        return fail(QStringLiteral("%1 holds no target sets").arg(m_foodUpdateFile));
    const QString columns = common.join(QStringLiteral(", "));
    return m_db.execute(QStringLiteral("INSERT INTO main.nutrition_targets (%1) SELECT %1 FROM %2.nutrition_targets")
                            .arg(columns, kFoodUpdate))
        || fail();
}

bool StructureChanges::createDailyData()
{
    const auto present = probe(m_db.tableExists(QStringLiteral("other_daily_data")));
    if (!present)
        return false;
    if (*present)
        return true;
    platform::Transaction transaction(m_db);
    const platform::IndexDef personDate{QStringLiteral("PersonDate"), QStringLiteral("other_daily_data"),
                                        {QStringLiteral("PersonID"), QStringLiteral("ThisDate")}, false};
    if (!m_db.createTable(dailyDataTable()) || !m_db.createIndex(personDate))
        return fail();
    return transaction.commit() || fail();
}

bool StructureChanges::addLaterNutrientColumns()
{
    for (const QString& table : laterColumnTables()) {
        if (!addColumns(table))
            return false;
    }
    return true;
}

// The columns a table lacks, each filled in the rows already there.
bool StructureChanges::addColumns(const QString& table)
{
    QStringList missing;
    for (const LaterColumn& column : kLaterColumns) {
        const auto present = probe(m_db.fieldExists(table, QLatin1String(column.name)));
        if (!present)
            return false;
        if (!*present)
            missing << QLatin1String(column.name);
    }
    if (missing.isEmpty())
        return true;
    platform::Transaction transaction(m_db);
    for (const LaterColumn& column : kLaterColumns) {
        const QString name = QLatin1String(column.name);
        if (missing.contains(name)
            && !m_db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                 .arg(table, name, QLatin1String(column.declaration))))
            return fail();
    }
    if (filledWhenAdded(table)) {
        for (const QString& name : fillOrder()) {
            if (missing.contains(name) && !m_db.execute(fillStatement(table, name)))
                return fail();
        }
    }
    return transaction.commit() || fail();
}

bool StructureChanges::addLaterNutrients()
{
    platform::Transaction transaction(m_db);
    for (const Nutrient& n : kLaterNutrients) {
        const auto present =
            probe(hasRow(m_db, QStringLiteral("SELECT 1 FROM nutrients WHERE NutrientID = ?"), {n.id}));
        if (!present)
            return false;
        if (*present)
            continue;
        const QString description = QString::fromLatin1(n.description);
        if (!m_db.execute(QStringLiteral("INSERT INTO nutrients (NutrientID, NutDescription, NutShortDescription, "
                                         "NutFieldName, NutFormat, NutSortOrder, NutUoMShort, NutUoMLong, "
                                         "NutDescPlusUoM) VALUES (?, ?, ?, ?, ?, ?, 'g', 'grams', ?)"),
                          {n.id, description, QString::fromLatin1(n.shortDescription), QString::fromLatin1(n.fieldName),
                           QString::fromLatin1(n.format), n.sortOrder, description + QStringLiteral(" (g)")}))
            return fail();
    }
    return transaction.commit() || fail();
}

void MakeDatabaseChanges()
{
    StructureChanges changes(MainDB(), platform::Paths::shippedFile(QStringLiteral("foodexer1.dat")),
                             platform::Clock::today());
    if (!changes.run())
        LogError(QStringLiteral("basMain"), QStringLiteral("MakeDatabaseChanges"), changes.error());
}

} // namespace core
