#include "entry/FoodLabelOrder.h"

#include "journal/NutrientCatalogue.h"

#include <array>

namespace entry {
namespace {

// NutrientID of each box, box 1 first.
constexpr std::array<int, FoodLabelBoxes> BoxNutrients{
    1,  22, 3,  16, 18, 17, 19, 8,  9,  // Calories .. Potassium
    2,  5,  20, 4,  11, 15, 6,  7,  12, // Carbs .. VitaminE
    13, 14, 10, 21, 26, 24, 23, 27, 25, // VitaminB6 .. CalFromProteinPct
    28, 29, 30, 31, 32, 33, 34, 35,     // Custom1 .. TransFat
};

} // namespace

int foodLabelNutrientID(int box)
{
    return box >= 1 && box <= FoodLabelBoxes ? BoxNutrients[box - 1] : 0;
}

QString foodLabelField(int box)
{
    const journal::NutrientColumn* column = journal::nutrientColumn(foodLabelNutrientID(box));
    return column ? QString::fromLatin1(column->fieldName) : QString();
}

int foodLabelBoxOf(int nutrientId)
{
    for (int box = 1; box <= FoodLabelBoxes; ++box)
        if (BoxNutrients[box - 1] == nutrientId)
            return box;
    return 0;
}

} // namespace entry
