#include "lessons/Lessons.h"

#include "lessons/CommonPages.h"
#include "lessons/PageItems.h"

// Lesson 5: the foods, the nutrients tracked and their targets, and recipes.
namespace lessons {

using namespace items;

namespace lesson5 {
namespace {

const QColor CalloutRed(0xff, 0x00, 0x00);
const QColor OutlineGrey(0xc0, 0xc0, 0xc0);

LessonPage welcome()
{
    LessonPage page = welcomePage({
        QStringLiteral("Adding Foods, Tracking Nutrients, and Creating Recipes  (Step 1 of 13)"),
        picture(240, 120, 201, 150, QStringLiteral("lesson_catalogue_windows.gif")),
        QStringLiteral("Welcome to the lesson on foods, nutrients and recipes! It shows how to add to the "
                       "program's list of about 1,700 foods, group foods into recipes, and track the "
                       "nutrients your diet calls for."),
        QRect(3720, 120, 4815, 1575),
        1800,
    });
    page.items.prepend(outline(225, 90, 3045, 2280, OutlineGrey));
    return page;
}

LessonPage aboutFoods()
{
    LessonPage page;
    page.title = QStringLiteral("About the Foods in Trimlog Vexa  (Step 2 of 13)");
    page.items = {
        caption(240, 120, 4695, QStringLiteral("About the Foods in Trimlog Vexa")),
        panel(240, 480, 4695, 1215,
              QStringLiteral("The program holds data for about 1,700 foods, most of it from the US Department "
                             "of Agriculture's food list, with many brand-name foods and general listings for "
                             "when a brand is missing. You can edit the description and values of every food.")),
        panel(240, 1800, 4695, 855,
              QStringLiteral("Among them are about 90 fast foods in the style of popular fast-food "
                             "chains.")),
        picture(5400, 120, 246, 171, QStringLiteral("lesson_food_setup_small.gif")),
        caption(240, 2880, 4695, QStringLiteral("Adding Your Own Foods")),
        panel(240, 3240, 4695, 1215,
              QStringLiteral("Add any food that is missing. Each new food goes into the \"My Foods\" list, apart "
                             "from the pre-loaded foods, and any pre-loaded food can be copied into \"My Foods\" "
                             "to keep your favorites together.")),
        panel(240, 4560, 4695, 495,
              QStringLiteral("Add your own foods through \"Foods and Meals...\" on the Settings menu.")),
        picture(5760, 3000, 188, 129, QStringLiteral("lesson_settings_foods.gif")),
    };
    return page;
}

LessonPage foodSetup()
{
    LessonPage page;
    page.title = QStringLiteral("Using the Food Setup Window  (Step 3 of 13)");
    page.items = {
        caption(1485, 120, 3495, QStringLiteral("Selecting the Food List")),
        panel(1485, 480, 3495, 810,
              QStringLiteral("Shows \"Pre-Loaded Foods\", those that came with the program, or \"My Foods\", your "
                             "own.")),
        caption(5640, 120, 3495, QStringLiteral("Selecting a Food Group")),
        panel(5640, 480, 3495, 855,
              QStringLiteral("Limits the list to one food group, or shows all groups when you are not sure of a "
                             "food's group.")),
        picture(240, 1440, 317, 221, QStringLiteral("lesson_food_setup.gif")),
        caption(5640, 1500, 3495, QStringLiteral("Adding Your Own Foods")),
        panel(5640, 1860, 3495, 615,
              QStringLiteral("This button adds a custom food, which goes into \"My Foods\".")),
        caption(5640, 2670, 3495, QStringLiteral("Copying a Food to the \"My Foods\" List")),
        panel(5640, 3030, 3495, 810,
              QStringLiteral("Copies a pre-loaded food into \"My Foods\": change the copy while the pre-loaded "
                             "entry stays as it was.")),
        caption(5640, 4020, 3495, QStringLiteral("Using the Dual-Row Format")),
        panel(5640, 4380, 3495, 585,
              QStringLiteral("Each food takes two rows: the description above, its values below.")),
    };
    page.connectors = {
        connector({QPoint(2500, 1290), QPoint(1740, 1710)}),
        connector({QPoint(5640, 907), QPoint(5400, 907), QPoint(4140, 1710)}),
        connector({QPoint(5640, 2152), QPoint(4850, 2152)}),
        connector({QPoint(5640, 3435), QPoint(5400, 3435), QPoint(4850, 2962)}),
        connector({QPoint(5640, 4147), QPoint(5400, 4147), QPoint(3240, 3240)}),
    };
    return page;
}

LessonPage customFoods()
{
    LessonPage page;
    page.title = QStringLiteral("Adding Your Own Custom Foods  (Step 4 of 13)");
    page.items = {
        caption(240, 120, 4335, QStringLiteral("Preparing to Add Your Own Foods")),
        panel(240, 480, 4335, 1215,
              QStringLiteral("To add a food, copy the nutrition label from its box or container. For a "
                             "restaurant's food, the restaurant or its web site gives the values.")),
        picture(960, 1440, 191, 237, QStringLiteral("lesson_nutrition_label.gif")),
        caption(4920, 120, 4200, QStringLiteral("Adding a New Food")),
        picture(4920, 480, 81, 25, QStringLiteral("lesson_new_food_button.gif")),
        panel(6240, 480, 2895, 495, QStringLiteral("New adds a custom food to the \"My Foods\" list.")),
        panel(4920, 960, 4200, 885,
              QStringLiteral("A window then opens for the food's description and values. Include the serving size "
                             "in the description, and choose a fitting food group from the list.")),
        picture(4950, 2025, 278, 198, QStringLiteral("lesson_new_food.gif")),
    };
    return page;
}

LessonPage nutritionalValues()
{
    LessonPage page;
    page.title = QStringLiteral("Entering Nutritional Values for a Custom Food (Step 5 of 13)");
    page.items = {
        picture(210, 120, 287, 291, QStringLiteral("lesson_nutrient_fields.gif")),
        caption(4920, 120, 4200, QStringLiteral("Entering the Nutritional Values")),
        panel(4920, 525, 4200, 885,
              QStringLiteral("The nutrients come in the order of most US food labels. Type only the number, never "
                             "the unit (\"g\", \"mg\").")),
        panel(4920, 1470, 4200, 885,
              QStringLiteral("As you enter total fat, carbohydrates and protein, the calories from each and their "
                             "share of the calories are worked out for you.")),
        caption(4920, 2520, 4200, QStringLiteral("Percentage of Daily Value")),
        panel(4920, 2925, 4200, 885,
              QStringLiteral("Many labels give only the \"% DV\" of some nutrients. The \"Enter % D.V.\" button "
                             "takes those percentages and works out the amounts.")),
        panel(4920, 3855, 4200, 675,
              QStringLiteral("The \"Calculate Now\" button works out the calories from fat, carbohydrates and "
                             "protein again.")),
    };
    return page;
}

LessonPage aboutTargets()
{
    LessonPage page;
    page.title = QStringLiteral("About the Daily Nutritional Targets  (Step 6 of 13)");
    page.items = {
        caption(240, 120, 4425, QStringLiteral("About the Nutritional Targets")),
        panel(240, 480, 4425, 1050,
              QStringLiteral("Set a daily target for each nutrient: a limit, such as the carbohydrates of a "
                             "low-carbohydrate diet, or an amount to reach, such as a vitamin.")),
        panel(240, 1620, 4425, 435,
              QStringLiteral("They give the journal's \"Over or Under Target\" totals.")),
        picture(4845, 120, 294, 173, QStringLiteral("lesson_journal_targets.gif")),
        caption(240, 3015, 4425, QStringLiteral("Choosing Your Nutritional Targets")),
        panel(240, 3375, 4425, 855,
              QStringLiteral("A new profile starts with the recommended daily allowances for its age group as "
                             "targets. Change them to suit your diet.")),
        panel(240, 4305, 4425, 480,
              QStringLiteral("Choose preset targets, or create your own, through \"Nutritional Targets...\" on the "
                             "Settings menu.")),
        picture(5745, 3000, 188, 129, QStringLiteral("lesson_settings_targets.gif")),
    };
    page.connectors = {
        connector({QPoint(4665, 1837), QPoint(6345, 2415)}),
    };
    return page;
}

LessonPage targetsWindow()
{
    LessonPage page;
    page.title = QStringLiteral("Selecting and Creating Nutritional Targets  (Step 7 of 13)");
    page.items = {
        picture(240, 1170, 320, 196, QStringLiteral("lesson_targets_window.gif")),
        caption(5640, 120, 3495, QStringLiteral("Selecting Targets for Your Profile")),
        panel(5640, 480, 3495, 450, QStringLiteral("Choose the target set of the profile loaded.")),
        caption(5640, 1065, 3495, QStringLiteral("Creating Your Own Target Values")),
        panel(5640, 1425, 3495, 810,
              QStringLiteral("For dietary needs of your own, \"New\" creates a set; then enter the target of each "
                             "nutrient.")),
        caption(5640, 2430, 3495, QStringLiteral("Your Target Values by Nutrient")),
        panel(5640, 2790, 3495, 615,
              QStringLiteral("Type the targets here, one value for each nutrient you watch.")),
        caption(5640, 3570, 3495, QStringLiteral("When No Target Exists for Nutrient")),
        panel(5640, 3930, 3495, 1050,
              QStringLiteral("Not every nutrient needs a target: \"N\" or an empty value means there is none.")),
    };
    page.connectors = {
        connector({QPoint(5640, 705), QPoint(5400, 705), QPoint(2490, 1470)}),
        connector({QPoint(5640, 1830), QPoint(5400, 1830), QPoint(5400, 1110), QPoint(3930, 1110), QPoint(3930, 1470)}),
        connector({QPoint(5640, 3097), QPoint(5400, 3097), QPoint(4890, 2475)}),
        connector({QPoint(5640, 4455), QPoint(5400, 4455), QPoint(4890, 3825)}),
    };
    return page;
}

LessonPage aboutNutrients()
{
    LessonPage page;
    page.title = QStringLiteral("About the Nutrients and Creating Your Own  (Step 8 of 13)");
    page.items = {
        caption(240, 120, 5415, QStringLiteral("About the Nutrients")),
        panel(240, 480, 5415, 975,
              QStringLiteral("More than 25 nutrients are available. The journal has room for ten per food: choose "
                             "them and put them in order, the most important furthest left.")),
        picture(6240, 120, 166, 187, QStringLiteral("lesson_nutrient_selections.gif")),
        caption(240, 1680, 5415, QStringLiteral("For Special Diets with Special Nutrients")),
        panel(240, 2040, 5415, 975,
              QStringLiteral("A diet that counts points, or a value the program lacks, is served by custom "
                             "nutrients: enter their values in the food setup and track them like the others.")),
        caption(240, 3240, 5415, QStringLiteral("Opening the \"Nutrient Selections\" Window")),
        panel(240, 3600, 5415, 855,
              QStringLiteral("You first choose the nutrients in the setup wizard at the first start. Change them "
                             "at any time through \"Nutrient Selections...\" on the Settings menu.")),
        picture(6105, 3120, 188, 129, QStringLiteral("lesson_settings_nutrients.gif")),
    };
    return page;
}

LessonPage nutrientSelections()
{
    LessonPage page;
    page.title = QStringLiteral("Working with the Nutrient Selections Window  (Step 9 of 13)");
    page.items = {
        panel(240, 120, 1800, 675,
              QStringLiteral("The journal shows the nutrients from left to right in this order.")),
        panel(3480, 120, 1800, 615,
              QStringLiteral("The short name is the nutrient's column title in the journal.")),
        picture(1800, 765, 337, 54, QStringLiteral("lesson_nutrient_row.gif")),
        panel(1185, 1635, 2475, 840,
              QStringLiteral("Pick the nutrient from this list. Changing it loses none of the data entered "
                             "before.")),
        panel(6660, 1620, 2595, 840,
              QStringLiteral("Tick for daily totals. For some values, percentages for instance, a total makes no "
                             "sense.")),
        caption(240, 2565, 5535, QStringLiteral("Creating a Custom Nutrient for Special Diets")),
        panel(240, 2925, 5535, 615,
              QStringLiteral("Five \"Custom Value\" nutrients are free for your own. Choose \"Custom Value 1\" in "
                             "place of a current nutrient to set up the first.")),
        panel(240, 3645, 5535, 1095,
              QStringLiteral("For example, to track a diet programme's points as the journal's first column: choose "
                             "\"Custom Value 1\" for nutrient 1, type a short name such as \"Pts\", close the "
                             "window, and enter the points of each food in the food setup.")),
        picture(6000, 2565, 145, 167, QStringLiteral("lesson_nutrient_list.gif")),
        picture(8280, 2565, 54, 20, QStringLiteral("lesson_short_name.gif")),
        smallPrint(240, 4920, 5535, 255,
                   QStringLiteral("Points-based diet programmes are trademarks of their respective owners.")),
    };
    page.connectors = {
        connector(CalloutRed, {QPoint(1140, 795), QPoint(1140, 900), QPoint(2325, 1035)}),
        connector(CalloutRed, {QPoint(4380, 735), QPoint(5670, 1035)}),
        connector(CalloutRed, {QPoint(3000, 1635), QPoint(4005, 1365)}),
        connector(CalloutRed, {QPoint(7300, 1620), QPoint(6450, 1305)}),
    };
    return page;
}

LessonPage aboutRecipes()
{
    LessonPage page;
    page.title = QStringLiteral("About Recipes in Trimlog Vexa  (Step 10 of 13)");
    page.items = {
        caption(240, 120, 4695, QStringLiteral("Grouping Foods Together with Recipes")),
        panel(240, 480, 4695, 1215,
              QStringLiteral("Meals you eat often can be grouped into one recipe for the journal: fewer journal "
                             "entries, and quicker to add.")),
        panel(240, 1800, 4695, 975,
              QStringLiteral("Recipes are unlimited and the program keeps their nutrient totals up to date: when a "
                             "food's values change, every recipe that holds it follows.")),
        picture(5400, 120, 246, 169, QStringLiteral("lesson_recipe_setup_small.gif")),
        caption(240, 3000, 4695, QStringLiteral("Creating Recipes")),
        panel(240, 3360, 4695, 975,
              QStringLiteral("Make recipes through \"Recipes...\" on the Settings menu, which opens the Recipe "
                             "Setup window shown in the next step.")),
        picture(5760, 3000, 188, 129, QStringLiteral("lesson_settings_recipes.gif")),
    };
    return page;
}

LessonPage recipeSetup()
{
    LessonPage page;
    page.title = QStringLiteral("Using the Recipe Setup Window  (Step 11 of 13)");
    page.items = {
        caption(240, 120, 2505, QStringLiteral("Selecting a Recipe")),
        panel(240, 450, 2505, 585,
              QStringLiteral("Pick a recipe here to see or change its ingredients below.")),
        caption(3690, 120, 3375, QStringLiteral("Creating a New Recipe")),
        panel(3690, 450, 3510, 465, QStringLiteral("New creates a recipe; give it a meaningful name.")),
        picture(285, 1230, 317, 218, QStringLiteral("lesson_recipe_setup.gif")),
        caption(5640, 975, 3495, QStringLiteral("The # Servings in the Recipe")),
        panel(5640, 1305, 3495, 435,
              QStringLiteral("Enter the total number of pieces, slices or portions it makes.")),
        caption(5640, 1890, 3495, QStringLiteral("Adding Foods to the Recipe")),
        panel(5640, 2220, 3495, 435, QStringLiteral("This New button adds a food to the recipe.")),
        caption(5640, 2820, 3495, QStringLiteral("The List of Ingredients/Foods Used")),
        panel(5640, 3150, 3495, 810,
              QStringLiteral("The foods of the recipe are listed here; you can change the servings of each.")),
        caption(5640, 4125, 3495, QStringLiteral("The Nutrient Totals")),
        panel(5640, 4455, 3495, 645,
              QStringLiteral("The totals for one serving of the recipe, updated as the recipe changes.")),
    };
    page.connectors = {
        connector({QPoint(1500, 1035), QPoint(2040, 1500)}),
        connector({QPoint(4500, 915), QPoint(3480, 1500)}),
        connector({QPoint(5640, 1522), QPoint(4935, 1875)}),
        connector({QPoint(5640, 2437), QPoint(4935, 2235)}),
        connector({QPoint(5640, 3555), QPoint(5400, 3555), QPoint(3285, 2880)}),
        connector({QPoint(5640, 4772), QPoint(5400, 4772), QPoint(3285, 4005)}),
    };
    return page;
}

LessonPage moreRecipeSetup()
{
    LessonPage page;
    page.title = QStringLiteral("More About Using the Recipe Setup Window  (Step 12 of 13)");
    page.items = {
        picture(270, 1215, 317, 218, QStringLiteral("lesson_recipe_setup.gif")),
        caption(5640, 120, 3495, QStringLiteral("Deleting a Recipe")),
        panel(5640, 480, 3495, 855,
              QStringLiteral("Delete removes the selected recipe, and with it every journal entry that uses the "
                             "recipe.")),
        caption(5640, 1440, 3495, QStringLiteral("Copying a Recipe")),
        panel(5640, 1800, 3495, 825,
              QStringLiteral("Copy duplicates the recipe: a start for a similar recipe with slightly different "
                             "foods.")),
        caption(5640, 2760, 3495, QStringLiteral("Removing a Food from a Recipe")),
        panel(5640, 3120, 3495, 645,
              QStringLiteral("This Delete button removes the selected food; the totals follow by themselves.")),
        caption(5640, 3900, 3495, QStringLiteral("Using Recipes as a Meal Plan")),
        panel(5640, 4290, 3495, 810,
              QStringLiteral("Make a meal plan you eat often into a recipe, so all its foods become one item that "
                             "is easy to select.")),
    };
    page.connectors = {
        connector({QPoint(5640, 907), QPoint(5400, 907), QPoint(4065, 1485)}),
        connector({QPoint(5640, 2212), QPoint(5400, 2212), QPoint(5400, 1150), QPoint(4665, 1150), QPoint(4665, 1485)}),
        connector({QPoint(5640, 3442), QPoint(5400, 3442), QPoint(4920, 2490)}),
    };
    return page;
}

LessonPage complete()
{
    return closingPage({
        QStringLiteral("Great work! You now know how to add custom foods, choose the nutrients that matter to "
                       "you and create recipes that make the journal quicker to use."),
        QRect(3000, 240, 4815, 1095),
        QRect(3000, 1440, 4575, 735),
    });
}

} // namespace
} // namespace lesson5

Lesson basLesson5()
{
    using namespace lesson5;
    Lesson lesson;
    lesson.name = QStringLiteral("Adding Foods, Tracking Nutrients, and Creating Recipes");
    lesson.clientWidth = 9375;
    lesson.separatorTop = 5550;
    lesson.pages = {welcome(),       aboutFoods(),   foodSetup(),      customFoods(),      nutritionalValues(),
                    aboutTargets(),  targetsWindow(), aboutNutrients(), nutrientSelections(), aboutRecipes(),
                    recipeSetup(),   moreRecipeSetup(), complete()};
    return lesson;
}

} // namespace lessons
