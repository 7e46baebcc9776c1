/*
 * Drives the main window through changes of its working window, by direct ShowForm calls,
 * navigation buttons, menu commands and a profile change, and checks what each change leaves
 * behind. The fixture's hooks supply counted fake windows for four of the working windows, while
 * the calendar is the program's own. Results are read from two shared places: the shell state
 * holds the current window, the main state its name and the day carried to the next one. A
 * replaced window is destroyed only once events run, so tests call settle() before they expect a
 * guarded pointer to be null.
 */
#include "ShellFixture.h"

#include "calendar/DateLabel.h"
#include "calendar/frmData.h"
#include "calendar/frmMain1.h"
#include "core/MainState.h"
#include "core/PendingHooks.h"
#include "platform/Paths.h"
#include "profiles/ProfilesMenu.h"
#include "shell/NavPictureButton.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"
#include "shell/frmMain.h"
#include "shell/WorkingWindow.h"
#include "tools/ToolsEntry.h"
#include "tools/frmTools.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace shelltest;
using core::mainState;

namespace {

// The five working windows made by the test, each counted when it closes.
class Switching : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // The hooks go in before runMain(), so a journal, planner, charts or links window opened
        // from the start on is a counted fake.
        auto& hooks = core::pendingHooks();
        hooks.NewJournal = [this](QWidget* parent) { return make(parent, "frmDiary"); };
        hooks.NewPlanner = [this](QWidget* parent) { return make(parent, "frmPlanner"); };
        hooks.NewCharts = [this](QWidget* parent) { return make(parent, "frmGraphs"); };
        hooks.NewLinks = [this](QWidget* parent) { return make(parent, "frmLinks"); };
        mdi = runMain();
        // A fatal failure in SetUp keeps the test body from running, so the tests use mdi without
        // checking it again.
        ASSERT_NE(mdi, nullptr);
        QApplication::setActiveWindow(mdi); // the calendar follows the focus between its days
    }

    // Builds a fake and ties it to the counters under its object name. The window gets a pointer
    // to its entry in closes, so the count outlives the window; the entry keeps its address when
    // other names are added, as long as the map is not copied.
    FakeWindow* make(QWidget* parent, const char* name)
    {
        auto* window = new FakeWindow(parent);
        window->setObjectName(name);
        window->closes = &closes[QString::fromLatin1(name)];
        window->date = nextDate;
        window->single = nextSingle;
        ++made[QString::fromLatin1(name)];
        return window;
    }
    // Null when the current window is of another class, such as the calendar, or when there is
    // none.
    FakeWindow* current() const { return qobject_cast<FakeWindow*>(shell::shellState().CurrentForm.data()); }
    calendar::frmData* calendarWindow() const
    {
        return qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
    }
    shell::frmMain* nav() const { return mdi->navFrame; }

    shell::frmMDI* mdi = nullptr;
    // Keyed by object name. Reading a name that has no entry yet gives 0, so a window that never
    // closed needs no special case.
    QMap<QString, int> closes;
    QMap<QString, int> made;
    QDate nextDate;
    bool nextSingle = false;
};

} // namespace

TEST_F(Switching, ASwitchShowsTheNewWindowClosesThePreviousAndRecordsIt)
{
    // A QPointer turns null when its object is deleted, which lets the test watch the window's end
    // without touching freed memory.
    QPointer<calendar::frmData> calendar = calendarWindow();
    ASSERT_FALSE(calendar.isNull());
    EXPECT_EQ(calendar->objectName(), "frmData");

    shell::ShowForm("frmGraphs");
    EXPECT_EQ(mainState().CurrentFormName, "frmGraphs");
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(current()->objectName(), "frmGraphs");
    EXPECT_TRUE(current()->isVisible());
    // The working window starts to the right of the navigation frame and below the summary panel,
    // so its corner is that frame's width and that panel's height.
    EXPECT_EQ(current()->geometry().topLeft(), QPoint(mdi->navFrame->width(), mdi->frmMain1->height()));
    // At this point the old window is only hidden; it still exists until settle() lets the events
    // run.
    ASSERT_FALSE(calendar.isNull());
    EXPECT_FALSE(calendar->isVisible());
    settle();
    EXPECT_TRUE(calendar.isNull()) << "the previous window is gone once the switch is over";

    // The calendar carries no close counter, so a second switch, this time away from a fake, is
    // needed to see that the close ran.
    shell::ShowForm("frmLinks");
    EXPECT_EQ(closes["frmGraphs"], 1) << "the previous window's close ran";
}

TEST_F(Switching, TheSameWindowAgainOnlySetsTheMenus)
{
    QWidget* calendar = calendarWindow();
    // Disabled by hand so that the repeated ShowForm has something to restore: the item coming
    // back proves the menus were set although the window was kept.
    mdi->mnuEditDeleteWeight->setEnabled(false);
    shell::ShowForm("frmData");
    EXPECT_EQ(calendarWindow(), calendar);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_TRUE(mdi->mnuEditDeleteWeight->isEnabled());
}

TEST_F(Switching, ANewWindowIsLaidOutFromTheDesignAreaUnlessTheWindowHasItsDefaultSize)
{
    // Zero is a value the layout would not leave, so the next check shows that the switch wrote
    // it.
    mainState().LastViewWidth = 0;
    shell::ShowForm("frmDiary");
    EXPECT_EQ(mainState().LastViewWidth, mainState().ViewAreaWidth) << "default size: the area now";
    EXPECT_EQ(mainState().LastViewHeight, mainState().ViewAreaHeight);

    // Away from the default size the last view becomes the design area, so the new window is
    // scaled from the design to the present area.
    mdi->resize(900, 700);
    settle();
    shell::ShowForm("frmPlanner");
    EXPECT_EQ(mainState().LastViewWidth, mainState().DesignViewWidth);
    EXPECT_EQ(mainState().LastViewHeight, mainState().DesignViewHeight);
    // The areas count 15 units to a pixel: a ViewAreaWidth of 12000 would give a window 800 pixels
    // wide.
    EXPECT_EQ(current()->size(), QSize(mainState().ViewAreaWidth / 15, mainState().ViewAreaHeight / 15));
}

TEST_F(Switching, TheQuickJournalFloatsOverTheCalendarOnly)
{
    QWidget quick;
    quick.show();
    shell::shellState().frmQuickDiary = &quick;
    mainState().QuickDiaryOpen = true;

    shell::ShowForm("frmGraphs");
    EXPECT_FALSE(quick.isVisible());
    // Hiding leaves the flag set, and that is what brings the quick journal back with the
    // calendar. The last part clears the flag and the same return shows nothing.
    EXPECT_TRUE(mainState().QuickDiaryOpen);
    shell::ShowForm("frmData");
    EXPECT_TRUE(quick.isVisible());
    shell::ShowForm("frmLinks");
    EXPECT_FALSE(quick.isVisible());

    mainState().QuickDiaryOpen = false;
    shell::ShowForm("frmData");
    EXPECT_FALSE(quick.isVisible()) << "a closed quick journal stays closed";
}

TEST_F(Switching, AProfileSwitchShowsTheSameWindowAgain)
{
    shell::ShowForm("frmDiary");
    QPointer<QWidget> journal = shell::shellState().CurrentForm;
    // What the profile switch does before it shows the window again.
    shell::shellState().CurrentForm = nullptr;
    mainState().CurrentFormName = "frmSplash";
    // This overload is handed a window that already exists and must adopt it: no close is counted,
    // and made stays at the 1 from the first ShowForm.
    shell::ShowForm(journal, "frmDiary");
    settle();
    EXPECT_FALSE(journal.isNull());
    EXPECT_EQ(shell::shellState().CurrentForm, journal);
    EXPECT_EQ(closes["frmDiary"], 0);
    EXPECT_EQ(made["frmDiary"], 1);
}

TEST_F(Switching, AWindowWhosePartIsNotThereSaysSo)
{
    core::pendingHooks().NewCharts = nullptr;
    core::resetPendingHooks(); // every window pending again
    core::setPendingHookLog([this](const QString& line) { hookLines << line; });
    shell::ShowForm("frmGraphs");
    EXPECT_TRUE(hookLines.contains("NewCharts: not available yet"));
    // A window of the requested name still becomes current, so a pending hook does not stop the
    // switch.
    EXPECT_EQ(shell::shellState().CurrentForm->objectName(), "frmGraphs");
}

// The navigation frame ----------------------------------------------------------------------

TEST_F(Switching, JournalCarriesTheCalendarsDayAndChartsDoNot)
{
    // The arguments are day, month, year: 9, 2, 2024 is 9 February, as the date expected below
    // shows.
    calendarWindow()->GotoCalendarDate(9, 2, 2024);
    // An invalid date makes any carried day visible, so the charts pass only if they leave it
    // invalid.
    mainState().ActiveDate = QDate();
    QTest::mouseClick(nav()->cmdGraphs, Qt::LeftButton);
    EXPECT_EQ(mainState().CurrentFormName, "frmGraphs");
    EXPECT_FALSE(mainState().ActiveDate.isValid());

    QTest::mouseClick(nav()->cmdData, Qt::LeftButton);
    ASSERT_NE(calendarWindow(), nullptr);
    // The first calendar went with the switch to the charts; this is a new one, and its day has to
    // be set again.
    calendarWindow()->GotoCalendarDate(9, 2, 2024);
    EXPECT_EQ(shell::shownDateOf(calendarWindow()), QDate(2024, 2, 9));
    QTest::mouseClick(nav()->cmdDiary, Qt::LeftButton);
    EXPECT_EQ(mainState().CurrentFormName, "frmDiary");
    EXPECT_EQ(mainState().ActiveDate, QDate(2024, 2, 9));
}

TEST_F(Switching, PlannerTakesTheJournalsDayOnlyFromItsSingleDateView)
{
    shell::ShowForm("frmDiary");
    current()->date = QDate(2024, 1, 20);
    current()->single = false;
    // A third date tells the outcomes apart: 1 December 2023 means nothing was carried, 20 January
    // 2024 would mean the journal's day was taken despite its view.
    mainState().ActiveDate = QDate(2023, 12, 1);
    QTest::mouseClick(nav()->cmdPlanner, Qt::LeftButton);
    EXPECT_EQ(mainState().CurrentFormName, "frmPlanner");
    EXPECT_EQ(mainState().ActiveDate, QDate(2023, 12, 1));

    // The planner is the current window now, so this sets the planner's day. With single true, the
    // journal button carries 22 January over.
    current()->date = QDate(2024, 1, 22);
    current()->single = true;
    QTest::mouseClick(nav()->cmdDiary, Qt::LeftButton);
    EXPECT_EQ(mainState().ActiveDate, QDate(2024, 1, 22));
}

TEST_F(Switching, TheViewMenusJournalCarriesNoDayButItsPlannerDoes)
{
    calendarWindow()->GotoCalendarDate(9, 2, 2024);
    mainState().ActiveDate = QDate();
    // Unlike the navigation button for the journal, the menu command leaves the calendar's day
    // behind.
    mdi->mnuViewDiary->trigger();
    EXPECT_EQ(mainState().CurrentFormName, "frmDiary");
    EXPECT_FALSE(mainState().ActiveDate.isValid());

    mdi->mnuViewData->trigger();
    // The 10th instead of the 9th, so a day left over from the first half cannot pass for a
    // carried one.
    calendarWindow()->GotoCalendarDate(10, 2, 2024);
    mdi->mnuViewPlan->trigger();
    EXPECT_EQ(mainState().CurrentFormName, "frmPlanner");
    EXPECT_EQ(mainState().ActiveDate, QDate(2024, 2, 10));
    mdi->mnuViewLinks->trigger();
    EXPECT_EQ(mainState().CurrentFormName, "frmLinks");
    mdi->mnuViewGraphs->trigger();
    EXPECT_EQ(mainState().CurrentFormName, "frmGraphs");
}

TEST_F(Switching, TheQuickJournalWritesItsDayBeforeTheJournalOpens)
{
    FakeWindow quick;
    shell::shellState().frmQuickDiary = &quick;
    mainState().QuickDiaryOpen = true;
    QTest::mouseClick(nav()->cmdDiary, Qt::LeftButton);
    // Exactly one commit, although the click goes through both the button and the window switch.
    EXPECT_EQ(quick.commits, 1);
    EXPECT_FALSE(quick.isVisible());
}

TEST_F(Switching, APressOnTheLowerButtonsTellsTheCalendarNotToReward)
{
    mainState().NavButtonPressed = false;
    QTest::mousePress(nav()->cmdData, Qt::LeftButton);
    QTest::mouseRelease(nav()->cmdData, Qt::LeftButton);
    QTest::mousePress(nav()->cmdDiary, Qt::LeftButton);
    QTest::mouseRelease(nav()->cmdDiary, Qt::LeftButton);
    EXPECT_FALSE(mainState().NavButtonPressed);
    // A press with the right button must not set the flag, even on a button whose left press does.
    QTest::mousePress(nav()->cmdGraphs, Qt::RightButton);
    QTest::mouseRelease(nav()->cmdGraphs, Qt::RightButton);
    EXPECT_FALSE(mainState().NavButtonPressed);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(nav()->cmdPlanner),
                                    static_cast<QAbstractButton*>(nav()->cmdGraphs),
                                    static_cast<QAbstractButton*>(nav()->cmdLinks)}) {
        // Cleared in each round, or the flag set by the button before would hide one that sets
        // nothing.
        mainState().NavButtonPressed = false;
        QTest::mousePress(button, Qt::LeftButton);
        // Checked between press and release, because the release completes the click and starts
        // the switch.
        EXPECT_TRUE(mainState().NavButtonPressed) << qPrintable(button->objectName());
        QTest::mouseRelease(button, Qt::LeftButton);
    }
}

namespace {

// The pointer moving over a widget, as the window system reports it.
void hover(QWidget* widget, QPoint at = QPoint(10, 10))
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent returns after the widget has handled the move, so the caller can check the result
    // on its next line. The real pointer stays where it is.
    QApplication::sendEvent(widget, &move);
}

} // namespace

TEST_F(Switching, TheHoverFrameFollowsThePointerAndGoesAfterTwoSeconds)
{
    const QList<QFrame*> data{nav()->linDataT, nav()->linDataL, nav()->linDataB, nav()->linDataR};
    const QList<QFrame*> diary{nav()->linDiaryT, nav()->linDiaryL, nav()->linDiaryB, nav()->linDiaryR};
    // visible and hidden are not opposites: each asks for all four lines, so a frame with three
    // lines showing fails both.
    auto visible = [](const QList<QFrame*>& lines) {
        return std::all_of(lines.begin(), lines.end(), [](QFrame* l) { return l->isVisible(); });
    };
    auto hidden = [](const QList<QFrame*>& lines) {
        return std::none_of(lines.begin(), lines.end(), [](QFrame* l) { return l->isVisible(); });
    };
    EXPECT_TRUE(hidden(data));
    hover(nav()->cmdData);
    EXPECT_TRUE(visible(data));
    EXPECT_TRUE(nav()->Timer2->isActive());
    EXPECT_EQ(nav()->Timer2->interval(), 2000);
    EXPECT_EQ(nav()->linDataT->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(nav()->linDataB->palette().color(QPalette::Window), QColor(Qt::black));

    nav()->Timer2->setInterval(20); // the test need not wait two seconds
    hover(nav()->cmdDiary);
    EXPECT_TRUE(hidden(data));
    EXPECT_TRUE(visible(diary));

    // Waits at most 100 times 20 ms, about two seconds, and stops as soon as the frame has gone.
    for (int i = 0; i < 100 && !hidden(diary); ++i)
        QTest::qWait(20);
    EXPECT_TRUE(hidden(diary));
    EXPECT_FALSE(nav()->Timer2->isActive());

    hover(nav()->cmdData);
    // Sent to the navigation frame itself and not to a button; the lines must go at once, without
    // the timer.
    hover(nav(), QPoint(40, nav()->height() - 5));
    EXPECT_TRUE(hidden(data)) << "the frame's own background hides it";
}

TEST_F(Switching, TheButtonsHaveTheirPicturesAndTips)
{
    EXPECT_EQ(nav()->cmdData->geometry(), QRect(4, 8, 69, 51));
    EXPECT_EQ(nav()->cmdLinks->geometry(), QRect(4, 288, 69, 51));
    EXPECT_FALSE(nav()->cmdData->picture().isNull());
    EXPECT_EQ(nav()->cmdDiary->toolTip(), "Click here to enter Notes, Meals, Exercises, and Measurements ");
    EXPECT_EQ(nav()->cmdTools->toolTip(), "Click here to plan for your ideal weight");
    EXPECT_GE(nav()->cmdExit->x(), nav()->width()) << "Exit lies beyond the frame";
}

// Uses the base fixture because the hook has to be set before runMain(), which the set-up of
// Switching has already called.
TEST_F(ShellFixture, WithTheProgrammeOnTheJournalButtonSaysSo)
{
    core::pendingHooks().ReadLumaraSwitch = [] { mainState().Lumara = true; };
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    const QImage lumara(platform::Paths::shippedFile("blumara.gif"));
    // QImage equality compares the format as well as the pixels, so both sides are converted to
    // the same one first.
    EXPECT_EQ(mdi->navFrame->cmdDiary->picture().toImage().convertToFormat(QImage::Format_ARGB32),
              lumara.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(mdi->navFrame->cmdDiary->toolTip(),
              "Click here to enter your LUMARA information, plus Meals, Exercises, Measurements, and Notes");
}

TEST_F(Switching, ExitClosesTheMainWindow)
{
    QPointer<shell::frmMDI> window = mdi;
    // click() acts on the button directly; Exit lies beyond the frame's edge, where a pointer
    // could not reach it.
    nav()->cmdExit->click();
    EXPECT_EQ(endings, 1);
    settle();
    EXPECT_TRUE(window.isNull());
}

// The tools window --------------------------------------------------------------------------

TEST_F(Switching, ToolsOpensOneToolsWindowAndBringsItBack)
{
    // A fresh data file: the tools' notice first, then the question about a first weight.
    responder.expectWindow("frmMedicalDisclaimer", {}, tests::Responder::Finish::Accept)
        .expectBox("Plan Feature Unavailable", platform::Answer::No)
        .expectBox("Gender and Birth Date Required", platform::Answer::No);
    // The notice and both boxes are answered while the click is being handled, so the expectations
    // have to be queued before it.
    QTest::mouseClick(nav()->cmdTools, Qt::LeftButton);
    QPointer<tools::frmTools> window = tools::toolsState().frmTools;
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(mainState().ToolsOpen);
    EXPECT_EQ(mainState().CurrentFormName, "frmData") << "the tools are no working window";

    // Minimized first, so the menu command has to restore the existing window as well as select
    // its tool.
    window->showMinimized();
    mdi->mnuToolsBodyFat->trigger();
    EXPECT_EQ(tools::toolsState().frmTools, window.data()) << "never a second tools window";
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->cboTools->currentIndex(), 2);
    mdi->mnuToolsCaloricNeeds->trigger();
    EXPECT_EQ(window->cboTools->currentIndex(), 1);

    mdi->close();
    EXPECT_FALSE(mainState().ToolsOpen) << "the main window's close unloads the tools";
}

TEST_F(Switching, AboutTheToolsShowsTheirNotice)
{
    responder.expectWindow("frmMedicalDisclaimer", {}, tests::Responder::Finish::Accept);
    mdi->mnuHelpTools->trigger();
}

// The Profiles menu ------------------------------------------------------------------------

TEST_F(Switching, ASwitchToASampleProfileShowsTheWorkingWindowAgainForIt)
{
    shell::ShowForm("frmGraphs");
    QPointer<FakeWindow> charts = current();
    QPointer<QWidget> panel = mdi->frmMain1;
    // The same action is asked for its check mark after the switch, so the menu's items have to
    // outlive the change of profile.
    const QList<QAction*> items = profiles::mnuProfileNames(mdi->mnuProfiles);
    ASSERT_EQ(items.value(2)->text(), "Sample Profile 2");
    responder.expectBox("Welcome to Sample Profile 2", platform::Answer::Ok);
    items[2]->trigger();
    settle();
    EXPECT_EQ(mainState().CurrentPersonID, "-1");
    EXPECT_EQ(mainState().CurrentFormName, "frmGraphs");
    EXPECT_TRUE(charts.isNull()) << "the window went and a new one came for the new profile";
    ASSERT_NE(current(), nullptr);
    // One from the ShowForm above and one made for the new profile.
    EXPECT_EQ(made["frmGraphs"], 2);
    EXPECT_TRUE(panel.isNull()) << "the goal summary is made again";
    EXPECT_EQ(mdi->frmMain1->txtPersonName->text(), "Sample Profile 2");
    EXPECT_TRUE(items[2]->isChecked());
}

TEST_F(Switching, EditProfilesOpensTheOptionsOnTheirProfilesPage)
{
    // Differs from the expected page 0, so the last check fails if the hook never runs.
    int tab = -2;
    // Captures tab by reference, so the hook may run only while this test body does.
    core::pendingHooks().NewOptionsWindow = [&](QWidget* owner, int page) {
        tab = page;
        auto* window = new QDialog(owner);
        window->setObjectName("frmSetup");
        return window;
    };
    responder.expectWindow("frmSetup", {}, tests::Responder::Finish::Reject);
    // Index 5 in this list is the command that edits profiles, not a profile.
    profiles::mnuProfileNames(mdi->mnuProfiles).value(5)->trigger();
    EXPECT_EQ(tab, 0);
}
