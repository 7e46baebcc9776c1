/*
 * Builds the lesson on logging meals as plain data: nine pages of text, pictures and connector
 * lines, returned as one Lesson by basLesson3. Each page has its own function without arguments;
 * these functions share no state and do not call one another, so the list in basLesson3 alone
 * decides the page order. The first and last pages go through welcomePage and closingPage, while
 * the seven between fill in a LessonPage directly. Positions are literal numbers, and nothing ties
 * a connector to the panel it starts from, so the two have to be moved together by hand.
 */
#include "lessons/Lessons.h"

#include "lessons/CommonPages.h"
#include "lessons/PageItems.h"

// Lesson 3: meals in the journal (and in the quick journal, which works the same way).
namespace lessons {

using namespace items;

namespace lesson3 {
namespace {

LessonPage welcome()
{
    // The braces fill the argument by position, so the order has to stay: title, picture, text,
    // rectangle, number. The rectangle starts at x 3720 to leave room for the picture on the left.
    return welcomePage({
        QStringLiteral("Trimlog Vexa: Logging Your Meals with the Journal  (Step 1 of 9)"),
        picture(240, 120, 201, 139, QStringLiteral("lesson_main_meals.gif")),
        QStringLiteral("Welcome to the lesson on logging your meals! It shows how to keep track of your daily "
                       "meals and snacks in the journal, and how to use the Quick Journal for them: the two are "
                       "nearly identical."),
        QRect(3720, 120, 4815, 1575),
        1800,
    });
}

// Puts the screen picture on the left and the explanations in a column at x 5640, with the water
// intake below the picture. Each caption sits 360 above its panel, for example 3915 and 4275, so a
// caption and its panel should be shifted by the same amount.
LessonPage anatomy()
{
    LessonPage page;
    page.title = QStringLiteral("Anatomy of the Journal  (Step 2 of 9)");
    // The size given to the picture, 320 by 222, is on a smaller scale than the positions. Read as
    // positions it would end the picture at x 725, yet the connectors below point into it as far
    // right as x 3834.
    page.items = {
        picture(405, 345, 320, 222, QStringLiteral("lesson_journal_meals.gif")),
        caption(5640, 120, 3495, QStringLiteral("Viewing a Single Date vs All Dates")),
        panel(5640, 480, 3495, 975,
              QStringLiteral("Show one date or all dates in the journal. A single date suits entering the day's "
                             "meals; all dates suits looking back over them later.")),
        caption(5640, 1620, 3495, QStringLiteral("Select a Date (in Single Date view)")),
        panel(5640, 1980, 3495, 615,
              QStringLiteral("With \"View Single Date\" on, type or pick a date here. The two scroll buttons move "
                             "a day at a time.")),
        caption(5640, 2760, 3495, QStringLiteral("Your Foods and Meals List")),
        panel(5640, 3120, 3495, 615,
              QStringLiteral("The foods and meals you add are listed here, each with up to ten nutrients.")),
        caption(1650, 3915, 2820, QStringLiteral("Your Daily Water Intake")),
        panel(1650, 4275, 2880, 810,
              QStringLiteral("Enter the day's water here; the buttons raise and lower the value.")),
        caption(5640, 3915, 3495, QStringLiteral("The Daily Nutrient Totals")),
        panel(5640, 4275, 3495, 810,
              QStringLiteral("Each nutrient's daily total is worked out for you; below it the totals are compared "
                             "with your targets.")),
    };
    // The connectors follow the order of the captions. Those from the right column start at the
    // caption's left edge, 127 below its top: the caption at y 1620 gives 1747. They first run
    // level to x 5400 and then slant into the picture. The one for the water intake leaves the top
    // edge of its caption at y 3915 and goes straight up.
    page.connectors = {
        connector({QPoint(5640, 247), QPoint(5400, 247), QPoint(2120, 1290)}),
        connector({QPoint(5640, 1747), QPoint(5400, 1747), QPoint(3834, 1211)}),
        connector({QPoint(5640, 2887), QPoint(5400, 2887), QPoint(3260, 2340)}),
        connector({QPoint(2000, 3915), QPoint(1780, 3490)}),
        connector({QPoint(5640, 4042), QPoint(5400, 4042), QPoint(3830, 3100)}),
    };
    return page;
}

LessonPage buttons()
{
    LessonPage page;
    page.title = QStringLiteral("The Buttons on the Meals Tab  (Step 3 of 9)");
    // The panels stand in two rows around the strip of buttons at y 1800: the upper row ends at
    // 720 + 795 = 1515, and the lower one starts at 3480. The gaps between are where the
    // connectors run.
    page.items = {
        picture(675, 1800, 480, 104, QStringLiteral("lesson_meals_buttons.gif")),
        panel(165, 720, 2115, 795,
              QStringLiteral("New adds a meal or food entry, chosen from the complete list of foods.")),
        panel(4680, 720, 1680, 795, QStringLiteral("Print prints the meals and foods shown.")),
        panel(7080, 720, 1800, 795,
              QStringLiteral("Today's Plan selects the meals planned for this date.")),
        panel(720, 3480, 2115, 795,
              QStringLiteral("Delete removes the current row, or all the rows you have selected.")),
        panel(5880, 3480, 2580, 1080,
              QStringLiteral("More Settings reaches other food options: editing the foods, the recipes, your "
                             "daily targets or the nutrients you track.")),
    };
    // One connector for each panel, in the same order. Each starts at the middle of the panel edge
    // that faces the picture. For the first panel that is x 165 + 2115 / 2 = 1222, rounded down,
    // and y 720 + 795 = 1515; the lower panels use their top edge, y 3480. A panel that is moved
    // or resized needs a new start point here.
    page.connectors = {
        connector({QPoint(1222, 1515), QPoint(1275, 1950)}),
        connector({QPoint(5520, 1515), QPoint(3525, 1950)}),
        connector({QPoint(7980, 1515), QPoint(6825, 1950)}),
        connector({QPoint(1777, 3480), QPoint(2400, 2310)}),
        connector({QPoint(7170, 3480), QPoint(4950, 2310)}),
    };
    return page;
}

// This page has no connectors: the small pictures stand next to the text they belong to. Its text
// promises that the next step shows how to find a food, so addingFoods has to follow it in
// basLesson3.
LessonPage entries()
{
    LessonPage page;
    page.title = QStringLiteral("Working with Food Entries  (Step 4 of 9)");
    // Two columns, at x 240 and x 5160. The widest item on the left ends at 240 + 4680 = 4920, so
    // widening it by more than 240 would run into the right column.
    page.items = {
        caption(240, 120, 4680, QStringLiteral("Adding New Food Entries into Your Journal")),
        picture(240, 480, 62, 27, QStringLiteral("lesson_new_button.gif")),
        panel(1320, 480, 3480, 405, QStringLiteral("New adds a food entry for the date shown.")),
        panel(240, 960, 4680, 645,
              QStringLiteral("A window then opens to choose a food or meal. The next step shows how to find one "
                             "in it.")),
        picture(5160, 120, 256, 194, QStringLiteral("lesson_add_food_small.gif")),
        caption(240, 1800, 4680, QStringLiteral("Types of Food Lists")),
        panel(240, 2160, 4560, 1245,
              QStringLiteral("The food list \"My Foods\" holds your own foods, \"My Recipes\" your recipes, and "
                             "\"Pre-Loaded Foods\" the 1,700 or so foods that come with the program.")),
        picture(240, 3720, 310, 77, QStringLiteral("lesson_food_rows.gif")),
        caption(5160, 3720, 3840, QStringLiteral("Editing Your Food Entries")),
        panel(5160, 4080, 3840, 885,
              QStringLiteral("Entries stay editable after you add them: correct the meal type, the serving size or "
                             "a nutrient by clicking in the field.")),
    };
    return page;
}

LessonPage addingFoods()
{
    LessonPage page;
    page.title = QStringLiteral("Adding Foods and Meals to Your Journal  (Step 5 of 9)");
    // The panels form a ring around the picture: the left ones end at x 2100 at the latest, the
    // bottom ones start at y 4260 or lower, and the right ones start at x 7560. The free strips
    // between them and the picture carry the bent connectors.
    page.items = {
        picture(2685, 405, 308, 234, QStringLiteral("lesson_add_food.gif")),
        panel(360, 120, 1680, 435, QStringLiteral("Enter or choose a date, if needed.")),
        panel(285, 690, 1815, 615, QStringLiteral("Choose the meal type, such as breakfast, lunch or dinner.")),
        panel(165, 1410, 1890, 1425,
              QStringLiteral("The food list narrows the list to the pre-loaded foods, your own foods or your "
                             "recipes.")),
        panel(255, 3060, 1785, 1230,
              QStringLiteral("Select a food and click the button beside the list to put it in your journal. A "
                             "double click does the same.")),
        panel(2505, 4260, 2745, 915,
              QStringLiteral("Enter the number of servings, or pick one with the \"...\" button. Servings can be "
                             "decimals, such as 1, 1.5, 2 or 2.5.")),
        panel(5820, 4290, 1755, 795,
              QStringLiteral("Adds a custom food or meal; it goes into \"My Foods\".")),
        panel(7560, 15, 1695, 705, QStringLiteral("Shows only the foods of the group selected.")),
        panel(7560, 1020, 1440, 1680,
              QStringLiteral("Sorts the list by description or by any nutrient, highest or lowest first.")),
        panel(7560, 3030, 1545, 1155,
              QStringLiteral("The \"A-Z\" button at the far left opens a letter bar to jump to a letter.")),
    };
    // Listed in the order of the nine panels, so the third connector belongs to the third panel.
    // Side panels mostly start theirs at half height: the date panel gives x 360 + 1680 = 2040 and
    // y 120 + 435 / 2 = 337. The meal type connector turns up at x 2400, between panel and
    // picture, then runs right at y 590 to come down on its target from above.
    page.connectors = {
        connector({QPoint(2040, 337), QPoint(3255, 780)}),
        connector({QPoint(2100, 997), QPoint(2400, 997), QPoint(2400, 590), QPoint(5235, 590), QPoint(5235, 780)}),
        connector({QPoint(2055, 2122), QPoint(2400, 2122), QPoint(3465, 1290)}),
        connector({QPoint(2040, 3150), QPoint(4200, 2500)}),
        connector({QPoint(3795, 4260), QPoint(3795, 3615)}),
        connector({QPoint(6500, 4290), QPoint(5010, 3885)}),
        connector({QPoint(7560, 367), QPoint(7215, 1290)}),
        connector({QPoint(7560, 1860), QPoint(7215, 1530)}),
        // round the picture's foot, so as not to cross the letter bar
        connector({QPoint(7560, 3607), QPoint(7380, 3607), QPoint(7380, 4080), QPoint(2280, 4080), QPoint(2280, 3225),
                   QPoint(2775, 3225)}),
    };
    return page;
}

LessonPage searching()
{
    LessonPage page;
    page.title = QStringLiteral("Adding Foods and Meals by Searching on a Name  (Step 6 of 9)");
    // The first four panels explain controls in the picture and have connectors. The tips at the
    // lower right are general advice, so they have a caption instead and no connector.
    page.items = {
        picture(2640, 90, 308, 234, QStringLiteral("lesson_add_food_search.gif")),
        panel(120, 180, 1920, 675, QStringLiteral("This tab searches for a food by its name.")),
        panel(120, 1095, 1920, 1515,
              QStringLiteral("Type the name, or part of it. The singular works best: search for \"muffin\" rather "
                             "than \"muffins\".")),
        panel(7680, 1005, 1440, 1455,
              QStringLiteral("This button starts the search. Enter after the search term does the same.")),
        panel(465, 3795, 3300, 1035,
              QStringLiteral("Select a result and click this button to add it to your journal. The window stays "
                             "open for another search, or for the Food Groups tab.")),
        caption(4440, 3960, 4695, QStringLiteral("Additional Tips for Searching")),
        panel(4440, 4290, 4575, 855,
              QStringLiteral("Try other names for a food: \"yam\" when \"sweet potato\" finds nothing, or "
                             "\"hotdog\", \"bun\" or \"roll\" instead of \"hotdog bun\".")),
    };
    // Same order as the first four panels. The last one starts at the panel's upper right corner,
    // x 465 + 3300 = 3765 and y 3795, not at the middle of an edge, because its target lies far up
    // to the right.
    page.connectors = {
        connector({QPoint(2040, 517), QPoint(4170, 735)}),
        connector({QPoint(2040, 1852), QPoint(2400, 1852), QPoint(3540, 1035)}),
        connector({QPoint(7680, 1732), QPoint(7440, 1732), QPoint(7140, 1035)}),
        connector({QPoint(3765, 3795), QPoint(6960, 2190)}),
    };
    return page;
}

LessonPage plannedMeals()
{
    LessonPage page;
    page.title = QStringLiteral("Selecting Pre-Planned Meals and Foods  (Step 7 of 9)");
    // The sentence about the button is split over two panels: the first part stands at x 1800, to
    // the right of the button picture, and the rest continues at x 240 below it. Reword or
    // translate both together, and keep the second directly under the first.
    page.items = {
        caption(240, 120, 3840, QStringLiteral("Adding Planned Meals Into Your Journal")),
        panel(240, 480, 3840, 405,
              QStringLiteral("Add the day's planned meals in a moment.")),
        picture(240, 900, 94, 26, QStringLiteral("lesson_todays_plan_button.gif")),
        panel(1800, 900, 2280, 405, QStringLiteral("This button brings up a window in")),
        panel(240, 1290, 3840, 285, QStringLiteral("which you select the meals you planned.")),
        panel(240, 1620, 3840, 1065,
              QStringLiteral("Tick the meals you ate as planned and click OK. They are added to your journal, "
                             "where you can still change any value.")),
        caption(240, 2820, 3840, QStringLiteral("More About Selecting Planned Meals")),
        panel(240, 3180, 3840, 885,
              QStringLiteral("The planned foods you select move from the planner to the journal; the others stay "
                             "in the planner.")),
        panel(240, 4095, 3840, 885,
              QStringLiteral("For a meal plan you eat often, a recipe rolls all its foods into one item that is "
                             "easy to select.")),
        picture(4440, 120, 312, 245, QStringLiteral("lesson_planned_meals.gif")),
    };
    return page;
}

LessonPage tips()
{
    LessonPage page;
    page.title = QStringLiteral("Additional Tips for Working With Meals  (Step 8 of 9)");
    // The first number of each tip is its vertical position, the second its width and the third
    // its height. A tip that grows must still end before the next one starts: the copying tip ends
    // at 2040 + 855 = 2895, and the next begins at 3015.
    page.items << bulletTip(240, 5400, 405,
                            QStringLiteral("The journal's fields work like a spreadsheet: click in a cell and "
                                           "change its value."))
               << bulletTip(840, 5400, 435, QStringLiteral("The arrow keys or the Tab key move between cells and rows."))
               << bulletTip(1440, 5280, 495,
                            QStringLiteral("The journal opens on the date you last used in the calendar or the "
                                           "planner."))
               << bulletTip(2040, 5385, 855,
                            QStringLiteral("To copy foods to another day, select the rows, right-click and choose "
                                           "\"Copy Row(s)\" then \"Normal Copy\". Go to the other day, right-click "
                                           "in the list and choose \"Paste Row(s)\"."))
               << bulletTip(3015, 5280, 615,
                            QStringLiteral("Some cells show a small button when you enter them, which drops down a "
                                           "list. The \"Meal Type\" field is one."))
               << bulletTip(3810, 5400, 285, QStringLiteral("Press Esc once to undo the changes to the current field."))
               << bulletTip(4230, 5400, 435,
                            QStringLiteral("Press Esc again to undo the changes to the whole row, but only before "
                                           "you leave the row."));
    // Stands to the right of the tips. With x 6195 it leaves room for their widths of up to 5400.
    page.items << picture(6195, 60, 196, 333, QStringLiteral("lesson_meals_grid_tall.gif"));
    return page;
}

LessonPage complete()
{
    // Two rectangles but a single text are passed, and no title, so the step number of this page
    // does not appear here. The first rectangle ends at y 240 + 1095 = 1335, just above the second
    // at 1440.
    return closingPage({
        QStringLiteral("Well done! You now know how to track your daily meals and snacks in the journal and, the "
                       "Quick Journal being so similar, in the Quick Journal as well."),
        QRect(3000, 240, 4815, 1095),
        QRect(3000, 1440, 4575, 735),
    });
}

} // namespace
} // namespace lesson3

// Builds the whole lesson anew on each call and returns it by value. The using directive stays
// inside the function so that page names such as welcome, which the exercise lesson uses too, do
// not spread into the lessons namespace.
Lesson basLesson3()
{
    using namespace lesson3;
    Lesson lesson;
    lesson.name = QStringLiteral("Logging Your Meals with the Journal");
    // The list order is the page order. The step numbers and the total of 9 are typed into the
    // titles, so adding, removing or moving a page means correcting the titles in the page
    // functions as well.
    lesson.pages = {welcome(), anatomy(), buttons(), entries(), addingFoods(), searching(), plannedMeals(), tips(),
                    complete()};
    return lesson;
}

} // namespace lessons
