#pragma once

#include <QString>

#include <array>

namespace core {

// The option set as the program reads it after the start-up loaded it (see OptionSet.h for the
// rules, defaults and what is saved). Members carry the names of their stored values. The chart
// options are arrays indexed by the chart's number 1 to 4 (LineColor[2] is "LineColor2"); index
// 0 is unused. The profile id of the set is MainState::CurrentPersonID.
struct Options {
    template <typename T>
    using PerChart = std::array<T, 5>;

    int UomID = 0;
    bool OpenToday = false;
    bool ShowLoss = false;
    bool ColorCoding = false;
    int LossFactor = 0;
    bool ShowCalories = false;
    int NutrientID = 0;
    PerChart<bool> ShowGridlines{};
    PerChart<bool> ShowDataLabels{};
    PerChart<bool> PlotPoints{};
    PerChart<int> LineWidth{};
    PerChart<int> LineColor{};  // &HBBGGRR
    PerChart<int> PointColor{}; // &HBBGGRR
    int BodyMeasDefault = 0;
    bool LinkDisclaimer = false;
    bool RecalcCalories = false;
    bool ShowSplash = false;
    bool ConfirmDeletes = false;
    int ConfirmMealsUpdates = 0;
    int ConfirmExerciseUpdates = 0;
    bool SmartDates = false;
    bool BodyFat = false;
    bool NetCaloriesBMR = false;
    int NotesLines = 0;
    int DefaultDiaryTab = 0;
    int LastDiaryView = 0;
    int LastPlannerView = 0;
    bool ShowTutorial = false;
    bool MedicalDisclaimer = false;
    bool FastFoodDisclaimer = false;
    int LastRecordTypeMeals = 0;

    // Set alongside the stored values, never stored themselves
    QString UomDisplay;    // "Lbs" or "Kg", from the uom table
    QString FoodSortOrder; // "0" after every load
};

Options& options();
// Back to process start: zero, false, empty. LoadControlValues fills in the stored values.
void resetOptions();

} // namespace core
