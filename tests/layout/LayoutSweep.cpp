#include "LayoutSweep.h"

#include "ChartTextCheck.h"
#include "LayoutCheck.h"

#include "app/ProgramHooks.h"
#include "core/PendingHooks.h"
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
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "the sweep measures on a real X server";
    clock = std::make_unique<testsupport::FixedClock>(QDate(2024, 12, 16), QTime(9, 30));
    // A profile with two weights, so that every chart has something to draw.
    changeDataFile({"INSERT INTO people (PersonID, PersonName, GenderID, BackColor, HeightFeet, HeightInches) "
                    "VALUES (3, 'Ann', 1, 16769216, 5, 6)",
                    "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES "
                    "(3, '2024-12-02', 180, 0), (3, '2024-12-09', 178.5, 1.5)"});
    store(platform::keys::PersonID, "3");
    installProgramHooks();
    core::pendingHooks().StartWiz = [](int) {};
}

shell::frmMDI* LayoutSweep::startProgram()
{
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
    ASSERT_NE(window, nullptr);
    settle();
    expectNoMisfits(window);
}

void expectNoMisfits(QWidget* window)
{
    for (const QString& finding : misfitsOnEveryPage(window) + chartMisfitsOf(window) + dropDownMisfitsOf(window))
        if (!tolerated(finding))
            ADD_FAILURE() << qPrintable(finding);
}

} // namespace layouttest
