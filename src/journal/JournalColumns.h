#pragma once

#include "platform/GridColumn.h"

#include <QList>
#include <QString>

// The columns the journal windows' grids and lists are built with. The meals and exercises grids
// take theirs from a layout file for each view; the columns below stand in when a file cannot be
// read, and keep the positions the engine addresses by number:
//   meals      0 ThisDate, 1 MealTypeID, 2 Meal (the food, MealID), 3 Amount, 4-13 Nut1-Nut10,
//              14 GIValue, 15 MealID (hidden)
//   exercises  0 ThisDate, 1 Activity (ActivityID), 2 Duration, 3 Pace, 4 Calories, 5 Amount,
//              6 Sets, 7 Reps, 8 Dummy (hidden, unbound: where the current cell parks)
//   notes      0 ThisDate, 1 Notes, 2 Dummy
//   measurements 0 ThisDate, 1-8 Chest, Waist, Hips, Biceps, Forearm, Thigh, Calf, BodyFat, 9 Dummy
namespace journal {

enum class JournalView { AllDates = 1, SingleDate = 2 };

// Column positions the engine uses.
namespace mealcol {
inline constexpr int ThisDate = 0;
inline constexpr int MealType = 1;
inline constexpr int Food = 2;
inline constexpr int Servings = 3;
inline constexpr int Nut1 = 4;
} // namespace mealcol
namespace activitycol {
inline constexpr int ThisDate = 0;
inline constexpr int Exercise = 1;
inline constexpr int Minutes = 2;
inline constexpr int Pace = 3;
inline constexpr int Calories = 4;
inline constexpr int Amount = 5;
inline constexpr int Sets = 6;
inline constexpr int Reps = 7;
inline constexpr int Dummy = 8;
} // namespace activitycol
inline constexpr int NoteTextColumn = 1;
inline constexpr int NoteDummyColumn = 2;
inline constexpr int MeasurementDummyColumn = 9;

QList<platform::GridColumnProps> mealColumns();
QList<platform::GridColumnProps> activityColumns();
QList<platform::GridColumnProps> noteColumns();
QList<platform::GridColumnProps> measurementColumns();
// The one-row totals and targets grids: Total0 to Total10, unbound.
QList<platform::GridColumnProps> totalsColumns();

// The drop-down lists: meal types (MealTypeID, MealTypeDesc); foods (MealID, MealDesc, Amount,
// calories, Carbs, Fat, GIValue); exercises in the order the exercise grid's columns 2 to 7 take
// them (ActivityID, ActivityDesc, Duration, Pace, Calories, Amount, Sets, Reps).
QList<platform::GridColumnProps> mealTypeListColumns();
QList<platform::GridColumnProps> mealsListColumns();
QList<platform::GridColumnProps> activitiesListColumns();

// The shipped layout file of the meals or exercises grid for a view, by name and by path.
QString mealsLayoutFile(JournalView view);
QString activitiesLayoutFile(JournalView view);
QString layoutPath(const QString& fileName);

} // namespace journal
