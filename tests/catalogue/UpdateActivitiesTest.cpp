/*
 * Checks how free-text exercise durations become plain minutes, first through the parsing
 * functions alone and then through the window where a user reviews and accepts the proposals. The
 * window tests share one seeded catalogue and journal, drive the window with simulated clicks and
 * keys, and read the database back to see what was written. Message boxes are answered by a
 * Responder whose expectations must be queued before the click that raises them. A marker kept by
 * core records that a review is still due, and it is cleared only when an Accept has gone through.
 */
#include "CatalogueFixture.h"

#include "catalogue/DurationGuess.h"
#include "catalogue/frmUpdateActivities.h"
#include "core/DurationReview.h"
#include "core/Maintenance.h"
#include "core/MainDb.h"
#include "core/PendingHooks.h"
#include "platform/Database.h"
#include "platform/FileOps.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

using catalogue::frmUpdateActivities;
using catalogue::GuessDurationMinutes;
using platform::Answer;

TEST(GuessDurationMinutes, ProposesMinutesOrQuestionMarks)
{
    const struct {
        const char* text;
        const char* minutes;
    } cases[] = {
        {"30 minutes", "30"}, {"1 hour", "60"},     {"15 min.", "15"},    {"45", "45"},
        {"90 mins", "90"},    {"1.5 hrs", "90"},    {"2h", "120"},        {"20 M", "20"},
        {" 45 ", "45"},       {"45.0", "45"},       {"1 minute", "1"},    {"2 hours", "120"},
        {"1 hr 30 min", "????"}, {"half an hour", "????"}, {"3 miles", "????"}, {"", "????"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessDurationMinutes(QString::fromLatin1(c.text)), QString::fromLatin1(c.minutes)) << c.text;
}

TEST(DurationNumber, SignDigitsAndOneSeparatorOnly)
{
    // Surrounding blanks and a missing leading zero are accepted, and so is a minus sign, so the
    // range of a duration is not checked here.
    EXPECT_EQ(catalogue::durationNumber(" 45 "), 45);
    EXPECT_EQ(catalogue::durationNumber("-5"), -5);
    EXPECT_EQ(catalogue::durationNumber(".5"), 0.5);
    // Text that is not a number from end to end yields no value at all, rather than the part that
    // could be read, such as 1.2 from "1.2.3" or 1 from "1,000".
    EXPECT_FALSE(catalogue::durationNumber(""));
    EXPECT_FALSE(catalogue::durationNumber("1.2.3"));
    EXPECT_FALSE(catalogue::durationNumber("1,000"));
    EXPECT_FALSE(catalogue::durationNumber("1e3"));
}

namespace {

// An old file's durations: four catalogue exercises and two journal entries of profile 1 as
// text, and a sample profile's entry.
class UpdateActivitiesTest : public CatalogueTest {
protected:
    // The base goes first because the statements below change catalogue rows that have to exist
    // already; exercises 1 to 4 are updated here, never inserted.
    void SetUp() override
    {
        CatalogueTest::SetUp();
        core::InitCriticalFileList();
        exec("DELETE FROM activities_list WHERE ActivityID > 4");
        exec("UPDATE activities_list SET Duration = CASE ActivityID WHEN 1 THEN '30 minutes' WHEN 2 THEN '1 hour' "
             "WHEN 3 THEN '15 min.' ELSE '1 hr 30 min' END");
        exec("INSERT INTO people (PersonID, PersonName) VALUES (1, 'Alex')");
        // Both entries of profile 1 are readable, so the journal raises no problem by itself. Of
        // the sample profile's entries (PersonID -2), one is readable and one is not.
        exec("INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration) VALUES "
             "(1, 1, '2003-05-01', 1, '40 min'), (1, 2, '2003-05-02', 2, '2 hours'), (-2, 50, '2003-01-01', 3, '20 M'), "
             "(-2, 51, '2003-01-02', 4, '1 hr 30 min')");
    }

    // Returned as a QVariant because the column holds text before the conversion and a number
    // after it; the tests compare it either way.
    QVariant exerciseMinutes(int id) { return value("SELECT Duration FROM activities_list WHERE ActivityID = ?", {id}); }
    QVariant entryMinutes(int person, int record)
    {
        return value("SELECT Duration FROM activities WHERE PersonID = ? AND RecordID = ?", {person, record});
    }
    // Looks the row up by its description, so that the tests don't depend on the order in which
    // the grid lists the exercises. Gives -1 when no row matches.
    static int rowOf(platform::DataGrid* grid, const QString& description)
    {
        for (int row = 0; row < grid->rows(); ++row)
            if (grid->column(QStringLiteral("ActivityDesc")).cellText(grid->addItemBookmark(row)) == description)
                return row;
        return -1;
    }
    // A failed ASSERT leaves only this helper, and the calling test runs on. No Enter is sent, so
    // the text is still in the editor when the caller moves to another cell or clicks Accept, and
    // it has to be taken over from there.
    static void typeNewDuration(platform::DataGrid* grid, int row, const QString& text)
    {
        // Row and column must be current before cellEditor() is asked for, as the editor belongs
        // to the current cell.
        ASSERT_TRUE(grid->setBookmark(grid->addItemBookmark(row)));
        grid->setFocus();
        grid->setCol(grid->column(QStringLiteral("NewDuration")).index());
        QWidget* editor = grid->cellEditor();
        ASSERT_NE(editor, nullptr);
        // Selects the proposal, so that the typed text replaces it instead of being added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
};

} // namespace

TEST_F(UpdateActivitiesTest, OpensWithProposalsAndConvertsTheSampleProfilesAtOnce)
{
    frmUpdateActivities w;
    showWindow(w);
    EXPECT_EQ(w.windowTitle(), "The Format of Your Exercises Needs to Be Updated");
    EXPECT_EQ(w.lblNumRecsExerciseSetup->text(), "4 exercises were found for review.");
    // The journal table holds four rows, but the sample profile's two are not put up for review.
    EXPECT_EQ(w.lblNumRecsDiaryData->text(), "2 journal entries were found for review.");
    platform::DataGrid* list = w.grdActivitiesList;
    const int walk = rowOf(list, value("SELECT ActivityDesc FROM activities_list WHERE ActivityID = 2").toString());
    ASSERT_GE(walk, 0);
    // Column 1 shows the stored text and column 2 the proposed minutes.
    EXPECT_EQ(list->column(1).cellText(list->addItemBookmark(walk)), "1 hour");
    EXPECT_EQ(list->column(2).cellText(list->addItemBookmark(walk)), "60");
    // Latest entry first.
    EXPECT_EQ(w.grdActivities->column(0).cellText(w.grdActivities->addItemBookmark(0)), "5/2/2003");
    EXPECT_EQ(w.grdActivities->column(3).cellText(w.grdActivities->addItemBookmark(0)), "120");
    // No button has been pressed yet: opening the window was enough to turn the sample entry "20
    // M" into 20.
    EXPECT_DOUBLE_EQ(entryMinutes(-2, 50).toDouble(), 20);
    EXPECT_EQ(entryMinutes(-2, 51).toString(), "1 hr 30 min") << "unreadable: left as it was, not \"????\"";
    QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(entryMinutes(-2, 50).toDouble(), 20) << "kept after Cancel";
    EXPECT_EQ(exerciseMinutes(1).toString(), "30 minutes");
}

TEST_F(UpdateActivitiesTest, AQuestionMarkStopsTheAcceptAtItsRowUntilCorrected)
{
    tests::Responder responder;
    // Queued before the click because the box opens and is answered while mouseClick is still
    // running.
    responder.expectBox("Problem Found with Exercise Setup", Answer::Yes);
    frmUpdateActivities w;
    showWindow(w);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    const QString hours = value("SELECT ActivityDesc FROM activities_list WHERE ActivityID = 4").toString();
    EXPECT_EQ(responder.records().first().text,
              "A problem was found with the duration in the following exercise setup information:\r\n\r\n"
              "Description: " + hours + "\r\nNew Duration: ????\r\n\r\nThe New Duration needs to be in numerical "
              "minutes only.  Would you like to stop now and fix it?");
    // Yes leads back to the offending cell: tab 1 is the exercise setup, and column 2 of its grid
    // is the new duration.
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(w.grdActivitiesList->row(), rowOf(w.grdActivitiesList, hours));
    EXPECT_EQ(w.grdActivitiesList->col(), 2);
    EXPECT_TRUE(w.isVisible());
    // Exercise 1 has a good proposal, yet it is still text: the check stops the Accept before
    // anything is written.
    EXPECT_EQ(exerciseMinutes(1).toString(), "30 minutes");

    // The blanks are typed on purpose; the value must still be stored as 90.
    typeNewDuration(w.grdActivitiesList, rowOf(w.grdActivitiesList, hours), " 90 ");
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(exerciseMinutes(4).toDouble(), 90);
    EXPECT_DOUBLE_EQ(exerciseMinutes(1).toDouble(), 30);
    EXPECT_DOUBLE_EQ(exerciseMinutes(2).toDouble(), 60);
    EXPECT_DOUBLE_EQ(entryMinutes(1, 1).toDouble(), 40);
    EXPECT_DOUBLE_EQ(entryMinutes(1, 2).toDouble(), 120);
    EXPECT_TRUE(QDir(folders.dataDir()).exists("Bak1")) << "a backup comes first";
}

TEST_F(UpdateActivitiesTest, NoThenYesGoesBackWithoutConverting)
{
    tests::Responder responder;
    // No turns down the offer to stop at the bad row and brings up a second box. Yes there returns
    // to the review, while No goes on to the conversion.
    responder.expectBox("Problem Found with Exercise Setup", Answer::No)
        .expectBox("Possible Problem with Exercise Setup", Answer::Yes);
    frmUpdateActivities w;
    showWindow(w);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    EXPECT_EQ(exerciseMinutes(2).toString(), "1 hour");
    // The durations are checked before the backup is made, so an Accept that is called off leaves
    // no backup folder behind.
    EXPECT_FALSE(QDir(folders.dataDir()).exists("Bak1"));
}

TEST_F(UpdateActivitiesTest, AJournalEntryIsReviewedLikeTheCatalogue)
{
    tests::Responder responder;
    responder.expectBox("Problem Found with Journal Entry", Answer::Yes);
    frmUpdateActivities w;
    showWindow(w);
    typeNewDuration(w.grdActivitiesList, rowOf(w.grdActivitiesList,
                                               value("SELECT ActivityDesc FROM activities_list WHERE ActivityID = 4").toString()),
                    "90");
    // The latest entry comes first, so row 1 is the one of 5/1/2003.
    typeNewDuration(w.grdActivities, 1, "forty");
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(responder.records().first().text.contains("Date: 5/1/2003\r\n"));
    EXPECT_EQ(w.SSTab1->currentIndex(), 2);
    EXPECT_EQ(w.grdActivities->row(), 1);
    EXPECT_EQ(w.grdActivities->col(), 3);
}

TEST_F(UpdateActivitiesTest, PassingOverABadDurationFailsAndLeavesEverythingAsItWas)
{
    tests::Responder responder;
    // Two times No lets the bad duration through to the conversion, which then fails and reports
    // it in the third box.
    responder.expectBox("Problem Found with Exercise Setup", Answer::No)
        .expectBox("Possible Problem with Exercise Setup", Answer::No)
        .expectBox("Error Updating Data", Answer::Ok);
    frmUpdateActivities w;
    showWindow(w);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(responder.records().last().icon, platform::Icon::Critical);
    // Exercise 1 could have been converted, but the failure on another row undoes the whole
    // update.
    EXPECT_EQ(exerciseMinutes(1).toString(), "30 minutes") << "one transaction";
}

// An Accept refused by the data file (another program reads it) or by the settings file (the disk
// refuses it) is told once and logged with the file's own words; the durations and the review
// stay as they were, the window open; once the cause is gone the same Accept converts and ends
// the review.
TEST_F(UpdateActivitiesTest, ARefusedAcceptIsToldAndLeavesTheDataAndTheReviewAsTheyWere)
{
    // SetUp does not set the marker. It is set here so that the loop can show that a refused
    // Accept leaves it standing.
    core::markDurationsToConvert();
    const QString logFile = folders.dataDir() + "/errorlog.txt";
    // Gives an empty list while there is no log file yet, so the line count starts at 0.
    const auto logLines = [&] {
        QFile log(logFile);
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts)
                                             : QStringList();
    };
    const QString copies = platform::Settings::filePath() + '.';
    // Both obstacles live outside the lambdas, so they last from hold() until letGo() resets them.
    std::unique_ptr<platform::Database> reader;
    std::optional<platform::ScopedFileFailure> fullDisk;
    const struct {
        const char* name;
        std::function<void()> hold;
        std::function<void()> letGo;
        const char* reason;
        const char* logged;
    } causes[] = {
        {"another program reads the data file",
         [&] {
             reader = std::make_unique<platform::Database>();
             ASSERT_TRUE(reader->open(core::mainDbFile()).ok());
             // In SQLite a plain BEGIN takes no lock. The SELECT after it takes the shared lock,
             // and the open transaction keeps it until the reader is destroyed.
             ASSERT_TRUE(reader->execute("BEGIN"));
             ASSERT_TRUE(reader->query("SELECT count(*) FROM people").has_value());
         },
         [&] { reader.reset(); }, "The data file is in use by another program.", "database is locked"},
        // the copy that a write of the settings file begins with cannot be made
        {"the disk is full for the settings file",
         [&] {
             // Only copies under this path prefix fail; other file work, such as writing the log,
             // goes on as usual.
             fullDisk.emplace([&](platform::FileOps::Op op, const QString& path) {
                 return op == platform::FileOps::Op::Copy && path.startsWith(copies);
             });
         },
         [&] { fullDisk.reset(); },
         "The settings file could not be written.  Nothing was saved.", "The settings file could not be written."},
    };
    // One window serves both causes, so the second pass also shows that the first refusal left the
    // review usable.
    frmUpdateActivities w;
    showWindow(w);
    typeNewDuration(w.grdActivitiesList, rowOf(w.grdActivitiesList,
                                               value("SELECT ActivityDesc FROM activities_list WHERE ActivityID = 4").toString()),
                    "90");
    for (const auto& cause : causes) {
        SCOPED_TRACE(cause.name);
        tests::Responder responder;
        responder.expectBox("Error Updating Data", Answer::Ok);
        // The log grows from pass to pass; the count taken here lets the checks look only at the
        // lines this Accept adds.
        const int logged = int(logLines().size());
        cause.hold();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        cause.letGo();
        ASSERT_EQ(responder.records().size(), 1);
        const QString text = responder.records().first().text;
        EXPECT_TRUE(text.startsWith("An error occurred while updating your data.  \r\n\r\n" + QString(cause.reason)))
            << qPrintable(text);
        EXPECT_TRUE(text.endsWith("\r\n\r\nNo support e-mail address is configured.")) << qPrintable(text);
        const QStringList lines = logLines().mid(logged);
        ASSERT_FALSE(lines.isEmpty());
        // The box gives a reason written for the user, while the log keeps the underlying message,
        // such as "database is locked".
        EXPECT_TRUE(lines.last().contains(QString("frmUpdateActivities, cmdOK_Click, ") + cause.logged))
            << qPrintable(lines.join('\n'));
        EXPECT_EQ(lines.filter("cmdOK_Click").size(), 1) << qPrintable(lines.join('\n'));
        EXPECT_EQ(exerciseMinutes(1).toString(), "30 minutes");
        EXPECT_TRUE(core::durationsToConvert()) << "the review comes back";
        EXPECT_TRUE(w.isVisible());
    }
    // Nothing is typed again: the 90 entered before the loop has outlasted both refusals.
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(exerciseMinutes(1).toDouble(), 30);
    EXPECT_FALSE(core::durationsToConvert());
}

TEST_F(UpdateActivitiesTest, WithoutJournalEntriesOnlyTheCatalogueIsConverted)
{
    exec("DELETE FROM activities WHERE PersonID = 1");
    // A readable duration for exercise 4 keeps the problem box away, as no Responder is set up
    // here.
    exec("UPDATE activities_list SET Duration = '5 min' WHERE ActivityID = 4");
    frmUpdateActivities w;
    showWindow(w);
    EXPECT_EQ(w.lblNumRecsDiaryData->text(), "0 journal entries were found for review.");
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(exerciseMinutes(4).toDouble(), 5);
}

// Cancel promises the window again: the marker stays until an Accept has written everything.
TEST_F(UpdateActivitiesTest, TheReviewComesBackUntilAnAcceptCompletes)
{
    // core opens the window through this hook, so it must be in place before
    // ReviewExerciseDurations is called.
    catalogue::installDurationReviewHook();
    core::markDurationsToConvert();
    exec("UPDATE activities_list SET Duration = '5 min' WHERE ActivityID = 4");
    tests::Responder responder;
    // The two expectations are met in order: the first review is cancelled, the second accepted.
    responder
        .expectWindow<frmUpdateActivities>([](frmUpdateActivities& w) { QTest::mouseClick(w.cmdCancel, Qt::LeftButton); })
        .expectWindow<frmUpdateActivities>([](frmUpdateActivities& w) {
            typeNewDuration(w.grdActivities, 0, "120");
            typeNewDuration(w.grdActivities, 1, "40");
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible());
        });
    core::ReviewExerciseDurations();
    EXPECT_TRUE(core::durationsToConvert());
    EXPECT_EQ(exerciseMinutes(1).toString(), "30 minutes");
    core::ReviewExerciseDurations();
    EXPECT_FALSE(core::durationsToConvert());
    EXPECT_DOUBLE_EQ(exerciseMinutes(1).toDouble(), 30);
    core::ReviewExerciseDurations(); // nothing left to review: no window
    // Takes the hook out again so that it does not carry over into later tests.
    core::resetPendingHooks();
}

TEST_F(UpdateActivitiesTest, TheButtonsMoveBetweenTheTabs)
{
    frmUpdateActivities w;
    showWindow(w);
    QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
    EXPECT_EQ(w.SSTab1->currentIndex(), 1);
    QTest::mouseClick(w.cmdNext2, Qt::LeftButton);
    QTest::mouseClick(w.cmdNext3, Qt::LeftButton);
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
    QTest::mouseClick(w.cmdNext4, Qt::LeftButton);
    // The last tab has nothing after it: Next stays at index 3 and does not wrap round to 0.
    EXPECT_EQ(w.SSTab1->currentIndex(), 3);
    QTest::mouseClick(w.cmdBack4, Qt::LeftButton);
    QTest::mouseClick(w.cmdBack3, Qt::LeftButton);
    QTest::mouseClick(w.cmdBack2, Qt::LeftButton);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.SSTab1->tabText(1), " 2. Exercise Setup ");
}
