#include "profiles/WizardFinish.h"
#include "profiles/Wizard.h"

#include "core/NextID.h"
#include "core/Registry.h"
#include "core/SaveWithSettings.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"
#include "platform/SettingsKeys.h"
#include "platform/SqlParams.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QSet>
#include <QStringList>

namespace profiles {

namespace {

constexpr int ZonePlan = 102; // fills the journal slotIds in grid order, with no favourite first

struct GridRow {
    int nutrientId = 0;
    bool ticked = false;
    QString amount;
};

// The nutrient grid's rows as the wizard left them: ticked rows first in plan order, then the rest.
QList<GridRow> gridRows(platform::Database& db)
{
    QList<GridRow> rows;
    const auto result = db.query(QStringLiteral("SELECT MealID, IsModified, Amount FROM temp_meals_search "
                                                "ORDER BY IsModified DESC, MealGroupID"));
    if (!result)
        return rows;
    for (const QVariantList& row : result->rows)
        rows.append({row.value(0).toInt(), row.value(1).toInt() != 0, row.value(2).toString()});
    return rows;
}

QString shortDescription(platform::Database& db, int nutrientId)
{
    return db.scalar(QStringLiteral("SELECT NutShortDescription FROM nutrients WHERE NutrientID = ?"),
                     {nutrientId}).toString();
}

// Profile 1's id in the first-profile mode; in the add-profile mode the id after the largest,
// never below 1 (the sample profiles hold the negative ids).
QString profileId(platform::Database& db, const WizardEntries& entries)
{
    if (!entries.addProfile)
        return entries.personId;
    const int next = core::GetNextIDOn(QStringLiteral("people"), QStringLiteral("0"), db).toInt();
    return QString::number(next <= 0 ? 1 : next);
}

// The profile gets the target set the run writes, or none (targetId 0); a profile written over
// keeps the set and the weekly amount it had.
bool writeProfile(platform::Database& db, const QString& personId, const WizardEntries& e, int targetId)
{
    // HeightFeet is a whole-number column: it rounds what it is given.
    return db.execute(
        QStringLiteral("INSERT INTO people (PersonID, PersonName, Goal, HeightFeet, HeightInches, BackColor, "
                       "GenderID, BirthDate, NutTargetID, GoalMethodLbsWeek) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (PersonID) DO UPDATE SET PersonName = excluded.PersonName, "
                       "Goal = excluded.Goal, HeightFeet = excluded.HeightFeet, "
                       "HeightInches = excluded.HeightInches, BackColor = excluded.BackColor, "
                       "GenderID = excluded.GenderID, BirthDate = excluded.BirthDate, "
                       "NutTargetID = coalesce(excluded.NutTargetID, people.NutTargetID), "
                       "GoalMethodLbsWeek = coalesce(people.GoalMethodLbsWeek, excluded.GoalMethodLbsWeek)"),
        {personId.toLongLong(), e.personName, e.goal, units::roundToLong(e.heightFirst), e.heightSecond,
         e.backColor, e.male ? 1 : 2, e.birthDate.isValid() ? QVariant(e.birthDate) : QVariant(),
         targetId > 0 ? QVariant(targetId) : QVariant(), e.weeklyLoss > 0 ? QVariant(e.weeklyLoss) : QVariant()});
}

bool writeFirstWeight(platform::Database& db, const QString& personId, const WizardEntries& e)
{
    return db.execute(QStringLiteral("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) "
                                     "VALUES (?, ?, ?, 0) ON CONFLICT (PersonID, ThisDate) DO UPDATE SET "
                                     "ThisWeight = excluded.ThisWeight, ThisLoss = 0"),
                      {personId.toLongLong(), e.startingDate, e.startingWeight});
}

// Whole-number columns of the target table round what they are given, halves to even.
QSet<QString> wholeNumberColumns(platform::Database& db)
{
    QSet<QString> names;
    if (const auto info = db.query(QStringLiteral("PRAGMA table_info(nutrition_targets)"))) {
        for (const QVariantList& row : info->rows)
            if (row.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                names.insert(row.value(1).toString().toLower());
    }
    return names;
}

// The "My Targets" row: each ticked nutrient's typed target, Null for the others.
bool writeTargetSet(platform::Database& db, int targetId, const QList<GridRow>& rows)
{
    const QSet<QString> whole = wholeNumberColumns(db);
    QStringList columns{QStringLiteral("TargetID"), QStringLiteral("TargetDesc"), QStringLiteral("TargetType")};
    QStringList values{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("1")};
    platform::SqlParams params{targetId, targetSetDescription(targetId)};
    for (const GridRow& row : rows) {
        const journal::NutrientColumn* column = journal::nutrientColumn(row.nutrientId);
        if (!column)
            continue;
        const QString name = QString::fromLatin1(column->fieldName);
        // The target is read as the grid shows it, in the locale ("2,5" where a comma is the point).
        const std::optional<double> amount = units::parseNumber(row.amount);
        columns.append(name);
        values.append(whole.contains(name.toLower()) ? QStringLiteral("cint(?)") : QStringLiteral("?"));
        params.add(row.ticked && amount ? QVariant(*amount) : QVariant());
    }
    return db.execute(QStringLiteral("INSERT INTO nutrition_targets (%1) VALUES (%2)")
                          .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                      params);
}

// The journal's ten nutrients: the most important first (except for the Zone plan), then the
// other ticked rows in grid order, the free slotIds "None".
QList<int> journalSlots(const QList<GridRow>& rows, int dietPlan, int nutrientId)
{
    QList<int> slotIds;
    if (dietPlan != ZonePlan && nutrientId > 0)
        slotIds.append(nutrientId);
    for (const GridRow& row : rows) {
        if (!row.ticked || slotIds.contains(row.nutrientId))
            continue;
        if (slotIds.size() < SlotCount)
            slotIds.append(row.nutrientId);
    }
    return slotIds;
}

bool writeJournalNutrients(platform::Database& db, const QList<int>& slotIds)
{
    QStringList sets;
    platform::SqlParams params;
    for (int i = 1; i <= SlotCount; ++i) {
        const bool used = i <= slotIds.size();
        sets << QStringLiteral("NutrientID%1 = ?").arg(i) << QStringLiteral("NutDescription%1 = ?").arg(i)
             << QStringLiteral("NutTotal%1 = ?").arg(i);
        params.add(used ? slotIds.at(i - 1) : 0);
        params.add(used ? shortDescription(db, slotIds.at(i - 1)) : QStringLiteral("None"));
        params.add(used ? 1 : 0);
    }
    return db.execute(
        QStringLiteral("UPDATE selected_nutrients SET %1 WHERE PersonID = 1").arg(sets.join(QStringLiteral(", "))),
        params);
}

} // namespace

int nextTargetSetID(platform::Database& db)
{
    return core::GetNextIDOn(QStringLiteral("nutrition_targets"), QStringLiteral("0"), db).toInt();
}

QString targetSetDescription(int targetId)
{
    if (targetId != 2 && targetId <= 10)
        return QStringLiteral("My Targets %1").arg(targetId - 1);
    return QStringLiteral("My Targets");
}

WizardFinishResult WizardFinish(platform::Database& db, const WizardEntries& entries)
{
    WizardFinishResult result;
    const auto writeRows = [&] {
        result.personId = profileId(db, entries);
        const bool writesTargetSet = !entries.addProfile && entries.nutrientPage;
        const int targetId = writesTargetSet ? nextTargetSetID(db) : 0;
        if (!writeProfile(db, result.personId, entries, targetId) || !writeFirstWeight(db, result.personId, entries))
            return false;
        if (!writesTargetSet)
            return true;
        const QList<GridRow> rows = gridRows(db);
        return writeTargetSet(db, targetId, rows)
               && writeJournalNutrients(db, journalSlots(rows, entries.dietPlan, entries.nutrientId));
    };
    // The journal's most important nutrient, chosen on the nutrient page, is an option.
    const auto writeSettings = [&] {
        if (entries.nutrientPage)
            core::SaveSettingString(QString::fromLatin1(platform::keys::ProgramKey),
                                    QString::fromLatin1(platform::keys::NutrientID), QString::number(entries.nutrientId));
    };
    const core::SaveWithSettingsResult saved = core::saveWithSettings(db, writeRows, writeSettings);
    result.ok = saved.ok;
    if (!saved.ok) {
        result.failure = saved.failure;
        result.reason = saved.reason;
        result.error = saved.failure.isError() ? saved.failure.text() : saved.reason;
    }
    return result;
}

} // namespace profiles
