#pragma once

#include "journal/NutrientCatalogue.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace platform {
class Database;
}

// A day's figures, one rule for every window, print and calendar cell that shows them: calories
// in, each nutrient's total and its share of the calories, calories burned and net calories. A
// meal row counts as its cells show it (each value rounded to its nutrient's format, halves away
// from zero) and the day adds those shown values exactly, as decimals; an exercise's calories
// count as stored and the day's total shows as whole calories. Net calories are the whole
// calories in, less the whole calories burned, less the whole basal rate, so every part the user
// reads adds up to the figure shown.
namespace journal {

// One meal row's stored values by NutrientID (1 to 35); nothing for a Null.
using MealRowValues = std::array<std::optional<double>, NutrientCount + 1>;

struct DaySums {
    int mealRows = 0;
    int exerciseRows = 0;
    // Per NutrientID: the rows' values as shown, added; and whether any row knew the value.
    std::array<double, NutrientCount + 1> shown{};
    std::array<bool, NutrientCount + 1> known{};
    double burned = 0; // the exercises' calories as stored, added
    bool burnedKnown = false;
    double minutes = 0;

    void addMeal(const MealRowValues& row);
    void addExercise(const std::optional<double>& calories, const std::optional<double>& minutes);
};

// A stored value as its meal cell shows it: rounded to its nutrient's format, halves away from zero.
double shownValue(int nutrientId, double value);

// Calories in: the meals' calories as shown, added.
double caloriesIn(const DaySums& day);
// Calories burned as shown: whole calories, halves away from zero.
double caloriesBurned(const DaySums& day);
// The basal rate as the net figure takes it: whole, halves to even.
double wholeBmr(double bmr);
// Calories in less calories burned less the basal rate (0 without one).
double netCalories(const DaySums& day, const std::optional<double>& bmr);
// A calorie share (23, 25, 27) in whole percent of the calories in, halves to even; 0 without
// calories.
int caloriePercent(const DaySums& day, int nutrientId);
// A nutrient's day total: a calorie share for 23, 25 and 27, else its shown values added.
double nutrientTotal(const DaySums& day, int nutrientId);

// The calories from fat, protein or carbohydrate (22, 24, 26) a share (23, 25, 27) is taken of.
int sharePartOf(int shareId);

// The data file's rows of a profile's days from first to last (journal or planner rows), each day
// that has a meal or an exercise; only the nutrients named are read (every one without a list).
// Nothing, with the reason in error, when a query fails.
std::optional<QMap<QDate, DaySums>> readDaySums(platform::Database& db, const QVariant& personId, const QDate& first,
                                                const QDate& last, bool planned, QString* error = nullptr,
                                                const std::optional<QList<int>>& nutrients = std::nullopt);

} // namespace journal
