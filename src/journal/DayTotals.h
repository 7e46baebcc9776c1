#pragma once

#include <QString>

// The totals a journal window shows for one day: the meals' nutrient totals against the targets
// and the net calories, the exercises' calories and minutes, the overall measurement differences.
namespace journal {

class JournalWindow;

enum TotalsKind : int { MealTotals = 1, ExerciseTotals = 2, MeasurementTotals = 3 };

// Recomputes the day's totals of one kind from the window's grid rows (the current row with its
// pending edits) by the one rule of a day's figures (DaySums) and writes them into the window.
// The day is the current row's date, or the date box's when no row is current and one day is
// shown. Every row of that day counts, compared by date, in whatever order the grid is sorted;
// the net-calorie lines take the day's rows of both grids. A profile without what its basal rate
// needs leaves the net-calorie line as it was. Any other kind does nothing.
void UpdateDiaryTotals(int kind, JournalWindow& frm);

// The day's totals of meals or exercises after the rows changed under the window (a row stored,
// the rows read again): worked out once the events in hand have run, and not at all when the
// engine works them out meanwhile (as it does after reading a new day). Only in an activated window.
void QueueDiaryTotals(int kind, JournalWindow& frm);

} // namespace journal
