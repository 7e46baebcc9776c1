#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace platform {
class Database;
}

// Large profiles for benchmarks: years of daily weigh-ins, meals and exercises written into a
// copy of the shipped empty data file, the same every run for the same description.
namespace bench {

struct ProfileSpec {
    qint64 personId = 1;
    QDate lastDay = QDate(2025, 12, 31); // the last day with rows
    int days = 7305;                     // twenty years
    // Meals a day vary from minMeals to maxMeals, exercises from 0 to maxExercises.
    int minMeals = 7;
    int maxMeals = 12;
    int maxExercises = 4;
    unsigned seed = 20260310;
    // The user's own foods and recipes (each of a few shipped foods) beside the shipped catalogue.
    int ownFoods = 0;
    int recipes = 0;
    int ingredients = 6;
    // Body measurements every so many days (0: none).
    int measurementDays = 0;

    QDate firstDay() const { return lastDay.addDays(-(days - 1)); }
};

struct ProfileCounts {
    int weights = 0;
    int meals = 0;
    int exercises = 0;
    int measurements = 0;
};

// Writes the profile (its people and rewards rows and its journal) into an open data file, in
// one transaction. None, with the reason, on failure.
std::optional<ProfileCounts> writeProfile(platform::Database& db, const ProfileSpec& spec, QString* error = nullptr);

// Copies the shipped empty data file to target and writes the profile into the copy.
std::optional<ProfileCounts> generateProfileFile(const QString& shippedDataFile, const QString& target,
                                                 const ProfileSpec& spec, QString* error = nullptr);

} // namespace bench
