#pragma once

// The shared bodies of the journal windows' New, Delete, setup and planned-item buttons, and the
// totals after a grid deleted rows.
namespace journal {

class JournalWindow;

// New rows through the add-record routine, then the totals (meals, exercises) or the buttons
// (notes, measurements: one of each a day).
void NewMeal(JournalWindow& frm);
void NewActivity(JournalWindow& frm);
void NewMeasurement(JournalWindow& frm);
void NewNote(JournalWindow& frm);

// The selected rows (the current one when none is selected) go, with the grid's own question when
// ConfirmDeletes is on; then the rows are read again and the day's totals follow.
void cmdDeleteMeal_Click(JournalWindow& frm);
void cmdDeleteActivity_Click(JournalWindow& frm);
// In the journal's all-dates view the selected rows go as above; a window showing one day asks
// (when ConfirmDeletes is on) and deletes the day's record. The buttons follow what is left.
void cmdDeleteMeasurement_Click(JournalWindow& frm);
void cmdDeleteNote_Click(JournalWindow& frm);

// After a grid deleted rows, by a button or by the Delete key.
void MealRowsDeleted(JournalWindow& frm);
void ActivityRowsDeleted(JournalWindow& frm);
void MeasurementRowsDeleted(JournalWindow& frm);

// The food and exercise list editors, modal.
void ShowFoodSetup(JournalWindow& frm);
void ShowExerciseSetup(JournalWindow& frm);

// The day's planned meals or exercises (the current row's day in the journal's all-dates view,
// else the date box's), modal; then the day's totals.
void ShowPlannedMeals(JournalWindow& frm);
void ShowPlannedActivities(JournalWindow& frm);

} // namespace journal
