#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The rows a journal or planner print adds under the listed rows: texts of cells separated by
// tabs, as the print grids take them. The functions know nothing of windows.
namespace journal {

// Cells joined into one print row.
QString printRow(const QStringList& cells);
// A row of that many cells that each hold one blank.
QString blankPrintRow(int cells);

// The ten cells Total1 to Total10 of a totals or targets row.
using TenCells = std::array<QString, 10>;

// The journal's meal totals in the one-date view: a blank row, the day's totals, the difference
// from the targets.
QStringList journalMealTotalsRows(const QString& dateText, const TenCells& totals, const TenCells& targets);

// The two net-calorie rows made from the journal's net-calorie caption: the net calories (the
// text before the first run of seven blanks, then " = "), and the calculation (the text after
// "Net Cal = "). Nothing when the caption has no run of seven blanks.
std::optional<QStringList> netCalorieRows(const QString& caption);

// One nutrient column of the planner's meals print: its data field ("" for an empty slot),
// whether its nutrient adds up over a day, and the day's total as the planner's totals row shows it.
struct PlannerNutrientTotal {
    QString dataField;
    bool totalled = false;
    QString total;
};
// The planner's meal totals in the one-date view: a blank row and the totals row, in which an
// empty slot shows a blank, a nutrient that does not add up "N/A", and the others their total.
QStringList plannerMealTotalsRows(const QString& dateText, const std::array<PlannerNutrientTotal, 10>& totals);

// The exercise totals in the one-date view: a blank row and the minutes and calories burned as
// the window's totals show them.
QStringList activityTotalsRows(const QString& dateText, const QString& minutes, const QString& calories);

// The measurement print's last rows: a blank row and "Difference" with the eight changes (chest
// to body fat) the journal shows under its measurement grid.
QStringList measurementDifferenceRows(const std::array<QString, 8>& differences);

} // namespace journal
