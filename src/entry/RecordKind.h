#pragma once

#include <QString>

#include <optional>

namespace entry {

// The kinds of record a New command adds, named by the caller's data binding.
enum class RecordKind {
    Meals,            // "datMeals": foods eaten, through the food picker
    RecipeDetail,     // "datRecipeDetail": recipe ingredients, through the food picker
    Activities,       // "datActivities": exercises done, through the add-exercise dialog
    MealsList,        // "datMealsList": an own food
    ActivitiesList,   // "datActivitiesList": an own exercise
    Links,            // "datLinks": a web site
    Notes,            // "datNotes"
    Measurements,     // "datMeasurements"
    People,           // "datPeople": a profile
    Recipes,          // "datRecipes": a recipe master row
    NutritionTargets, // "datNutritionTargets": a nutrition target set
};

// The frames of the add dialog, by number.
enum AddRecFrame {
    FrameFood = 0,
    FrameExercise = 1,
    FrameWebSite = 2,
    FrameNote = 3,
    FrameMeasurements = 4,
    FrameProfile = 5,
    FrameRecipe = 6,
    FrameTargetSet = 7,
};
inline constexpr int AddRecFrameCount = 8;

struct RecordKindInfo {
    RecordKind kind;
    const char* binding; // the data binding's name
    const char* table;   // the table the row goes to; "" for the food picker's kinds
    const char* idField; // the id the find looks for
    int frame;           // the add dialog's frame; -1 for the picker and the add-exercise dialog
    const char* caption; // the add dialog's caption for the frame
};

// The kind of a binding name, compared exactly; nothing for a name AddRec does not know.
std::optional<RecordKind> recordKindOf(const QString& bindingName);
const RecordKindInfo& infoOf(RecordKind kind);
inline QString bindingOf(RecordKind kind) { return QString::fromLatin1(infoOf(kind).binding); }
// The kind shown in a frame of the add dialog.
std::optional<RecordKind> kindOfFrame(int frame);

// The person's own rows: the id counts within the profile.
bool isJournalKind(RecordKind kind);

} // namespace entry
