#pragma once

#include "exchange/ConversionContext.h"

#include <optional>

namespace exchange {

// The highest food id of the old catalogue's pre-loaded foods: a journal food up to it keeps its
// id when the new catalogue cannot place it.
inline constexpr qint64 LastPreloadedFoodID = 6210;

// Reads the source's food list once, for the tables that name foods.
bool loadSourceFoods(ConversionContext& context, platform::QueryResult& foods);
// The source's food of that id.
std::optional<SourceRow> sourceFood(const ConversionContext& context, const QVariant& oldId);
// The same food in the target: a pre-loaded food by its USDANum, any other by its description
// and kind (the first that matches). Nothing when the source has no such food or the target no
// match.
std::optional<qint64> foodInTarget(ConversionContext& context, const QVariant& oldId);
// The food a journal row names in the target: the match above; else the old id when it is a
// pre-loaded food's id the target holds; else no food (NULL), so that the row keeps its values.
QVariant mealFoodInTarget(ConversionContext& context, const QVariant& oldId);

// After the exercises: the sample profile's exercises put back from activities_sample.
bool insertSampleActivities(platform::Database& target);

} // namespace exchange
