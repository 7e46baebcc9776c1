/*
 * Drives the running program window by window and hands each one to judgeWindow, which the test
 * program supplies. SetUp fixes the clock, the data and the hooks, and startProgram then brings up
 * the main window that expectChartPropertiesFit needs in mdi. The helpers open a window as a user
 * would, let events settle and pass it to expectFits; for dialogs the responder does this from a
 * callback. expectNoMisfits is the layout judgement, turning findings that are not tolerated into
 * test failures.
 */
#include "LayoutSweep.h"

#include "ChartTextCheck.h"
#include "LayoutCheck.h"

#include "app/ProgramHooks.h"
#include "calendar/DateLabel.h"
#include "calendar/MonthGrid.h"
#include "calendar/frmData.h"
#include "catalogue/frmAddMeal.h"
#include "charts/ChartMenu.h"
#include "charts/NRGraph.h"
#include "charts/frmGraphProperties.h"
#include "charts/frmGraphs.h"
#include "entry/FormCaller.h"
#include "entry/PrepareAddRecDialog.h"
#include "core/PendingHooks.h"
#include "journal/frmDiary.h"
#include "journal/frmPlannedActivities.h"
#include "journal/frmPlannedMeals.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

namespace layouttest {

void LayoutSweep::SetUp()
{
    ShellFixture::SetUp();
    if (SweepOnXcb) {
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body, so
        // nothing is measured with another platform's fonts.
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "the sweep measures on a real X server";
    }
    // The fixture's clock, moved to the sweep's day.
    clock->set(QDateTime(QDate(2024, 12, 16), QTime(9, 30)));
    // A profile with a goal and two weights, so that every chart has something to draw and the goal
    // planner's boxes can be left.
    changeDataFile({"INSERT INTO people (PersonID, PersonName, GenderID, BackColor, HeightFeet, HeightInches, Goal) "
                    "VALUES (3, 'Ann', 1, 16769216, 5, 6, 150)",
                    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES "
                    "(3, '2024-12-02', 180, 0), (3, '2024-12-09', 178.5, 1.5)"});
    // Must match the PersonID inserted above, and be stored before startProgram runs main.
    store(platform::keys::PersonID, "3");
    installProgramHooks();
    // Set after installProgramHooks, so that nothing installed there can replace this empty hook.
    core::pendingHooks().StartWiz = [](int) {};
}

shell::frmMDI* LayoutSweep::startProgram()
{
    // Null when main gives no window; callers must check before using the result.
    mdi = runMain();
    if (!mdi)
        return nullptr;
    if (QWidget* splash = shell::shellState().Splash)
        splash->close();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(mdi));
    settle();
    return mdi;
}

QWidget* LayoutSweep::showWorkingWindow(const QString& name)
{
    shell::ShowForm(name);
    settle();
    return shell::shellState().CurrentForm.data();
}

void LayoutSweep::expectFits(QWidget* window)
{
    // The assertion returns from this helper only; the calling test goes on after a null window.
    ASSERT_NE(window, nullptr);
    settle();
    judgeWindow(window);
}

void LayoutSweep::expectQuickJournalFits(const QDate& day)
{
    auto* calendar = qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
    ASSERT_NE(calendar, nullptr);
    if (day.isValid()) {
        calendar->GotoCalendarDate(day.day(), day.month(), day.year());
        // Cells count from 1 to CellCount inclusive. An invalid day skips this block and keeps the
        // calendar's current date.
        for (int cell = 1; cell <= calendar::CellCount; ++cell) {
            if (calendar->txtDateGridValue[cell]->date() == day)
                calendar->SetActiveDate(cell);
        }
        settle();
    }
    QTest::mouseClick(calendar->cmdDiary, Qt::LeftButton);
    settle();
    QWidget* quick = shell::shellState().frmQuickDiary.data();
    ASSERT_NE(quick, nullptr);
    expectFits(quick);
    quick->close();
    settle();
}

void LayoutSweep::expectFoodPickerFits(QWidget* journal)
{
    entry::FormCaller caller(journal);
    // The expectation comes before the call that opens the picker, because the window is judged in
    // the callback and then rejected.
    responder.expectWindow<catalogue::frmAddMeal>([this](catalogue::frmAddMeal& w) { expectFits(&w); },
                                                  tests::Responder::Finish::Reject);
    EXPECT_TRUE(entry::PrepareAddRecDialog(caller, QStringLiteral("datMeals")));
}

void LayoutSweep::expectPlannedItemsFit(journal::frmDiary& journal)
{
    responder.expectWindow<journal::frmPlannedMeals>([this](journal::frmPlannedMeals& w) { expectFits(&w); },
                                                     tests::Responder::Finish::Reject);
    QTest::mouseClick(journal.cmdPlannedMeals, Qt::LeftButton);
    responder.expectWindow<journal::frmPlannedActivities>(
        [this](journal::frmPlannedActivities& w) { expectFits(&w); }, tests::Responder::Finish::Reject);
    QTest::mouseClick(journal.cmdPlannedActivities, Qt::LeftButton);
}

void LayoutSweep::expectChartPropertiesFit(charts::frmGraphs& window)
{
    // The empty hook keeps the right click from popping up a menu. The click has to come first:
    // the Properties handler below receives only the main window, not the chart.
    core::pendingHooks().PopupChartMenu = [](QWidget*, const QPoint&, bool) {};
    QTest::mouseClick(window.gphGraphs[1], Qt::RightButton);
    responder.expectWindow<charts::frmGraphProperties>([this](charts::frmGraphProperties& w) { expectFits(&w); },
                                                       tests::Responder::Finish::Reject);
    charts::mnuPM2Properties_Click(mdi);
}

void expectNoMisfits(QWidget* window)
{
    // ADD_FAILURE does not stop the loop, so one run reports every finding that is not tolerated.
    for (const QString& finding : misfitsOnEveryPage(window) + chartMisfitsOf(window) + dropDownMisfitsOf(window))
        if (!tolerated(finding))
            ADD_FAILURE() << qPrintable(finding);
}

} // namespace layouttest
