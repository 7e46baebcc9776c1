/*
 * Opens the questionnaire from the journal's score button and checks how answers travel between
 * its option buttons, the day's Inventory fields and the journal's score label. takeInventory
 * hands the test's steps to the responder, which runs them on the window once the button has
 * opened it. Inside those steps chosen and bold read the options; afterwards stored reads the row
 * and the label shows the total. Answers reach the file only through OK, while the journal shows
 * its score again after Cancel too.
 */
#include "LumaraJournalFixture.h"

#include <QRadioButton>

namespace {

using lumara::frmLumaraScore;

// Adds the questionnaire's helpers to the journal fixture. Statements are numbered from 1 to 10
// and scores from 1 to 5, with 0 for no answer.
class Questionnaire : public LumaraJournalTest {
protected:
    // The journal's score button, the questionnaire driven by the test.
    void takeInventory(tests::JournalHostWindow& frm, std::function<void(frmLumaraScore&)> drive,
                       tests::Responder::Finish finish = tests::Responder::Finish::ByCallback)
    {
        // Announced before the click, because the steps run while the window opened by that click
        // is up. With ByCallback the steps must close the window themselves; Reject leaves the
        // closing to the responder.
        responder.expectWindow<frmLumaraScore>(std::move(drive), finish);
        QTest::mouseClick(frm.cmdLumaraScore, Qt::LeftButton);
        EXPECT_EQ(responder.pendingExpectations(), 0);
    }
    static void choose(frmLumaraScore& w, int statement, int score)
    {
        // Statements index the array from 1 but scores from 0, so statement 1 with score 5 is
        // optQuestion[1][4].
        QRadioButton* option = w.optQuestion[std::size_t(statement)][std::size_t(score - 1)];
        // On the option's mark, which a click always hits.
        QTest::mouseClick(option, Qt::LeftButton, Qt::NoModifier, QPoint(6, option->height() / 2));
    }
    // The score chosen for each statement (0: none), and the options shown in bold.
    static QList<int> chosen(frmLumaraScore& w)
    {
        QList<int> scores;
        for (int n = 1; n <= 10; ++n) {
            int score = 0;
            for (int k = 0; k < 5; ++k)
                if (w.optQuestion[std::size_t(n)][std::size_t(k)]->isChecked())
                    score = k + 1;
            scores << score;
        }
        return scores;
    }
    // Gives -1 for a statement with more than one bold option, so a leftover bold can't pass for
    // the right answer.
    static QList<int> bold(frmLumaraScore& w)
    {
        QList<int> scores;
        for (int n = 1; n <= 10; ++n) {
            int score = 0;
            for (int k = 0; k < 5; ++k)
                if (w.optQuestion[std::size_t(n)][std::size_t(k)]->font().bold())
                    score = score ? -1 : k + 1;
            scores << score;
        }
        return scores;
    }
    // Reads the first ten of the twenty Inventory fields, the ones the statements fill; a null
    // reads as 0.
    QList<int> stored(const QDate& day = Day)
    {
        QList<int> values;
        for (int n = 1; n <= 10; ++n)
            values << dayValue(day, QStringLiteral("Inventory%1").arg(n)).toInt();
        return values;
    }
    static const inline QList<int> None{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};

TEST_F(Questionnaire, ShowsTheTenStatementsAndStartsWithNothingChosen)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    takeInventory(frm, [](frmLumaraScore& w) {
        EXPECT_EQ(w.windowTitle(), "Dolora Inventory");
        EXPECT_EQ(w.pnlQuestion[1]->text(), "I slept well and woke refreshed. ");
        EXPECT_EQ(w.pnlQuestion[6]->text(), "I was free of carbohydrate cravings.   ");
        EXPECT_EQ(w.pnlQuestion[10]->text(), "I ate appropriate amounts of food throughout the day. ");
        EXPECT_EQ(chosen(w), None);
        // OK with nothing chosen is accepted and leaves the ten answers at 0.
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(stored(), None);
    EXPECT_EQ(frm.pnlLumaraScore->text(), "0 ");
}

TEST_F(Questionnaire, OkStoresTheChosenAnswersAndTheJournalShowsTheScore)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    showTab(frm);
    takeInventory(frm, [](frmLumaraScore& w) {
        choose(w, 1, 5);
        choose(w, 2, 3);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(stored(), (QList<int>{5, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The total of the stored answers, 5 + 3.
    EXPECT_EQ(frm.pnlLumaraScore->text(), "8 ");

    // Opened again: the stored answers chosen and bold; OK at once writes them back unchanged.
    takeInventory(frm, [](frmLumaraScore& w) {
        EXPECT_EQ(chosen(w), (QList<int>{5, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(bold(w), (QList<int>{5, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(stored(), (QList<int>{5, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Questionnaire, CancelAndTheCloseBoxStoreNothingButTheScoreIsShownAgain)
{
    addScoredDay(Day, 4);
    tests::JournalHostWindow& frm = openLumaraJournal();
    // A text the journal would never show itself, so "40 " below proves that the label was written
    // again and not just left alone.
    frm.pnlLumaraScore->setText(QStringLiteral("stale"));
    takeInventory(frm, [](frmLumaraScore& w) {
        // Changes an answer before cancelling; a window that stored at once would leave 1 in the
        // first field.
        choose(w, 1, 1);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(stored(), (QList<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(frm.pnlLumaraScore->text(), "40 ");

    frm.pnlLumaraScore->setText(QStringLiteral("stale"));
    // These steps don't close the window, so the responder rejects it, which stands for the close
    // box.
    takeInventory(frm, [](frmLumaraScore& w) { choose(w, 2, 2); }, tests::Responder::Finish::Reject);
    EXPECT_EQ(stored(), (QList<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(frm.pnlLumaraScore->text(), "40 ");
}

// Another program holds a read of the data file: OK is refused in one box and a line of the log,
// the window stays with what was chosen and the file keeps its answers; Cancel then stores nothing.
TEST_F(Questionnaire, ARefusedOkIsToldAndKeepsTheWindowWithWhatWasChosen)
{
    addScoredDay(Day, 4);
    tests::JournalHostWindow& frm = openLumaraJournal();
    // Shortens the wait for the locked file to 100 milliseconds, so the refusal comes quickly.
    ASSERT_TRUE(core::MainDB().execute(QStringLiteral("PRAGMA busy_timeout = 100")));
    platform::Database reader;
    ASSERT_TRUE(reader.open(core::MainDB().path()).ok());
    ASSERT_TRUE(reader.execute(QStringLiteral("BEGIN")));
    // The read inside the open transaction takes the shared lock that keeps the other connection
    // from writing.
    ASSERT_TRUE(reader.query(QStringLiteral("SELECT count(*) FROM people")).has_value());
    takeInventory(frm, [this, &reader](frmLumaraScore& w) {
        choose(w, 1, 1);
        // Registered from inside the running steps, because the message comes up during the OK
        // click, above the questionnaire.
        responder.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible()) << "the window stays, for OK again or Cancel";
        // Still the new choice of 1, though the file holds 4.
        EXPECT_EQ(chosen(w).first(), 1);
        // The lock goes before Cancel, so the unchanged answers below are owed to Cancel and not
        // to a second refused write.
        ASSERT_TRUE(reader.execute(QStringLiteral("ROLLBACK")));
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    });
    EXPECT_TRUE(responder.records().last().text.contains(QLatin1String("in use by another program")));
    EXPECT_EQ(stored(), (QList<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
}

TEST_F(Questionnaire, OneAnswerPerStatementAndOnlyItInBold)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    takeInventory(frm, [](frmLumaraScore& w) {
        choose(w, 3, 2);
        // A second choice for the same statement replaces the first: 4 remains, and 2 loses both
        // its mark and its bold.
        choose(w, 3, 4);
        choose(w, 7, 1);
        EXPECT_EQ(chosen(w), (QList<int>{0, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(bold(w), (QList<int>{0, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(stored(), (QList<int>{0, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(Questionnaire, AStoredValueOutsideTheScaleShowsNoChoiceAndIsKept)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    // Set after the journal has opened, as opening makes the day's row. The 7 lies above the scale
    // of 1 to 5, so no option matches it.
    setAnswers(Day, {2, 2, 7});
    takeInventory(frm, [](frmLumaraScore& w) {
        EXPECT_EQ(chosen(w), (QList<int>{2, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
        choose(w, 1, 5);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    // Statement 3 shows no choice, so OK keeps its 7 instead of writing 0 over it.
    EXPECT_EQ(stored(), (QList<int>{5, 2, 7, 0, 0, 0, 0, 0, 0, 0}));
    // The total counts the kept value as well: 5 + 2 + 7 = 14.
    EXPECT_EQ(frm.pnlLumaraScore->text(), "14 ");
}

TEST_F(Questionnaire, ADayWithoutARowStaysWithoutOne)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    // the date box, which the focus opens in, left first: leaving it shows its day again, which
    // makes the day's row
    frm.cmdLumaraScore->setFocus();
    // Removes the row behind the open window, so the questionnaire works on a day that has none.
    exec(QStringLiteral("DELETE FROM lumara_journal WHERE PersonID = ?"), {Person});
    takeInventory(frm, [](frmLumaraScore& w) {
        choose(w, 1, 5);
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    });
    // OK only changes an existing row; it makes none, and the chosen 5 is dropped.
    EXPECT_EQ(dayRows(), 0);
    EXPECT_EQ(frm.pnlLumaraScore->text(), "0 ");
}

// The keys start on OK at every opening, the first one too: nothing out of sight holds them.
TEST_F(Questionnaire, EveryOpeningFocusesOk)
{
    tests::JournalHostWindow& frm = openLumaraJournal();
    // Two rounds, as a later opening could start with the focus left over from the one before.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        takeInventory(frm, [](frmLumaraScore& w) {
            // focusWidget names the window's own focus child, so the check holds even if the
            // window isn't the active one.
            EXPECT_EQ(w.focusWidget(), w.cmdOK);
            QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        });
    }
}

} // namespace
