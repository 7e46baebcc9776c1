#pragma once

#include <QString>

// The 35 nutrients a food can carry, fixed by the program: each one's NutrientID, the column it
// is stored under (in meals_list, meals, nutrition_targets and their work tables) and its display
// format. These names are the only column names code may put into SQL text.
namespace journal {

inline constexpr int NutrientCount = 35;

struct NutrientColumn {
    int NutrientID = 0;
    const char* fieldName = "";
    const char* format = "0.00";
};

// The nutrient with this id (1 to 35); nullptr for any other id.
const NutrientColumn* nutrientColumn(int nutrientId);
// The catalogue column with this name, compared without regard to case as the database compares
// column names; nullptr when the name is none of the 35.
const NutrientColumn* findNutrientColumn(const QString& fieldName);

// The display format of a field name: exact, case-sensitive match, "0.00" for any other name.
QString NutrientFormat(const QString& fieldName);
// A value shown in the format of its field name ("0", "0.00", "0.000"; no grouping).
QString formatNutrient(double value, const QString& fieldName);

// Net carbohydrate of that many servings from its parts: carbohydrate, fibre and sugar alcohols
// each times the servings, less, as decimals (whole numbers are the callers' to make).
double netCarbsFromParts(double carbs, double fiber, double sugarAlcohols, double servings);

// Ids with a fixed role.
inline constexpr bool isCustomNutrient(int id) { return id >= 28 && id <= 32; }
inline constexpr bool isCaloriePercent(int id) { return id == 23 || id == 25 || id == 27; }
inline constexpr int TransFatID = 35;

// Why a typed target of this nutrient cannot be stored: the calorie percentages' columns hold 0 to
// 255 at most. name: the nutrient as its window shows it. "" when it can (a text that is no number
// stores no target).
QString targetRefusal(int nutrientId, const QString& name, const QString& text);

} // namespace journal
