/*
 * Adds up each day's meals and exercises and derives the displayed figures from those sums.
 * readDaySums() runs one query per table with the same parameters, and both fill one map by date,
 * so a day with rows in only one table still gets an entry. Rounding comes at different points:
 * meal values before they are added, exercise calories after, the basal rate on its own.
 */
#include "journal/DaySums.h"

#include "core/NumberHelpers.h"
#include "platform/Database.h"
#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QStringList>

#include <array>

#include <cmath>
#include <cstdint>

namespace journal {
namespace {

constexpr int CaloriesID = 1;

// part / whole x 100 to a whole number, halves to even; exact for whole numbers.
long long wholePercent(double part, double whole)
{
    constexpr double Exact = 9.0e13; // part x 100 stays exact in 64 bits
    if (part == std::trunc(part) && whole == std::trunc(whole) && std::fabs(part) < Exact && std::fabs(whole) < Exact) {
        long long n = static_cast<long long>(part) * 100;
        long long d = static_cast<long long>(whole);
        // With a positive divisor the remainder can be compared with d directly below.
        if (d < 0) {
            n = -n;
            d = -d;
        }
        long long q = n / d;
        long long r = n % d;
        // C++ division truncates toward zero: -100 / 8 is -12 with r -4, which becomes -13 with r
        // 4, and the tie below then ends at the even -12.
        if (r < 0) { // floor division
            --q;
            r += d;
        }
        // 1 of 8 gives q 12 and r 4, a tie, and the even 12 stays; 3 of 8 gives q 37 and r 4, and
        // the odd 37 goes up to 38.
        if (2 * r > d || (2 * r == d && q % 2 != 0))
            ++q;
        return q;
    }
    return units::roundToLong(part / whole * 100);
}

// The decimals each nutrient's cells show, looked up once: a month reads thousands of values.
int decimalsOf(int nutrientId)
{
    static const std::array<int, NutrientCount + 1> decimals = [] {
        std::array<int, NutrientCount + 1> all{};
        for (int n = 1; n <= NutrientCount; ++n)
            all[std::size_t(n)] = units::patternDecimals(QLatin1String(nutrientColumn(n)->format));
        return all;
    }();
    return nutrientId >= 1 && nutrientId <= NutrientCount ? decimals[std::size_t(nutrientId)] : 2;
}

QList<int> everyNutrient()
{
    QList<int> all;
    for (int n = 1; n <= NutrientCount; ++n)
        all << n;
    return all;
}

// ThisDate stands first, so readMeals() finds the list's nutrient i in column i + 1. The ids must
// be catalogue ids, 1 to NutrientCount.
QString mealColumnsList(const QList<int>& nutrients)
{
    QStringList fields{QStringLiteral("ThisDate")};
    for (int n : nutrients)
        fields << QLatin1String(nutrientColumn(n)->fieldName);
    return fields.join(QStringLiteral(", "));
}

bool fail(platform::Database& db, QString* error)
{
    if (error)
        *error = db.lastError().text();
    return false;
}

bool readMeals(platform::Database& db, const QVariantList& params, const QList<int>& nutrients,
               QMap<QDate, DaySums>& days, QString* error)
{
    const auto rows = db.query(QStringLiteral("SELECT %1 FROM meals WHERE PersonID = ? AND ThisDate BETWEEN ? "
                                              "AND ? AND IsPlanned = ?")
                                   .arg(mealColumnsList(nutrients)),
                               params);
    if (!rows)
        return fail(db, error);
    for (const QVariantList& row : rows->rows) {
        MealRowValues values;
        // Nutrients not asked for stay empty here, so addMeal() leaves their sum at 0 and not
        // known.
        for (int i = 0; i < nutrients.size(); ++i)
            values[std::size_t(nutrients[i])] = core::VariantToNumber(row.value(i + 1));
        days[row.value(0).toDate()].addMeal(values);
    }
    return true;
}

bool readExercises(platform::Database& db, const QVariantList& params, QMap<QDate, DaySums>& days, QString* error)
{
    const auto rows = db.query(QStringLiteral("SELECT ThisDate, Calories, Duration FROM activities WHERE PersonID = ? "
                                              "AND ThisDate BETWEEN ? AND ? AND IsPlanned = ?"),
                               params);
    if (!rows)
        return fail(db, error);
    for (const QVariantList& row : rows->rows)
        days[row.value(0).toDate()].addExercise(core::VariantToNumber(row.value(1)), core::VariantToNumber(row.value(2)));
    return true;
}

} // namespace

double shownValue(int nutrientId, double value) { return units::roundHalfAwayFromZero(value, decimalsOf(nutrientId)); }

int sharePartOf(int shareId) { return shareId == 23 ? 22 : shareId == 25 ? 24 : 26; }

void DaySums::addMeal(const MealRowValues& row)
{
    ++mealRows;
    for (int n = 1; n <= NutrientCount; ++n) {
        const std::optional<double>& value = row[std::size_t(n)];
        if (!value || !std::isfinite(*value))
            continue;
        // Rounded before adding: two rows of 0.5 in a format without decimals count as 1 + 1 = 2,
        // as their cells show, not as 1.
        shown[std::size_t(n)] = units::decimalSum(shown[std::size_t(n)], shownValue(n, *value));
        known[std::size_t(n)] = true;
    }
}

void DaySums::addExercise(const std::optional<double>& calories, const std::optional<double>& rowMinutes)
{
    ++exerciseRows;
    if (calories && std::isfinite(*calories)) {
        // Added unrounded: 100.4 twice is 200.8 and shows as 201, where rounding each first would
        // give 200.
        burned = units::decimalSum(burned, *calories);
        burnedKnown = true;
    }
    if (rowMinutes && std::isfinite(*rowMinutes))
        minutes = units::decimalSum(minutes, *rowMinutes);
}

double caloriesIn(const DaySums& day) { return day.shown[CaloriesID]; }

double caloriesBurned(const DaySums& day) { return units::roundHalfAwayFromZero(day.burned, 0); }

double wholeBmr(double bmr) { return units::roundHalfEven(bmr, 0); }

double netCalories(const DaySums& day, const std::optional<double>& bmr)
{
    // 2000 in, 300.5 burned and a rate of 1500.5 give 2000 - 301 - 1500 = 199: the burned half
    // goes away from zero, the rate's half to the even number.
    return caloriesIn(day) - caloriesBurned(day) - (bmr ? wholeBmr(*bmr) : 0.0);
}

int caloriePercent(const DaySums& day, int nutrientId)
{
    const double calories = caloriesIn(day);
    // Also keeps a zero divisor out of wholePercent(). A day read with a nutrient list that leaves
    // out the calories ends here too, so a share needs both them and its part in the list.
    if (calories == 0)
        return 0;
    return int(wholePercent(day.shown[std::size_t(sharePartOf(nutrientId))], calories));
}

double nutrientTotal(const DaySums& day, int nutrientId)
{
    // Shares are taken first, because shown[] would hold the rows' own percentages added up, which
    // is not the day's share.
    if (isCaloriePercent(nutrientId))
        return caloriePercent(day, nutrientId);
    if (nutrientId < 1 || nutrientId > NutrientCount)
        return 0;
    return day.shown[std::size_t(nutrientId)];
}

std::optional<QMap<QDate, DaySums>> readDaySums(platform::Database& db, const QVariant& personId, const QDate& first,
                                                const QDate& last, bool planned, QString* error,
                                                const std::optional<QList<int>>& nutrients)
{
    const QVariantList params{personId, first, last, planned};
    QMap<QDate, DaySums> days;
    // A failure in either query drops the days gathered so far; the exercises are not read once
    // the meals have failed.
    if (!readMeals(db, params, nutrients.value_or(everyNutrient()), days, error) || !readExercises(db, params, days, error))
        return std::nullopt;
    return days;
}

} // namespace journal
