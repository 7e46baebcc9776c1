#include "journal/NutrientModel.h"

namespace journal {

NutrientModel& nutrientModel()
{
    static NutrientModel model;
    return model;
}

void resetNutrientModel() { nutrientModel() = NutrientModel{}; }

} // namespace journal
