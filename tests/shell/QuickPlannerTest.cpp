/*
 * Runs the whole program on a data file seeded with one eaten and one planned meal on 15 March
 * 2024, drives it by mouse clicks and menu actions, and reads the outcome from the windows' own
 * widgets. Each test calls start() first, because it writes the rows and the chosen person before
 * the main window exists. The two window helpers read the shell state at the moment of the call,
 * so they follow whichever window is current. The tests then check that the calendar, quick
 * journal, planner and full journal agree on the day, and that changes to the data reach windows
 * already open.
 */
#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "calendar/DateLabel.h"
#include "catalogue/frmRecipes.h"
#include "calendar/frmData.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/frmPlanner.h"
#include "journal/frmQuickDiary.h"
#include "platform/DataSource.h"
#include "platform/Recordset.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "units/DateText.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace shelltest {

// The whole program: the calendar's Quick Journal button and View > Planner.
class QuickPlannerTest : public ShellFixture {
protected:
    shell::frmMDI* start()
    {
        // Both meals take the lowest catalogue id with a nonzero RecordTypeID, so the seed needs
        // no fixed food id. They share a day and differ in IsPlanned: a list that mixed eaten and
        // planned rows would count 2 where the tests expect 1.
        changeDataFile({"INSERT INTO people (PersonID, PersonName, GenderID, BackColor) VALUES (3, 'Ann', 1, 16769216)",
                        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, "
                        "IsPlanned) VALUES (3, 1, '2024-03-15', 1, (SELECT MIN(MealID) FROM meals_list "
                        "WHERE RecordTypeID <> 0), 1, 250, 0)",
                        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, "
                        "IsPlanned) VALUES (3, 2, '2024-03-15', 2, (SELECT MIN(MealID) FROM meals_list "
                        "WHERE RecordTypeID <> 0), 1, 400, 1)"});
        // Must match the PersonID of the seeded rows, and must be stored before runMain(), or the
        // windows would open on someone without meals.
        store(platform::keys::PersonID, "3");
        installProgramHooks();
        return runMain();
    }
    static calendar::frmData* calendarWindow()
    {
        // Gives null while another window, such as the planner, is the current form.
        return qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
    }
    static journal::frmQuickDiary* quickJournal()
    {
        // Null unless the shell holds a quick journal, so tests assert the result before using it.
        return dynamic_cast<journal::frmQuickDiary*>(shell::shellState().frmQuickDiary.data());
    }
};

TEST_F(QuickPlannerTest, TheQuickJournalButtonOpensTheCalendarsDayAndFollowsIt)
{
    shell::frmMDI* mdi = start();
    ASSERT_NE(mdi, nullptr);
    calendar::frmData* calendar = calendarWindow();
    ASSERT_NE(calendar, nullptr);
    QTest::mouseClick(calendar->cmdDiary, Qt::LeftButton);
    journal::frmQuickDiary* quick = quickJournal();
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(quick->isVisible());
    EXPECT_EQ(quick->parentWidget(), mdi) << "it floats over the main window";
    EXPECT_EQ(quick->txtDate->text(), units::shortDate(QDate(2024, 3, 15)));
    // Counts the eaten row only; the planned one on the same day stays out.
    EXPECT_EQ(quick->datMeals->recordset().recordCount(), 1);

    QTest::mouseClick(calendar->cmdNextMonth, Qt::LeftButton);
    EXPECT_EQ(quick->txtDate->text(), units::shortDate(calendar->txtCurrentDate->date()));
    // Guards the comparison above, which would also hold if neither window had moved.
    EXPECT_NE(calendar->txtCurrentDate->date(), QDate(2024, 3, 15));
    // The new day has no seeded meals, so a drop from 1 to 0 shows that the rows were loaded again
    // and not just the date text.
    EXPECT_EQ(quick->datMeals->recordset().recordCount(), 0);
}

TEST_F(QuickPlannerTest, ThePlannerHidesTheQuickJournalUntilTheCalendarIsBack)
{
    shell::frmMDI* mdi = start();
    ASSERT_NE(mdi, nullptr);
    QTest::mouseClick(calendarWindow()->cmdDiary, Qt::LeftButton);
    journal::frmQuickDiary* quick = quickJournal();
    ASSERT_NE(quick, nullptr);

    mdi->mnuViewPlan->trigger();
    settle();
    EXPECT_EQ(core::mainState().CurrentFormName, QStringLiteral("frmPlanner"));
    auto* planner = dynamic_cast<journal::frmPlanner*>(shell::shellState().CurrentForm.data());
    ASSERT_NE(planner, nullptr);
    EXPECT_TRUE(planner->isVisible());
    EXPECT_EQ(planner->txtDate->text(), units::shortDate(QDate(2024, 3, 15)));
    EXPECT_EQ(planner->datMeals->recordset().recordCount(), 1) << "the planned row only";
    EXPECT_TRUE(mdi->mnuFileExportMeals->isEnabled());
    EXPECT_FALSE(quick->isVisible());
    // Hidden is not closed: the flag stays true while the planner is shown, and the window is
    // visible again after the return to the calendar.
    EXPECT_TRUE(core::mainState().QuickDiaryOpen);

    mdi->mnuViewData->trigger();
    settle();
    EXPECT_TRUE(quick->isVisible());
    EXPECT_FALSE(mdi->mnuFileExportMeals->isEnabled());
    // The calendar is looked up afresh, as the planner was the current form in between.
    EXPECT_EQ(quick->txtDate->text(), units::shortDate(calendarWindow()->txtCurrentDate->date()));
}

TEST_F(QuickPlannerTest, TheProgrammeButtonOpensTheJournalsProgrammePageOnTheCalendarsDay)
{
    shell::frmMDI* mdi = start();
    ASSERT_NE(mdi, nullptr);
    // Set before the click that opens the quick journal, whose page 4 is asserted visible below.
    core::mainState().Lumara = true;
    QTest::mouseClick(calendarWindow()->cmdDiary, Qt::LeftButton);
    journal::frmQuickDiary* quick = quickJournal();
    ASSERT_NE(quick, nullptr);
    ASSERT_TRUE(quick->SSTab1->isTabVisible(4));
    quick->SSTab1->setCurrentIndex(4);
    QTest::mouseClick(quick->cmdLumara, Qt::LeftButton);
    settle();
    EXPECT_EQ(core::mainState().CurrentFormName, QStringLiteral("frmDiary"));
    auto* journal = dynamic_cast<journal::JournalWindow*>(shell::shellState().CurrentForm.data());
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->SSTab1->currentIndex(), 4);
    EXPECT_EQ(journal->txtDate->text(), units::shortDate(QDate(2024, 3, 15)));
    EXPECT_FALSE(quick->isVisible());
    EXPECT_TRUE(core::mainState().QuickDiaryOpen);
}

TEST_F(QuickPlannerTest, TheQuickJournalsTotalsRefreshTheCalendarsDayFigures)
{
    ASSERT_NE(start(), nullptr);
    calendar::frmData* calendar = calendarWindow();
    ASSERT_NE(calendar, nullptr);
    QTest::mouseClick(calendar->cmdDiary, Qt::LeftButton);
    // Cells are numbered from 1, so 0 means that no cell carries the date.
    int cell = 0;
    for (int i = 1; i <= calendar::CellCount; ++i) {
        if (calendar->txtDateGridValue[i]->date() == QDate(2024, 3, 15))
            cell = i;
    }
    ASSERT_GT(cell, 0);
    core::options().ShowCalories = true;
    core::options().NetCaloriesBMR = false;
    // Changes the eaten row from 250 to 975 behind the windows' backs. The planned 400 must stay
    // out of the day's figure: 975 is expected below, not 1375.
    ASSERT_TRUE(core::MainDB().execute(QStringLiteral("UPDATE meals SET Calories = 975 WHERE RecordID = 1")));
    // The cell must still be stale here, or the check after the hook would prove nothing.
    EXPECT_FALSE(calendar->txtCalories[cell]->text().contains(QStringLiteral("975"))) << calendar->txtCalories[cell]->text().toStdString();

    core::pendingHooks().FillCalendarTotals();
    EXPECT_EQ(calendar->txtCalories[cell]->text(), QStringLiteral("975 Cal"));
}

TEST_F(QuickPlannerTest, ANewFoodAlsoReachesTheOpenRecipeWindowsList)
{
    shell::frmMDI* mdi = start();
    ASSERT_NE(mdi, nullptr);
    // Stays at -1 if the recipe window never opens, which the assertion after the menu action
    // catches.
    int before = -1;
    int after = -1;
    // Registered before the menu action, because the lambda runs while the recipe window is open;
    // both counts are read once trigger() has returned.
    responder.expectWindow<catalogue::frmRecipes>(
        [&](catalogue::frmRecipes& recipes) {
            before = recipes.datMealsList->recordset().recordCount();
            // Written straight to the table, so the open window can learn of the food only from
            // the announcement that follows.
            core::MainDB().execute(QStringLiteral("INSERT INTO meals_list (MealID, MealDesc, MealGroupID, Amount, "
                                                  "RecordTypeID) VALUES (99001, 'Zz new food', 3, '1 cup', 2)"));
            core::announceDataChange(core::DataChange::Catalogue);
            after = recipes.datMealsList->recordset().recordCount();
        },
        tests::Responder::Finish::Reject);
    mdi->mnuSettingsRecipes->trigger();
    ASSERT_GE(before, 0);
    EXPECT_EQ(after, before + 1);
}

} // namespace shelltest
