#pragma once

#include <QString>

// The order of a food label, in which the add dialog's food and target-set boxes are numbered
// (box k, 1 to 35) and in which the record buffer holds their nutrients (element k + 1). It is
// not the NutrientID order: only 1 and 28 to 35 agree.
namespace entry {

inline constexpr int FoodLabelBoxes = 35;

// The nutrient column of box k (1 to 35), from the program's fixed list of nutrient columns;
// "" for any other k.
QString foodLabelField(int box);
// The NutrientID of box k; 0 for any other k.
int foodLabelNutrientID(int box);
// The box of a NutrientID; 0 for an id outside 1 to 35.
int foodLabelBoxOf(int nutrientId);

} // namespace entry
