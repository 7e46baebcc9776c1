#include "LayoutSweep.h"

#include "catalogue/frmAddMeal.h"
#include "entry/FormCaller.h"
#include "entry/PrepareAddRecDialog.h"
#include "entry/RecordKind.h"
#include "entry/frmAddActivity.h"
#include "entry/frmAddRec.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"

#include <QTest>

using namespace layouttest;

// The add dialog with each of its frames, prepared as the journal prepares it where the journal
// can give what the frame asks (a day); the others as the frame is shown for any caller.
TEST_F(LayoutSweep, TheAddDialogWithEachFrame)
{
    ASSERT_NE(startProgram(), nullptr);
    QWidget* journal = showWorkingWindow(shell::JournalName);
    ASSERT_NE(journal, nullptr);
    entry::FormCaller caller(journal);
    for (int k = int(entry::RecordKind::MealsList); k <= int(entry::RecordKind::NutritionTargets); ++k) {
        const entry::RecordKindInfo& info = entry::infoOf(entry::RecordKind(k));
        SCOPED_TRACE(info.binding);
        entry::frmAddRec dialog(mdi);
        if (!entry::prepareAddRecFrame(dialog, caller, QString::fromLatin1(info.binding)))
            dialog.showFrame(info.frame, QString::fromLatin1(info.caption));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        expectFits(&dialog);
        dialog.hide();
    }
}

// The food picker and the add-exercise dialog, as the journal's New opens them.
TEST_F(LayoutSweep, TheFoodPickerAndTheAddExerciseDialog)
{
    ASSERT_NE(startProgram(), nullptr);
    QWidget* journal = showWorkingWindow(shell::JournalName);
    ASSERT_NE(journal, nullptr);
    expectFoodPickerFits(journal);
    entry::FormCaller caller(journal);
    responder.expectWindow<entry::frmAddActivity>([this](entry::frmAddActivity& w) { expectFits(&w); },
                                                  tests::Responder::Finish::Reject);
    EXPECT_TRUE(entry::PrepareAddRecDialog(caller, QStringLiteral("datActivities")));
}
