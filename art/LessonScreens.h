#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QStringList>

// Illustrations of the program's own windows for the lessons' pages. Each draws into a canvas of
// the picture's size; the larger windows are laid out once at a design size and scaled, so the
// small and large pictures of one window agree.
namespace art::lessonscreens {

// The main window: navigation buttons, statistics and the working window.
enum class MainView { Calendar, JournalMeals, JournalExercises };
void drawMainWindow(QPainter& p, const QSize& size, MainView view);

// Calendar details.
void drawCalendarDays(QPainter& p, const QSize& size);   // a few days, close up
void drawWeighIns(QPainter& p, const QSize& size);       // days with and without weights
void drawDayCell(QPainter& p, const QSize& size, bool selected);
void drawStatisticsBar(QPainter& p, const QSize& size);

// Buttons and menus.
enum class NavButton { Calendar, Journal, Planner, Charts, Tools, Links };
void drawNavButton(QPainter& p, const QSize& size, NavButton which);
void drawButtonPicture(QPainter& p, const QSize& size, const QString& caption);
enum class MenuPicture { ProgramOptions, Foods, Recipes, Exercises, Targets, Nutrients, Backup, Restore, Help };
void drawMenu(QPainter& p, const QSize& size, MenuPicture which);

// The journal, the planner and other working windows, in part.
enum class JournalKind { Meals, Exercises };
void drawJournalTabGrid(QPainter& p, const QSize& size);        // meals grid with tabs and buttons
void drawPlannerGrid(QPainter& p, const QSize& size);
void drawButtonStrip(QPainter& p, const QSize& size, JournalKind kind);
void drawJournalRows(QPainter& p, const QSize& size, JournalKind kind);
void drawTallGrid(QPainter& p, const QSize& size, JournalKind kind);
void drawJournalTargets(QPainter& p, const QSize& size);
void drawWeightChart(QPainter& p, const QSize& size);
void drawCaloricNeeds(QPainter& p, const QSize& size);
void drawLinksList(QPainter& p, const QSize& size);

// Windows of the journal's entries.
void drawQuickJournal(QPainter& p, const QSize& size);
void drawAddFood(QPainter& p, const QSize& size, bool searchTab);
void drawAddExercise(QPainter& p, const QSize& size);
void drawPlannedWindow(QPainter& p, const QSize& size, JournalKind kind);
void drawOptionsDisplay(QPainter& p, const QSize& size);

// Windows of the catalogue: foods, targets, nutrients and recipes.
void drawFoodSetup(QPainter& p, const QSize& size);
void drawNewFood(QPainter& p, const QSize& size);
void drawNutrientFields(QPainter& p, const QSize& size);
void drawTargetsWindow(QPainter& p, const QSize& size);
void drawNutrientSelections(QPainter& p, const QSize& size);
void drawNutrientRow(QPainter& p, const QSize& size);
void drawNutrientList(QPainter& p, const QSize& size);
void drawShortName(QPainter& p, const QSize& size);
void drawRecipeSetup(QPainter& p, const QSize& size);
void drawCatalogueWindows(QPainter& p, const QSize& size);

// What the drawings show of the program's own menus and windows, so that tests can hold them
// against the program: the File menu as it opens ("-" a separator), the Program Options
// window's tabs in order, and the place of each of the five buttons of the journal's button
// strip in a picture of the given size.
QStringList fileMenuItems();
QStringList optionsTabs();
QRectF buttonStripPlace(int button, const QSize& size);

// Draws a design laid out at designSize into the canvas, scaled to fill it.
template <class Draw>
void scaledDesign(QPainter& p, const QSize& canvas, const QSizeF& designSize, Draw draw)
{
    p.save();
    p.scale(canvas.width() / designSize.width(), canvas.height() / designSize.height());
    draw();
    p.restore();
}

} // namespace art::lessonscreens
