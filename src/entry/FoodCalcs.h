#pragma once

#include <QString>

#include <array>

// The arithmetic of the add dialog's food frame, on the texts of its boxes (index as the frame's
// boxes: 1 calories, 2 calories from fat, 3 fat, 10 carbohydrate, 11 fibre, 13 protein, 23 and 24
// calories from carbohydrate and protein, 25 to 27 their shares in per cent, 33 net
// carbohydrate, 34 sugar alcohols). Results are whole numbers, halves to the even neighbour.
namespace entry {

using FoodBoxes = std::array<QString, 36>;

// The six calorie and percentage boxes the estimator writes, in its order.
inline constexpr std::array<int, 6> CalorieBoxes{2, 25, 23, 26, 24, 27};

// Whether the estimator must ask before overwriting: one of the six boxes holds a value above 0.
bool estimatorNeedsQuestion(const FoodBoxes& boxes);
// "Est Calories from F,C,P": fills the six boxes from the grams; a box that holds a value above 0
// is written only when overwrite is set. Without a usable total of calories the boxes written
// become "0".
void estimateCalories(FoodBoxes& boxes, bool overwrite);
// Net carbohydrate: carbohydrate less fibre less sugar alcohols, never below 0.
void recalcNetCarbs(FoodBoxes& boxes);
// After fat (3), carbohydrate (10) or protein (13) changed: that nutrient's calories and share.
// The calories from fat are kept when the box already holds a value.
void recalcCalorieBreakdown(FoodBoxes& boxes, int changedBox);

} // namespace entry
