#pragma once

#include "core/HealthData.h"

#include <QDate>
#include <QString>

// The program's health arithmetic. Weights, waists and heights are in the units of the option
// UomID: 1 pounds, feet and inches; 2 kilograms, metres and centimetres.
namespace core {

inline constexpr int UomPounds = 1;

// Units of WholeUnitsBetween.
enum WholeUnit { WholeMonths = 1, WholeYears = 2, WholeDays = 3 };

// ---- Formulas of plain values ----

// Body mass index, halves to even; 0 when it can't be computed (no height, out of range).
int bmiFor(double weight, double heightFeet, double heightInches, int uomId);
// The weight (in the UomID unit) with that index at that height, halves to even; 0 on failure.
int weightForBmiFor(int bmi, int heightFeet, int heightInches, int uomId);
// Body fat from the waist (the YMCA formula) as a fraction: 0.25 is 25 %. Never below 0, and 0
// for a weight of 0.
double bodyFatFor(double waist, double weight, int genderId, int uomId);
// Basal metabolic rate in kcal a day (Harris-Benedict, 1919), not rounded. Height in inches for
// UomID 1, centimetres otherwise.
double bmrFor(double weight, int age, int height, int genderId, int uomId);
// The weekly loss a plan starts from: 1 pound or 0.9 kilogram.
double defaultWeeklyLoss(int uomId);

// ---- The procedures the windows call, on the current profile ----

// The index for a weight at the current profile's height.
int CalcBMI(double weight);
// The weight with that index; a heightFeet of 0 takes the current profile's height instead.
int WeightForBMI(int bmi, int heightFeet, int heightInches);

struct BodyFatResult {
    double fraction = 0;
    int genderId = 0; // the gender used: the one given, or the profile's when 0 was given
    bool weighed = true; // false: no weight on or before the day, so the fraction means nothing
};
// With a valid onDate the weight is the profile's latest on or before that day (0 when there is
// none) and the weight given is not used; a genderId of 0 takes the profile's gender.
BodyFatResult CalcBodyFat(double waist, double weight, int genderId, const QDate& onDate);

struct BmrInputs {
    double weight = 0;
    int age = 0;
    int height = 0;
    int genderId = 0;
};
struct BmrResult {
    double bmr = 0;
    // The values used. From the profile these are filled in order (gender, age, height, weight)
    // and kept as far as they got when the calculation stopped.
    BmrInputs used;
    // Not empty when the profile row lacks the gender, birth date or height: the caller's own
    // error handling decides what follows.
    QString error;
};
// fromProfile: gender, age (calendar years from the birth year to this year), height and the
// latest weight on or before onDate come from the current profile; no profile row or no weight
// gives 0. Otherwise the values given are used and nothing is read.
BmrResult CalcBMR(const BmrInputs& given, const QDate& onDate, bool fromProfile);

// CalcBMR from the current profile for every day of a range, with the profile row and its
// weighings read once: a month or a chart asks for each of its days. A day outside the range is
// read on its own.
class DailyBmr {
public:
    DailyBmr(const QDate& from, const QDate& to);
    BmrResult operator()(const QDate& day) const;

private:
    BmrResult m_profile; // gender, age and height, or how far they got
    bool m_complete = false;
    WeightHistory m_weights;
};

// Whole years, months or days (WholeUnit) from one date to another, as text: "0" for a count
// below 1 or an end before the start, "" when from is no date. An invalid to counts to today.
// A year is complete on the anniversary itself (29 February completes on 1 March), a month once
// the day of the month is reached.
QString WholeUnitsBetween(const QDate& from, int unit, const QDate& to);

} // namespace core
