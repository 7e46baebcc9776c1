#pragma once

#include <QString>

#include <array>
#include <optional>

namespace journal {

// One nutrient of the catalogue, as the nutrients table describes it.
struct NutrientDef {
    QString NutDescription;
    QString NutFieldName;
    QString NutDescPlusUoM;
    QString NutUoMShort;
    QString NutUoMLong;
    // Scratch amount while a food is added to the journal: the picked food's amount for the
    // chosen servings; nothing when the food does not know it.
    std::optional<double> Value = 0;
};

// One of the ten nutrient columns the journal windows show.
struct SelectedNutrient {
    int NutrientID = 0; // 0: the column shows no nutrient
    QString NutDescription; // the column's short name
    bool NutTotal = false;  // the nutrient adds up over a day (scaled by servings, totalled)
    QString NutDescPlusUoM; // from the catalogue; empty when the id is not in it
};

inline constexpr int SelectedNutrientSlots = 10;

// The nutrient model the whole program reads: filled at start-up, replaced in place by its
// loaders, never saved. The arrays are indexed as the program numbers them: NutrientInfo and
// NutrientTargets by NutrientID 1 to 35, SelectedNutrients by slot 1 to 10; element 0 is unused.
struct NutrientModel {
    std::array<NutrientDef, 36> NutrientInfo{};
    std::array<SelectedNutrient, SelectedNutrientSlots + 1> SelectedNutrients{};
    // The current profile's daily target per nutrient; -1 means no target.
    std::array<double, 36> NutrientTargets{};
};

NutrientModel& nutrientModel();
// Back to the empty model of process start (ids 0, empty texts, targets and values 0).
void resetNutrientModel();

} // namespace journal
