#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <functional>

namespace journal {
struct NutrientModel;
}

// The scaling of a picked food by its servings, as a plain function of the food's values, the
// cells shown for it and the nutrient model.
namespace catalogue {

// What the food picker hands to the writer of food rows for one food: the record buffer's food
// layout (0 the date as typed, 1 to 10 the displayed nutrients' amounts, 11 the meal type, 12
// the food's MealID as text, 13 the servings as typed). The 35 amounts go into the nutrient
// model's Value.
struct PickedFood {
    QString date;
    std::array<QVariant, 11> amounts{}; // index 1 to 10; 0 unused
    QVariant mealTypeID;
    QString mealId;
    QString servings;
    QString name; // the food's description as the list showed it, to name it when it cannot be stored
};

// The food's stored value of a column (meals_list field name); an invalid QVariant for Null.
using FoodField = std::function<QVariant(const QString& field)>;

// For S servings: sets NutrientInfo(n).Value for the 35 nutrients (the three calorie shares and
// the five custom nutrients keep the food's value, every other one is multiplied; a Null stays
// unknown, never 0) and answers the ten displayed amounts from the cells shown for the food
// (cells[1..10], "" for an empty cell, which gives an unknown amount). A slot whose daily totals
// are off keeps its cell; net carbs shown is worked out again from the scaled carbohydrate, fibre
// and sugar alcohols unless the food's own net carbs differs from its parts or a part is unknown
// (whole numbers, halves to even).
std::array<QVariant, 11> scalePickedFood(const FoodField& food, const std::array<QString, 11>& cells,
                                          double servings, journal::NutrientModel& model);

} // namespace catalogue
