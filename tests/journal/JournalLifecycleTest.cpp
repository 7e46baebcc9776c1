/*
 * Follows the journal, planner and quick journal windows from loading to closing: columns from
 * layout files, totals on first activation, the window's place on closing, and the totals rows
 * that scroll with the meals grid. The windows of openJournal() and openWindow() are already
 * activated; one built directly needs load() and, for its totals, DiaryActivate(). Rows added
 * through the fixture go into the data file, so they have to be there before the window reads
 * them. Each window has its own activation flag, while the active day, the nutrient model and the
 * window geometry are shared.
 */
#include "JournalFixture.h"

#include "core/WindowGeometry.h"
#include "journal/JournalLifecycle.h"
#include "journal/JournalViews.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "units/Twips.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using journal::JournalKind;

namespace {

class JournalLifecycleTest : public JournalTest {};

} // namespace

TEST_F(JournalLifecycleTest, TheLayoutFileGivesTheColumnsAndTheNutrientModelTheirFields)
{
    tests::JournalHostWindow& journal = openJournal();
    // Kept by reference across the change of view below: the second layout shows up in the same
    // collection.
    platform::GridColumns& meals = journal.grdMeals->columns();
    ASSERT_EQ(meals.count(), 16);
    EXPECT_EQ(meals[2].name(), QStringLiteral("Meal"));
    EXPECT_EQ(meals[2].caption(), QStringLiteral("Food Description"));
    EXPECT_EQ(meals[2].dataField(), QStringLiteral("MealID"));
    EXPECT_EQ(meals[2].width(), 3600) << "the single-date file's width";
    EXPECT_EQ(meals[4].dataField(), QStringLiteral("Calories"));
    EXPECT_EQ(meals[4].caption(), QStringLiteral("Calories\n(kcal)"));
    EXPECT_EQ(meals[13].dataField(), QStringLiteral("NetCarbs"));
    EXPECT_FALSE(meals[15].isVisible());
    // Two columns are bound to MealID, the visible food column 2 and the hidden column 15, so a
    // lookup by field alone does not tell them apart.
    EXPECT_EQ(meals[15].dataField(), QStringLiteral("MealID"));
    platform::GridColumns& exercises = journal.grdActivities->columns();
    ASSERT_EQ(exercises.count(), 9);
    EXPECT_EQ(exercises[8].name(), QStringLiteral("Dummy"));
    EXPECT_TRUE(exercises[8].dataField().isEmpty());
    EXPECT_EQ(journal.grdMeals->backColorOdd(), units::OleColor(0xFFE0C0));

    journal.optViewAll->click();
    EXPECT_EQ(meals[2].width(), 3000) << "the all-dates file's width";
    EXPECT_EQ(meals[0].numberFormat(), QStringLiteral("M/d/yy")) << "the locale's short date with two digits";
    EXPECT_EQ(journal.grdNotes->column(0).numberFormat(), QStringLiteral("M/d/yy"));
    // The totals rows stand under the nutrient columns.
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).width(), meals[3].width() + meals[4].width());
    // Nutrient k stands in meals column k + 3, so Total5 has the width of column 8. Total1 is the
    // exception: it also covers column 3, the servings, as checked above.
    EXPECT_EQ(journal.grdMealTargets->column(QStringLiteral("Total5")).width(), meals[8].width());
}

TEST_F(JournalLifecycleTest, ALayoutFileThatCannotBeReadLeavesTheBuiltInColumns)
{
    // The data file stays open; the layouts come from a folder whose meals layout is broken.
    QTemporaryDir shipped;
    ASSERT_TRUE(shipped.isValid());
    QFile broken(shipped.filePath(QStringLiteral("view_single_meals.grd")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Valid JSON, but its only column has no name, which is enough to have the file refused. It is
    // closed before the window loads so that the text is on disk.
    broken.write("{ \"columns\": [ { \"caption\": \"no name\" } ] }");
    broken.close();
    platform::Paths::setShippedDir(shipped.path());
    // Built and loaded by hand after the folder is changed, because the layouts are read during
    // load().
    tests::JournalHostWindow journal(JournalKind::Journal);
    journal.load();
    platform::GridColumns& meals = journal.grdMeals->columns();
    ASSERT_EQ(meals.count(), 16);
    // The built-in width is 3000 where the shipped single-date file gives 3600, so this tells the
    // two sources apart.
    EXPECT_EQ(meals[2].width(), 3000);
    EXPECT_EQ(meals[4].dataField(), QStringLiteral("Calories")) << "the nutrient fields are bound all the same";
    EXPECT_EQ(journal.datMeals->recordset().fieldIndex(QStringLiteral("MealID")) >= 0, true);
    const QStringList log = errorLogLines();
    // The folder holds only the broken meals file, so the exercise layout fails too, by being
    // absent. Each failure gets a line of its own and neither stops the load.
    ASSERT_EQ(log.filter(QStringLiteral("ApplyDiaryLayout")).size(), 2) << "meals and exercises";
    const QString first = log.filter(QStringLiteral("ApplyDiaryLayout")).first();
    EXPECT_TRUE(first.contains(QStringLiteral("view_single_meals.grd"))) << first.toStdString();
}

TEST_F(JournalLifecycleTest, EachWindowDoesItsActivationWorkOnceUntilItUnloads)
{
    addMeal(1, Day, 1, {{"Calories", 300}});
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_TRUE(journal.DiaryActivated);
    const QString total = journal.grdMealTotals->column(QStringLiteral("Total1")).text();
    EXPECT_EQ(total, QStringLiteral("300"));
    // A marker: had the second activation worked out the totals again, the x would be replaced by
    // 300.
    journal.grdMealTotals->column(QStringLiteral("Total1")).setText(QStringLiteral("x"));
    journal::DiaryActivate(journal);
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("x")) << "no second time";

    // Another window keeps a flag of its own: its first activation does its work.
    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    EXPECT_TRUE(planner.DiaryActivated);
    // The meal was added to the journal and not as a planned one, so the planner totals nothing.
    EXPECT_EQ(planner.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("0"));
    planner.close();
    EXPECT_FALSE(planner.DiaryActivated);
    EXPECT_TRUE(journal.DiaryActivated) << "unloading the planner leaves the journal's flag";
}

// The day's totals, percentages of the calories too, come from the rows the window shows: the
// first activation asks the data file nothing for them, so none can fail it.
TEST_F(JournalLifecycleTest, TheFirstActivationTotalsTheRowsShownWithoutAskingTheFile)
{
    exec(QStringLiteral("UPDATE selected_nutrients SET NutrientID10 = 23, NutDescription10 = '% Fat' "
                        "WHERE PersonID = 1"));
    // Loads the changed nutrient choice into the shared model; the window built below takes its
    // columns from there.
    ASSERT_TRUE(journal::FillSelectedNutrientsArray());
    // The percentage is worked out from these two: 100 of 400 calories is 25, the text expected in
    // Total10.
    addMeal(1, Day, 1, {{"Calories", 400}, {"CalFromFat", 100}});
    core::mainState().ActiveDate = Day;
    tests::JournalHostWindow journal(JournalKind::Journal);
    journal.load();
    // Dropped between load and activation, so that a query on the meals would fail and show up as
    // a box or a log line.
    exec(QStringLiteral("DROP TABLE meals"));
    journal::DiaryActivate(journal);
    EXPECT_TRUE(responder.records().isEmpty());
    EXPECT_TRUE(journal.DiaryActivated);
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total10")).text(), QStringLiteral("25"));
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(JournalLifecycleTest, TheQuickJournalRemembersItsPlaceWhenItCloses)
{
    tests::JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    EXPECT_TRUE(core::mainState().QuickDiaryOpen);
    quick.move(300, 200);
    quick.close();
    EXPECT_FALSE(core::mainState().QuickDiaryOpen);
    EXPECT_FALSE(quick.DiaryActivated);
    // The place is kept in twips with the fraction cut off, so the expected value is converted
    // from the window's pixels in the same way. The settings store holds the same number as text.
    EXPECT_EQ(core::windowGeometry().QDLeft, int(units::pixelsToTwips(quick.x())));
    EXPECT_EQ(core::windowGeometry().QDTop, int(units::pixelsToTwips(quick.y())));
    EXPECT_EQ(platform::Settings::read(QLatin1String(platform::keys::ProgramKey), QStringLiteral("QDLeft")),
              QString::number(core::windowGeometry().QDLeft));
}

TEST_F(JournalLifecycleTest, TheQuickJournalFollowsTheCalendarsDay)
{
    addMeal(1, Day, 1, {{"Calories", 120}});
    addMeal(2, Day.addDays(1), 1, {{"Calories", 80}});
    tests::JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    int calendarRefreshes = 0;
    core::pendingHooks().FillCalendarTotals = [&] { ++calendarRefreshes; };
    // The window already shows this day, so the call returns false and refreshes nothing. Only a
    // different day reloads the grids.
    EXPECT_FALSE(journal::ShowQuickJournalDay(quick, Day));
    EXPECT_EQ(calendarRefreshes, 0);
    EXPECT_TRUE(journal::ShowQuickJournalDay(quick, Day.addDays(1)));
    EXPECT_EQ(quick.txtDate->text(), QStringLiteral("3/6/2026"));
    EXPECT_EQ(quick.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("80"));
    EXPECT_EQ(calendarRefreshes, 2) << "meals and exercises refresh the calendar's figures";
    // Showing a day also leaves a row for it in other_daily_data, and exactly one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM other_daily_data WHERE ThisDate = ?"), {Day.addDays(1)})
                  .toInt(),
              1);
}

TEST_F(JournalLifecycleTest, TheQuickJournalWithoutADayStaysEmpty)
{
    tests::JournalHostWindow quick(JournalKind::QuickJournal);
    quick.load();
    // The query keeps its shape but asks for person -99, whose rows do not exist here: the
    // recordset is open and empty. No daily row is created either, since there is no day to create
    // it for.
    EXPECT_EQ(quick.datMeals->recordSource(), QStringLiteral("SELECT meals.* FROM meals WHERE meals.PersonID = -99"));
    EXPECT_EQ(quick.datMeals->recordset().recordCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM other_daily_data")).toInt(), 0);
}

TEST_F(JournalLifecycleTest, TheTotalsRowsFollowTheMealsGridSideways)
{
    tests::JournalHostWindow& journal = openJournal();
    // Narrow enough that the grid has something to scroll. The meals page is then brought to the
    // front and the pending events are run, so the grid has its final size before its left column
    // is set.
    journal.resize(600, 560);
    journal.SSTab1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    platform::DataGrid& meals = *journal.grdMeals;
    const double amount = meals.column(QStringLiteral("Amount")).width();
    const double nut1 = meals.column(QStringLiteral("Nut1")).width();
    meals.setLeftCol(4);
    ASSERT_EQ(meals.leftCol(), 4) << "the food and servings columns scrolled out";
    for (platform::DataGrid* totals : {journal.grdMealTotals, journal.grdMealTargets}) {
        // With column 4 leftmost, the servings column is out of sight, and Total1 gives up that
        // share of its width. Scrolling back to column 2 brings it in again, and Total1 returns to
        // the sum of both.
        EXPECT_EQ(totals->column(QStringLiteral("Total1")).width(), nut1);
        EXPECT_EQ(totals->leftCol(), 2);
    }
    meals.setLeftCol(2);
    for (platform::DataGrid* totals : {journal.grdMealTotals, journal.grdMealTargets}) {
        EXPECT_EQ(totals->column(QStringLiteral("Total1")).width(), amount + nut1) << "Total1 spans the servings too";
        EXPECT_EQ(totals->leftCol(), 1);
    }
}
