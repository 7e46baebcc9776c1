#pragma once

#include "journal/NutrientModel.h"

#include <QDate>
#include <QString>

#include <optional>

// The texts of a day's totals, as plain functions of the values: the totals and targets rows under
// the meals grid, the day labels, the net-calorie line and the measurement differences.
namespace journal {

// The three fields that hold a share of the calories in percent.
bool isCaloriePercentField(const QString& fieldName);
// A day's share of the calories in percent, halves to even; 0 when the day has no calories.
int caloriePercent(double part, double calories);

// A totals cell of a nutrient column bound to field: a percentage column shows its whole
// percentage, any other its sum in the nutrient's format; empty for a column without a nutrient
// or whose nutrient does not add up over a day.
QString mealTotalText(const SelectedNutrient& slot, const QString& field, double sum, int percent);

// A targets cell: "+" and the excess over the target, or "-" and the distance below it (an exact
// hit is "-" and a formatted 0), in the nutrient's format; empty without a nutrient or a target
// (-1). Nothing (keep the cell) when the totals cell is empty.
std::optional<QString> mealTargetText(const SelectedNutrient& slot, const QString& field, const QString& totalText,
                                      double target);

// "Daily Totals  " for one day shown, "Daily Totals (<day>)  " when every day is, with the day as
// the current row's date cell shows it.
QString dayTotalsLabel(bool allDates, const QString& dayText);

// "<net> Net Calories       Net Cal = <eaten> (Consumed) - <burned> (Burned)[ - <bmr> (BMR)]".
QString netCaloriesText(double eaten, double burned, std::optional<double> bmr);

// One overall measurement difference: the last row's value minus the first row's, "0.00" and a blank.
QString bodyTotalText(double first, double last);

} // namespace journal
