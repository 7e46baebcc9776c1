#pragma once

#include "journal/MealColumns.h"

#include <QString>

namespace shell {

// File > Other Tools > Export Current Meals Data and Export Current Exercise Data: the meals or
// the exercises that the journal or the planner shows, written to a text file of the user's
// choice as a title line and the grid's rows, tab-separated under the grid's captions. The meals'
// nutrient columns carry their units in the file; the grid on screen keeps its own captions.
enum class CurrentExport { Meals, Exercises };
void ExportCurrentRows(CurrentExport kind);

// The file's first line for the view shown ("" date text: every date).
QString exportTitleLine(CurrentExport kind, bool allDates, const QString& dateText);

// A nutrient column of the meals export: the nutrient's field and its name with its unit, "" for
// an empty slot (or an id the catalogue lacks).
journal::MealColumn exportMealColumn(const journal::NutrientModel& model, int slot);

} // namespace shell
