#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace platform {
class Database;
}

namespace core {

// Brings a data file of an older structure to the current one: a nutrition target set for every
// profile, nine meal types (recipes of the old kind become masters), the target sets and the daily
// water table, the three later nutrient columns, and their rows in the nutrient catalogue.
// Each change first looks for its own structure (a field, a table, a catalogue row) and runs only
// when it is missing, whole or not at all. So a run may be repeated any number
// of times, a half-made change is finished by the next run, and a run over a current file changes
// nothing.
class StructureChanges {
public:
    // foodUpdateFile: the food update database whose target sets fill a new nutrition_targets.
    StructureChanges(platform::Database& db, const QString& foodUpdateFile, const QDate& today);

    // Makes every missing change in order and stops at the first failure.
    bool run();
    // What failed, for the log.
    const QString& error() const { return m_error; }

    // Whether every structure the changes make is present. A probe that fails counts as absent.
    static bool isComplete(platform::Database& db);

private:
    bool addTargetSetPerProfile();
    bool addMealTypes();
    bool createTargetSets();
    bool createDailyData();
    bool addLaterNutrientColumns();
    bool addLaterNutrients();

    bool assignTargetSets();
    bool renumberMeals();
    bool copyTargetSets();
    bool addColumns(const QString& table);

    // A probe's answer, or nullopt (with the error kept) when the probe could not run.
    std::optional<bool> probe(bool found);
    bool fail();
    bool fail(const QString& error);

    platform::Database& m_db;
    QString m_foodUpdateFile;
    QDate m_today;
    QString m_updatesError; // why the food update database could not be attached
    QString m_error;
};

// The target set for a profile: 10 to 14 for men (GenderID 1) and 20 to 24 for everyone else, by
// age band (11-14, 15-18, 19-24, 25-50, 51 and over); 13 or 23 for any other age or none.
int targetSetFor(const QVariant& genderId, std::optional<int> age);
// The age a target set is chosen by: whole years on today, or the difference of the calendar
// years when that is 0 (under one year); none without a birth date.
std::optional<int> targetSetAge(const QDate& birthDate, const QDate& today);

// The structure changes on MainDB with the shipped food update database, today by the clock. A
// failure ends the run with one error-log line; nothing is shown.
void MakeDatabaseChanges();

} // namespace core
