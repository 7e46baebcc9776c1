/*
 * Runs AddRec, the routine that adds a row for a calling window, against a real database and a
 * fake caller. Each test gives a FakeCaller its data bindings and control values, scripts the
 * expected dialog and message boxes in a Responder, and then calls AddRec with a binding name,
 * which decides the kind of record. The dialog is modal, so its handler does the typing and
 * clicking while AddRec is still running; bindings and scripts must therefore be in place before
 * the call. Afterwards the tests compare the stored row, the caller's recorded calls and shown
 * controls, the shared entry and main state, and the error log.
 */
#include "EntryFixture.h"
#include "Typing.h"

#include "core/MainState.h"
#include "core/Options.h"
#include "entry/AddRec.h"
#include "entry/EntryState.h"
#include "entry/frmAddRec.h"
#include "profiles/PasswordHash.h"
#include "support/Responder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using entry::AddRec;
using entry::frmAddRec;
using testentry::click;
using testentry::EntryTest;
using testentry::FakeCaller;
using testentry::typeInto;
using tests::ModalRecord;
using tests::Responder;

namespace {

// Adds the journal bindings to the shared entry fixture. Both helpers are static and touch nothing
// but the caller passed in, so a test can bind several callers independently.
class AddRecTest : public EntryTest {
protected:
    // The journal of profile 5 with its four journal bindings over all its rows.
    static void bindJournal(FakeCaller& caller)
    {
        // Profile 5 is written into the SQL, so rows that a test gives to another profile stay
        // outside these recordsets.
        caller.bind("datNotes", "SELECT * FROM notes WHERE PersonID = 5 ORDER BY ThisDate DESC, RecordID");
        caller.bind("datMeasurements", "SELECT * FROM measurements WHERE PersonID = 5 ORDER BY ThisDate, RecordID");
        caller.bind("datActivities",
                    "SELECT * FROM activities WHERE PersonID = 5 AND IsPlanned = 0 ORDER BY ThisDate DESC, RecordID");
        caller.bind("datMeals", "SELECT * FROM meals WHERE PersonID = 5 AND IsPlanned = 0 ORDER BY ThisDate DESC");
    }
    // The note or measurements of one day only, as the single-date view binds them.
    static void bindDay(FakeCaller& caller, const QString& binding, const QString& table, const QDate& day)
    {
        // The table name has to be spliced in with arg because SQL parameters can't stand for
        // identifiers; the day goes in as a bound value.
        caller.bind(binding, QString("SELECT * FROM %1 WHERE PersonID = 5 AND ThisDate = ?").arg(table), {day});
    }
};

} // namespace

// Follows a note from the dialog back to the journal: the day typed in the dialog, not the one the
// journal showed, decides where the journal ends up.
TEST_F(AddRecTest, NoteFromTheSingleDateViewMovesTheJournalToItsDay)
{
    // Value 2 selects the single-date view, in which the dialog starts on the journal's day and
    // the journal follows the new note. It has to be set before AddRec is called.
    core::options().LastDiaryView = 2;
    FakeCaller journal("frmDiary");
    journal.date = QDate(2024, 3, 3);
    bindJournal(journal);

    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.windowTitle(), "Add a New Note");
        // Each kind of record has its own frame and box array under the same index, so a note uses
        // fraAddRec[3], txtAddRec3 and txtAddRecDate3, while the food frame 0 stays hidden.
        EXPECT_TRUE(w.fraAddRec[3]->isVisible());
        EXPECT_FALSE(w.fraAddRec[0]->isVisible());
        EXPECT_EQ(w.txtAddRecDate3->text(), "3/3/2024") << "the journal's day";
        EXPECT_TRUE(w.txtAddRecDate3->isEnabled());
        EXPECT_TRUE(w.cmdAddRecDate3->isEnabled());
        // typeInto replaces what the box holds: 3/3/2024 becomes 3/5/2024, which is the date
        // stored and the one the journal moves to.
        typeInto(w.txtAddRecDate3, "3/5/2024");
        typeInto(w.txtAddRec3[0], "Walked to \"work\"");
        click(w.cmdOK);
    });
    AddRec(journal, "datNotes");

    const QVariantMap note = row("SELECT * FROM notes WHERE PersonID = 5");
    // Profile 5 has no notes yet, so numbering starts at 1.
    EXPECT_EQ(note["RecordID"].toInt(), 1);
    EXPECT_EQ(note["ThisDate"].toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(note["Notes"].toString(), "Walked to \"work\"") << "a note keeps its double quotes";
    EXPECT_FALSE(entry::entryState().AddRecCancelled);
    EXPECT_EQ(journal.date, QDate(2024, 3, 5));
    // The order matters as well as the content: the journal's date is set first, then the new row
    // is looked up by its id, and the control is shown last, when the row is already current.
    EXPECT_EQ(journal.calls, (QStringList{"recordCount datNotes", "setTxtDate 2024-03-05", "find datNotes RecordID=1",
                                          "show txtNotes"}));
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it
    // is empty.
    ASSERT_EQ(journal.shown.size(), 1);
    EXPECT_EQ(journal.shown[0].enable, QStringList{"txtNotes"});
    EXPECT_EQ(journal.recordset("datNotes").field("RecordID").toInt(), 1) << "the new row is current";
    EXPECT_TRUE(errorLog().isEmpty()) << qPrintable(errorLog());
}

// Counterpart of the single-date case, with LastDiaryView left as the fixture has it: the dialog
// proposes today instead of the journal's date, and the journal stays where it was.
TEST_F(AddRecTest, AllDatesViewNoteStartsTodayAndSelectsTheGridCell)
{
    // Id 7 on a lone row tells the numbering rules apart: highest plus one gives 8, while counting
    // rows would give 2.
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (5, 7, '2024-02-01', 'old')");
    FakeCaller journal("frmDiary");
    // Chosen to differ from the fixture's today, 3/3/2024, so that a dialog wrongly proposing the
    // journal's date would be noticed.
    journal.date = QDate(2024, 1, 1);
    bindJournal(journal);
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.txtAddRecDate3->text(), "3/3/2024") << "today";
        typeInto(w.txtAddRec3[0], "Second note");
        click(w.cmdOK);
    });
    AddRec(journal, "datNotes");

    EXPECT_EQ(scalar("SELECT Notes FROM notes WHERE PersonID = 5 AND RecordID = 8").toString(), "Second note");
    EXPECT_EQ(journal.date, QDate(2024, 1, 1)) << "the all-dates view keeps its date";
    ASSERT_EQ(journal.shown.size(), 1);
    // With many notes on view the target is a grid cell, given by grid name and column, whereas
    // the single-date view enables and shows the txtNotes box.
    EXPECT_EQ(journal.shown[0].control, "grdNotes");
    EXPECT_EQ(journal.shown[0].column, 1);
    EXPECT_TRUE(journal.shown[0].selectText);
}

// In a one-day view the day is already fixed, so a duplicate is refused before the dialog opens.
// The caller's recordset for that day holds the existing row.
TEST_F(AddRecTest, OneDayViewsRefuseASecondNoteOrSetOfMeasurements)
{
    const QDate day(2024, 3, 3);
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate) VALUES (5, 1, ?)", {day});
    exec("INSERT INTO measurements (PersonID, RecordID, ThisDate) VALUES (5, 1, ?)", {day});
    FakeCaller quick("frmQuickDiary");
    quick.date = day;
    // Bound after the rows are inserted, with the same day as quick.date, so each recordset has
    // one row when AddRec looks at it.
    bindDay(quick, "datNotes", "notes", day);
    bindDay(quick, "datMeasurements", "measurements", day);

    Responder responder;
    // The expectations are consumed in order, so the notes box must be scripted first, just as
    // AddRec is called for notes first.
    responder.expectBox("Note Already Exists", platform::Answer::Ok)
        .expectBox("Measurements Already Exist", platform::Answer::Ok);
    AddRec(quick, "datNotes");
    AddRec(quick, "datMeasurements");

    // Asked without a kind, records() also lists windows, so exactly two entries show that nothing
    // but the two message boxes appeared.
    const QList<ModalRecord> boxes = responder.records();
    ASSERT_EQ(boxes.size(), 2) << "no dialog opened";
    EXPECT_EQ(boxes[0].text, "Unable to add the new note because a note already exists for this date.");
    // The refusal before the dialog carries the exclamation icon; the same sentence shown from
    // inside the dialog is marked critical.
    EXPECT_EQ(boxes[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(boxes[1].text,
              "Unable to add the new measurements because a set of measurements already exist for this date.");
    EXPECT_EQ(scalar("SELECT Count(*) FROM notes WHERE PersonID = 5").toInt(), 1);
    EXPECT_EQ(scalar("SELECT Count(*) FROM measurements WHERE PersonID = 5").toInt(), 1);
}

// The quick journal shows one given day, so the dialog takes that day and disables both the date
// box and the button beside it.
TEST_F(AddRecTest, TheQuickJournalsDateCannotBeChanged)
{
    FakeCaller quick("frmQuickDiary");
    // A leap day, which has to survive being formatted as 2/29/2024 and read back from the box
    // when the row is stored.
    quick.date = QDate(2024, 2, 29);
    bindDay(quick, "datMeasurements", "measurements", quick.date);
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.windowTitle(), "Add New Measurements");
        EXPECT_EQ(w.txtAddRecDate4->text(), "2/29/2024");
        EXPECT_FALSE(w.txtAddRecDate4->isEnabled());
        EXPECT_FALSE(w.cmdAddRecDate4->isEnabled());
        // The first measurement box fills the Chest column; the other boxes are left as the dialog
        // opened them.
        typeInto(w.txtAddRec4[0], "40");
        click(w.cmdOK);
    });
    AddRec(quick, "datMeasurements");

    EXPECT_EQ(scalar("SELECT Chest FROM measurements WHERE PersonID = 5 AND ThisDate = '2024-02-29'").toDouble(), 40);
    ASSERT_EQ(quick.shown.size(), 1);
    EXPECT_EQ(quick.shown[0].control, "txtChest1");
    EXPECT_TRUE(quick.shown[0].selectText);
    // The measurement controls were unusable while the day had no row, so a whole set of 16, boxes
    // and labels, is handed over for enabling. A control added to the set changes this count.
    EXPECT_EQ(quick.shown[0].enable.size(), 16);
    EXPECT_EQ(quick.shown[0].enable.first(), "txtChest1");
    EXPECT_EQ(quick.shown[0].enable.last(), "lblBodyFat1");
}

// One open dialog goes through three attempts: a taken day, a text that is no date, and a free
// day. After each refusal the typed text must still be there and the focus must be back on the
// date.
TEST_F(AddRecTest, TheDialogRefusesADayThatHasItsNoteAndKeepsTheFocus)
{
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate) VALUES (5, 4, '2024-03-01')");
    // Belongs to profile -1 and tests two things at once: its day must not count as taken for
    // profile 5, and its id 900 must not push up profile 5's numbering.
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate) VALUES (-1, 900, '2024-02-20')");
    FakeCaller journal("frmDiary");
    bindJournal(journal);
    Responder responder;
    responder
        .expectWindow<frmAddRec>([&responder](frmAddRec& w) {
            typeInto(w.txtAddRecDate3, "3/1/2024");
            click(w.cmdOK);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.focusWidget(), w.txtAddRecDate3);
            // The refused text is selected as well as focused, so the user's next keystroke
            // replaces it.
            EXPECT_EQ(w.txtAddRecDate3->selectedText(), "3/1/2024");
            // Words are not understood as dates, so this leads to the second box, Invalid Date.
            typeInto(w.txtAddRecDate3, "today");
            click(w.cmdOK);
            EXPECT_EQ(w.focusWidget(), w.txtAddRecDate3);
            typeInto(w.txtAddRecDate3, "2/20/2024");
            typeInto(w.txtAddRec3[0], "another profile's day is free");
            click(w.cmdOK);
        })
        .expectBox("Note Already Exists", platform::Answer::Ok)
        .expectBox("Invalid Date", platform::Answer::Ok);
    AddRec(journal, "datNotes");

    // Filtered by kind because this run also has a record for the dialog window.
    const QList<ModalRecord> boxes = responder.records(ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, "Unable to add the new note because a note already exists for this date.");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Critical);
    EXPECT_EQ(boxes[1].text, "Please choose or enter a valid date for this note.");
    // Profile 5's highest id was 4, so the new note gets 5; numbering across profiles would have
    // given 901.
    EXPECT_EQ(scalar("SELECT RecordID FROM notes WHERE PersonID = 5 AND ThisDate = '2024-02-20'").toInt(), 5);
}

// Covers both ways out of the dialog without saving, the Cancel button and closing the window,
// which must have the same effect.
TEST_F(AddRecTest, CancelStoresNothingAndLeavesTheGridsDrawing)
{
    FakeCaller setup("frmSetupFoods");
    setup.controlValues["cboMealGroups"] = -1;
    setup.bind("datMealsList", "SELECT * FROM meals_list ORDER BY MealDesc");
    // Counted before the dialogs run, so the comparison does not depend on how many foods the
    // fixture supplies.
    const int foods = scalar("SELECT Count(*) FROM meals_list").toInt();
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        typeInto(w.txtAddRec0[0], "Never stored");
        click(w.cmdCancel);
    });
    AddRec(setup, "datMealsList");
    // This handler clicks nothing; the Reject finish dismisses the dialog once the handler has
    // returned.
    responder.expectWindow<frmAddRec>([](frmAddRec& w) { typeInto(w.txtAddRec0[0], "Closed"); },
                                      Responder::Finish::Reject);
    AddRec(setup, "datMealsList");

    EXPECT_EQ(scalar("SELECT Count(*) FROM meals_list").toInt(), foods);
    EXPECT_TRUE(entry::entryState().AddRecCancelled);
    EXPECT_TRUE(setup.shown.isEmpty());
    // Grid drawing may be switched off only after the dialog has been accepted. Switching it off
    // earlier would leave the grids frozen after a cancel, unless that path restored them too.
    EXPECT_FALSE(setup.calls.join(' ').contains("redraw")) << "nothing was frozen";
}

// Checks the conversion of food values: quotes are replaced, numbers are rounded to each column's
// pattern, and text that is no number is turned into 0.
TEST_F(AddRecTest, OwnFoodFromTheFoodSetupTakesItsGroupAndFormattedNutrients)
{
    FakeCaller setup("frmSetupFoods");
    // The group chosen in the calling window is preselected in the dialog and, left alone, is
    // stored with the food.
    setup.controlValues["cboMealGroups"] = 6;
    setup.bind("datMealsList", "SELECT * FROM meals_list ORDER BY MealDesc");
    // Worked out before the insert, since afterwards the maximum would already include the new
    // food.
    const int next = scalar("SELECT Max(MealID) + 1 FROM meals_list").toInt();
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.windowTitle(), "Create a New Food or Meal");
        EXPECT_EQ(w.cboMealGroups->currentData().toInt(), 6);
        EXPECT_EQ(w.cboMealGroups->currentText(), "Dairy & Eggs");
        EXPECT_EQ(w.txtAddRec0[1]->text(), "0");
        EXPECT_EQ(w.txtAddRec0[35]->text(), "0");
        typeInto(w.txtAddRec0[0], "Aunt May's \"famous\" pie");
        typeInto(w.txtAddRec0[1], "150.6");
        typeInto(w.txtAddRec0[3], "2.5");
        typeInto(w.txtAddRec0[8], "salty");
        typeInto(w.txtAddRec0[11], "1.23456");
        click(w.cmdOK);
        // A double quote becomes two apostrophes, while the single one in May's is untouched. The
        // conversion writes to the box itself, so what the user would see and what is stored
        // agree.
        EXPECT_EQ(w.txtAddRec0[0]->text(), "Aunt May's ''famous'' pie") << "the quote rule acts on the box";
    });
    AddRec(setup, "datMealsList");

    const QVariantMap food = row("SELECT * FROM meals_list WHERE MealID = ?", {next});
    EXPECT_EQ(food["MealDesc"].toString(), "Aunt May's ''famous'' pie");
    EXPECT_EQ(food["MealGroupID"].toInt(), 6);
    // Kind 2 marks entries the user made, for foods and exercises alike; recipes are stored with
    // kind 0.
    EXPECT_EQ(food["RecordTypeID"].toInt(), 2);
    // Rounded to a whole number: 150.6 becomes 151.
    EXPECT_EQ(food["Calories"].toDouble(), 151) << "the pattern 0";
    EXPECT_EQ(food["Fat"].toDouble(), 2.5);
    // Derived from the fat rather than typed: 2.5 g at 9 calories each is 22.5, and rounding a
    // half to the even neighbour gives 22, not 23.
    EXPECT_EQ(food["CalFromFat"].toDouble(), 22) << "22.5 to the even neighbour";
    EXPECT_EQ(food["Sodium"].toDouble(), 0) << "letters become 0";
    // Three decimals are kept, so 1.23456 becomes 1.235.
    EXPECT_EQ(food["Fiber"].toDouble(), 1.235) << "the pattern 0.000";
    EXPECT_EQ(food["TransFat"].toDouble(), 0);
    // Both grids stop drawing before the search moves the current row and resume before the result
    // is shown. Each off needs its on, or a grid would stay frozen.
    EXPECT_EQ(setup.calls, (QStringList{"redraw grdMealsList off", "redraw grdMealsSearch off",
                                        QString("find datMealsList MealID=%1").arg(next), "redraw grdMealsList on",
                                        "redraw grdMealsSearch on", "show grdMealsList"}));
    EXPECT_EQ(setup.shown[0].column, 0);
    EXPECT_TRUE(setup.shown[0].selectText);
}

// From the picker a new food is added to the rows already selected instead of replacing the
// selection.
TEST_F(AddRecTest, AFoodFromThePickerJoinsItsSelectedRowsInSnacks)
{
    FakeCaller picker("frmAddMeal");
    // The source leaves out kind 0; a new food has kind 2, so it is part of the recordset and can
    // be found after the insert.
    picker.bind("datMealsList", "SELECT * FROM meals_list WHERE RecordTypeID <> 0");
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        // No group was set on this caller, so 18 is the dialog's own default.
        EXPECT_EQ(w.cboMealGroups->currentData().toInt(), 18);
        typeInto(w.txtAddRec0[0], "Trail mix");
        click(w.cmdOK);
    });
    AddRec(picker, "datMealsList");
    ASSERT_EQ(picker.shown.size(), 1);
    EXPECT_EQ(picker.shown[0].control, "grdMealsList");
    EXPECT_TRUE(picker.shown[0].addToSelection);
    EXPECT_EQ(scalar("SELECT MealGroupID FROM meals_list WHERE MealDesc = 'Trail mix'").toInt(), 18);
}

// Exercises follow the food rule for quotes, but counts left empty are stored as NULL rather than
// 0.
TEST_F(AddRecTest, OwnExerciseKeepsTheDefaultsOfEmptyCounts)
{
    FakeCaller setup("frmSetupExercises");
    setup.bind("datActivitiesList", "SELECT * FROM activities_list ORDER BY ActivityDesc");
    const int next = scalar("SELECT Max(ActivityID) + 1 FROM activities_list").toInt();
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.windowTitle(), "Create a New Exercise or Workout");
        EXPECT_EQ(w.txtAddRec1[3]->text(), "0");
        typeInto(w.txtAddRec1[0], "Kettlebell \"swings\"");
        typeInto(w.txtAddRec1[1], "20");
        typeInto(w.txtAddRec1[2], "brisk");
        typeInto(w.txtAddRec1[3], "250");
        typeInto(w.txtAddRec1[4], "16 kg");
        click(w.cmdOK);
    });
    AddRec(setup, "datActivitiesList");

    const QVariantMap exercise = row("SELECT * FROM activities_list WHERE ActivityID = ?", {next});
    EXPECT_EQ(exercise["ActivityDesc"].toString(), "Kettlebell ''swings''");
    EXPECT_EQ(exercise["Duration"].toDouble(), 20);
    EXPECT_EQ(exercise["Pace"].toString(), "brisk");
    EXPECT_EQ(exercise["Calories"].toInt(), 250);
    EXPECT_EQ(exercise["Amount"].toString(), "16 kg");
    // Nothing was typed for sets or reps, and NULL keeps "not given" distinct from a real zero.
    EXPECT_TRUE(exercise["Sets"].isNull());
    EXPECT_TRUE(exercise["Reps"].isNull());
    EXPECT_EQ(exercise["RecordTypeID"].toInt(), 2);
    EXPECT_EQ(setup.shown[0].control, "grdActivitiesList");
    EXPECT_EQ(setup.shown[0].column, 0);
}

// The proposed rank is one above the highest in use, with 99 left out of the comparison.
TEST_F(AddRecTest, WebSiteTakesTheNextRankProposed)
{
    FakeCaller links("frmSetupLinks");
    links.bind("datLinks", "SELECT * FROM links ORDER BY Rank, LinkID");
    exec("UPDATE links SET Rank = 99 WHERE LinkID = 10");
    // Links 3 to 9 now share rank 5 and link 10 has 99, so the highest rank that counts is 5 and
    // the proposal is 6. Counting 99 would have proposed 100.
    exec("UPDATE links SET Rank = 5 WHERE LinkID > 2 AND LinkID < 10");
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.windowTitle(), "Add a New Web Site");
        EXPECT_EQ(w.txtAddRec2[1]->text(), "http://");
        EXPECT_EQ(w.txtAddRec2[2]->text(), "6") << "after the highest rank but 99";
        typeInto(w.txtAddRec2[0], "Walking club");
        typeInto(w.txtAddRec2[1], "https://example.org/walk");
        click(w.cmdOK);
    });
    AddRec(links, "datLinks");

    const QVariantMap link = row("SELECT * FROM links WHERE LinkID = 11");
    EXPECT_EQ(link["Description"].toString(), "Walking club");
    EXPECT_EQ(link["Address"].toString(), "https://example.org/walk");
    EXPECT_EQ(link["Rank"].toInt(), 6);
    EXPECT_EQ(links.shown[0].control, "grdLinksEdit");
    EXPECT_EQ(links.shown[0].column, 2);
}

// With no rank other than 99 there is nothing to count from, so the box starts empty and OK is
// refused until the user types a number.
TEST_F(AddRecTest, WithoutRanksTheSortOrderMustBeTyped)
{
    exec("UPDATE links SET Rank = 99");
    FakeCaller links("frmSetupLinks");
    links.bind("datLinks", "SELECT * FROM links");
    Responder responder;
    responder
        .expectWindow<frmAddRec>([](frmAddRec& w) {
            EXPECT_EQ(w.txtAddRec2[2]->text(), "");
            click(w.cmdOK);
            EXPECT_EQ(w.focusWidget(), w.txtAddRec2[2]);
            typeInto(w.txtAddRec2[2], "1");
            // This second click succeeds in the same dialog, which is why a single Invalid Sort
            // Order box is scripted.
            click(w.cmdOK);
        })
        .expectBox("Invalid Sort Order", platform::Answer::Ok);
    AddRec(links, "datLinks");
    EXPECT_EQ(scalar("SELECT Rank FROM links WHERE LinkID = 11").toInt(), 1);
}

// Checks what is derived for a new profile: a login id cut from the name, a hashed password and
// the default colour.
TEST_F(AddRecTest, ProfileStoresItsPasswordHashedAndItsNameAsLoginId)
{
    FakeCaller admin("frmCrewProfileAdmin");
    // The administrator's list begins above PersonID 1. The new profile gets id 6, so it falls
    // inside this source and can be found and shown.
    admin.bind("datPeople", "SELECT * FROM people WHERE PersonID > 1");
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.windowTitle(), "Add a New User or Profile");
        EXPECT_EQ(w.txtAddRec5[2]->text(), "5");
        EXPECT_EQ(w.txtAddRec5[3]->text(), "6");
        EXPECT_EQ(w.lblAddRec5[2]->text(), "Feet");
        EXPECT_EQ(w.lblAddRec5[3]->text(), "Inches");
        EXPECT_EQ(w.lblAddRec5[1]->text(), "Lbs");
        EXPECT_TRUE(w.optGenderFemale->isChecked());
        // The login id can't be typed here, so it has to be derived from the name.
        EXPECT_FALSE(w.txtAddRec5[4]->isEnabled()) << "outside login mode";
        EXPECT_EQ(w.lblAddRec5[8]->text(), "(Only used in Login Mode)");
        EXPECT_EQ(w.txtAddRec5[5]->echoMode(), QLineEdit::Password);
        // 29 characters long, so that the cut at 25 shows: the name is stored whole, while the
        // login id ends in "Exa".
        typeInto(w.txtAddRec5[0], "Christopher Alexander Example");
        typeInto(w.txtAddRec5[1], "165");
        typeInto(w.txtAddRec5[2], "5");
        typeInto(w.txtAddRec5[3], "11");
        typeInto(w.txtBirthDate, "4/1/1990");
        click(w.optGenderMale);
        typeInto(w.txtAddRec5[5], "Open Sesame");
        click(w.cmdOK);
    });
    AddRec(admin, "datPeople");

    const QVariantMap person = row("SELECT * FROM people WHERE PersonID = 6");
    EXPECT_EQ(person["PersonName"].toString(), "Christopher Alexander Example");
    EXPECT_EQ(person["UserID"].toString(), "Christopher Alexander Exa") << "the first 25 characters of the name";
    EXPECT_EQ(person["Goal"].toDouble(), 165);
    EXPECT_EQ(person["HeightFeet"].toInt(), 5);
    EXPECT_EQ(person["HeightInches"].toDouble(), 11);
    EXPECT_EQ(person["BirthDate"].toDate(), QDate(1990, 4, 1));
    EXPECT_EQ(person["GenderID"].toInt(), 1);
    EXPECT_EQ(person["BackColor"].toInt(), 16769216);
    const QString stored = person["Password"].toString();
    EXPECT_TRUE(profiles::isHashed(stored));
    // Typed as "Open Sesame" but verified in lower case: letter case does not count in passwords.
    EXPECT_TRUE(profiles::verifyPassword("open sesame", stored));
    // A hash flag alone would not show that the plain text is gone, so the stored value is
    // searched for it.
    EXPECT_FALSE(stored.contains("Sesame"));
    EXPECT_EQ(admin.shown[0].control, "grdPeople");
    EXPECT_EQ(admin.shown[0].column, 1);
}

// Recipes share the meals_list table with foods and are told apart by kind 0, yet they follow
// different rules for quotes and groups.
TEST_F(AddRecTest, RecipeMasterRowsAreKindZeroInGroupTwentyFour)
{
    FakeCaller recipes("frmRecipes");
    recipes.bind("datRecipes", "SELECT * FROM meals_list WHERE RecordTypeID = 0");
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.windowTitle(), "Add a New Recipe");
        EXPECT_EQ(w.txtAddRec6[1]->text(), "1");
        typeInto(w.txtAddRec6[0], "Grandma's \"best\" chili");
        // A size below zero is not refused; it is replaced by 1, the value the box started with.
        typeInto(w.txtAddRec6[1], "-2");
        click(w.cmdOK);
    });
    AddRec(recipes, "datRecipes");

    const QVariantMap recipe = row("SELECT * FROM meals_list WHERE RecordTypeID = 0");
    EXPECT_EQ(recipe["MealDesc"].toString(), "Grandma's \"best\" chili") << "a recipe name keeps its quotes";
    EXPECT_EQ(recipe["Amount"].toString(), "1") << "a negative size becomes 1";
    EXPECT_EQ(recipe["MealGroupID"].toInt(), 24);
    EXPECT_EQ(recipes.recordset("datRecipes").field("MealID"), recipe["MealID"]) << "the new recipe is current";
    // The recipe window is given no control to show; making the new row current is enough.
    EXPECT_TRUE(recipes.shown.isEmpty());
}

// Besides storing the set, saving makes it the one in use, by putting its id into the main state.
TEST_F(AddRecTest, NewTargetSetBecomesTheProfilesSet)
{
    FakeCaller targets("frmNutTargets");
    targets.bind("datNutritionTargets", "SELECT * FROM nutrition_targets ORDER BY TargetID");
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.windowTitle(), "Create a New Set of Nutrition Targets");
        EXPECT_EQ(w.txtAddRec7[1]->text(), "") << "no target";
        EXPECT_EQ(w.lblAddRec7[10]->text(), "Carbs (g):");
        typeInto(w.txtAddRec7[0], "My \"lean\" weeks");
        typeInto(w.txtAddRec7[1], "1800");
        // Target boxes distinguish "no target" from zero: letters and empty boxes give NULL,
        // whereas a typed 0 is stored as 0. Food nutrients differ, as letters become 0 there.
        typeInto(w.txtAddRec7[8], "abc");
        typeInto(w.txtAddRec7[9], "0");
        click(w.cmdOK);
    });
    AddRec(targets, "datNutritionTargets");

    const QVariantMap set = row("SELECT * FROM nutrition_targets WHERE TargetID = 2");
    EXPECT_EQ(set["TargetDesc"].toString(), "My ''lean'' weeks");
    EXPECT_EQ(set["Calories"].toInt(), 1800);
    EXPECT_TRUE(set["Sodium"].isNull()) << "letters mean no target";
    EXPECT_EQ(set["Potassium"], QVariant(0.0)) << "0 is a target";
    EXPECT_TRUE(set["Fat"].isNull());
    // The file starts with set 1, so the new set is number 2, and the main state must carry that
    // same id.
    EXPECT_EQ(core::mainState().NutTargetID, 2);
}

// A share of calories beyond what its column holds is refused as the targets window refuses it: on
// leaving the box and again at OK, by "Invalid Entry" naming the limit, before anything is written.
TEST_F(AddRecTest, AShareBeyondItsColumnIsRefusedAsTheTargetsWindowRefusesIt)
{
    FakeCaller targets("frmNutTargets");
    targets.bind("datNutritionTargets", "SELECT * FROM nutrition_targets ORDER BY TargetID");
    // The refused attempts must leave this count unchanged, so the one accepted save raises it by
    // exactly one.
    const int sets = scalar("SELECT Count(*) FROM nutrition_targets").toInt();
    const QString refusal = "\"% Cal from Fat\" must be a number from 0 to 255.";
    Responder responder;
    responder
        .expectWindow<frmAddRec>([&](frmAddRec& w) {
            typeInto(w.txtAddRec7[0], "Too much fat");
            typeInto(w.txtAddRec7[25], "300"); // % Cal from Fat
            // Tab makes the box lose focus, which starts the check; events are then processed so
            // that the refusal and the return of the focus are done before the next line looks.
            QTest::keyClick(w.txtAddRec7[25], Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_TRUE(w.txtAddRec7[25]->hasFocus()) << "refused on leaving the box";
            typeInto(w.txtAddRec7[0], "Too much fat");
            click(w.cmdOK);
            EXPECT_TRUE(w.isVisible()) << "refused again at OK";
            EXPECT_TRUE(w.txtAddRec7[25]->hasFocus());
            EXPECT_EQ(w.txtAddRec7[25]->text(), "300");
            // The upper limit itself must pass: 255 is stored, where 300 was refused.
            typeInto(w.txtAddRec7[26], "255"); // % Cal from Carb: the most it holds
            typeInto(w.txtAddRec7[25], "30");
            click(w.cmdOK);
            EXPECT_FALSE(w.isVisible());
        })
        .expectBox("Invalid Entry", platform::Answer::Ok)
        .expectBox("Invalid Entry", platform::Answer::Ok);
    AddRec(targets, "datNutritionTargets");

    // Both refusals, on leaving the box and at OK, must use the same words and icon.
    for (const ModalRecord& box : responder.records(ModalRecord::Kind::MessageBox)) {
        EXPECT_EQ(box.text, refusal);
        EXPECT_EQ(box.icon, platform::Icon::Exclamation);
    }
    EXPECT_EQ(scalar("SELECT Count(*) FROM nutrition_targets").toInt(), sets + 1);
    const QVariantMap set = row("SELECT * FROM nutrition_targets WHERE TargetDesc = 'Too much fat'");
    EXPECT_EQ(set["CalFromFatPct"].toInt(), 30);
    EXPECT_EQ(set["CalFromCarbPct"].toInt(), 255);
    EXPECT_FALSE(errorLog().contains("CHECK constraint")) << "no write met the file's rule";
}

// A write that the database rejects has to leave everything as it was: table, main state, caller
// and the text in the dialog.
TEST_F(AddRecTest, AFailedInsertWritesNothingIsToldInPlainWordsAndLogged)
{
    FakeCaller targets("frmNutTargets");
    targets.bind("datNutritionTargets", "SELECT * FROM nutrition_targets ORDER BY TargetID");
    // The trigger makes every insert into this table fail, so the error comes from the database
    // and not from the dialog's own checks. Its word "refused" must reach the log but not the
    // user.
    exec("CREATE TRIGGER refuse_sets BEFORE INSERT ON nutrition_targets BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const int sets = scalar("SELECT Count(*) FROM nutrition_targets").toInt();
    Responder responder;
    responder
        .expectWindow<frmAddRec>([](frmAddRec& w) {
            typeInto(w.txtAddRec7[0], "Refused");
            click(w.cmdOK);
            EXPECT_TRUE(w.isVisible()) << "the refused write keeps the dialog open";
            EXPECT_EQ(w.txtAddRec7[0]->text(), "Refused");
            click(w.cmdCancel);
        })
        .expectBox("Error Saving Data", platform::Answer::Ok);
    AddRec(targets, "datNutritionTargets");

    EXPECT_EQ(scalar("SELECT Count(*) FROM nutrition_targets").toInt(), sets);
    // The id in use may change only after a successful write; otherwise the profile would point to
    // a set that does not exist.
    EXPECT_EQ(core::mainState().NutTargetID, 0);
    EXPECT_TRUE(targets.calls.isEmpty()) << "nothing to find";
    // value(0) gives an empty record if no box was shown, so the comparison below fails cleanly
    // instead of indexing out of range.
    const QString shown = responder.records(ModalRecord::Kind::MessageBox).value(0).text;
    EXPECT_EQ(shown, "An error occurred while saving your data.\r\n\r\n"
                     "The row \"Refused\" was not accepted: the data file does not accept one of the values.  "
                     "Nothing was saved.")
        << "named by its first box, as the dialog showed it";
    EXPECT_TRUE(errorLog().contains(" - basMain, AddRec, refused")) << qPrintable(errorLog());
}

// With sets 1 to 9 and 255 the next id is beyond what the table numbers: the user is told why
// before anything is written, and the dialog stays open with what was typed.
TEST_F(AddRecTest, ANewTargetSetBeyondTheLastNumberIsRefusedBeforeTheWrite)
{
    exec("DELETE FROM nutrition_targets WHERE TargetID > 1");
    // The next id is the highest plus one, here 256, even though 10 to 254 are free: gaps are not
    // filled.
    exec("INSERT INTO nutrition_targets (TargetID, TargetDesc) VALUES (2, 'a'), (3, 'b'), (4, 'c'), (5, 'd'), "
         "(6, 'e'), (7, 'f'), (8, 'g'), (9, 'h'), (255, 'last')");
    FakeCaller targets("frmNutTargets");
    targets.bind("datNutritionTargets", "SELECT * FROM nutrition_targets ORDER BY TargetID");
    Responder responder;
    responder
        .expectWindow<frmAddRec>([](frmAddRec& w) {
            typeInto(w.txtAddRec7[0], "Summer");
            typeInto(w.txtAddRec7[1], "1700");
            click(w.cmdOK);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.txtAddRec7[0]->text(), "Summer");
            EXPECT_EQ(w.txtAddRec7[1]->text(), "1700");
            click(w.cmdCancel);
        })
        .expectBox("Too Many Target Sets", platform::Answer::Ok);
    AddRec(targets, "datNutritionTargets");

    const QList<tests::ModalRecord> boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].text.contains("up to 255 only")) << qPrintable(boxes[0].text);
    EXPECT_EQ(scalar("SELECT Count(*) FROM nutrition_targets WHERE TargetDesc = 'Summer'").toInt(), 0);
    EXPECT_EQ(core::mainState().NutTargetID, 0);
    // The refusal has to come before the insert; a failed insert would have left the constraint's
    // message in the log.
    EXPECT_FALSE(errorLog().contains("CHECK constraint")) << "no write met the file's rule";
}

// A number can pass as a number and still not fit its column. The dialog's rules log the overflow
// and go on, and the write is what stops it.
TEST_F(AddRecTest, AValueTheRulesCannotConvertIsLoggedAndTheWriteRefusesIt)
{
    FakeCaller setup("frmSetupExercises");
    setup.bind("datActivitiesList", "SELECT * FROM activities_list");
    const int exercises = scalar("SELECT Count(*) FROM activities_list").toInt();
    Responder responder;
    responder
        .expectWindow<frmAddRec>([](frmAddRec& w) {
            typeInto(w.txtAddRec1[0], "Too far");
            // Valid as a floating-point number but far beyond an integer column such as Calories.
            typeInto(w.txtAddRec1[3], "1e300");
            click(w.cmdOK);
            EXPECT_TRUE(w.isVisible()) << "the rules let it through, the write refuses it";
            click(w.cmdCancel);
        })
        .expectBox("Error Saving Data", platform::Answer::Ok);
    AddRec(setup, "datActivitiesList");

    EXPECT_EQ(scalar("SELECT Count(*) FROM activities_list").toInt(), exercises);
    const QString log = errorLog();
    // Two entries are expected: this one from the dialog's rules, where type 1 is the exercise
    // frame, and the next from the write, which names the column.
    EXPECT_TRUE(log.contains("frmAddRec, AddRecValidate, Type of Record was: 1.  Error Description: Overflow"))
        << qPrintable(log);
    EXPECT_TRUE(log.contains("basMain, AddRec, Data type conversion error. (Calories)")) << qPrintable(log);
}

// Storing the row and finding it again are separate steps: if the search fails, the row stays
// stored and the failure is logged.
TEST_F(AddRecTest, ARowTheCallersSourceLeavesOutIsStoredAndLogged)
{
    FakeCaller setup("frmSetupFoods");
    setup.controlValues["cboMealGroups"] = 3;
    // The food is created in group 3 while this source lists group 4, so the new row is in the
    // table but not in the caller's recordset.
    setup.bind("datMealsList", "SELECT * FROM meals_list WHERE MealGroupID = 4");
    const int next = scalar("SELECT Max(MealID) + 1 FROM meals_list").toInt();
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        typeInto(w.txtAddRec0[0], "Rye crackers");
        click(w.cmdOK);
    });
    AddRec(setup, "datMealsList");

    EXPECT_EQ(scalar("SELECT MealDesc FROM meals_list WHERE MealID = ?", {next}).toString(), "Rye crackers");
    EXPECT_TRUE(errorLog().contains(QString("basMain, AddRec, Unable to find a match for criteria: MealID=%1").arg(next)))
        << qPrintable(errorLog());
    EXPECT_TRUE(setup.shown.isEmpty());
    // Drawing must be switched back on even though the search failed, or the grids would stay
    // frozen.
    EXPECT_TRUE(setup.calls.contains("redraw grdMealsSearch on")) << "drawing is back on";
}

// Errors met before the dialog opens are logged and end the call without an exception reaching the
// caller.
TEST_F(AddRecTest, AWindowThatCannotBeReadStoresNothing)
{
    // The single-date view makes AddRec read the journal's date, which is the control set to fail
    // below.
    core::options().LastDiaryView = 2;
    FakeCaller journal("frmDiary");
    bindJournal(journal);
    journal.failing = "txtDate";
    // No window is scripted, since the failure comes before any dialog could open.
    Responder responder;
    AddRec(journal, "datNotes");
    EXPECT_EQ(scalar("SELECT Count(*) FROM notes WHERE PersonID = 5").toInt(), 0);
    EXPECT_TRUE(errorLog().contains("basMain, AddRec, txtDate failed")) << qPrintable(errorLog());
    // A binding name that AddRec does not know is reported by name in the log.
    AddRec(journal, "datWhatever");
    EXPECT_TRUE(errorLog().contains("basMain, AddRec, Unknown data binding: datWhatever"));
}
