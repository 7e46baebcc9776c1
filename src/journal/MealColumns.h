#pragma once

#include "journal/NutrientModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the journal windows' meals grid and its one-row totals and targets grids take from the
// nutrient model: the binding and caption of the ten nutrient columns, the empty totals row, and
// how the totals follow the meals grid when it scrolls sideways.
namespace journal {

// Column Nut<slot> of a meals grid: the meals column it shows (empty: unbound) and its caption.
struct MealColumn {
    QString DataField;
    QString Caption;
};

// The column of a slot 1 to 10; nullopt when the slot's NutrientID lies outside 0 to 35.
std::optional<MealColumn> mealColumn(const NutrientModel& model, int slot);

// Binds and captions Nut1 to Nut10 through bind(slot, column) and then calls refresh(). A slot
// whose id lies outside 0 to 35 stops it with the error's description: the columns before stay
// set and refresh() is not called.
bool SetMealFields(const NutrientModel& model, const std::function<void(int slot, const MealColumn&)>& bind,
                   const std::function<void()>& refresh, QString* error = nullptr);

// The same with the program's model, writing a failure to the error log.
bool SetMealFields(const std::function<void(int slot, const MealColumn&)>& bind, const std::function<void()>& refresh);

// The single row of a totals or targets grid: eleven empty cells Total0 to Total10.
QString emptyTotalsRowText();

// Where a totals or targets grid stands after the meals grid scrolled sideways.
struct TotalsAlignment {
    int LeftCol = 1;     // the first scrolling column shown (1 is Total1)
    double Total1Width = 0; // twips
};

// columnLefts: each meals-grid column's Left by index (greater than 0 exactly for the visible
// scrolling columns right of the leftmost one). While no scrolling column has gone out of view,
// Total1 also spans the servings column.
TotalsAlignment alignTotalsColumns(int splitterPos, const QList<int>& columnLefts, double nut1Width,
                                   double amountWidth);

// Only the journal and the planner have a targets grid to align.
bool alignsTargetsGrid(const QString& windowName);

} // namespace journal
