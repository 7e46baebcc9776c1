/*
 * Drives the journal window's programme page with simulated keys and clicks, then compares what
 * the boxes show with what the day's row in lumara_journal holds. The tests open a window through
 * the fixture, act on it, and read the table back with dayValue and dayRows. FindLumaraData joins
 * the two sides: for the current profile and the date box's day it finds or makes the row and
 * fills the page. The current profile and the programme switch sit in core::mainState(), so a test
 * sets them before the window opens or before it calls FindLumaraData itself. The error log serves
 * as a second witness, empty on ordinary paths and naming the routine when the table is gone.
 */
#include "LumaraJournalFixture.h"

#include "core/LeaveEntry.h"
#include "platform/Database.h"
#include "units/DateText.h"

namespace {

using journal::JournalKind;

TEST_F(LumaraJournalTest, ADayShownForTheFirstTimeGetsAnEmptyRow)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    // Asserted rather than expected, because the value checks below read this one row and would
    // mean nothing without it.
    ASSERT_EQ(dayRows(), 1);
    EXPECT_EQ(dayValue(Day, "Light").toInt(), 0);
    EXPECT_EQ(dayValue(Day, "Exercise").toInt(), 0);
    EXPECT_EQ(dayValue(Day, "Supplements").toBool(), false);
    // A new row holds 0 in its number fields but null in its answers; the page shows that null as
    // an empty box.
    EXPECT_TRUE(dayValue(Day, "Question1").isNull());
    for (int n = 1; n <= 20; ++n)
        EXPECT_EQ(dayValue(Day, QStringLiteral("Inventory%1").arg(n)).toInt(), 0) << n;

    EXPECT_EQ(frm.SSTab1->tabText(4), "LUMARA Journal ");
    EXPECT_EQ(frm.txtLumaraLight->text(), "0");
    EXPECT_EQ(frm.txtLumaraExercise->text(), "0");
    EXPECT_FALSE(frm.chkLumaraSupplements->isChecked());
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(frm.txtLumaraQuestion[std::size_t(n)]->toPlainText().isEmpty()) << n;
    // The trailing space belongs to the label's text, here and in the other score checks.
    EXPECT_EQ(frm.pnlLumaraScore->text(), "0 ");
    EXPECT_EQ(frm.pnlLumara[10]->text(),
              "Did you have any problems accomplishing these three activities today?  If so, briefly describe them.");
    EXPECT_EQ(frm.pnlLumara[18]->text(), "What was stressful or challenging?");
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(LumaraJournalTest, TheFramesShowTheDateBoxTextAndTheScoreTheDaysTotal)
{
    // Ten answers of 3 each, which is where the total of 30 below comes from.
    addScoredDay(Day, 3);
    tests::JournalHostWindow& frm = openLumaraJournal();
    const QString shown = frm.txtDate->text();
    // An empty date text would let the captions match on empty brackets, so the test stops here
    // first.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(frm.fraLumara[0]->title(), "Lumara Program Checklist (" + shown + "): ");
    EXPECT_EQ(frm.fraLumara[1]->title(), "Planning for Success (" + shown + "): ");
    EXPECT_EQ(frm.fraLumara[2]->title(), "Dolora Inventory (" + shown + "): ");
    EXPECT_EQ(frm.fraLumara[3]->title(), "Daily Ups and Downs (" + shown + "): ");
    EXPECT_EQ(frm.pnlLumaraScore->text(), "30 ");
    // Opening on a day that already has a row must use that row, not add another.
    EXPECT_EQ(dayRows(), 1);
}

TEST_F(LumaraJournalTest, SampleProfileOneShowsTheMarkerRowAsAnOrdinaryDay)
{
    // Profile -2 owns the marker row dated 2003-01-01. It has to be current before the window
    // opens, since opening already looks the day up.
    core::mainState().CurrentPersonID = QStringLiteral("-2");
    tests::JournalHostWindow& frm = openLumaraJournal(QDate(2003, 1, 1));
    EXPECT_EQ(frm.txtLumaraQuestion[1]->toPlainText(), "Do Not Delete This Record");
    // The marker row has null minutes, so the box is empty, unlike the "0" of a row made for a new
    // day.
    EXPECT_TRUE(frm.txtLumaraLight->text().isEmpty());
    EXPECT_FALSE(frm.chkLumaraSupplements->isChecked());
    // An answer field without a value gives the day no total.
    EXPECT_EQ(frm.pnlLumaraScore->text(), "0 ");
    EXPECT_EQ(dayRows(-2), 1);
}

TEST_F(LumaraJournalTest, BrowsingDaysMakesOneRowPerDayShownAndKeepsWhatWasTyped)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    // The box needs the focus first, so that the Tab below really leaves it and the number is
    // taken over.
    frm.txtLumaraLight->setFocus();
    QTest::keyClicks(frm.txtLumaraLight, "45");
    QTest::keyClick(frm.txtLumaraLight, Qt::Key_Tab);
    QTest::keyClicks(frm.txtLumaraExercise, "30");
    QTest::mouseClick(frm.chkLumaraSupplements, Qt::LeftButton);
    frm.txtLumaraQuestion[3]->setFocus();
    QTest::keyClicks(frm.txtLumaraQuestion[3], "A walk in the sun");
    // The answer box still has the focus at the first click, so going to the next day has to store
    // its text without a separate leave.
    for (int step = 0; step < 9; ++step)
        QTest::mouseClick(frm.cmdNext, Qt::LeftButton);
    // The first day and nine steps forward make ten days shown, hence ten rows.
    EXPECT_EQ(dayRows(), 10);
    EXPECT_EQ(frm.dateBoxDay(), Day.addDays(9));
    EXPECT_EQ(frm.fraLumara[0]->title(), "Lumara Program Checklist (" + frm.txtDate->text() + "): ");
    EXPECT_EQ(dayValue(Day, "Light").toInt(), 45);
    EXPECT_EQ(dayValue(Day, "Exercise").toInt(), 30);
    EXPECT_TRUE(dayValue(Day, "Supplements").toBool());
    EXPECT_EQ(dayValue(Day, "Question3").toString(), "A walk in the sun");
    // The tenth day is new, so its box must show its own 0 and not the 45 carried over from the
    // first.
    EXPECT_EQ(frm.txtLumaraLight->text(), "0");

    // Back to the first day: its own row again, nothing made twice.
    for (int step = 0; step < 9; ++step)
        QTest::mouseClick(frm.cmdPrev, Qt::LeftButton);
    EXPECT_EQ(dayRows(), 10);
    EXPECT_EQ(frm.txtLumaraLight->text(), "45");
    EXPECT_EQ(frm.txtLumaraQuestion[3]->toPlainText(), "A walk in the sun");
}

TEST_F(LumaraJournalTest, AMinutesBoxLeftWithoutANumberBecomesZero)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    struct Case {
        const char* typed;
        const char* kept;
    };
    // Text that is no number and an emptied box become 0, and 7.5 is rounded to 8. The too large
    // 40000 also falls to 0 and is not cut down to some highest value.
    const Case cases[] = {{"abc", "0"}, {"12", "12"}, {"7.5", "8"}, {"40000", "0"}, {"", "0"}};
    for (const Case& c : cases) {
        frm.txtLumaraLight->setFocus();
        // Selecting everything makes each case replace the one before; otherwise "12" would be
        // typed onto the "0" that "abc" left.
        frm.txtLumaraLight->selectAll();
        // Typing an empty string sends no key at all, so the empty case deletes the selected text
        // instead.
        if (*c.typed)
            QTest::keyClicks(frm.txtLumaraLight, c.typed);
        else
            QTest::keyClick(frm.txtLumaraLight, Qt::Key_Delete);
        // The text is judged when the box is left, so the Tab has to come before the checks.
        QTest::keyClick(frm.txtLumaraLight, Qt::Key_Tab);
        EXPECT_EQ(frm.txtLumaraLight->text(), c.kept) << c.typed;
        EXPECT_TRUE(frm.txtLumaraExercise->hasFocus()) << c.typed;
    }
    // Enter moves on as Tab does.
    frm.txtLumaraLight->setFocus();
    QTest::keyClick(frm.txtLumaraLight, Qt::Key_Return);
    // Lets queued events run before the focus is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frm.txtLumaraExercise->hasFocus());
}

TEST_F(LumaraJournalTest, AnotherProfileGetsItsOwnRowForTheSameDay)
{
    addScoredDay(Day, 2);
    // A journal row needs an existing profile, so profile 4 has to be in people before its row can
    // be made.
    exec(QStringLiteral("INSERT INTO people (PersonID, PersonName) VALUES (4, 'Other')"));
    tests::JournalHostWindow& frm = openLumaraJournal();
    EXPECT_EQ(frm.pnlLumaraScore->text(), "20 ");
    // Only the shared state changes here; the open window follows when FindLumaraData runs again
    // for the same day, as the call below does.
    core::mainState().CurrentPersonID = QStringLiteral("4");
    lumara::FindLumaraData(frm);
    EXPECT_EQ(dayRows(4), 1);
    EXPECT_EQ(frm.pnlLumaraScore->text(), "0 ");
    // The first profile's answers stay as they were, since rows are told apart by profile and day
    // together.
    EXPECT_EQ(dayValue(Day, "Inventory1", Person).toInt(), 2);
}

TEST_F(LumaraJournalTest, ADateBoxWithoutADateChangesNothing)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    // Kept from before the date is spoiled, to show that the call leaves even the captions alone.
    const QString caption = frm.fraLumara[2]->title();
    frm.txtDate->setText(QStringLiteral("not a day"));
    lumara::FindLumaraData(frm);
    EXPECT_EQ(frm.fraLumara[2]->title(), caption);
    // The one row is the one made when the window opened.
    EXPECT_EQ(dayRows(), 1);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(LumaraJournalTest, ThePlannerAndTheQuickJournalGetNoRows)
{
    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    tests::JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    // Called directly too, as the calendar calls it with the quick journal.
    core::pendingHooks().FindLumaraData(&quick);
    core::pendingHooks().FindLumaraData(&planner);
    QTest::mouseClick(planner.cmdNext, Qt::LeftButton);
    // Covers each way in used above: opening both windows, the direct calls and a step to another
    // day.
    EXPECT_EQ(dayRows(), 0);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(LumaraJournalTest, WithTheProgrammeOffTheJournalMakesNoRows)
{
    // Has to be off before the window opens, because the page is then not built at all, as the
    // null panel below shows.
    core::mainState().Lumara = false;
    tests::JournalHostWindow& frm = openJournal();
    QTest::mouseClick(frm.cmdNext, Qt::LeftButton);
    EXPECT_EQ(dayRows(), 0);
    EXPECT_EQ(frm.pnlLumaraJournal, nullptr);
}

TEST_F(LumaraJournalTest, AMissingTableIsLoggedAndTheWindowGoesOn)
{
    exec(QStringLiteral("DROP TABLE lumara_journal"));
    tests::JournalHostWindow& frm = openLumaraJournal();
    const QStringList lines = errorLogLines();
    // Without this an empty log would pass the loop below without checking anything.
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(" - basLumara, FindLumaraData, ")) << line.toStdString();
    // The captions come from the date box, so they are set even though the row can't be read; the
    // score falls back to zero.
    EXPECT_EQ(frm.fraLumara[0]->title(), "Lumara Program Checklist (" + frm.txtDate->text() + "): ");
    EXPECT_EQ(frm.pnlLumaraScore->text(), "0 ");
}

} // namespace

namespace {

// Reads either kind of box used in the cases below. The argument must be a QPlainTextEdit or a
// QLineEdit, as the second cast is used without a check.
QString textOf(QWidget* box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    return qobject_cast<QLineEdit*>(box)->text();
}

} // namespace

// The programme page's boxes refused while another program reads the data file: each is told once
// when left; the page left again and shown again keep the text with no second box and no second
// log line; a command asks again and says why; once the read ends, the next leave stores it.
TEST_F(LumaraJournalTest, TextRefusedAsStillShownStaysShownToldOnceAndIsStoredLater)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    struct Case {
        QWidget* box;
        const char* typed;
        const char* field;
    };
    // One box of each kind (each refused write waits out the file's busy time); the desktop table
    // takes every box of the page.
    const Case cases[] = {
        {frm.txtLumaraLight, "25", "Light"},
        {frm.txtLumaraQuestion[3], "a long walk", "Question3"},
    };
    // Leaves the page as a user does. The events are run at the end so that work queued by the
    // focus change is done before the caller checks anything.
    const auto leavePage = [&frm] {
        frm.SSTab1->setCurrentIndex(0); // its boxes go out of sight with the focus
        frm.txtDate->setFocus();
        QCoreApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        showTab(frm);
        const QString typed = QString::fromLatin1(c.typed);
        // The log grows from case to case, so the single new line is counted from here.
        const int lines = errorLogLines().size();
        platform::Database reader;
        ASSERT_TRUE(reader.open(db.path()).ok());
        // BEGIN alone takes no lock in SQLite; the SELECT after it does, and the open transaction
        // keeps that lock until the ROLLBACK, which holds off the window's write.
        ASSERT_TRUE(reader.execute(QStringLiteral("BEGIN")));
        ASSERT_TRUE(reader.scalar(QStringLiteral("SELECT count(*) FROM people")).isValid());

        // Registered before the page is left, since the message box comes up during the leave.
        responder.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);
        c.box->setFocus();
        // Selects the old text so that typing replaces it; "25" would otherwise join the "0"
        // already there.
        QTest::keyClick(c.box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(c.box, typed);
        leavePage();
        ASSERT_EQ(responder.pendingExpectations(), 0) << "told when left";
        EXPECT_TRUE(responder.records().last().text.contains(QLatin1String("what you typed is still shown")));

        // The count after the first message; two more rounds of showing and leaving must not raise
        // it.
        const qsizetype told = responder.records().size();
        for (int again = 0; again < 2; ++again) {
            showTab(frm);
            c.box->setFocus();
            leavePage();
        }
        EXPECT_EQ(responder.records().size(), told) << "no second box";
        EXPECT_EQ(textOf(c.box), typed) << "kept shown";
        EXPECT_EQ(errorLogLines().size(), lines + 1) << "one log line";

        // A command asks for the store: it is held back and says why once more.
        showTab(frm);
        c.box->setFocus();
        responder.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);
        // False means that the entry could not be stored, so the command must not go on.
        EXPECT_FALSE(core::leaveFocusedEntry(&frm));
        EXPECT_EQ(responder.pendingExpectations(), 0) << "the command says why it is held back";
        EXPECT_EQ(textOf(c.box), typed);

        // Ends the read and frees the file. The text is not typed again, so the next leave has to
        // store what was kept in the box.
        reader.execute(QStringLiteral("ROLLBACK"));
        reader.close();
        leavePage();
        // Read as text, so one comparison serves both the number 25 and the written answer.
        EXPECT_EQ(dayValue(Day, QString::fromLatin1(c.field)).toString(), typed) << "stored once the read ended";
    }
}
