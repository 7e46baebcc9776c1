/*
 * Builds the lesson on logging exercises: nine page functions each return a finished LessonPage,
 * and basLesson4 collects them in reading order under the lesson's name. The pages hold fixed text
 * and coordinates, with no state kept between calls. The layout closely follows the meals lesson,
 * but step 6 explains how calories are adjusted instead of how to search. A connector repeats
 * numbers derived from its panel's position and size, so a layout change usually touches both
 * lists of a page.
 */
#include "lessons/Lessons.h"

#include "lessons/CommonPages.h"
#include "lessons/PageItems.h"

// Lesson 4: exercises in the journal (and in the quick journal, which works the same way).
namespace lessons {

using namespace items;

namespace lesson4 {
namespace {

LessonPage welcome()
{
    // Values are matched by position, as title, picture, text, rectangle and number. The title
    // repeats the lesson name set in basLesson4, so a change of name has to be made in both
    // places.
    return welcomePage({
        QStringLiteral("Trimlog Vexa: Logging Your Exercises with the Journal  (Step 1 of 9)"),
        picture(240, 120, 201, 144, QStringLiteral("lesson_main_exercises.gif")),
        QStringLiteral("Welcome to the lesson on logging your exercises! It shows how to keep track of your "
                       "exercises and workouts in the journal, and how to use the Quick Journal for them: the two "
                       "are nearly identical."),
        QRect(3720, 120, 4815, 1575),
        1800,
    });
}

LessonPage anatomy()
{
    LessonPage page;
    page.title = QStringLiteral("Anatomy of the Journal  (Step 2 of 9)");
    // Everything explained stands in the right column, at x 5640. Each block must end before the
    // next caption: the exercise list panel ends at 3120 + 495 = 3615, and the totals caption
    // follows at 3720.
    page.items = {
        picture(480, 300, 317, 227, QStringLiteral("lesson_journal_exercises.gif")),
        caption(5640, 120, 3495, QStringLiteral("Viewing a Single Date vs All Dates")),
        panel(5640, 480, 3495, 975,
              QStringLiteral("Show one date or all dates in the journal. A single date suits entering the day's "
                             "exercises; all dates suits looking back over them later.")),
        caption(5640, 1620, 3495, QStringLiteral("Select a Date (in Single Date view)")),
        panel(5640, 1980, 3495, 615,
              QStringLiteral("With \"View Single Date\" on, type or pick a date here. The two scroll buttons move "
                             "a day at a time.")),
        caption(5640, 2760, 3495, QStringLiteral("Your Daily Exercises List")),
        panel(5640, 3120, 3495, 495, QStringLiteral("The exercises and workouts you add are listed here.")),
        caption(5640, 3720, 3495, QStringLiteral("The Daily Totals")),
        panel(5640, 4080, 3495, 810,
              QStringLiteral("Your minutes and calories burned are totalled for you, with the calories eaten in "
                             "meals and the day's net calories beside them.")),
    };
    // One connector per caption, from top to bottom. The start is 127 below the caption's top, so
    // the totals caption at y 3720 gives 3847. The level piece to x 5400 takes the line clear of
    // the text before it slants into the picture.
    page.connectors = {
        connector({QPoint(5640, 247), QPoint(5400, 247), QPoint(2180, 1265)}),
        connector({QPoint(5640, 1747), QPoint(5400, 1747), QPoint(3876, 1185)}),
        connector({QPoint(5640, 2887), QPoint(5400, 2887), QPoint(3310, 2340)}),
        connector({QPoint(5640, 3847), QPoint(5400, 3847), QPoint(3880, 3140)}),
    };
    return page;
}

LessonPage buttons()
{
    LessonPage page;
    page.title = QStringLiteral("The Buttons on the Exercises Tab  (Step 3 of 9)");
    // Three panels above the button strip and two below it. Edit Exercises starts at y 3600, not
    // at 3480 like Delete beside it, so its connector has a different start height too.
    page.items = {
        picture(960, 1800, 468, 89, QStringLiteral("lesson_exercise_buttons.gif")),
        panel(240, 720, 2235, 795,
              QStringLiteral("New adds an exercise entry, chosen from the complete list of exercises.")),
        panel(5040, 720, 1560, 795, QStringLiteral("Print prints the exercises shown.")),
        panel(7320, 720, 1800, 795,
              QStringLiteral("Today's Plan selects the exercises planned for this date.")),
        panel(960, 3480, 2115, 795,
              QStringLiteral("Delete removes the current row, or all the rows you have selected.")),
        panel(6240, 3600, 2355, 435,
              QStringLiteral("Edit Exercises shows and edits the list of exercises.")),
    };
    // In the order of the panels, each from the middle of the edge facing the buttons. Edit
    // Exercises gives x 6240 + 2355 / 2 = 7417, rounded down, and y 3600, its top edge. The upper
    // lines end at y 1950 and the lower ones at 2310, both below the picture's top at 1800.
    page.connectors = {
        connector({QPoint(1357, 1515), QPoint(1560, 1950)}),
        connector({QPoint(5820, 1515), QPoint(3810, 1950)}),
        connector({QPoint(8220, 1515), QPoint(7035, 1950)}),
        connector({QPoint(2017, 3480), QPoint(2685, 2310)}),
        connector({QPoint(7417, 3600), QPoint(5235, 2310)}),
    };
    return page;
}

// Needs no connectors, since each picture is placed beside its text. The words about the next step
// rely on addingExercises coming straight after this page.
LessonPage entries()
{
    LessonPage page;
    page.title = QStringLiteral("Working with Exercise Entries  (Step 4 of 9)");
    // The left column is tightly stacked: the panel about the window ends at 960 + 525 = 1485, and
    // the next caption starts at 1560. Longer text there means moving the caption and the panel
    // under it down by the same amount.
    page.items = {
        caption(240, 120, 4680, QStringLiteral("Adding New Exercise Entries into Your Journal")),
        picture(240, 480, 62, 27, QStringLiteral("lesson_new_button.gif")),
        panel(1320, 480, 3480, 405, QStringLiteral("New adds an exercise for the date shown.")),
        panel(240, 960, 4680, 525,
              QStringLiteral("A window then opens to select an exercise. The next step shows how to use it.")),
        picture(5160, 120, 256, 216, QStringLiteral("lesson_add_exercise_small.gif")),
        caption(240, 1560, 4680, QStringLiteral("Types of Exercise Lists")),
        panel(240, 1920, 4560, 1485,
              QStringLiteral("Your own exercises and workouts are in the list \"My Exercises\"; the exercises that "
                             "come with the program are in \"Pre-Loaded Exercises\". This matters not when you "
                             "choose exercises for the journal, but when you edit an exercise's setup.")),
        picture(240, 3720, 310, 78, QStringLiteral("lesson_exercise_rows.gif")),
        caption(5160, 3720, 3840, QStringLiteral("Editing Your Exercise Entries")),
        panel(5160, 4080, 3840, 885,
              QStringLiteral("Entries stay editable after you add them: correct the minutes, pace, calories and "
                             "the rest by clicking in the field.")),
    };
    return page;
}

LessonPage addingExercises()
{
    LessonPage page;
    page.title = QStringLiteral("Adding Exercises and Workouts to Your Journal  (Step 5 of 9)");
    // The panels are placed around the picture, two on the left, one on the right and two below,
    // and listed in the order in which the connectors are given.
    page.items = {
        picture(2640, 120, 308, 260, QStringLiteral("lesson_add_exercise.gif")),
        panel(360, 465, 1680, 435, QStringLiteral("Enter or choose a date, if needed.")),
        panel(360, 1560, 1695, 735,
              QStringLiteral("Enter the number of minutes for the selected exercise.")),
        panel(7680, 3585, 1440, 465, QStringLiteral("Adds a custom exercise.")),
        panel(960, 4200, 2280, 915,
              QStringLiteral("Click to select an exercise. A double click adds it to the journal and closes the "
                             "window.")),
        panel(4710, 4200, 2280, 795,
              QStringLiteral("OK closes the window and adds the selected exercise to your journal.")),
    };
    // Side panels start their connector at half height: the minutes panel gives x 360 + 1695 =
    // 2055 and y 1560 + 735 / 2 = 1927. That line then climbs at x 2400, between panel and
    // picture, passes over the picture at y 60, above its top at 120, and comes down at x 5190.
    // Moving the picture up would close that passage. The two bottom panels start from the middle
    // of their top edge, such as 960 + 2280 / 2 = 2100.
    page.connectors = {
        connector({QPoint(2040, 682), QPoint(3210, 495)}),
        connector({QPoint(2055, 1927), QPoint(2400, 1927), QPoint(2400, 60), QPoint(5190, 60), QPoint(5190, 495)}),
        connector({QPoint(7680, 3817), QPoint(7170, 3690)}),
        connector({QPoint(2100, 4200), QPoint(4140, 1920)}),
        connector({QPoint(5850, 4200), QPoint(4515, 3840)}),
    };
    return page;
}

// Explains in words how weight and minutes change the calories; nothing is calculated here. The
// reference weight of 150 pounds (68 kg) is plain text, so it has to be kept in step by hand with
// the weight the exercise data is based on.
LessonPage adjusting()
{
    LessonPage page;
    page.title = QStringLiteral("Automatically Adjusting the Calories Burned  (Step 6 of 9)");
    // The picture is the same file at the same size as on the page for adding exercises, but
    // placed at x 4440 instead of 2640. Points aimed at it there would have to be shifted by 1800
    // to hit the same spot here.
    page.items = {
        caption(240, 120, 3975, QStringLiteral("Adjustments for Calories Burned")),
        panel(240, 480, 3855, 975,
              QStringLiteral("The more you weigh, the more calories exercise burns. Fixed calories for the "
                             "pre-loaded exercises would grow wrong as you lose weight, so the program does not "
                             "leave them fixed.")),
        panel(240, 1575, 3855, 1455,
              QStringLiteral("It adjusts the calories burned to your weight on that day. For this, the calories of "
                             "the pre-loaded exercises are those of a person weighing 150 pounds (68 kg); enter "
                             "your custom exercises the same way.")),
        panel(240, 3075, 3855, 615,
              QStringLiteral("Clear the tick box before OK to leave an exercise's calories as they are.")),
        caption(240, 3840, 3975, QStringLiteral("It Adjusts for Minutes as Well")),
        panel(240, 4200, 3855, 855,
              QStringLiteral("The calories are scaled to the minutes you enter, too: select the exercise, enter the "
                             "minutes, and the program does the arithmetic.")),
        picture(4440, 120, 308, 260, QStringLiteral("lesson_add_exercise.gif")),
    };
    // Joins the text about the tick box to the picture. It starts at the right edge of that panel,
    // x 240 + 3855 = 4095, at half height, y 3075 + 615 / 2 = 3382. The other panels describe
    // behaviour and point at nothing.
    page.connectors = {
        connector({QPoint(4095, 3382), QPoint(4650, 3300)}),
    };
    return page;
}

LessonPage plannedExercises()
{
    LessonPage page;
    page.title = QStringLiteral("Selecting Pre-Planned Exercises and Workouts  (Step 7 of 9)");
    // Two panels share one sentence here, broken after the words "a window in" so that it can
    // begin beside the button picture and go on below it at full width. Changing one half means
    // checking the other.
    page.items = {
        caption(240, 120, 3975, QStringLiteral("Adding Planned Exercises Into Your Journal")),
        panel(240, 480, 3840, 405,
              QStringLiteral("Add the day's planned exercises in a moment.")),
        picture(240, 900, 94, 26, QStringLiteral("lesson_todays_plan_button.gif")),
        panel(1800, 900, 2280, 405, QStringLiteral("This button brings up a window in")),
        panel(240, 1290, 3840, 285, QStringLiteral("which you select the exercises you planned.")),
        panel(240, 1620, 3840, 855,
              QStringLiteral("Tick the exercises you did as planned and click OK. They are added to your "
                             "journal.")),
        caption(240, 2595, 3975, QStringLiteral("More About Selecting Planned Exercises")),
        panel(240, 2955, 3840, 885,
              QStringLiteral("The planned exercises you select move from the planner to the journal; the others "
                             "stay in the planner.")),
        picture(4440, 120, 312, 267, QStringLiteral("lesson_planned_exercises.gif")),
    };
    return page;
}

LessonPage tips()
{
    LessonPage page;
    page.title = QStringLiteral("Additional Tips for Working With Exercises (Step 8 of 9)");
    // The tips are stacked by their first number, with the height as the third. The gaps differ
    // with the length of the text: the tip on Esc needs 285 and ends at 3810 + 285 = 4095, before
    // the last one at 4230. The picture comes last in the same chain and stands right of the tips,
    // at x 6195.
    page.items << bulletTip(240, 5400, 405,
                            QStringLiteral("The journal's fields work like a spreadsheet: click in a cell and "
                                           "change its value."))
               << bulletTip(840, 5400, 435, QStringLiteral("The arrow keys or the Tab key move between cells and rows."))
               << bulletTip(1440, 5280, 495,
                            QStringLiteral("The journal opens on the date you last used in the calendar or the "
                                           "planner."))
               << bulletTip(2040, 5385, 855,
                            QStringLiteral("To copy exercises to another day, select the rows, right-click and "
                                           "choose \"Copy Row(s)\" then \"Normal Copy\". Go to the other day, "
                                           "right-click in the list and choose \"Paste Row(s)\"."))
               << bulletTip(3015, 5280, 615,
                            QStringLiteral("Some cells show a small button when you enter them, which drops down a "
                                           "list. The \"Exercise Description\" field is one."))
               << bulletTip(3810, 5400, 285, QStringLiteral("Press Esc once to undo the changes to the current field."))
               << bulletTip(4230, 5400, 435,
                            QStringLiteral("Press Esc again to undo the changes to the whole row, but only before "
                                           "you leave the row."))
               << picture(6195, 60, 197, 334, QStringLiteral("lesson_exercise_grid_tall.gif"));
    return page;
}

LessonPage complete()
{
    // The rectangles match those of the meals lesson, so both lessons end with the same layout.
    // The text given fills one of them; a longer one has to fit a height of 1095, as the second
    // rectangle begins 105 below.
    return closingPage({
        QStringLiteral("Well done! You now know how to track your exercises and workouts in the journal and, the "
                       "Quick Journal being so similar, in the Quick Journal as well."),
        QRect(3000, 240, 4815, 1095),
        QRect(3000, 1440, 4575, 735),
    });
}

} // namespace
} // namespace lesson4

// Has external linkage, unlike the page functions, which the unnamed namespace keeps private to
// this source file. The local using directive lets the short page names below refer to those of
// lesson4.
Lesson basLesson4()
{
    using namespace lesson4;
    Lesson lesson;
    lesson.name = QStringLiteral("Logging Your Exercises with the Journal");
    // Pages appear in this order, which has to agree with the step numbers typed into the titles.
    // The entries page must also stay directly before addingExercises, because its text refers to
    // the next step.
    lesson.pages = {welcome(), anatomy(), buttons(), entries(), addingExercises(), adjusting(), plannedExercises(),
                    tips(), complete()};
    return lesson;
}

} // namespace lessons
