#include "LayoutSweep.h"

#include "core/PendingHooks.h"
#include "profiles/frmWizard.h"
#include "shell/frmMDI.h"
#include "tools/ToolsEntry.h"
#include "tools/frmMedicalDisclaimer.h"
#include "tools/frmTools.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

using namespace layouttest;

namespace {

struct MenuWindow {
    const char* name;
    std::function<QDialog*(QWidget*)> make;
};

} // namespace

// Every window the File and Settings menus open, shown as the menu shows it, each tab page too.
TEST_F(LayoutSweep, TheMenusWindows)
{
    ASSERT_NE(startProgram(), nullptr);
    auto& hooks = core::pendingHooks();
    const MenuWindow windows[] = {
        {"backup", hooks.NewBackupWindow},
        {"restore", hooks.NewRestoreWindow},
        {"import", hooks.NewImportWindow},
        {"program update", hooks.NewProgramUpdateWindow},
        {"options", [&hooks](QWidget* owner) { return hooks.NewOptionsWindow(owner, -1); }},
        {"foods", hooks.NewFoodsWindow},
        {"recipes", hooks.NewRecipesWindow},
        {"targets", hooks.NewNutritionTargetsWindow},
        {"nutrients", hooks.NewNutrientSelectionWindow},
        {"exercises", hooks.NewExercisesWindow},
        {"links setup", hooks.NewLinksSetupWindow},
    };
    for (const MenuWindow& window : windows) {
        SCOPED_TRACE(window.name);
        std::unique_ptr<QDialog> dialog(window.make(mdi));
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        expectFits(dialog.get());
        dialog->reject();
    }
}

TEST_F(LayoutSweep, TheWizardsPages)
{
    ASSERT_NE(startProgram(), nullptr);
    profiles::frmWizard wizard(mdi);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    expectFits(&wizard);
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        wizard.ShowWizardPage(page - 1, page);
        expectFits(&wizard);
    }
    wizard.hide();
}

TEST_F(LayoutSweep, TheToolsWindowWithEachTool)
{
    ASSERT_NE(startProgram(), nullptr);
    // The first opening brings the disclaimer and, for a profile without a birth date, its question.
    responder.expectWindow<tools::frmMedicalDisclaimer>([this](tools::frmMedicalDisclaimer& w) { expectFits(&w); },
                                                        tests::Responder::Finish::Accept);
    responder.expectBox(QStringLiteral("Gender and Birth Date Required"), platform::Answer::No);
    for (int tool : {tools::GoalPlannerTool, tools::CaloricNeedsTool, tools::BodyFatTool}) {
        SCOPED_TRACE(tool);
        tools::ShowTools(tool);
        settle();
        QWidget* window = tools::toolsState().frmTools.data();
        ASSERT_NE(window, nullptr);
        expectFits(window);
    }
    tools::resetToolsState();
}
