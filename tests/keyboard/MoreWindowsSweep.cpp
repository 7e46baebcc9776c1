// Windows and states the layout sweep does not open, walked by the keyboard sweep's judgement.
#include "LayoutSweep.h"

#include "calendar/frmCalendar.h"
#include "calendar/frmReward.h"
#include "catalogue/frmAddMeal.h"
#include "catalogue/frmDailyValues.h"
#include "catalogue/frmSetupExercises.h"
#include "catalogue/frmSetupFoods.h"
#include "catalogue/frmUpdateActivities.h"
#include "core/frmMeter.h"
#include "entry/frmConfirmMealUpdates.h"
#include "lumara/frmLumaraScore.h"
#include "profiles/frmCrewProfileAdmin.h"
#include "shell/frmResizeMessage.h"
#include "entry/FormCaller.h"
#include "entry/PrepareAddRecDialog.h"
#include "journal/frmDiary.h"
#include "journal/frmPlanner.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "shell/ShowForm.h"
#include "core/PendingHooks.h"
#include "profiles/frmSetup.h"
#include "support/KeyboardCheck.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace layouttest;

namespace {

// The day the journal windows open on: the sweep's today.
const QDate JournalDay(2024, 12, 16);

// A row of every kind on the day, another day's too, and a planned meal and exercise. On a day
// without rows the measurement boxes and the note box are disabled, and Tab passes them.
QStringList rowsOfEveryKind()
{
    const QString day = JournalDay.toString(Qt::ISODate);
    return {
        QStringLiteral("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (3, 1, '%1', 'Walked to work'), "
                       "(3, 2, date('%1', '-1 day'), 'Rest day')").arg(day),
        QStringLiteral("INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES "
                       "(3, 1, '%1', 40, 34), (3, 2, date('%1', '-7 day'), 41, 35)").arg(day),
        QStringLiteral("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID, Amount, Calories, IsPlanned) "
                       "VALUES (3, 1, '%1', 1, 2815, 1, 105, 0), (3, 2, '%1', 3, 2815, 2, 210, 1)").arg(day),
        QStringLiteral("INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories, IsPlanned) "
                       "VALUES (3, 1, '%1', 2, 30, 90, 0), (3, 2, '%1', 2, 20, 60, 1)").arg(day),
        QStringLiteral("INSERT INTO other_daily_data (PersonID, RecordID, ThisDate, WaterConsumed) VALUES (3, 1, '%1', 2)")
            .arg(day),
    };
}

// Fails the test for each fault of a choice made by the keys in each of the window's list boxes.
void expectChoicesKeepTheKeys(QWidget* window, const QList<QWidget*>& boxes)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << qPrintable(window->windowTitle());
    for (QWidget* box : boxes)
        for (const QString& line : tests::choiceFaults(window, box))
            ADD_FAILURE() << qPrintable(line);
}

} // namespace

// The food picker with a row of the list chosen by the keys: its servings box, "..." and "+"
// beside the row, the alphabet bar and the servings selector shown.
TEST_F(LayoutSweep, TheFoodPickerWithARowChosen)
{
    ASSERT_NE(startProgram(), nullptr);
    QWidget* journal = showWorkingWindow(shell::JournalName);
    ASSERT_NE(journal, nullptr);
    entry::FormCaller caller(journal);
    responder.expectWindow<catalogue::frmAddMeal>(
        [this](catalogue::frmAddMeal& picker) {
            picker.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
            picker.grdMealsList->setFocus();
            QTest::keyClick(picker.grdMealsList, Qt::Key_Down);
            ASSERT_TRUE(picker.txtServ[0]->isVisible()) << "the row's servings box shows";
            QTest::mouseClick(picker.cmdAplha, Qt::LeftButton);
            QTest::mouseClick(picker.cmdServ[0], Qt::LeftButton);
            ASSERT_TRUE(picker.pshServings[8]->isVisible()) << "the servings selector shows";
            judgeWindow(&picker);
        },
        tests::Responder::Finish::Reject);
    EXPECT_TRUE(entry::PrepareAddRecDialog(caller, QStringLiteral("datMeals")));
}

// Windows opened from inside others, each made over the main window.
TEST_F(LayoutSweep, TheWindowsOpenedFromOthers)
{
    ASSERT_NE(startProgram(), nullptr);
    expectEachFits({
        {"date picker", [](QWidget* owner) { return new calendar::frmCalendar(owner); }},
        {"reward", [](QWidget* owner) { return new calendar::frmReward(owner); }},
        {"daily values", [](QWidget* owner) { return new catalogue::frmDailyValues(owner); }},
        {"exercise update", [](QWidget* owner) { return new catalogue::frmUpdateActivities(owner); }},
        {"meal update", [](QWidget* owner) { return new entry::frmConfirmMealUpdates(owner); }},
        {"inventory", [](QWidget* owner) { return new lumara::frmLumaraScore(QDate(2024, 12, 16), owner); }},
        {"profile administration", [](QWidget* owner) { return new profiles::frmCrewProfileAdmin(owner); }},
        {"meter", [](QWidget* owner) { return new core::frmMeter(owner); }},
        {"resize message", [](QWidget* owner) { return new shell::frmResizeMessage(owner); }},
    });
}

// The journal windows on a day with rows, in both views: every box of the day takes input, so a
// page's own work (the focus into the first measurement box or the note) and the date box's leave
// meet the walk. Today's Plan on the day's planned rows.
TEST_F(LayoutSweep, TheJournalWindowsOnADayWithRows)
{
    changeDataFile(rowsOfEveryKind());
    ASSERT_NE(startProgram(), nullptr);
    const auto inBothViews = [this](journal::JournalWindow& window) {
        for (QRadioButton* view : {window.optViewSingle, window.optViewAll}) {
            SCOPED_TRACE((window.formName() + QLatin1Char(' ') + view->objectName()).toStdString());
            view->click();
            expectFits(mdi);
        }
        window.optViewSingle->click();
    };
    auto* diary = dynamic_cast<journal::frmDiary*>(showWorkingWindow(shell::JournalName));
    ASSERT_NE(diary, nullptr);
    ASSERT_EQ(diary->dateBoxDay(), JournalDay);
    inBothViews(*diary);
    expectPlannedItemsFit(*diary);
    auto* planner = dynamic_cast<journal::frmPlanner*>(showWorkingWindow(shell::PlannerName));
    ASSERT_NE(planner, nullptr);
    inBothViews(*planner);
    ASSERT_NE(showWorkingWindow(shell::CalendarName), nullptr);
    expectQuickJournalFits(JournalDay);
}

// The options window opened on each of its pages, as its doors open it (the Profiles menu on the
// profiles, the journal's pop-up on the journal's): the focus stands on a control shown, and Tab
// and Shift+Tab walk the window's one cycle from it and from every other control.
TEST_F(LayoutSweep, TheOptionsWindowOpenedOnEachPage)
{
    ASSERT_NE(startProgram(), nullptr);
    for (int page = profiles::frmSetup::ProfilesPage; page <= profiles::frmSetup::OtherPage; ++page) {
        SCOPED_TRACE(page);
        std::unique_ptr<QDialog> window(core::pendingHooks().NewOptionsWindow(mdi, page));
        ASSERT_NE(window, nullptr);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
        ASSERT_EQ(static_cast<profiles::frmSetup*>(window.get())->SSTab1->currentIndex(), page);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && focus->window() == window.get() && focus->isVisible())
            << "the focus at the start: " << qPrintable(tests::controlName(focus));
        for (const QString& line : tests::tabChainFaults(window.get()))
            ADD_FAILURE() << qPrintable(line);
        window->close();
    }
}

// What a list window's list shows, chosen by the keys in each of its list boxes: the keys stay where
// the user goes on from, as from the box, however the window lets the waiting events run inside
// the list's rebuild (Food Setup, the food picker, Exercise Setup).
TEST_F(LayoutSweep, TheListChoicesByTheKeys)
{
    ASSERT_NE(startProgram(), nullptr);
    std::unique_ptr<QDialog> foods(core::pendingHooks().NewFoodsWindow(mdi));
    auto* setup = qobject_cast<catalogue::frmSetupFoods*>(foods.get());
    ASSERT_NE(setup, nullptr);
    setup->show();
    expectChoicesKeepTheKeys(setup, {setup->cboRecordTypeMeals, setup->cboMealGroups, setup->cboSort});
    foods.reset();

    std::unique_ptr<QDialog> exercises(core::pendingHooks().NewExercisesWindow(mdi));
    auto* exerciseSetup = qobject_cast<catalogue::frmSetupExercises*>(exercises.get());
    ASSERT_NE(exerciseSetup, nullptr);
    exerciseSetup->show();
    expectChoicesKeepTheKeys(exerciseSetup, {exerciseSetup->cboRecordTypeActivities});
    exercises.reset();

    QWidget* journal = showWorkingWindow(shell::JournalName);
    ASSERT_NE(journal, nullptr);
    entry::FormCaller caller(journal);
    responder.expectWindow<catalogue::frmAddMeal>(
        [](catalogue::frmAddMeal& picker) {
            expectChoicesKeepTheKeys(&picker, {picker.cboRecordTypeMeals, picker.cboMealGroups, picker.cboSort});
        },
        tests::Responder::Finish::Reject);
    EXPECT_TRUE(entry::PrepareAddRecDialog(caller, QStringLiteral("datMeals")));
}
