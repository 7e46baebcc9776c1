/*
 * Opens the journal, quick journal and planner windows in turn, runs one command in each and then
 * writes to the data file as a second program would. SetUp stores enough days that an all-dates
 * grid has rows left to read. A table pairs each command with its window, and one loop tries the
 * file twice per command, with the window open and again after it has closed. Entries that open a
 * planned-items dialog queue its answer on the responder before the click, so that the answer is
 * ready when the dialog appears. The entries share one database, so what an early command changes
 * is there for the later ones.
 */
#include "JournalFixture.h"

#include "journal/JournalDate.h"
#include "journal/JournalViews.h"
#include "journal/PlannedItemsDialog.h"
#include "journal/QuickPlannerHooks.h"
#include "journal/RecordCommands.h"
#include "journal/frmPlannedActivities.h"
#include "journal/frmPlannedMeals.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "support/OtherWriter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

using journal::JournalKind;
using tests::JournalHostWindow;

// After each command of the journal windows, with the program idle again, another program can
// write the data file at once: no transaction, statement or unread result is left holding it.
class IdleLockTest : public JournalTest {
protected:
    static constexpr int Days = 60; // more rows than a grid reads when it opens

    void SetUp() override
    {
        JournalTest::SetUp();
        journal::installQuickPlannerHooks(); // the planned-items dialogs as the program opens them
        // The rows refer to the lowest ids of the two lists, so they point at entries that exist.
        const int food = scalar(QStringLiteral("SELECT MIN(MealID) FROM meals_list WHERE RecordTypeID <> 0")).toInt();
        const int exercise = scalar(QStringLiteral("SELECT MIN(ActivityID) FROM activities_list")).toInt();
        int record = 0;
        for (int d = 0; d < Days; ++d) {
            const QDate day = Day.addDays(-d);
            for (int k = 0; k < 3; ++k) {
                // Numbers run on across the days: 60 days of 3 give records 1 to 180, with 1 to 3
                // on Day itself, and a meal and an exercise share each number.
                ++record;
                addMeal(record, day, 1 + k, {{"MealID", food}, {"Calories", 100}}, d == 0 && k == 0);
                insert(QStringLiteral("activities"), {{"PersonID", Person}, {"RecordID", record}, {"ThisDate", day},
                                                      {"ActivityID", exercise}, {"Duration", 30}, {"Calories", 200},
                                                      {"IsPlanned", d == 0 && k == 0}});
            }
        }
    }

    // Lets the window finish what it does once the event loop is idle, then writes as another program.
    QString writeWhenIdle()
    {
        // Handling one event can post another, so a single pass might stop too early; the wait
        // after it also lets short timers fire.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QTest::qWait(50);
        // An empty text means that the write went through.
        return testsupport::writeFromAnotherProgram(db.path());
    }

    // Ticks the first row of a planned-items dialog and takes it with OK.
    static void tickFirstAndOk(platform::DataGrid& grid, QPushButton& ok)
    {
        // Space acts on the current cell, so row and column are set before the key is sent.
        grid.setBookmark(grid.dataSource()->recordset().bookmarkAt(0));
        grid.setCol(1);
        QTest::keyClick(&grid, Qt::Key_Space);
        ok.click();
    }
};

TEST_F(IdleLockTest, EveryCommandOfTheJournalWindowsLeavesTheFileFree)
{
    struct Command {
        const char* name;
        JournalKind window;
        std::function<void(JournalHostWindow&)> run;
    };
    const Command commands[] = {
        {"the window opens", JournalKind::Journal, [](JournalHostWindow&) {}},
        {"all dates view", JournalKind::Journal, [](JournalHostWindow& w) { w.optViewAll->click(); }},
        {"single date view", JournalKind::Journal,
         [](JournalHostWindow& w) {
             // Going through all dates first makes the second click a real change, whichever view
             // the window opened with.
             w.optViewAll->click();
             w.optViewSingle->click();
         }},
        {"next day", JournalKind::Journal, [](JournalHostWindow& w) { w.cmdNext->click(); }},
        {"previous day", JournalKind::Journal, [](JournalHostWindow& w) { w.cmdPrev->click(); }},
        {"each tab", JournalKind::Journal,
         [](JournalHostWindow& w) {
             // A tab widget signals nothing for the tab already shown, so step 0 does nothing if
             // the window opens there.
             for (int tab = 0; tab < w.SSTab1->count(); ++tab)
                 w.SSTab1->setCurrentIndex(tab);
         }},
        {"all dates, scrolled to the end", JournalKind::Journal,
         [](JournalHostWindow& w) {
             // All dates brings in far more meals than the first read takes, so moving to the last
             // one makes the grid fetch the rest.
             w.optViewAll->click();
             w.grdMeals->moveLast();
         }},
        {"Today's Plan meals, OK", JournalKind::Journal,
         [this](JournalHostWindow& w) {
             responder.expectWindow<journal::frmPlannedMeals>(
                 [](journal::frmPlannedMeals& d) { tickFirstAndOk(*d.grdMeals, *d.cmdOK); });
             w.cmdPlannedMeals->click();
         }},
        {"Today's Plan exercises, OK", JournalKind::Journal,
         [this](JournalHostWindow& w) {
             responder.expectWindow<journal::frmPlannedActivities>(
                 [](journal::frmPlannedActivities& d) { tickFirstAndOk(*d.grdActivities, *d.cmdOK); });
             w.cmdPlannedActivities->click();
         }},
        {"Today's Plan, Cancel", JournalKind::Journal,
         [this](JournalHostWindow& w) {
             responder.expectWindow<journal::frmPlannedMeals>([](journal::frmPlannedMeals& d) { d.cmdCancel->click(); });
             w.cmdPlannedMeals->click();
         }},
        {"delete a meal", JournalKind::Journal,
         [](JournalHostWindow& w) {
             // No answer is queued for a confirmation box here, so the question is switched off;
             // nothing in the loop turns it on again.
             core::options().ConfirmDeletes = false;
             w.grdMeals->setFocus();
             w.grdMeals->moveFirst();
             w.cmdDeleteMeal->click();
         }},
        {"quick journal: Today's Plan meals, OK", JournalKind::QuickJournal,
         [this](JournalHostWindow& w) {
             responder.expectWindow<journal::frmPlannedMeals>(
                 [](journal::frmPlannedMeals& d) { tickFirstAndOk(*d.grdMeals, *d.cmdOK); });
             w.cmdPlannedMeals->click();
         }},
        {"planner opens", JournalKind::Planner, [](JournalHostWindow&) {}},
        {"planner: next day", JournalKind::Planner, [](JournalHostWindow& w) { w.cmdNext->click(); }},
    };
    for (const Command& command : commands) {
        // The trace names the command in a failure, and EXPECT lets the remaining commands run
        // after one fails.
        SCOPED_TRACE(command.name);
        JournalHostWindow& window = openWindow(command.window);
        command.run(window);
        EXPECT_EQ(writeWhenIdle(), QString()) << "another program's write waits on the idle program";
        // The window is closed while the reference is still good; it must not be used once windows
        // is cleared.
        window.close();
        windows.clear();
        EXPECT_EQ(writeWhenIdle(), QString()) << "after the window closed";
    }
}
