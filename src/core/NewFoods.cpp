#include "core/NewFoods.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/NextID.h"
#include "core/Meter.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/Transaction.h"

#include <optional>

namespace core {
namespace {


struct Batch {
    QString markerFood;
    qint64 firstSourceId;
};

std::optional<Batch> batchOf(const QString& marker)
{
    if (marker.isEmpty())
        return Batch{QStringLiteral("16098B"), 7000};
    if (marker == u"2.6")
        return Batch{QStringLiteral("SD001"), 12581};
    if (marker == u"2.7")
        return Batch{QStringLiteral("FF644"), 0};
    return std::nullopt;
}

// The columns a new food takes from its source row, as they are named in both tables.
const QString& copiedColumns()
{
    static const QString columns = QStringLiteral(
        "MealDesc, MealGroupID, Amount, Calories, Carbs, Fat, GIValue, USDANum, Protein, Fiber, Calcium, Iron, "
        "Sodium, Potassium, Zinc, VitaminA, VitaminE, VitaminB6, VitaminB12, VitaminC, SatFat, MonoFat, PolyFat, "
        "Cholesterol, Sugar, Alcohol, CalFromFat, CalFromFatPct, CalFromProtein, CalFromProteinPct, CalFromCarb, "
        "CalFromCarbPct");
    return columns;
}

class NewFoodImport {
public:
    NewFoodImport(platform::Database& db, const QString& foodUpdateFile, const Batch& batch)
        : m_db(db), m_file(foodUpdateFile), m_batch(batch),
          m_log(platform::Paths::dataFile(QString::fromLatin1(FoodExerLogName)))
    {
    }

    void run();

private:
    std::optional<bool> markerPresent();
    bool importBatch();
    bool addFoods(qint64 firstId);
    bool fail(const QString& error)
    {
        m_error = error;
        return false;
    }
    bool fail() { return fail(m_db.lastError().text()); }
    void logLine(const QString& text) { AppendLogLine(m_log, text); }
    void logError() { LogError(QStringLiteral("basMain"), QStringLiteral("AddNewFoodData"), m_error); }

    platform::Database& m_db;
    QString m_file;
    Batch m_batch;
    QString m_log;
    QString m_error;
};

void NewFoodImport::run()
{
    logLine(QStringLiteral("*** Beginning Import of New Foods ***"));
    const std::optional<bool> present = markerPresent();
    if (!present) {
        fail();
        logError();
        return;
    }
    if (*present) {
        logLine(QStringLiteral("A new food was found in the current database.  No import will be performed.  "
                               "Exiting procedure."));
        return;
    }
    logLine(QStringLiteral("A new food was not found in the current database.  New foods will be imported."));
    if (!m_db.attach(m_file, kFoodUpdate)) {
        fail();
        logError();
        return;
    }
    if (!importBatch())
        logError();
    CloseMeter();
    m_db.detach(kFoodUpdate);
}

// A check that cannot run is an error, never "not there": that would import the batch twice.
std::optional<bool> NewFoodImport::markerPresent()
{
    const QVariant found =
        m_db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM meals_list WHERE USDANum = ?)"), {m_batch.markerFood});
    if (!found.isValid())
        return std::nullopt;
    return found.toBool();
}

bool NewFoodImport::importBatch()
{
    platform::Transaction transaction(m_db);
    const QVariant count = m_db.scalar(
        QStringLiteral("SELECT count(*) FROM %1.meals_list WHERE MealID >= ?").arg(kFoodUpdate),
        {m_batch.firstSourceId});
    bool idRead = false;
    const qint64 nextId = GetNextIDExt(QStringLiteral("meals_list"), QStringLiteral("0"), m_db).toLongLong(&idRead);
    if (!count.isValid() || !idRead)
        return fail();
    if (count.toLongLong() == 0)
        return fail(QStringLiteral("%1 holds no foods of this batch").arg(m_file));
    ShowMeter(QStringLiteral("Modifying Food Data...Please Wait"), QStringLiteral("Adding New Foods"),
              int(count.toLongLong()));
    logLine(QStringLiteral("%1 foods will be imported, starting at MealID: %2")
                .arg(count.toLongLong())
                .arg(nextId));
    if (!addFoods(nextId) || !transaction.commit())
        return fail();
    logLine(QStringLiteral("*** New Foods Import Complete ***"));
    return true;
}

// Row by row in the source's id order, so the new ids follow it and the progress window can count.
bool NewFoodImport::addFoods(qint64 firstId)
{
    const auto sourceIds = m_db.query(
        QStringLiteral("SELECT MealID FROM %1.meals_list WHERE MealID >= ? ORDER BY MealID").arg(kFoodUpdate),
        {m_batch.firstSourceId});
    if (!sourceIds)
        return false;
    const QString insert = QStringLiteral(
        "INSERT INTO main.meals_list (MealID, RecordTypeID, %1, Custom1, Custom2, Custom3, Custom4, Custom5, "
        "SugarAlcohols, TransFat, NetCarbs) "
        "SELECT ?, 1, %1, 0, 0, 0, 0, 0, 0, 0, coalesce(cint(Carbs - Fiber), 0) FROM %2.meals_list WHERE MealID = ?")
                               .arg(copiedColumns(), kFoodUpdate);
    qint64 id = firstId;
    int added = 0;
    for (const QVariantList& row : sourceIds->rows) {
        if (!m_db.execute(insert, {id++, row[0]}))
            return false;
        UpdateMeter(QString(), ++added);
    }
    return true;
}

} // namespace

void AddNewFoodData(const QString& foodUpdateFile, const QString& marker)
{
    const std::optional<Batch> batch = batchOf(marker);
    if (!batch) {
        LogError(QStringLiteral("basMain"), QStringLiteral("AddNewFoodData"),
                 QStringLiteral("No batch of new foods is marked \"%1\"").arg(marker));
        return;
    }
    NewFoodImport(MainDB(), foodUpdateFile, *batch).run();
}

} // namespace core
