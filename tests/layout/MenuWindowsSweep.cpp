#include "LayoutSweep.h"

#include "core/PendingHooks.h"
#include "platform/HelpWindow.h"
#include "profiles/frmCrewPassword.h"
#include "profiles/frmCrewSelectProfile.h"
#include "profiles/frmEditPassword.h"
#include "profiles/frmPassword.h"
#include "profiles/frmWizard.h"
#include "shell/frmSplash.h"
#include "shell/frmMDI.h"
#include "tools/ToolsEntry.h"
#include "tools/frmMedicalDisclaimer.h"
#include "tools/frmTools.h"

#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

using namespace layouttest;

void LayoutSweep::expectEachFits(const QList<MenuWindow>& windows)
{
    for (const MenuWindow& window : windows) {
        SCOPED_TRACE(window.name);
        std::unique_ptr<QWidget> shown(window.make(mdi));
        ASSERT_NE(shown, nullptr);
        shown->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
        expectFits(shown.get());
        shown->close();
    }
}

// Every window the File and Settings menus open, shown as the menu shows it, each tab page too.
TEST_F(LayoutSweep, TheMenusWindows)
{
    ASSERT_NE(startProgram(), nullptr);
    auto& hooks = core::pendingHooks();
    expectEachFits({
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
    });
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

// The Help menu's windows: the help itself, the tools' notice and About.
TEST_F(LayoutSweep, TheHelpMenusWindows)
{
    ASSERT_NE(startProgram(), nullptr);
    mdi->mnuHelpHelp->trigger();
    settle();
    QWidget* help = platform::HelpWindow::instance();
    ASSERT_NE(help, nullptr);
    expectFits(help);
    platform::HelpWindow::discard();

    responder.expectWindow<tools::frmMedicalDisclaimer>([this](tools::frmMedicalDisclaimer& w) { expectFits(&w); },
                                                        tests::Responder::Finish::Accept);
    mdi->mnuHelpTools->trigger();
    responder.expectWindow<shell::frmSplash>([this](shell::frmSplash& w) { expectFits(&w); },
                                             tests::Responder::Finish::Reject);
    mdi->mnuHelpAbout->trigger();
}

// The Profiles menu's own windows: a profile's password, its change, and the multi-profile
// edition's profile selection and log-on.
TEST_F(LayoutSweep, TheProfilesMenusWindows)
{
    ASSERT_NE(startProgram(), nullptr);
    expectEachFits({
        {"password", [](QWidget* owner) { return new profiles::frmPassword(owner); }},
        {"change password", [](QWidget* owner) { return new profiles::frmEditPassword(owner); }},
        {"profile selection", [](QWidget* owner) { return new profiles::frmCrewSelectProfile(owner); }},
        {"log on", [](QWidget* owner) { return new profiles::frmCrewPassword(owner); }},
    });
}
