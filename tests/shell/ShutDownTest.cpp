/*
 * Checks what closing the main window saves, puts back and ends, and what a restart leaves out.
 * The ShutDown fixture stores a known window place and starts the program, so its tests begin with
 * an open main window, change some state and close it, or call the unload functions directly.
 * Results are read from the stored settings, from the data file over a second connection and from
 * the count of endings. Window measures are stored in twips, 15 to a pixel.
 */
#include "ShellFixture.h"

#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/WindowGeometry.h"
#include "platform/Database.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ShutDown.h"
#include "shell/Startup.h"
#include "shell/frmMDI.h"
#include "tools/ToolsEntry.h"
#include "tools/frmTools.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <QWidget>

using namespace shelltest;
using core::mainState;
namespace keys = platform::keys;

namespace {

// Starts the program with a stored place of 100, 50 and a size of 800 by 600 pixels, written as
// twips. The base SetUp must run first, as it makes the folders and the data file, and the
// settings must be stored before runMain. Tests that expect no new place look for these same four
// values afterwards.
class ShutDown : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        store(keys::Left, "1500");
        store(keys::Top, "750");
        store(keys::Width, "12000");
        store(keys::Height, "9000");
        mdi = runMain();
        ASSERT_NE(mdi, nullptr);
    }

    // A count read from the data file on a connection of the test's own.
    int count(const QString& sql)
    {
        // A separate connection still works after the close has shut the program's own. A failed
        // open gives -1, which no Count(*) can return.
        platform::Database db;
        if (!db.open(core::mainDbFile()).ok())
            return -1;
        return db.scalar(sql).toInt();
    }

    shell::frmMDI* mdi = nullptr;
};

} // namespace

TEST_F(ShutDown, AClosedWindowSavesItsPlaceTheProfileAndTheFoodListThenEnds)
{
    // In twips the place becomes 300 * 15 = 4500 and 120 * 15 = 1800, the size 700 * 15 = 10500
    // and 520 * 15 = 7800. A window state of 0 is the normal one, against 2 for maximised.
    mdi->move(300, 120);
    mdi->resize(700, 520);
    mainState().LastPersonID = "3";
    core::options().LastRecordTypeMeals = 2;
    mdi->close();
    EXPECT_EQ(stored(keys::Left), "4500");
    EXPECT_EQ(stored(keys::Top), "1800");
    EXPECT_EQ(stored(keys::Width), "10500");
    EXPECT_EQ(stored(keys::Height), "7800");
    EXPECT_EQ(stored(keys::WindowState), "0");
    EXPECT_EQ(stored(keys::PersonID), "3");
    EXPECT_EQ(stored(keys::LastRecordTypeMeals), "2");
    EXPECT_FALSE(core::MainDB().isOpen());
    EXPECT_EQ(endings, 1);
}

TEST_F(ShutDown, AMaximisedWindowSavesOnlyItsState)
{
    mdi->showMaximized();
    // Lets the queued events of the state change arrive before the close reads the window.
    settle();
    mdi->close();
    EXPECT_EQ(stored(keys::WindowState), "2");
    EXPECT_EQ(stored(keys::Left), "1500");
    EXPECT_EQ(stored(keys::Top), "750");
    EXPECT_EQ(stored(keys::Width), "12000");
    EXPECT_EQ(stored(keys::Height), "9000");
    EXPECT_EQ(endings, 1);
}

TEST_F(ShutDown, SampleProfilesAndReservedIdsAreNeverTheProfileToOpenNextTime)
{
    for (const char* id : {"", "-1", "-2", "-3", "-4"}) {
        // The 6 is put back on each pass, so every id has to show for itself that it leaves the
        // stored profile alone. The 12 after the loop shows that an ordinary id does get through
        // the same call.
        store(keys::PersonID, "6");
        mainState().LastPersonID = id;
        shell::QueryUnload(*mdi);
        EXPECT_EQ(stored(keys::PersonID), "6") << id;
    }
    mainState().LastPersonID = "12";
    shell::QueryUnload(*mdi);
    EXPECT_EQ(stored(keys::PersonID), "12");
}

TEST_F(ShutDown, BothSampleProfilesGetTheirShippedJournalBack)
{
    platform::Database& db = core::MainDB();
    // The two profiles are changed in opposite ways, one by an added note and one by deleted
    // weights, so the close has to remove rows as well as bring them back.
    ASSERT_TRUE(db.execute("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES "
                           "(-1, 9001, '2024-03-15', 'Tried the new recipe')"));
    ASSERT_TRUE(db.execute("DELETE FROM weight_loss WHERE PersonID = -2"));
    mdi->close();
    EXPECT_EQ(count("SELECT Count(*) FROM notes WHERE PersonID = -1 AND RecordID = 9001"), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM weight_loss WHERE PersonID = -2"),
              count("SELECT Count(*) FROM weight_loss_sample WHERE PersonID = -2"));
    // Equal counts alone would also hold if both were 0 or both reads had failed with -1; this
    // rules that out.
    EXPECT_GT(count("SELECT Count(*) FROM weight_loss WHERE PersonID = -2"), 0);
}

TEST_F(ShutDown, AHandheldIsSynchronisedAsItIsSetUp)
{
    QList<bool> syncs;
    core::pendingHooks().RunHandheldSync = [&](bool manager) { syncs << manager; };
    mainState().PPCInstalled = true;
    mainState().ActiveSyncOnExit = false;
    mdi->close();
    // The list shows both how often the hook ran and with what: a second call would add an entry.
    EXPECT_EQ(syncs, QList<bool>{false});
}

TEST_F(ShutDown, ARestartClosesOnlyTheToolsWindow)
{
    // Queued before ShowTools, since these boxes appear while the tools window is opening.
    responder.expectWindow("frmMedicalDisclaimer", {}, tests::Responder::Finish::Accept)
        .expectBox("Plan Feature Unavailable", platform::Answer::No)
        .expectBox("Gender and Birth Date Required", platform::Answer::No);
    tools::ShowTools();
    QPointer<QWidget> window = tools::toolsState().frmTools.data();
    ASSERT_TRUE(mainState().ToolsOpen);
    // With this flag set, the close leaves profile 3 unsaved, keeps the note added to the sample
    // profile, leaves the data file open and counts no ending.
    mainState().Restarting = true;
    mainState().LastPersonID = "3";
    ASSERT_TRUE(core::MainDB().execute("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES "
                                       "(-1, 9001, '2024-03-15', 'Kept')"));
    mdi->resize(800, 600);
    mdi->close();
    EXPECT_FALSE(mainState().ToolsOpen);
    // The window may be deleted or merely hidden; the QPointer turns null in the first case, so
    // both can be asked without touching a dead object.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_EQ(stored(keys::Width), "12000");
    EXPECT_EQ(stored(keys::PersonID), "1");
    EXPECT_EQ(count("SELECT Count(*) FROM notes WHERE PersonID = -1 AND RecordID = 9001"), 1);
    EXPECT_EQ(endings, 0);
    EXPECT_TRUE(core::MainDB().isOpen()) << "the restart closes the data file itself";
}

// Built on ShellFixture and not on ShutDown, because the person has to be in the data file before
// the program starts.
TEST_F(ShellFixture, AWeightBeingTypedIsStoredByTheClose)
{
    changeDataFile({"INSERT INTO people (PersonID, PersonName) VALUES (1, 'Ann')"});
    shell::frmMDI* mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    auto* calendar = qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
    ASSERT_NE(calendar, nullptr);
    const int today = calendar->txtCurrentIndex->text().toInt();
    // toInt gives 0 for text that is no number, so this also stops a bad index from reaching
    // txtData.
    ASSERT_GT(today, 0);
    QApplication::setActiveWindow(mdi);
    calendar->txtData[today]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), calendar->txtData[today]);
    // No Tab or Return follows the digits, so the box still has the focus and the edit is still
    // pending when the window closes.
    QTest::keyClicks(calendar->txtData[today], "182.4");
    mdi->close();
    platform::Database db;
    ASSERT_TRUE(db.open(core::mainDbFile()).ok());
    EXPECT_DOUBLE_EQ(db.scalar("SELECT ThisWeight FROM weight_loss WHERE PersonID = 1 AND ThisDate = '2024-03-15'")
                         .toDouble(),
                     182.4);
}

TEST_F(ShutDown, LaterPartsAddStepsThatRunInTheirStage)
{
    QStringList order;
    // Registered in the reverse of the order expected below: the stage decides when a step runs,
    // not the order of adding.
    shell::addShutDownStep(shell::ShutDownStage::Closing, "journal layout", [&] {
        order << QString("closing, open %1").arg(core::MainDB().isOpen());
    });
    shell::addShutDownStep(shell::ShutDownStage::CommitEdits, "journal grid", [&] {
        order << QString("commit, saved %1").arg(stored(keys::WindowState).isEmpty() ? "no" : "yes");
    });
    shell::addShutDownStep(shell::ShutDownStage::CommitEdits, "gone", [&] { order << "removed step"; });
    shell::removeShutDownStep("gone");
    // Emptied so that the commit step can tell whether the close has saved the window state yet;
    // "saved no" proves that edits are committed before that.
    store(keys::WindowState, "");
    mdi->close();
    EXPECT_EQ(order, (QStringList{"commit, saved no", "closing, open 1"}));
}

TEST_F(ShutDown, TheQuickJournalWritesItsDayAndKeepsItsSize)
{
    // Lives on the stack, so its count of commits can still be read after the main window has
    // closed. Its 560 by 190 pixels are stored as 8400 by 2850 twips.
    FakeWindow quick;
    quick.resize(560, 190);
    quick.show();
    shell::shellState().frmQuickDiary = &quick;
    mainState().QuickDiaryOpen = true;
    mdi->close();
    EXPECT_EQ(quick.commits, 1);
    EXPECT_EQ(stored(keys::QDWidth), "8400");
    EXPECT_EQ(stored(keys::QDHeight), "2850");
}

TEST_F(ShutDown, TheQuickJournalKeepsItsPlaceAndNeverASizeBelowItsOwn)
{
    FakeWindow quick;
    quick.setMinimumSize(549, 184);
    quick.resize(600, 200);
    quick.move(210, 330);
    quick.show();
    shell::shellState().frmQuickDiary = &quick;
    mainState().QuickDiaryOpen = true;
    mdi->close();
    // The place is taken from the window itself, as the window system may not put it exactly at
    // 210, 330. The size is above the minimum, so 600 by 200 is stored unchanged as 9000 by 3000.
    EXPECT_EQ(stored(keys::QDLeft), QString::number(quick.x() * 15));
    EXPECT_EQ(stored(keys::QDTop), QString::number(quick.y() * 15));
    EXPECT_EQ(stored(keys::QDWidth), "9000");
    EXPECT_EQ(stored(keys::QDHeight), "3000");
}

TEST_F(ShutDown, AfterARestartTheNextCloseSavesAgain)
{
    mainState().Restarting = true;
    shell::UnloadMainWindow();
    // The unload of a restart leaves the data file open, so the test closes it before starting
    // again.
    core::closeMainDB();
    // The old pointer must be replaced, since the second start makes its own main window.
    // Restarting is not cleared by the test, so the save below also shows that the start has ended
    // the restart.
    mdi = runMain();
    ASSERT_NE(mdi, nullptr);
    mainState().LastPersonID = "4";
    mdi->close();
    EXPECT_EQ(stored(keys::PersonID), "4");
    EXPECT_EQ(endings, 1);
}
