#pragma once

// A journal window's meals grid and the one-row totals and targets grids under it: the nutrient
// columns bound and captioned from the nutrient model, the single row of each totals grid, and
// the totals following the meals grid's columns.
namespace journal {

class JournalWindow;

// Binds and captions Nut1 to Nut10 of grdMeals and captions its servings column ("Amount" on the
// journal, "Srv" on the quick journal and the planner), then repaints it; a failure is logged.
bool SetMealFields(JournalWindow& frm);

// The single row of eleven empty cells (Total0 to Total10).
void InitMealTotalsRow(JournalWindow& frm);
void InitMealTargetsRow(JournalWindow& frm);

// The totals and targets grids follow the meals grid scrolled sideways (the targets grid on the
// journal and the planner only).
void SyncTotalsColumns(JournalWindow& frm);

// Total1 as wide as the meals grid's Amount and Nut1 together, Total2 to Total10 as Nut2 to Nut10.
void copyTotalsWidths(JournalWindow& frm);

} // namespace journal
