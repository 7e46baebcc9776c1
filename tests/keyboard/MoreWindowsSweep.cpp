// Windows and states the layout sweep does not open, walked by the keyboard sweep's judgement.
#include "LayoutSweep.h"

#include "calendar/frmCalendar.h"
#include "calendar/frmReward.h"
#include "catalogue/frmAddMeal.h"
#include "catalogue/frmDailyValues.h"
#include "catalogue/frmUpdateActivities.h"
#include "core/frmMeter.h"
#include "entry/frmConfirmMealUpdates.h"
#include "lumara/frmLumaraScore.h"
#include "profiles/frmCrewProfileAdmin.h"
#include "shell/frmResizeMessage.h"
#include "entry/FormCaller.h"
#include "entry/PrepareAddRecDialog.h"
#include "platform/DataGrid.h"
#include "shell/ShowForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace layouttest;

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
