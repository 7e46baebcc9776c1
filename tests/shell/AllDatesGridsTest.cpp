/*
 * Starts the program for one of two people, takes the journal through a chain of doors and ends at
 * the planner, checking after each door that the dates can be seen. start() has to run first,
 * since it fills the data file, stores the settings and sets the main window the later steps use.
 * The doors build on one another: each leaves the window as the next one finds it. The check looks
 * up the current form afresh each time, so it also holds when a step puts another window in place.
 */
#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "core/DataChanges.h"
#include "core/Options.h"
#include "journal/JournalColumns.h"
#include "journal/JournalWindow.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/GridGeometry.h"
#include "platform/SettingsKeys.h"
#include "profiles/ProfilesMenu.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>

// The all-dates grids of the journal and the planner show each row's date beside what the row
// holds, however the view was reached: opened in it, switched to it, after another window's
// change, a profile switch, a change of the notes' lines, a resize, a scroll of the grid.
namespace shelltest {
namespace {

namespace keys = platform::keys;

// Ann's rows of every kind on two days, one of them planned; Bob's on a day of his own.
QStringList rowsOfTwoProfiles()
{
    return {
        "INSERT INTO people (PersonID, PersonName, GenderID, NutTargetID) VALUES (3, 'Ann', 1, 23), (4, 'Bob', 1, 23)",
        "INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (3, 1, '2024-03-15', 'Walked to work'), "
        "(3, 2, '2024-03-14', 'Rest day'), (4, 1, '2024-03-10', 'Swam')",
        "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES (3, 1, '2024-03-15', 40, 34), "
        "(4, 1, '2024-03-10', 42, 36)",
        "INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) VALUES "
        "(3, 1, '2024-03-15', 1, 2815, 1, 105, 0), (3, 2, '2024-03-15', 1, 2815, 1, 105, 1), "
        "(4, 1, '2024-03-10', 1, 2815, 1, 105, 0)",
        "INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories, IsPlanned) VALUES "
        "(3, 1, '2024-03-15', 2, 30, 90, 0), (3, 2, '2024-03-15', 2, 30, 90, 1), (4, 1, '2024-03-10', 2, 30, 90, 0)",
    };
}

class AllDatesGrids : public ShellFixture {
protected:
    // The rows and settings are written before runMain(), so that the start itself reads them:
    // person 3 is Ann, and both windows are expected to open in the all-dates view.
    void start()
    {
        changeDataFile(rowsOfTwoProfiles());
        store(keys::PersonID, "3");
        store(keys::LastDiaryView, "1");
        store(keys::LastPlannerView, "1");
        installProgramHooks();
        mdi = runMain();
        ASSERT_NE(mdi, nullptr);
        settle();
    }

    // Gives null when the current form is not a journal window. The planner is asked for by its
    // own form name but is the same class, so both go through here.
    static journal::JournalWindow* shown(const char* name)
    {
        shell::ShowForm(QString::fromLatin1(name));
        settle();
        return dynamic_cast<journal::JournalWindow*>(shell::shellState().CurrentForm.data());
    }

    // One line per all-dates grid of the window whose date column, or whose first column after
    // it, a user does not see whole on the page that shows the grid.
    static QStringList datesOutOfSight(journal::JournalWindow& frm)
    {
        QStringList found;
        QTabWidget* tabs = frm.SSTab1;
        const int shownPage = tabs->currentIndex();
        for (platform::DataGrid* grid : {frm.grdNotes, frm.grdMeals, frm.grdActivities, frm.grdMeasurements}) {
            // A window without one of the four grids has a null pointer there, which counts as
            // nothing out of sight.
            if (!grid)
                continue;
            // A tab page that is not shown may not be laid out yet, so each grid's page is brought
            // to the front and settled before its columns are measured.
            tabs->setCurrentWidget(grid->parentWidget());
            settle();
            const platform::GridGeometry geometry(*grid);
            const int width = grid->viewport()->width();
            const auto date = geometry.span(0);
            const auto next = geometry.span(1);
            // The date must fit whole: in a viewport 300 wide, a column at 0 with width 80 passes,
            // while one at 250 ends at 330 and is reported. A column without a span is reported
            // too.
            if (!date || date->x < 0 || date->x + date->width > width)
                found << grid->objectName() + QStringLiteral(": the date column is out of sight");
            // The next column only has to begin inside the viewport: with width 300, a start at
            // 299 passes and one at 300 does not.
            if (!next || next->x >= width)
                found << grid->objectName() + QStringLiteral(": the column after the date is out of sight");
        }
        // The page found at the start comes back, so measuring does not alter what the next door
        // begins from.
        tabs->setCurrentIndex(shownPage);
        settle();
        return found;
    }

    // The trace puts the door's name on each failure. A failed ASSERT leaves only this method, and
    // the test goes on to the next door.
    void expectDatesShown(const char* door)
    {
        SCOPED_TRACE(door);
        auto* frm = dynamic_cast<journal::JournalWindow*>(shell::shellState().CurrentForm.data());
        ASSERT_NE(frm, nullptr);
        ASSERT_TRUE(frm->optViewAll->isChecked());
        EXPECT_EQ(datesOutOfSight(*frm), QStringList());
    }

    shell::frmMDI* mdi = nullptr;
};

TEST_F(AllDatesGrids, EachRowsDateShowsByEveryDoor)
{
    start();
    journal::JournalWindow* journal = shown("frmDiary");
    ASSERT_NE(journal, nullptr);
    expectDatesShown("the journal opened in the all-dates view");

    // The all-dates button is checked already, so the single view is chosen first to make the
    // second click a real switch.
    journal->optViewSingle->click();
    journal->optViewAll->click();
    settle();
    expectDatesShown("switched to the all-dates view");

    core::announceDataChange(core::DataChange::Nutrients);
    settle();
    expectDatesShown("read again after another window's change");

    journal->SSTab1->setCurrentIndex(0);
    journal->cboNotesLines->setDroppedDown(true);
    platform::DataGrid& lines = journal->cboNotesLines->list().list();
    // The list's first row is made current, and Return then takes it as a user's choice would.
    ASSERT_TRUE(lines.setBookmark(lines.addItemBookmark(0)));
    QTest::keyClick(&lines, Qt::Key_Return);
    settle();
    expectDatesShown("one line of a note per row");

    for (const QSize size : {QSize(1000, 700), QSize(640, 480)}) {
        mdi->resize(size);
        settle();
        // The text is picked by the width alone, so another size added to the list would be
        // reported as "smaller".
        expectDatesShown(size.width() == 1000 ? "the main window made larger" : "the main window made smaller");
    }

    // An angle of -120 is one notch of a usual wheel, turned towards the user, which scrolls down.
    QWheelEvent wheel(QPointF(20, 20), QPointF(), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(journal->grdNotes->viewport(), &wheel);
    settle();
    expectDatesShown("the notes scrolled by the wheel");

    QAction* bob = nullptr;
    // Menu texts may carry an access-key mark, so "&Bob" is compared as "Bob". text() returns a
    // copy, and the menu keeps its mark.
    for (QAction* item : profiles::mnuProfileNames(mdi->mnuProfiles))
        bob = item->text().remove(QLatin1Char('&')) == QLatin1String("Bob") ? item : bob;
    ASSERT_NE(bob, nullptr);
    bob->trigger();
    settle();
    expectDatesShown("after a switch to another profile");

    ASSERT_NE(shown("frmPlanner"), nullptr);
    expectDatesShown("the planner opened in the all-dates view");
}

} // namespace
} // namespace shelltest
