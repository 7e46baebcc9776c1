#pragma once

// The Print buttons of the journal's and the planner's meals and exercises pages and of the
// journal's body-measurements page. Each prints the list its grid shows, in the window's view,
// through the hidden print grids, with the day's totals rows in the one-date view (the
// measurements' differences in both views). No question comes first; an empty list says so and
// prints nothing. A failure writes an error-log line and prints nothing more.
namespace journal {

class JournalWindow;

void cmdPrintMeal_Click(JournalWindow& frm);
void cmdPrintActivity_Click(JournalWindow& frm);
void cmdPrintMeasurement_Click(JournalWindow& frm);

// The box shown when the list to print is empty ("journal" or "planner" in its text).
void showNoDataToPrint(const JournalWindow& frm);

} // namespace journal
