// Windows and states the layout sweep does not open, walked by the keyboard sweep's judgement.
#include "LayoutSweep.h"

#include "catalogue/frmAddMeal.h"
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
