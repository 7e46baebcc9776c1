#include "lessons/Lessons.h"

#include "lessons/CommonPages.h"
#include "lessons/PageItems.h"

// Lesson 1: a first tour of the program for a new user.
namespace lessons {

using namespace items;

namespace lesson1 {
namespace {

LessonPage welcome()
{
    return welcomePage({
        QStringLiteral("Trimlog Vexa: Introduction and Feature Overview (Step 1 of 8)"),
        picture(240, 120, 201, 144, QStringLiteral("lesson_main_calendar.gif")),
        QStringLiteral("Welcome to the Introduction and Feature Overview! This short lesson shows you the "
                       "essentials of Trimlog Vexa, so that you can start using the program right away."),
        QRect(3720, 240, 4815, 1095),
    });
}

LessonPage gettingAround()
{
    LessonPage page;
    page.title = QStringLiteral("Getting Around the Program  (Step 2 of 8)");
    page.items = {
        caption(240, 120, 2880, QStringLiteral("Basic Navigation")),
        panel(240, 480, 2880, 1005,
              QStringLiteral("The main window of Trimlog Vexa is made up of three \"frames\": the Navigation "
                             "Frame, the Statistics Frame and the Data Frame.")),
        caption(3840, 120, 4680, QStringLiteral("The Statistics Frame")),
        panel(3840, 480, 4800, 615,
              QStringLiteral("Your statistics change with every weight you enter. They jump about at first and "
                             "grow more accurate as you enter weights and lose weight.")),
        picture(3840, 1200, 350, 250, QStringLiteral("lesson_main_window.gif")),
        caption(240, 1560, 2895, QStringLiteral("The Navigation Frame")),
        panel(240, 1920, 2895, 1455,
              QStringLiteral("The menu buttons at the left of the screen are always there. They light up as the "
                             "mouse passes over them, and each one opens a different screen.")),
        caption(240, 3600, 2880, QStringLiteral("The Data Frame")),
        panel(240, 3960, 2880, 855,
              QStringLiteral("The Data Frame is where the work gets done: the calendar, the journal, the "
                             "planner and the charts.")),
    };
    page.connectors = {
        connector({QPoint(6600, 1095), QPoint(6600, 1780)}),
        connector({QPoint(3135, 1687), QPoint(3560, 1687), QPoint(4230, 2450)}),
        connector({QPoint(3120, 3727), QPoint(5150, 3727)}),
    };
    return page;
}

LessonPage calendarJournalPlanner()
{
    LessonPage page;
    page.title = QStringLiteral("About the Calendar, Journal, and Planner  (Step 3 of 8)");
    page.items = {
        caption(240, 120, 4680, QStringLiteral("Opening the Calendar")),
        picture(240, 480, 75, 62, QStringLiteral("lesson_nav_calendar.gif")),
        panel(1680, 480, 3240, 1005,
              QStringLiteral("The Calendar button opens the calendar. This is where you enter your weight and "
                             "see your weekly and monthly totals.")),
        picture(5640, 120, 170, 82, QStringLiteral("lesson_calendar_days.gif")),
        caption(240, 1800, 4680, QStringLiteral("Opening the Journal")),
        picture(240, 2160, 77, 61, QStringLiteral("lesson_nav_journal.gif")),
        panel(1680, 2160, 3240, 1005,
              QStringLiteral("The Journal button opens the journal, where you enter the day's meals, exercises, "
                             "body measurements and notes.")),
        picture(5400, 1800, 230, 96, QStringLiteral("lesson_journal_grid.gif")),
        caption(240, 3480, 4680, QStringLiteral("Opening the Planner")),
        picture(240, 3840, 76, 62, QStringLiteral("lesson_nav_planner.gif")),
        panel(1680, 3840, 3240, 1005,
              QStringLiteral("The Planner button opens the planner. Schedule your meals and exercises ahead of "
                             "time, and filling in the journal takes a moment.")),
        picture(5400, 3600, 235, 87, QStringLiteral("lesson_planner_grid.gif")),
    };
    return page;
}

LessonPage motivation()
{
    LessonPage page;
    page.title = QStringLiteral("Sources of Motivation and Education  (Step 4 of 8)");
    page.items = {
        caption(240, 120, 4680, QStringLiteral("Viewing Your Charts")),
        picture(240, 480, 77, 62, QStringLiteral("lesson_nav_charts.gif")),
        panel(1560, 480, 3240, 1005,
              QStringLiteral("The Charts button shows your charts: a great source of motivation, and a way to "
                             "see the trends in your weight loss.")),
        picture(5160, 240, 259, 85, QStringLiteral("lesson_weight_chart.gif")),
        caption(240, 1800, 4680, QStringLiteral("Using the Tools and Calculators")),
        picture(240, 2160, 76, 62, QStringLiteral("lesson_nav_tools.gif")),
        panel(1560, 2160, 3240, 1005,
              QStringLiteral("The Tools button opens tools to plan for your goal, estimate your caloric needs "
                             "and assess your body-fat percentage.")),
        picture(5280, 1800, 243, 97, QStringLiteral("lesson_caloric_needs.gif")),
        caption(240, 3480, 4680, QStringLiteral("Quick Access to the Web")),
        picture(240, 3840, 77, 62, QStringLiteral("lesson_nav_links.gif")),
        panel(1560, 3840, 3240, 1005,
              QStringLiteral("The Links button keeps your favorite diet and fitness web sites, each one a "
                             "single click away.")),
        picture(5520, 3480, 207, 98, QStringLiteral("lesson_links_list.gif")),
    };
    return page;
}

LessonPage personalizing()
{
    LessonPage page;
    page.title = QStringLiteral("Personalizing the Program and Editing Foods  (Step 5 of 8)");
    page.items = {
        caption(240, 120, 4680, QStringLiteral("Changing Program Options and Settings")),
        panel(240, 480, 4560, 1125,
              QStringLiteral("Make the program your own: \"Program Options...\" on the Settings menu changes "
                             "the calendar options, the look of the charts, the color scheme, your personal "
                             "rewards and more.")),
        panel(240, 1680, 4560, 645,
              QStringLiteral("The same place adds other family members, so everyone in the household can track "
                             "their progress.")),
        picture(5640, 240, 188, 129, QStringLiteral("lesson_settings_program_options.gif")),
        caption(240, 2640, 4680, QStringLiteral("Editing the Foods and Adding Your Own")),
        panel(240, 3000, 4560, 1035,
              QStringLiteral("About 1,700 pre-loaded foods are ready for your journal, each with up to ten "
                             "tracked nutritional values that you can change at any time through \"Foods and "
                             "Meals...\" on the Settings menu.")),
        panel(240, 4200, 4560, 645,
              QStringLiteral("Your own foods, and the foods you eat often, go into a separate list called "
                             "\"My Foods\".")),
        picture(5640, 2760, 188, 129, QStringLiteral("lesson_settings_foods.gif")),
    };
    return page;
}

LessonPage recipesAndExercises()
{
    LessonPage page;
    page.title = QStringLiteral("Creating Recipes and Editing Exercises  (Step 6 of 8)");
    page.top = 345;
    page.items = {
        caption(240, 120, 4680, QStringLiteral("Grouping Foods Together to Create Recipes")),
        panel(240, 480, 4560, 1125,
              QStringLiteral("Meals you eat often can be grouped into one recipe and added to the journal in one "
                             "go. Create them through \"Recipes...\" on the Settings menu.")),
        panel(240, 1680, 4560, 645,
              QStringLiteral("There is no limit on the number of recipes, and the program keeps their nutrient "
                             "totals up to date for you.")),
        picture(5640, 240, 188, 129, QStringLiteral("lesson_settings_recipes.gif")),
        caption(240, 2640, 4680, QStringLiteral("Editing the Exercises and Adding Your Own")),
        panel(240, 3000, 4560, 1035,
              QStringLiteral("Pre-loaded exercises are ready for your journal, each with several statistics such "
                             "as the calories burned. Edit them through \"Exercises and Activities...\" on the "
                             "Settings menu.")),
        panel(240, 4200, 4560, 885,
              QStringLiteral("Your own exercises go into a separate list called \"My Exercises\". As you lose "
                             "weight you burn fewer calories, so the program adjusts the calories burned "
                             "automatically.")),
        picture(5640, 2880, 188, 129, QStringLiteral("lesson_settings_exercises.gif")),
    };
    return page;
}

LessonPage protectingAndHelp()
{
    LessonPage page;
    page.title = QStringLiteral("Protecting Your Data and Getting the Help You Need  (Step 7 of 8)");
    page.items = {
        caption(240, 120, 3840, QStringLiteral("Protecting Your Data")),
        panel(240, 480, 3720, 1515,
              QStringLiteral("Backup and restore protect your data against a disaster. Back up to the hard "
                             "disk, to a series of floppy disks or to other removable media with \"Backup "
                             "Data...\", and bring a backup back with \"Restore Data...\", both on the File "
                             "menu.")),
        picture(4200, 120, 157, 120, QStringLiteral("lesson_file_backup.gif")),
        picture(6840, 120, 156, 120, QStringLiteral("lesson_file_restore.gif")),
        caption(240, 2400, 3840, QStringLiteral("Other Sources of Help")),
        panel(240, 2760, 3840, 1035,
              QStringLiteral("A complete help file is built in. Open it with \"Trimlog Vexa Help...\" on the "
                             "Help menu.")),
        panel(240, 3960, 3840, 1155,
              QStringLiteral("Besides these quick tutorials, more than 40 common how-to topics open through "
                             "\"How To...\" on the Help menu.")),
        picture(5280, 2400, 188, 125, QStringLiteral("lesson_help_menu.gif")),
    };
    return page;
}

LessonPage complete()
{
    return closingPage({
        QStringLiteral("Thank you for taking this tutorial! You have seen how Trimlog Vexa helps you track your "
                       "progress and stay committed to becoming a healthier you."),
        QRect(3000, 240, 4815, 1095),
        QRect(3000, 1440, 4575, 855),
    });
}

} // namespace
} // namespace lesson1

Lesson basLesson1()
{
    using namespace lesson1;
    Lesson lesson;
    lesson.name = QStringLiteral("Introduction and Feature Overview");
    lesson.pages = {welcome(),   gettingAround(),       calendarJournalPlanner(), motivation(),
                    personalizing(), recipesAndExercises(), protectingAndHelp(),      complete()};
    return lesson;
}

} // namespace lessons
