#pragma once

#include "calendar/DayFigures.h"
#include "charts/ChartState.h"
#include "platform/Database.h"

#include <QString>

// The day-by-day series behind chart 3: calories eaten, one nutrient, a share of the calories,
// calories burned or net calories, from the rows of chart 3's query (Graph3SQL).
namespace charts {

struct NutrientFillOptions {
    int NutrientID = calendar::NetCaloriesID;
    bool NetCaloriesBMR = true;
    // The profile's basal metabolic rate on a day; only net calories with NetCaloriesBMR ask.
    calendar::BmrOnDay bmrOnDay;
};

// Fills NutrientArray, NutrientCount, NutrientMax, NutrientMin, NutrientFirstDate and
// NutrientLastDate of state from the query's rows. No row changes nothing. A net-calorie day with
// neither calories eaten nor burned makes no entry (the count still counts it). A value that
// cannot be worked out stops the fill there (false, with the description); what was set stays.
bool fillNutrientSeries(const platform::QueryResult& result, const NutrientFillOptions& options, ChartState& state,
                        QString& error);

// The program's procedure: runs Graph3SQL for the current profile on MainDB with the option set's
// NutrientID and NetCaloriesBMR and the profile's rate from CalcBMR; failures go to the error log.
void FillNutrientArray();

} // namespace charts
