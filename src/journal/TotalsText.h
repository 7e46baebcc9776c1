#pragma once

#include "journal/DaySums.h"
#include "journal/NutrientModel.h"

#include <QDate>
#include <QString>

#include <optional>

// The texts of a day's totals, as plain functions of the day's figures (DaySums): the totals and
// targets rows under the meals grid, the day labels, the net-calorie line, the exercises' totals
// and the measurement differences.
namespace journal {

// The three fields that hold a share of the calories in percent.
bool isCaloriePercentField(const QString& fieldName);

// A totals cell of a nutrient column bound to field: a percentage column shows the day's whole
// percentage, any other the day's total in the nutrient's format; empty for a column without a
// nutrient or whose nutrient does not add up over a day.
QString mealTotalText(const SelectedNutrient& slot, const QString& field, const DaySums& day);

// A targets cell: "+" and the excess over the target, or "-" and the distance below it (an exact
// hit is "-" and a formatted 0), in the nutrient's format; empty without a nutrient or a target
// (-1). Nothing (keep the cell) when the totals cell is empty.
std::optional<QString> mealTargetText(const SelectedNutrient& slot, const QString& field, const QString& totalText,
                                      double target);

// "Daily Totals  " for one day shown, "Daily Totals (<day>)  " when every day is, with the day as
// the current row's date cell shows it.
QString dayTotalsLabel(bool allDates, const QString& dayText);

// "<net> Net Calories       Net Cal = <eaten> (Consumed) - <burned> (Burned)[ - <bmr> (BMR)]", each
// a whole number as the day's figures give it.
QString netCaloriesText(const DaySums& day, const std::optional<double>& bmr);

// The exercises' calories burned in the calories' format, and their minutes in plain form.
QString burnedText(const DaySums& day);
QString minutesText(const DaySums& day);

// One overall measurement difference: the last row's value minus the first row's, "0.00" and a blank.
QString bodyTotalText(double first, double last);

} // namespace journal
