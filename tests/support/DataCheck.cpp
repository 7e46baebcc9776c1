#include "support/DataCheck.h"

#include "catalogue/RecipeTotals.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "platform/Database.h"

#include <QDate>

#include <cmath>

namespace testsupport {
namespace {

// The shown loss has one decimal, each stored weight two.
constexpr double kLossTolerance = 0.05 + 0.01 + 1e-9;
constexpr double kFirstLoss = 1e-9;

QString shown(const QVariant& value) { return value.isNull() ? QStringLiteral("empty") : value.toString(); }

void findingsOfQuery(platform::Database& db, const QString& sql, const QString& what, QStringList& findings)
{
    const auto rows = db.query(sql);
    if (!rows) {
        findings << QStringLiteral("%1: unreadable (%2)").arg(what, db.lastError().text());
        return;
    }
    for (const QVariantList& row : rows->rows) {
        QStringList values;
        for (const QVariant& value : row)
            values << shown(value);
        findings << QStringLiteral("%1: %2").arg(what, values.join(QStringLiteral(", ")));
    }
}

void servingRowFindings(platform::Database& db, QStringList& findings)
{
    journal::NutrientModel model;
    QString error;
    if (!journal::LoadNutrientList(db, model, &error) || !journal::FillSelectedNutrientsArray(db, model, &error)) {
        findings << QStringLiteral("the nutrient selection: unreadable (%1)").arg(error);
        return;
    }
    const std::optional<QStringList> differences = catalogue::servingRowDifferences(db, model);
    if (!differences) {
        findings << QStringLiteral("the recipes: unreadable (%1)").arg(db.lastError().text());
        return;
    }
    findings << *differences;
    findingsOfQuery(db,
                    QStringLiteral("SELECT s.MealID, s.MealDesc FROM meals_list s WHERE s.RecordTypeID = 3 AND NOT EXISTS "
                                   "(SELECT 1 FROM meals_list m WHERE m.RecordTypeID = 0 "
                                   "AND CAST(m.MealID AS TEXT) = s.Amount)"),
                    QStringLiteral("a serving row of no recipe"), findings);
}

// Each weigh-in (a row with a weight) against the one before it, profile by profile.
void lossFindings(platform::Database& db, QStringList& findings)
{
    const auto rows = db.query(QStringLiteral("SELECT PersonID, ThisDate, ThisWeight, ThisLoss FROM weight_loss "
                                              "WHERE ThisWeight IS NOT NULL ORDER BY PersonID, ThisDate"));
    if (!rows) {
        findings << QStringLiteral("the weights: unreadable (%1)").arg(db.lastError().text());
        return;
    }
    QVariant person;
    double previous = 0;
    for (const QVariantList& row : rows->rows) {
        const bool first = row[0] != person;
        const double weight = row[2].toDouble();
        const double loss = row[3].toDouble(); // an empty loss reads as 0, as the calendar reads it
        const double workedOut = first ? 0.0 : previous - weight;
        const double tolerance = first ? kFirstLoss : kLossTolerance;
        if (std::abs(loss - workedOut) > tolerance)
            findings << QStringLiteral("profile %1's weigh-in of %2: loss %3, worked out %4")
                            .arg(row[0].toString(), row[1].toDate().toString(Qt::ISODate), shown(row[3]),
                                 QString::number(workedOut, 'f', 2));
        person = row[0];
        previous = weight;
    }
}

} // namespace

QStringList dataFileFindings(platform::Database& db)
{
    QStringList findings;
    servingRowFindings(db, findings);
    lossFindings(db, findings);
    findingsOfQuery(db, QStringLiteral("SELECT * FROM pragma_foreign_key_check"),
                    QStringLiteral("a row whose relation is broken"), findings);
    findingsOfQuery(db,
                    QStringLiteral("SELECT RecipeID, MealID FROM recipe_detail WHERE MealID IS NOT NULL AND NOT EXISTS "
                                   "(SELECT 1 FROM meals_list f WHERE f.MealID = recipe_detail.MealID)"),
                    QStringLiteral("an ingredient of no food"), findings);
    // A recipe is held through its serving row; its master is no food (an older file's recipe row
    // named by another recipe is moved to the serving row by the upgrade).
    findingsOfQuery(db,
                    QStringLiteral("SELECT RecipeID, MealID FROM recipe_detail WHERE EXISTS "
                                   "(SELECT 1 FROM meals_list f WHERE f.MealID = recipe_detail.MealID AND f.RecordTypeID = 0)"),
                    QStringLiteral("an ingredient naming a recipe's master, not its serving"), findings);
    findingsOfQuery(db,
                    QStringLiteral("SELECT PersonID, NutTargetID FROM people WHERE coalesce(NutTargetID, 0) <> 0 "
                                   "AND NOT EXISTS (SELECT 1 FROM nutrition_targets t WHERE t.TargetID = people.NutTargetID)"),
                    QStringLiteral("a profile following a target set that is gone"), findings);
    return findings;
}

} // namespace testsupport
