/*
 * Opens catalogue windows one by one, runs a command in each and then attempts a write to the data
 * file through writeFromAnotherProgram. The check template carries the cycle: show the window, run
 * the command, let the event loop settle, attempt the write, close the window and attempt it
 * again. A write that gets through is expected to return an empty string.
 */
#include "CatalogueFixture.h"

#include "catalogue/frmNutTargets.h"
#include "catalogue/frmRecipes.h"
#include "catalogue/frmSetupExercises.h"
#include "catalogue/frmSetupFoods.h"
#include "core/PendingHooks.h"
#include "platform/DataSource.h"
#include "support/OtherWriter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

// After each command of the catalogue windows, with the program idle again, another program can
// write the data file at once: the long lists they show leave no read holding it.
class CatalogueIdleLockTest : public CatalogueTest {
protected:
    void TearDown() override
    {
        core::resetPendingHooks();
        CatalogueTest::TearDown();
    }

    QString writeWhenIdle()
    {
        // Handling one event can post others, so a single pass could leave work queued; the timed
        // wait below also lets short timers fire.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QTest::qWait(50);
        return testsupport::writeFromAnotherProgram(core::MainDB().path());
    }

    static void choose(QComboBox* box, int index)
    {
        // Qt emits activated only for a choice made by the user, so setting the index in code has
        // to be followed by the signal.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    template <typename Window>
    void check(const char* name, const std::function<void(Window&)>& run)
    {
        SCOPED_TRACE(name);
        {
            Window w;
            showWindow(w);
            run(w);
            EXPECT_EQ(writeWhenIdle(), QString()) << "another program's write waits on the idle program";
            w.close();
        }
        // The window has been destroyed at the end of the block above, so this second write covers
        // its closing and its destructor too.
        EXPECT_EQ(writeWhenIdle(), QString()) << "after the window closed";
    }
};

} // namespace

TEST_F(CatalogueIdleLockTest, EveryCommandOfTheCatalogueWindowsLeavesTheFileFree)
{
    using catalogue::frmSetupFoods;
    check<frmSetupFoods>("food setup opens", [](frmSetupFoods&) {});
    check<frmSetupFoods>("food setup: another list and sort", [](frmSetupFoods& w) {
        // Going to the last entry first makes the return to index 0 a real change, even if the box
        // opened on 0.
        choose(w.cboRecordTypeMeals, w.cboRecordTypeMeals->count() - 1);
        choose(w.cboRecordTypeMeals, 0);
        choose(w.cboSort, 1);
    });
    check<frmSetupFoods>("food setup: scrolled to the end", [](frmSetupFoods& w) { w.grdMealsList->moveLast(); });
    check<frmSetupFoods>("food setup: search", [](frmSetupFoods& w) {
        w.SSTab1->setCurrentIndex(1);
        w.txtFind->setText(QStringLiteral("a"));
        QTest::keyClick(w.txtFind, Qt::Key_Return);
    });
    using catalogue::frmSetupExercises;
    check<frmSetupExercises>("exercise setup opens", [](frmSetupExercises&) {});
    check<frmSetupExercises>("exercise setup: scrolled to the end",
                             [](frmSetupExercises& w) { w.grdActivitiesList->moveLast(); });
    using catalogue::frmRecipes;
    check<frmRecipes>("recipes open", [](frmRecipes&) {});
    using catalogue::frmNutTargets;
    check<frmNutTargets>("nutrient targets open and close", [](frmNutTargets& w) { w.cmdOK->click(); });
}
