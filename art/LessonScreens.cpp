#include "art/LessonScreens.h"

#include "art/PictureSets.h"

namespace art::pictures {

namespace {

namespace ls = art::lessonscreens;
using ls::JournalKind;
using ls::MainView;
using ls::MenuPicture;
using ls::NavButton;

ShippedPicture picture(const char* fileName, int width, int height,
                       std::function<void(QPainter&, const QSize&)> draw)
{
    return {QString::fromLatin1(fileName), QSize(width, height), std::move(draw)};
}

auto mainWindow(MainView view)
{
    return [view](QPainter& p, const QSize& s) { ls::drawMainWindow(p, s, view); };
}

auto navButton(NavButton which)
{
    return [which](QPainter& p, const QSize& s) { ls::drawNavButton(p, s, which); };
}

auto menu(MenuPicture which)
{
    return [which](QPainter& p, const QSize& s) { ls::drawMenu(p, s, which); };
}

auto button(const char* caption)
{
    return [caption](QPainter& p, const QSize& s) { ls::drawButtonPicture(p, s, QString::fromLatin1(caption)); };
}

template <class Draw>
auto of(Draw draw, JournalKind kind)
{
    return [draw, kind](QPainter& p, const QSize& s) { draw(p, s, kind); };
}

} // namespace

std::vector<ShippedPicture> lessonScreens()
{
    return {
        // the main window in the states the lessons describe
        picture("lesson_main_calendar.gif", 201, 144, mainWindow(MainView::Calendar)),
        picture("lesson_main_window.gif", 350, 250, mainWindow(MainView::Calendar)),
        picture("lesson_calendar_month.gif", 317, 227, mainWindow(MainView::Calendar)),
        picture("lesson_main_meals.gif", 201, 139, mainWindow(MainView::JournalMeals)),
        picture("lesson_journal_meals.gif", 320, 222, mainWindow(MainView::JournalMeals)),
        picture("lesson_main_exercises.gif", 201, 144, mainWindow(MainView::JournalExercises)),
        picture("lesson_journal_exercises.gif", 317, 227, mainWindow(MainView::JournalExercises)),
        // the navigation buttons under the pointer
        picture("lesson_nav_calendar.gif", 75, 62, navButton(NavButton::Calendar)),
        picture("lesson_nav_journal.gif", 77, 61, navButton(NavButton::Journal)),
        picture("lesson_nav_planner.gif", 76, 62, navButton(NavButton::Planner)),
        picture("lesson_nav_charts.gif", 77, 62, navButton(NavButton::Charts)),
        picture("lesson_nav_tools.gif", 76, 62, navButton(NavButton::Tools)),
        picture("lesson_nav_links.gif", 77, 62, navButton(NavButton::Links)),
        // menus with one command highlighted
        picture("lesson_settings_program_options.gif", 188, 129, menu(MenuPicture::ProgramOptions)),
        picture("lesson_settings_foods.gif", 188, 129, menu(MenuPicture::Foods)),
        picture("lesson_settings_recipes.gif", 188, 129, menu(MenuPicture::Recipes)),
        picture("lesson_settings_exercises.gif", 188, 129, menu(MenuPicture::Exercises)),
        picture("lesson_settings_targets.gif", 188, 129, menu(MenuPicture::Targets)),
        picture("lesson_settings_nutrients.gif", 188, 129, menu(MenuPicture::Nutrients)),
        picture("lesson_file_backup.gif", 157, 120, menu(MenuPicture::Backup)),
        picture("lesson_file_restore.gif", 156, 120, menu(MenuPicture::Restore)),
        picture("lesson_help_menu.gif", 188, 125, menu(MenuPicture::Help)),
        // buttons
        picture("lesson_new_button.gif", 62, 27, button("New")),
        picture("lesson_new_food_button.gif", 81, 25, button("New")),
        picture("lesson_todays_plan_button.gif", 94, 26, button("Today's Plan...")),
        // the calendar
        picture("lesson_calendar_days.gif", 170, 82, ls::drawCalendarDays),
        picture("lesson_day_cell.gif", 193, 145, [](QPainter& p, const QSize& s) { ls::drawDayCell(p, s, false); }),
        picture("lesson_day_selected.gif", 193, 145, [](QPainter& p, const QSize& s) { ls::drawDayCell(p, s, true); }),
        picture("lesson_calendar_weigh_ins.gif", 264, 104, ls::drawWeighIns),
        picture("lesson_statistics_bar.gif", 480, 38, ls::drawStatisticsBar),
        picture("lesson_quick_journal_small.gif", 232, 100, ls::drawQuickJournal),
        picture("lesson_quick_journal.gif", 302, 130, ls::drawQuickJournal),
        picture("lesson_options_display.gif", 296, 242, ls::drawOptionsDisplay),
        // other working windows
        picture("lesson_journal_grid.gif", 230, 96, ls::drawJournalTabGrid),
        picture("lesson_planner_grid.gif", 235, 87, ls::drawPlannerGrid),
        picture("lesson_weight_chart.gif", 259, 85, ls::drawWeightChart),
        picture("lesson_caloric_needs.gif", 243, 97, ls::drawCaloricNeeds),
        picture("lesson_links_list.gif", 207, 98, ls::drawLinksList),
        // the journal's meals and exercises
        picture("lesson_meals_buttons.gif", 480, 104, of(ls::drawButtonStrip, JournalKind::Meals)),
        picture("lesson_exercise_buttons.gif", 468, 89, of(ls::drawButtonStrip, JournalKind::Exercises)),
        picture("lesson_food_rows.gif", 310, 77, of(ls::drawJournalRows, JournalKind::Meals)),
        picture("lesson_exercise_rows.gif", 310, 78, of(ls::drawJournalRows, JournalKind::Exercises)),
        picture("lesson_meals_grid_tall.gif", 196, 333, of(ls::drawTallGrid, JournalKind::Meals)),
        picture("lesson_exercise_grid_tall.gif", 197, 334, of(ls::drawTallGrid, JournalKind::Exercises)),
        picture("lesson_planned_meals.gif", 312, 245, of(ls::drawPlannedWindow, JournalKind::Meals)),
        picture("lesson_planned_exercises.gif", 312, 267, of(ls::drawPlannedWindow, JournalKind::Exercises)),
        picture("lesson_add_food_small.gif", 256, 194, [](QPainter& p, const QSize& s) { ls::drawAddFood(p, s, false); }),
        picture("lesson_add_food.gif", 308, 234, [](QPainter& p, const QSize& s) { ls::drawAddFood(p, s, false); }),
        picture("lesson_add_food_search.gif", 308, 234, [](QPainter& p, const QSize& s) { ls::drawAddFood(p, s, true); }),
        picture("lesson_add_exercise_small.gif", 256, 216, ls::drawAddExercise),
        picture("lesson_add_exercise.gif", 308, 260, ls::drawAddExercise),
        // foods, targets, nutrients and recipes
        picture("lesson_catalogue_windows.gif", 201, 150, ls::drawCatalogueWindows),
        picture("lesson_food_setup_small.gif", 246, 171, ls::drawFoodSetup),
        picture("lesson_food_setup.gif", 317, 221, ls::drawFoodSetup),
        picture("lesson_new_food.gif", 278, 198, ls::drawNewFood),
        picture("lesson_nutrient_fields.gif", 287, 291, ls::drawNutrientFields),
        picture("lesson_journal_targets.gif", 294, 173, ls::drawJournalTargets),
        picture("lesson_targets_window.gif", 320, 196, ls::drawTargetsWindow),
        picture("lesson_nutrient_selections.gif", 166, 187, ls::drawNutrientSelections),
        picture("lesson_nutrient_row.gif", 337, 54, ls::drawNutrientRow),
        picture("lesson_nutrient_list.gif", 145, 167, ls::drawNutrientList),
        picture("lesson_short_name.gif", 54, 20, ls::drawShortName),
        picture("lesson_recipe_setup_small.gif", 246, 169, ls::drawRecipeSetup),
        picture("lesson_recipe_setup.gif", 317, 218, ls::drawRecipeSetup),
    };
}

} // namespace art::pictures
