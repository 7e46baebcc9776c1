/*
 * Checks what happens when a window closes while a value in it cannot be saved. FakeStore supplies
 * the held entry and fails a set number of times, storeBeforeClose works through that entry, and
 * Responder answers the boxes that come up and records them for the expectations. Retry runs the
 * store again, Discard calls drop and lets the close go on, and Cancel keeps the window. The last
 * test takes the same path through a real window bound to a table. The answers are queued before
 * the call that needs them, because the close asks and gets its answer within that one call.
 */
#include <gtest/gtest.h>

#include "core/HeldClose.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/SaveError.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "support/MainDbCopy.h"
#include "support/Responder.h"
#include "support/TempFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <sqlite3.h>

using platform::Answer;
using tests::ModalRecord;
using tests::Responder;

namespace {

const QString Reason = QStringLiteral("The disk is full.  Nothing was saved.");

// A store that fails (told through ShowSaveError, as every write of the program tells it) until
// it is allowed to succeed.
struct FakeStore {
    // Counts down by one with each failed store, so 2 means that two tries fail and the third
    // succeeds.
    int failuresLeft = 0;
    bool refuse = false; // a text refused by its own message: nothing is asked
    int stores = 0;
    int drops = 0;

    core::HeldEntry entry()
    {
        core::HeldEntry held;
        // The callbacks hold a pointer to this FakeStore and count into it, so it must outlive the
        // entry made from it.
        held.store = [this] {
            ++stores;
            // Comes before the countdown and does not call ShowSaveError: with no failure noted,
            // the close has nothing to ask about and just stays.
            if (refuse)
                return false;
            if (failuresLeft > 0) {
                --failuresLeft;
                core::ShowSaveError(Reason);
                return false;
            }
            return true;
        };
        // Starts in lower case because the question uses it twice: with a capital at the start of
        // its first sentence, and unchanged after "without".
        held.what = [] { return QStringLiteral("the weight 152.3 for 3/5/2004"); };
        held.drop = [this] { ++drops; };
        return held;
    }
};

// Gives an empty text when the log cannot be opened, so a search for a message in it then fails as
// it should.
QString logged()
{
    QFile file(core::mainState().ErrorLogPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class HeldCloseTest : public ::testing::Test {
protected:
    // The temporary folders are a member and so exist before this runs; the log path is taken only
    // after that.
    void SetUp() override { core::mainState().ErrorLogPath = core::errorLogFile(); }

    testsupport::TempFolders folders;
};

} // namespace

TEST_F(HeldCloseTest, WhatIsStoredClosesWithoutAQuestion)
{
    FakeStore store;
    Responder responder;
    EXPECT_TRUE(core::storeBeforeClose(store.entry(), "the program"));
    EXPECT_EQ(store.stores, 1);
    EXPECT_TRUE(responder.records().isEmpty());
}

TEST_F(HeldCloseTest, ARefusedTextKeepsTheWindowWithItsOwnMessageOnly)
{
    FakeStore store;
    store.refuse = true;
    Responder responder;
    EXPECT_FALSE(core::storeBeforeClose(store.entry(), "the program"));
    EXPECT_EQ(store.drops, 0);
    EXPECT_TRUE(responder.records().isEmpty()) << "the refusal told itself; no question follows";
}

// The one question: what, why, and the three ways on, named on its buttons.
TEST_F(HeldCloseTest, AFailedWriteIsAskedAboutOnceInsteadOfTold)
{
    FakeStore store;
    // More failures than the test makes tries, so the store cannot succeed by running out of them.
    store.failuresLeft = 5;
    Responder responder;
    responder.expectBox("Not Saved", Answer::Cancel);
    EXPECT_FALSE(core::storeBeforeClose(store.entry(), "the program")) << "Stay";
    EXPECT_EQ(store.drops, 0) << "nothing is dropped without the user's choice";
    const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1) << "no \"Error Saving Data\" before the question";
    EXPECT_EQ(boxes[0].buttons, platform::Buttons::RetryDiscardCancel);
    EXPECT_EQ(boxes[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(boxes[0].text,
              "The weight 152.3 for 3/5/2004 could not be saved, so the program did not close.\r\n\r\n"
              "The disk is full.  Nothing was saved.\r\n\r\n"
              "Try Again: save it again.\r\n"
              "Close Without Saving: close the program without the weight 152.3 for 3/5/2004; nothing else is "
              "lost.\r\n"
              "Stay: go back to it.");
}

TEST_F(HeldCloseTest, CloseWithoutSavingDropsItAndCloses)
{
    FakeStore store;
    store.failuresLeft = 5;
    Responder responder;
    responder.expectBox("Not Saved", Answer::Discard);
    EXPECT_TRUE(core::storeBeforeClose(store.entry(), "Recipe Setup"));
    EXPECT_EQ(store.drops, 1);
    // Discard goes straight to drop; the store is not tried one last time.
    EXPECT_EQ(store.stores, 1);
}

TEST_F(HeldCloseTest, TryAgainStoresOnceTheCauseIsGone)
{
    FakeStore store;
    store.failuresLeft = 2;
    Responder responder;
    // One answer for each failure: the two failed tries each bring up the question, and the third
    // try succeeds without one.
    responder.expectBox("Not Saved", Answer::Retry).expectBox("Not Saved", Answer::Retry);
    EXPECT_TRUE(core::storeBeforeClose(store.entry(), "Recipe Setup"));
    EXPECT_EQ(store.stores, 3);
    EXPECT_EQ(store.drops, 0);
}

// Outside a close a failed write is told as ever, and a failure after the question is told too.
TEST_F(HeldCloseTest, OnlyTheCloseThatAskedKeepsItsFailures)
{
    Responder responder;
    responder.expectBox("Error Saving Data", Answer::Ok);
    core::ShowSaveError(Reason);
    // False means that no close is under way to take the failure over, so the caller has to show
    // it itself.
    EXPECT_FALSE(core::noteFailureForClose(Reason));
    FakeStore store;
    responder.expectBox("Error Saving Data", Answer::Ok);
    // This store succeeds at once. It is here to show that a finished close leaves nothing behind
    // that would swallow the next failure, which needs the second box queued above.
    EXPECT_TRUE(core::storeBeforeClose(store.entry(), "the program"));
    core::ShowSaveError(Reason);
}

// Why a write failed, in words the user can act on; never SQLite's own message.
TEST_F(HeldCloseTest, TheReasonIsNeverTheDataFilesOwnMessage)
{
    const QList<QPair<int, QString>> cases{
        {SQLITE_BUSY, "The data file is in use by another program.  Nothing was saved; what you typed is still "
                      "shown, so you can try again."},
        {SQLITE_LOCKED, "The data file is in use by another program."},
        {SQLITE_FULL, "The disk is full.  Nothing was saved."},
        {SQLITE_READONLY, "The data file cannot be written.  Nothing was saved."},
        {SQLITE_PERM, "The data file cannot be written.  Nothing was saved."},
        {SQLITE_CONSTRAINT, "The data file does not accept one of the values.  Nothing was saved."},
        {SQLITE_IOERR, "The data file could not be used (error 266).  Nothing was saved."},
    };
    for (const auto& [code, expected] : cases) {
        // The number shown to the user is the extended code: SQLITE_IOERR is 10 and
        // SQLITE_IOERR_READ is 10 + 256 = 266. The other cases use their plain code for both
        // fields.
        const int extended = code == SQLITE_IOERR ? SQLITE_IOERR_READ : code;
        const platform::DbError error{code, extended, QStringLiteral("raw words"), QStringLiteral("UPDATE t SET x = 1")};
        const QString reason = core::saveFailureReason(error);
        // Only the start is compared, so a reason may go on after it, as the one for SQLITE_BUSY
        // does.
        EXPECT_TRUE(reason.startsWith(expected)) << qPrintable(reason);
        EXPECT_FALSE(reason.contains("raw words")) << code;
    }
}

// A window whose boxes are bound to the data file: its close asks through the same question, and
// closing without what could not be written puts the stored value back in the box.
TEST_F(HeldCloseTest, ABoundWindowsCloseAsksTheSameQuestion)
{
    ASSERT_TRUE(testsupport::openMainDbCopy());
    platform::Database& db = core::MainDB();
    // The trigger aborts each update of the table, which SQLite reports as a constraint failure.
    // That makes the write of the box fail every time while reading the row still works.
    ASSERT_TRUE(db.executeScript("CREATE TABLE held_test (id INTEGER PRIMARY KEY, name TEXT);"
                                 "INSERT INTO held_test VALUES (1, 'kept');"
                                 "CREATE TRIGGER held_refused BEFORE UPDATE ON held_test "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    core::askBeforeDroppingBoundEdits();
    QWidget window;
    window.setWindowTitle("Held Test");
    auto* box = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(box);
    // Declared after the window, so it is destroyed first, while the box it is bound to still
    // exists.
    platform::DataSource source(db);
    source.setRecordSource("SELECT * FROM held_test");
    source.bind(box, "name");
    core::ReportFailedWrites(&source);
    ASSERT_TRUE(source.refresh());
    window.show();
    box->setFocus();
    box->selectAll();
    // Typed as keys and not put in with setText, because only keys count as an edit by the user.
    QTest::keyClicks(box, "typed");

    Responder responder;
    // One answer for each of the two closes below, used in this order.
    responder.expectBox("Not Saved", Answer::Cancel).expectBox("Not Saved", Answer::Discard);
    EXPECT_FALSE(window.close()) << "Stay";
    EXPECT_EQ(box->text(), "typed");
    EXPECT_TRUE(window.close()) << "Close Without Saving";
    EXPECT_EQ(box->text(), "kept");
    // The box and the row are checked apart: the old value has to be back on the screen and still
    // be in the table.
    EXPECT_EQ(db.scalar("SELECT name FROM held_test").toString(), "kept");
    EXPECT_TRUE(responder.records().first().text.startsWith(
        "What you typed in Held Test could not be saved, so Held Test did not close.\r\n\r\n"
        "The data file does not accept one of the values.  Nothing was saved."));
    EXPECT_TRUE(logged().contains("basMain, SaveData, refused")) << "the data file's own words go to the log";
    // The setting is static and would outlast this test, so it is emptied for the tests that
    // follow.
    platform::DataSource::setCloseWrite({});
}
