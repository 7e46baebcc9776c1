// How the rows of the food list, the recipes, the journal's foods, the exercise list and the
// journal's exercises are carried over. Foods get new ids in the target, so every row that names
// a food finds it again there: a pre-loaded food by its USDANum, any other by description and kind.
#include "exchange/ConversionContext.h"
#include "exchange/FoodLookup.h"

#include "core/NextID.h"
#include "journal/NutrientCatalogue.h"
#include "platform/Database.h"

namespace exchange {
namespace {

constexpr int RecipeGroup = 24;
constexpr int ConvertedNutrients = 32;

// Made once: every meal asks for each of them.
const QString& nutrientName(int id)
{
    static const QStringList names = [] {
        QStringList all(1); // ids start at 1
        for (int n = 1; n <= ConvertedNutrients; ++n)
            all << QString::fromLatin1(journal::nutrientColumn(n)->fieldName);
        return all;
    }();
    return names[id];
}

bool buildMealsList(const SourceRow& source, TargetRow& target, ConversionContext& context)
{
    target.set(QStringLiteral("MealID"), core::GetNextIDExt(QStringLiteral("meals_list"), QStringLiteral("0"),
                                                            context.target).toLongLong());
    target.copyAll(source, {QStringLiteral("MealDesc"), QStringLiteral("Amount"), QStringLiteral("Calories")});
    for (const char* name : {"Carbs", "Fat"})
        target.set(QLatin1String(name), formatted(source.value(QLatin1String(name)), 2));
    target.copyAll(source, {QStringLiteral("GIValue"), QStringLiteral("USDANum")});
    const bool full = context.oldVersion >= FullNutrientsVersion;
    target.set(QStringLiteral("RecordTypeID"), kindInTarget(source, context.oldVersion));
    if (full)
        target.copy(source, QStringLiteral("MealGroupID"));
    else
        target.set(QStringLiteral("MealGroupID"), RecipeGroup);
    for (int id = 4; id <= ConvertedNutrients; ++id) {
        if (full)
            target.copy(source, nutrientName(id));
        else
            target.set(nutrientName(id), 0);
    }
    target.set(QStringLiteral("IsModified"), false);
    return true;
}

// An ingredient row names its recipe and its food by the source's ids; both are found again in
// the target. A row whose recipe the target lacks is not carried over, and one whose food it
// lacks keeps no food; the log names both.
bool buildRecipeDetail(const SourceRow& source, TargetRow& target, ConversionContext& context)
{
    const QVariant oldRecipe = source.value(QStringLiteral("RecipeID"));
    const QVariant oldFood = source.value(QStringLiteral("MealID"));
    const std::optional<qint64> recipe = foodInTarget(context, oldRecipe);
    if (!recipe) {
        logIngredientLost(context, oldRecipe, oldFood, true);
        return false;
    }
    target.set(QStringLiteral("RecipeID"), *recipe);
    const std::optional<qint64> food = foodInTarget(context, oldFood);
    if (!food && !oldFood.isNull())
        logIngredientLost(context, oldRecipe, oldFood, false);
    target.set(QStringLiteral("MealID"), food ? QVariant(*food) : QVariant());
    target.copy(source, QStringLiteral("Servings"));
    return true;
}

double servingsOf(const QVariant& amount)
{
    bool ok = false;
    const double servings = amount.toDouble(&ok);
    return amount.isNull() || !ok ? 1.0 : servings;
}

// Nutrients of a meal from before 2.5: the food's values scaled by the servings, in the
// precision each nutrient is shown with; the shares of calories as the food has them.
void recomputeNutrients(const SourceRow& meal, const SourceRow& food, double servings, TargetRow& target)
{
    static const QStringList twoDigits = {
        QStringLiteral("Protein"), QStringLiteral("Calcium"), QStringLiteral("Sodium"), QStringLiteral("Potassium"),
        QStringLiteral("VitaminA"), QStringLiteral("VitaminC"), QStringLiteral("Cholesterol"),
        QStringLiteral("CalFromFat"), QStringLiteral("CalFromProtein"), QStringLiteral("CalFromCarb"),
        QStringLiteral("Custom1"), QStringLiteral("Custom2"), QStringLiteral("Custom3"), QStringLiteral("Custom4"),
        QStringLiteral("Custom5")};
    static const QStringList threeDigits = {
        QStringLiteral("Fiber"), QStringLiteral("Iron"), QStringLiteral("Zinc"), QStringLiteral("VitaminE"),
        QStringLiteral("VitaminB6"), QStringLiteral("VitaminB12"), QStringLiteral("SatFat"), QStringLiteral("MonoFat"),
        QStringLiteral("PolyFat"), QStringLiteral("Sugar"), QStringLiteral("Alcohol")};
    static const QStringList unscaled = {QStringLiteral("CalFromFatPct"), QStringLiteral("CalFromProteinPct"),
                                         QStringLiteral("CalFromCarbPct")};
    target.copy(meal, QStringLiteral("Calories"));
    for (const char* name : {"Carbs", "Fat"})
        target.set(QLatin1String(name), formatted(meal.value(QLatin1String(name)), 2));
    for (const QString& name : twoDigits)
        target.set(name, scaled(food.value(name), servings, 2));
    for (const QString& name : threeDigits)
        target.set(name, scaled(food.value(name), servings, 3));
    target.copyAll(food, unscaled);
}

bool buildMeals(const SourceRow& source, TargetRow& target, ConversionContext& context)
{
    target.copyAll(source, {QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("MealTypeID")});
    const QVariant oldId = source.value(QStringLiteral("MealID"));
    // A row whose food cannot be found keeps its values without a food, never another food; a row
    // that named no food has lost nothing.
    const std::optional<qint64> found = foodInTarget(context, oldId);
    target.set(QStringLiteral("MealID"), found ? QVariant(*found) : QVariant());
    if (!found && !oldId.isNull())
        logMealWithoutFood(context, source.value(QStringLiteral("PersonID")), source.value(QStringLiteral("ThisDate")),
                           oldId);
    const double servings = servingsOf(source.value(QStringLiteral("Amount")));
    target.set(QStringLiteral("Amount"), servings);
    target.copyAll(source, {QStringLiteral("GIValue"), QStringLiteral("Notes")});
    const std::optional<SourceRow> food = sourceFood(context, oldId);
    if (context.oldVersion >= FullNutrientsVersion || !food) {
        for (int id = 1; id <= ConvertedNutrients; ++id)
            target.copy(source, nutrientName(id));
    } else {
        recomputeNutrients(source, *food, servings, target);
    }
    if (!target.copyFlag(source, QStringLiteral("IsPlanned")))
        target.set(QStringLiteral("IsPlanned"), false);
    target.set(QStringLiteral("RecordID"), context.nextRecord++);
    return true;
}

bool buildActivitiesList(const SourceRow& source, TargetRow& target, ConversionContext&)
{
    target.copyAll(source, {QStringLiteral("ActivityID"), QStringLiteral("ActivityDesc"), QStringLiteral("Duration"),
                            QStringLiteral("Amount"), QStringLiteral("Pace"), QStringLiteral("Sets"),
                            QStringLiteral("Reps"), QStringLiteral("Calories"), QStringLiteral("RecordTypeID")});
    if (!target.copyFlag(source, QStringLiteral("IsModified")))
        target.set(QStringLiteral("IsModified"), false);
    return true;
}

bool buildActivities(const SourceRow& source, TargetRow& target, ConversionContext& context)
{
    target.copyAll(source, {QStringLiteral("PersonID"), QStringLiteral("ThisDate"), QStringLiteral("ActivityID"),
                            QStringLiteral("Duration"), QStringLiteral("Amount"), QStringLiteral("Pace"),
                            QStringLiteral("Sets"), QStringLiteral("Reps"), QStringLiteral("Calories"),
                            QStringLiteral("Notes")});
    if (!target.copyFlag(source, QStringLiteral("IsPlanned")))
        target.set(QStringLiteral("IsPlanned"), false);
    target.set(QStringLiteral("RecordID"), context.nextRecord++);
    return true;
}

} // namespace

void logMealWithoutFood(ConversionContext& context, const QVariant& person, const QVariant& date, const QVariant& oldId)
{
    logUnplaced(context, QStringLiteral("Meal (PersonID %1, ThisDate %2, MealID %3) imported without its food: "
                                        "that food is not in the food list.")
                             .arg(person.toString(), date.toString(), oldId.toString()));
}

void logIngredientLost(ConversionContext& context, const QVariant& oldRecipe, const QVariant& oldFood, bool recipeLost)
{
    const QString text = recipeLost
        ? QStringLiteral("Ingredient (RecipeID %1, MealID %2) not imported: its recipe is not in the food list.")
        : QStringLiteral("Ingredient (RecipeID %1, MealID %2) imported without its food: that food is not in the "
                         "food list.");
    logUnplaced(context, text.arg(oldRecipe.toString(), oldFood.toString()));
}

RowBuilder foodTableBuilder(const QString& tableName)
{
    static const QHash<QString, RowBuilder> builders = {
        {QStringLiteral("meals_list"), buildMealsList},
        {QStringLiteral("recipe_detail"), buildRecipeDetail},
        {QStringLiteral("meals"), buildMeals},
        {QStringLiteral("activities_list"), buildActivitiesList},
        {QStringLiteral("activities"), buildActivities},
    };
    return builders.value(tableName, nullptr);
}

bool insertSampleActivities(platform::Database& target)
{
    // Key conflicts pass over the row, as the statement has always run without options.
    return target.execute(QStringLiteral(
        "INSERT OR IGNORE INTO activities ( PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Sets, "
        "Reps, Calories, Notes ) SELECT PersonID, RecordID, ThisDate, ActivityID, Duration, Amount, Pace, Sets, Reps, "
        "Calories, Notes FROM activities_sample WHERE PersonID = -2;"));
}

} // namespace exchange
