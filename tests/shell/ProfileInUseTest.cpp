// The profile in use always exists: after the wizard was skipped, across a restart and while the
// tools window is open.
#include "ShellFixture.h"

#include "app/ProgramHooks.h"
#include "calendar/frmMain1.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "profiles/frmWizard.h"
#include "shell/ShellState.h"
#include "shell/frmMDI.h"
#include "tools/ToolsEntry.h"
#include "tools/frmTools.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using platform::Answer;
using tests::Responder;

namespace shelltest {
namespace {

class ProfileInUseTest : public ShellFixture {
protected:
    // A first start whose wizard is skipped: the first sample profile is shown.
    shell::frmMDI* startSkippingTheWizard()
    {
        installProgramHooks();
        responder
            .expectWindow<profiles::frmWizard>(
                [](profiles::frmWizard& w) { QTest::mouseClick(w.cmdSkip, Qt::LeftButton); })
            .expectBox(QStringLiteral("Skipping the Configuration Wizard..."), Answer::Ok);
        return runMain();
    }
};

} // namespace

// A backup restarts the program on the profile that was shown, not on the stored profile 1 that
// does not exist yet.
TEST_F(ProfileInUseTest, ARestartComesBackOnTheSkippedWizardsSampleProfile)
{
    QPointer<shell::frmMDI> first = startSkippingTheWizard();
    ASSERT_TRUE(first);
    ASSERT_EQ(core::mainState().CurrentPersonID, "-2");

    backUpFromTheFileMenu(*first);

    shell::frmMDI* again = shell::shellState().MainWindow;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(core::mainState().CurrentPersonID, "-2");
    EXPECT_EQ(again->frmMain1->txtPersonName->text(), "Sample Profile 1");
    EXPECT_EQ(core::MainDB().scalar("SELECT count(*) FROM people WHERE PersonID = ?", {core::mainState().CurrentPersonID.toInt()}).toInt(), 1);
}

// The tools window goes with the profile it shows: switching profiles closes it.
TEST_F(ProfileInUseTest, SwitchingProfilesClosesTheToolsWindow)
{
    shell::frmMDI* mdi = startSkippingTheWizard();
    ASSERT_NE(mdi, nullptr);
    QPointer<tools::frmTools> window = openPlannerOnASampleProfile();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());

    responder.expectBox(QStringLiteral("Welcome to Sample Profile 2"), Answer::Ok);
    const QList<QAction*> items = mdi->mnuProfiles->actions();
    QAction* sample2 = nullptr;
    for (QAction* item : items)
        if (item->text().contains(QStringLiteral("Sample Profile 2")))
            sample2 = item;
    ASSERT_NE(sample2, nullptr);
    sample2->trigger();
    settle();

    EXPECT_EQ(core::mainState().CurrentPersonID, "-1");
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "the first profile's plan is gone";
    EXPECT_FALSE(core::mainState().ToolsOpen);
}

} // namespace shelltest
