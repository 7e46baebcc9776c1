#pragma once

#include "exchange/ConversionContext.h"

#include <optional>

namespace exchange {

// The structure version from which foods and meals carry all their own values and own foods
// their own kinds.
inline constexpr double FullNutrientsVersion = 2.5;
inline constexpr int PreloadedFoodKind = 1;
inline constexpr int OwnFoodKind = 2;

// The kind a food of the source is stored with in the target: before 2.5 every food of the
// user's own became a plain one (2).
int kindInTarget(const SourceRow& food, double oldVersion);

// Reads the source's food list once, for the tables that name foods.
bool loadSourceFoods(ConversionContext& context, platform::QueryResult& foods);
// The source's food of that id.
std::optional<SourceRow> sourceFood(const ConversionContext& context, const QVariant& oldId);
// The same food in the target: a pre-loaded food by its USDANum, then any food by its description
// and the kind it is stored with (the first that matches). Nothing when the source has no such
// food or the target no match; never another food.
std::optional<qint64> foodInTarget(ConversionContext& context, const SourceRow& food);
std::optional<qint64> foodInTarget(ConversionContext& context, const QVariant& oldId);

// Names in the import log a meal kept without its food, which the source names by oldId.
void logMealWithoutFood(ConversionContext& context, const QVariant& person, const QVariant& date, const QVariant& oldId);
// Names in the import log an ingredient left out for its lost recipe, or kept without its food.
void logIngredientLost(ConversionContext& context, const QVariant& oldRecipe, const QVariant& oldFood, bool recipeLost);

// After the exercises: the sample profile's exercises put back from activities_sample.
bool insertSampleActivities(platform::Database& target);

} // namespace exchange
