#pragma once

#include "art/ScreenKit.h"

#include <QList>
#include <QString>
#include <QStringList>

// The made-up journal that the lessons' pictures show: one person's June, meals and exercises.
namespace art::samples {

struct StatFigure {
    QString caption;
    QString value;
};
// Goal, lost, per week, left, days left and projected date.
extern const StatFigure Statistics[6];

struct CalendarDay {
    int number = 0; // 0: a cell outside the month
    QString loss;
    QString calories;
    QString weight;
};
// Five weeks of June, Sunday first; the weekly losses; the day shown selected.
extern const QList<CalendarDay> JuneDays;
extern const QStringList WeekTotals;
extern const QString MonthlyTotal;
extern const int SelectedDayNumber;
// Two weeks in which only some days have a weight.
extern const QList<CalendarDay> WeighInDays;

// Journal rows: meal type, food, servings, calories, fat, carbohydrates, protein.
extern const QList<QStringList> MealRows;
// Another day's meals, for the taller pictures.
extern const QList<QStringList> MoreMealRows;
// Exercise, minutes, pace, calories, distance.
extern const QList<QStringList> ExerciseRows;
extern const QString ExerciseTotalsLine;
// Date, meal type, food, calories.
extern const QList<QStringList> PlannedMealRows;

// The meals grid; narrow pictures leave out the servings column.
art::screens::Grid mealsGrid(int px, double headerHeight, double rowHeight, bool servings = true);
// The daily totals and the over-or-under-target rows under the meals.
art::screens::Grid mealTotalsGrid(int px, double rowHeight, bool servings = true);
art::screens::Grid exerciseGrid(int px, double headerHeight, double rowHeight);

} // namespace art::samples
