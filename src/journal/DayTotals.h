#pragma once

#include <QString>

// The totals a journal window shows for one day: the meals' nutrient totals against the targets
// and the net calories, the exercises' calories and minutes, the overall measurement differences.
namespace journal {

class JournalWindow;

enum TotalsKind : int { MealTotals = 1, ExerciseTotals = 2, MeasurementTotals = 3 };

// Recomputes the day's totals of one kind from the window's grid rows and the data file and writes
// them into the window. The day is the current row's date, or the date box's when no row is
// current and one day is shown. Every row of that day counts, compared by date, in whatever order
// the grid is sorted. False, with the reason in failure, when a query failed: the procedure ended
// there, and what it had written stays. A profile without what its basal rate needs leaves the
// net-calorie line as it was. Any other kind does nothing.
bool UpdateDiaryTotals(int kind, JournalWindow& frm, QString* failure = nullptr);

} // namespace journal
