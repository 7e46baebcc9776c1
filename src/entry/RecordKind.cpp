#include "entry/RecordKind.h"

#include <array>

namespace entry {
namespace {

constexpr std::array<RecordKindInfo, 11> Kinds{{
    {RecordKind::Meals, "datMeals", "meals", "RecordID", -1, ""},
    {RecordKind::RecipeDetail, "datRecipeDetail", "recipe_detail", "MealID", -1, ""},
    {RecordKind::Activities, "datActivities", "activities", "RecordID", -1, ""},
    {RecordKind::MealsList, "datMealsList", "meals_list", "MealID", FrameFood, "Create a New Food or Meal"},
    {RecordKind::ActivitiesList, "datActivitiesList", "activities_list", "ActivityID", FrameExercise,
     "Create a New Exercise or Workout"},
    {RecordKind::Links, "datLinks", "links", "LinkID", FrameWebSite, "Add a New Web Site"},
    {RecordKind::Notes, "datNotes", "notes", "RecordID", FrameNote, "Add a New Note"},
    {RecordKind::Measurements, "datMeasurements", "measurements", "RecordID", FrameMeasurements,
     "Add New Measurements"},
    {RecordKind::People, "datPeople", "people", "PersonID", FrameProfile, "Add a New User or Profile"},
    {RecordKind::Recipes, "datRecipes", "meals_list", "MealID", FrameRecipe, "Add a New Recipe"},
    {RecordKind::NutritionTargets, "datNutritionTargets", "nutrition_targets", "TargetID", FrameTargetSet,
     "Create a New Set of Nutrition Targets"},
}};

} // namespace

std::optional<RecordKind> recordKindOf(const QString& bindingName)
{
    for (const RecordKindInfo& info : Kinds)
        if (bindingName == QLatin1String(info.binding))
            return info.kind;
    return std::nullopt;
}

const RecordKindInfo& infoOf(RecordKind kind)
{
    for (const RecordKindInfo& info : Kinds)
        if (info.kind == kind)
            return info;
    return Kinds.front();
}

std::optional<RecordKind> kindOfFrame(int frame)
{
    for (const RecordKindInfo& info : Kinds)
        if (info.frame >= 0 && info.frame == frame)
            return info.kind;
    return std::nullopt;
}

bool isJournalKind(RecordKind kind)
{
    return kind == RecordKind::Notes || kind == RecordKind::Measurements || kind == RecordKind::Activities ||
           kind == RecordKind::Meals;
}

} // namespace entry
