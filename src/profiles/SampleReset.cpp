#include "profiles/SampleReset.h"

#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/SaveError.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Modal.h"
#include "platform/Transaction.h"

#include <QObject>
#include <QStringList>

namespace profiles {
namespace {

// The 35 nutrient columns, in nutrient order, from the program's fixed list.
QStringList nutrientFields()
{
    QStringList fields;
    for (int id = 1; id <= journal::NutrientCount; ++id)
        fields << QString::fromLatin1(journal::nutrientColumn(id)->fieldName);
    return fields;
}

// A journal table and the fields its sample copy gives back.
struct SampleTable {
    QString table;
    QStringList fields;
};

QStringList mealFields()
{
    return QStringList{"PersonID", "RecordID", "ThisDate", "MealTypeID", "MealID", "Amount", "GIValue"}
           + nutrientFields() + QStringList{"Notes"};
}

const QList<SampleTable>& sampleTables()
{
    // In the order the rows go back.
    static const QList<SampleTable> tables{
        {"activities",
         {"PersonID", "RecordID", "ThisDate", "ActivityID", "Duration", "Amount", "Pace", "Sets", "Reps", "Calories",
          "Notes"}},
        {"meals", mealFields()},
        {"measurements",
         {"PersonID", "RecordID", "ThisDate", "Biceps", "Forearm", "Thigh", "Calf", "Chest", "Waist", "Hips",
          "BodyFat"}},
        {"notes", {"PersonID", "RecordID", "ThisDate", "Notes"}},
        {"weight_loss", {"PersonID", "ThisDate", "ThisWeight", "ThisLoss"}},
    };
    return tables;
}

// The tables in the order their rows are deleted.
const QStringList& deleteOrder()
{
    static const QStringList tables{"activities", "meals", "notes", "measurements", "weight_loss"};
    return tables;
}

QString deleteStatement(const QString& table)
{
    return QStringLiteral("DELETE FROM %1 WHERE PersonID = ?;").arg(table);
}

QString copyStatement(const SampleTable& sample)
{
    const QString fields = sample.fields.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO %1 ( %2 ) SELECT %2 FROM %1_sample WHERE PersonID = ?;")
        .arg(sample.table, fields);
}

QStringList resetStatements()
{
    QStringList statements;
    for (const QString& table : deleteOrder())
        statements << deleteStatement(table);
    for (const SampleTable& sample : sampleTables())
        statements << copyStatement(sample);
    return statements;
}

// The reset writes the journal as shipped: nothing typed waits for a second try.
void reportFailure(const QString& personId, const platform::DbError& error)
{
    platform::Modal::messageBox(
        QObject::tr("An error occurred while resetting the sample data.  ") + QStringLiteral("\r\n\r\n")
            + core::saveFailureReason(error, core::Typed::None),
        platform::Buttons::Ok, platform::Icon::Critical, QObject::tr("Error Reseting Data"));
    core::LogError(QStringLiteral("basMain"), QStringLiteral("ResetSampleProfile"),
                   QStringLiteral("Error resetting sample data for profile %1 with SQL=%2.  Error Description: %3")
                       .arg(personId, error.sql, error.message));
}

// The error that stopped the reset, or none; a failure rolls every statement back.
platform::DbError restoreInOneTransaction(platform::Database& db, int personId)
{
    platform::Transaction transaction(db);
    if (!transaction.isActive())
        return transaction.error();
    for (const QString& statement : resetStatements())
        if (!db.execute(statement, {personId}))
            return db.lastError();
    if (!transaction.commit())
        return transaction.error();
    return {};
}

// Whether the profile's journal is as shipped already: every row of each table has its copy and no
// more. Then nothing is written, so that a data file that cannot be written is not asked to.
bool asShipped(platform::Database& db, int personId)
{
    for (const SampleTable& sample : sampleTables()) {
        const QString fields = sample.fields.join(QStringLiteral(", "));
        const QVariant differing = db.scalar(
            QStringLiteral("SELECT (SELECT count(*) FROM (SELECT %2 FROM %1 WHERE PersonID = ?1 "
                           "EXCEPT SELECT %2 FROM %1_sample WHERE PersonID = ?1)) "
                           "+ (SELECT count(*) FROM (SELECT %2 FROM %1_sample WHERE PersonID = ?1 "
                           "EXCEPT SELECT %2 FROM %1 WHERE PersonID = ?1)) "
                           "+ abs((SELECT count(*) FROM %1 WHERE PersonID = ?1) "
                           "- (SELECT count(*) FROM %1_sample WHERE PersonID = ?1))")
                .arg(sample.table, fields),
            {personId});
        if (!differing.isValid() || differing.toLongLong() != 0)
            return false;
    }
    return true;
}

} // namespace

bool ResetSampleProfile(const QString& personId)
{
    if (personId != u"-1" && personId != u"-2")
        return false;
    if (asShipped(core::MainDB(), personId.toInt()))
        return true;
    const platform::DbError failure = restoreInOneTransaction(core::MainDB(), personId.toInt());
    if (!failure.isError())
        return true;
    reportFailure(personId, failure);
    return false;
}

} // namespace profiles
