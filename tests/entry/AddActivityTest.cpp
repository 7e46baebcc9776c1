#include "EntryFixture.h"
#include "JournalWindow.h"
#include "Typing.h"

#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "entry/AddRec.h"
#include "entry/EntryState.h"
#include "entry/ExerciseCalories.h"
#include "entry/frmAddActivity.h"
#include "entry/frmAddRec.h"
#include "support/DataChangeRecorder.h"
#include "support/GridDoors.h"
#include "support/QStringPrint.h"
#include "support/Responder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <functional>

using entry::AddRec;
using entry::frmAddActivity;
using entry::frmAddRec;
using testentry::click;
using testentry::clickCell;
using testentry::doubleClickCell;
using testentry::EntryTest;
using testentry::JournalWindow;
using testentry::typeInto;
using tests::Responder;

namespace {

class AddActivityTest : public EntryTest {
protected:
    void SetUp() override
    {
        EntryTest::SetUp();
        aquaJog = scalar("SELECT Max(ActivityID) + 1 FROM activities_list").toInt();
        exec("INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Amount, Pace, Calories, RecordTypeID) "
             "VALUES (?, 'Aqua jog', 30, '1 mile', 'easy', 300, 2), (?, 'Zumba', 0, NULL, NULL, 200, 2)",
             {aquaJog, aquaJog + 1});
    }

    void weigh(const QDate& day, double weight)
    {
        exec("INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (5, ?, ?)", {day, weight});
    }

    // Picks the first exercise (Aqua jog), types the minutes and confirms.
    static void addAquaJog(frmAddActivity& w, const QString& minutes)
    {
        EXPECT_EQ(w.grdActivitiesList->column(1).text(), "Aqua jog") << "own exercises come first";
        EXPECT_EQ(w.txtMinutes->text(), "30");
        typeInto(w.txtMinutes, minutes);
        click(w.cmdOK);
    }

    QVariantMap journalRow() { return row("SELECT * FROM activities WHERE PersonID = 5"); }

    int aquaJog = 0;
};

} // namespace

TEST_F(AddActivityTest, CaloriesFollowTheDaysWeightAndTheMinutes)
{
    weigh(QDate(2024, 3, 3), 180);
    JournalWindow journal("frmDiary");
    Responder responder;
    responder.expectWindow<frmAddActivity>([&](frmAddActivity& w) {
        EXPECT_EQ(w.windowTitle(), "Add an Exercise or Workout to Your Journal");
        EXPECT_EQ(w.txtDate->text(), "3/3/2024") << "no rows yet: today";
        EXPECT_TRUE(w.chkRecalcCalories->isChecked());
        addAquaJog(w, "45");
    });
    AddRec(&journal, "datActivities");

    const QVariantMap entry = journalRow();
    EXPECT_EQ(entry["RecordID"].toInt(), 1);
    EXPECT_EQ(entry["ThisDate"].toDate(), QDate(2024, 3, 3));
    EXPECT_EQ(entry["ActivityID"].toInt(), aquaJog);
    EXPECT_EQ(entry["Duration"].toDouble(), 45);
    EXPECT_EQ(entry["Calories"].toInt(), 540) << "300 x 180 / 150 = 360, then x 45 / 30";
    EXPECT_EQ(entry["Pace"].toString(), "easy");
    EXPECT_EQ(entry["Amount"].toString(), "1 mile");
    EXPECT_FALSE(entry["IsPlanned"].toBool());
    EXPECT_EQ(journal.datActivities->recordset().field("RecordID").toInt(), 1) << "the new row is current";
    EXPECT_EQ(journal.grdActivities->col(), 2);
}

TEST_F(AddActivityTest, AMetricProfileDividesItsWeightBySixtyEight)
{
    core::options().UomID = 2;
    weigh(QDate(2024, 3, 3), 81.6);
    JournalWindow journal("frmDiary");
    Responder responder;
    responder.expectWindow<frmAddActivity>([&](frmAddActivity& w) { addAquaJog(w, "45"); });
    AddRec(&journal, "datActivities");
    EXPECT_EQ(journalRow()["Calories"].toInt(), 540) << "300 x 81.6 / 68 = 360";
}

TEST_F(AddActivityTest, OnlyAWeighingOnThatVeryDayScalesTheCalories)
{
    weigh(QDate(2024, 3, 1), 240);
    JournalWindow journal("frmDiary");
    Responder responder;
    responder.expectWindow<frmAddActivity>([&](frmAddActivity& w) { addAquaJog(w, "45"); });
    AddRec(&journal, "datActivities");
    EXPECT_EQ(journalRow()["Calories"].toInt(), 450);
}

TEST_F(AddActivityTest, ThePlannerNeverScalesByWeight)
{
    weigh(QDate(2024, 3, 3), 180);
    JournalWindow planner("frmPlanner", true);
    Responder responder;
    responder.expectWindow<frmAddActivity>([&](frmAddActivity& w) {
        EXPECT_EQ(w.windowTitle(), "Add an Exercise or Workout to Your Planner");
        EXPECT_FALSE(w.chkRecalcCalories->isEnabled());
        EXPECT_TRUE(w.chkRecalcCalories->isChecked()) << "shown ticked, but not used";
        addAquaJog(w, "45");
    });
    AddRec(&planner, "datActivities");
    const QVariantMap entry = journalRow();
    EXPECT_EQ(entry["Calories"].toInt(), 450);
    EXPECT_TRUE(entry["IsPlanned"].toBool());
}

TEST_F(AddActivityTest, TheCalorieArithmetic)
{
    struct Case {
        QVariant calories;
        QVariant duration;
        QString minutes;
        bool byWeight;
        std::optional<double> weight;
        int uom;
        double expected;
    };
    const QList<Case> cases{
        {300, 30.0, "45", true, 180, 1, 540},
        {300, 30.0, "45", true, 81.6, 2, 540},
        {300, 30.0, "30", true, std::nullopt, 1, 300},
        {300, 30.0, "30", false, 180, 1, 300},
        {300, 0.0, "45", true, std::nullopt, 1, 300},
        {300, QVariant(), "45", false, std::nullopt, 1, 300},
        {200, 30.0, "abc", false, std::nullopt, 1, 200},
        {QVariant(), 30.0, "45", true, 180, 1, 0},
        {301, 30.0, "20", true, 155, 1, 311 * 20.0 / 30},
        {100, 30.0, "45", true, 159, 1, 106 * 1.5},
        {75, 60.0, "45", true, 160, 1, 80 * 0.75},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(entry::exerciseCalories(c.calories, c.duration, c.minutes, c.byWeight, c.weight, c.uom),
                         c.expected)
            << c.calories.toString().toStdString() << " cal, " << c.minutes.toStdString() << " min";
}

TEST_F(AddActivityTest, ClicksCopyTheMinutesUntilTheUserTypesSome)
{
    JournalWindow journal("frmDiary");
    Responder responder;
    responder.expectWindow<frmAddActivity>(
        [&](frmAddActivity& w) {
            clickCell(*w.grdActivitiesList, 1, 1);
            EXPECT_EQ(w.grdActivitiesList->column(1).text(), "Zumba");
            EXPECT_EQ(w.txtMinutes->text(), "0");
            EXPECT_TRUE(w.grdActivitiesList->selBookmarks().contains(w.grdActivitiesList->bookmark()))
                << "the current row is marked selected";
            clickCell(*w.grdActivitiesList, 0, 1);
            EXPECT_EQ(w.txtMinutes->text(), "30");
            typeInto(w.txtMinutes, "-5");
            clickCell(*w.grdActivitiesList, 1, 1);
            EXPECT_EQ(w.txtMinutes->text(), "30") << "-5 left the box as the exercise's own minutes";
            typeInto(w.txtMinutes, "abc");
            clickCell(*w.grdActivitiesList, 0, 1);
            EXPECT_EQ(w.txtMinutes->text(), "0") << "letters left the box as Zumba's minutes";
            typeInto(w.txtMinutes, "25");
            clickCell(*w.grdActivitiesList, 1, 1);
            EXPECT_EQ(w.txtMinutes->text(), "25") << "typed minutes stay";
        },
        Responder::Finish::Reject);
    AddRec(&journal, "datActivities");
    EXPECT_EQ(scalar("SELECT Count(*) FROM activities WHERE PersonID = 5").toInt(), 0);
}

namespace {

// The minutes the list shows for its current row.
QString currentRowMinutes(frmAddActivity& w)
{
    return w.grdActivitiesList->column(QStringLiteral("Duration")).text();
}

void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(widget, key, modifiers);
}

} // namespace

// A row reached by any door puts its minutes into the box, as a click on it does.
TEST_F(AddActivityTest, EveryMoveOfTheRowFillsTheMinutesAsAClickDoes)
{
    exec("INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Calories, RecordTypeID) "
         "VALUES (?, 'Yoga', 45, 150, 2)",
         {aquaJog + 2});
    JournalWindow journal("frmDiary");
    Responder responder;
    responder.expectWindow<frmAddActivity>(
        [&](frmAddActivity& w) {
            platform::DataGrid* grid = w.grdActivitiesList;
            grid->setFocus();
            const struct {
                const char* move;
                std::function<void()> act;
                const char* exercise; // nullptr: a pre-loaded one, whichever
            } moves[]{
                {"Down", [&] { key(grid, Qt::Key_Down); }, "Yoga"},
                {"Down again", [&] { key(grid, Qt::Key_Down); }, "Zumba"},
                {"Up", [&] { key(grid, Qt::Key_Up); }, "Yoga"},
                {"Page Down", [&] { key(grid, Qt::Key_PageDown); }, nullptr},
                {"Ctrl+End", [&] { key(grid, Qt::Key_End, Qt::ControlModifier); }, nullptr},
                {"Ctrl+Home", [&] { key(grid, Qt::Key_Home, Qt::ControlModifier); }, "Aqua jog"},
                {"a click", [&] { clickCell(*grid, 2, 1); }, "Zumba"},
                {"a screen reader's select", [&] { testsupport::readerSelects(*grid, 1); }, "Yoga"},
                {"code", [&] { grid->moveLast(); }, nullptr},
            };
            for (const auto& move : moves) {
                SCOPED_TRACE(move.move);
                const QString before = grid->column(1).text();
                move.act();
                if (move.exercise) {
                    EXPECT_EQ(grid->column(1).text(), move.exercise);
                }
                EXPECT_NE(grid->column(1).text(), before) << "the move reached another row";
                EXPECT_EQ(w.txtMinutes->text(), currentRowMinutes(w));
            }
        },
        Responder::Finish::Reject);
    AddRec(&journal, "datActivities");
}

// Typed means typed: a focus passing through the minutes box, or keys that change nothing in it,
// leave the minutes to follow the row; a change the user makes keeps them.
TEST_F(AddActivityTest, OnlyAChangeOfTheTextKeepsTheMinutes)
{
    const struct {
        const char* inTheBox;
        std::function<void(frmAddActivity&)> act;
        bool typed;
    } cases[]{
        {"Ctrl+Tab in, Shift+Tab out",
         [](frmAddActivity& w) {
             key(w.grdActivitiesList, Qt::Key_Tab, Qt::ControlModifier);
             ASSERT_EQ(QApplication::focusWidget(), w.txtMinutes);
             key(w.txtMinutes, Qt::Key_Backtab, Qt::ShiftModifier);
         },
         false},
        {"Shift, Ctrl and Alt alone",
         [](frmAddActivity& w) {
             for (Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
                 key(w.txtMinutes, modifier);
         },
         false},
        {"the caret moved", [](frmAddActivity& w) {
             for (Qt::Key caret : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
                 key(w.txtMinutes, caret);
         },
         false},
        {"Enter", [](frmAddActivity& w) { key(w.txtMinutes, Qt::Key_Return); }, false},
        {"a click into the box", [](frmAddActivity& w) { QTest::mouseClick(w.txtMinutes, Qt::LeftButton); }, false},
        {"digits typed", [](frmAddActivity& w) { typeInto(w.txtMinutes, "25"); }, true},
        {"Backspace", [](frmAddActivity& w) {
             w.txtMinutes->end(false);
             key(w.txtMinutes, Qt::Key_Backspace);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inTheBox);
        JournalWindow journal("frmDiary");
        Responder responder;
        responder.expectWindow<frmAddActivity>(
            [&](frmAddActivity& w) {
                w.grdActivitiesList->setFocus();
                w.txtMinutes->setFocus();
                c.act(w);
                const QString inBox = w.txtMinutes->text();
                clickCell(*w.grdActivitiesList, 1, 1);
                EXPECT_EQ(w.grdActivitiesList->column(1).text(), "Zumba");
                const QString expected = c.typed ? inBox : QStringLiteral("0");
                EXPECT_EQ(w.txtMinutes->text(), expected) << (c.typed ? "what the user typed stays" : "the minutes follow the row");
            },
            Responder::Finish::Reject);
        AddRec(&journal, "datActivities");
    }
}

// Minutes typed while the dialog was still opening (a busy program gets the keys with the New
// command) are the user's: the first row's minutes do not replace them.
TEST_F(AddActivityTest, MinutesTypedWhileTheDialogOpensStay)
{
    JournalWindow journal("frmDiary");
    bool typed = false;
    QMetaObject::invokeMethod(
        qApp,
        [&typed] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<frmAddActivity*>(window); dialog && dialog->isVisible()) {
                    typeInto(dialog->txtMinutes, "25");
                    typed = true;
                }
            }
        },
        Qt::QueuedConnection);
    Responder responder;
    responder.expectWindow<frmAddActivity>(
        [&](frmAddActivity& w) {
            ASSERT_TRUE(typed) << "the keys came while the dialog opened";
            EXPECT_EQ(w.txtMinutes->text(), "25");
            clickCell(*w.grdActivitiesList, 1, 1);
            EXPECT_EQ(w.txtMinutes->text(), "25") << "typed minutes stay";
        },
        Responder::Finish::Reject);
    AddRec(&journal, "datActivities");
}

TEST_F(AddActivityTest, ADoubleClickConfirmsAndADurationOfZeroKeepsTheCalories)
{
    JournalWindow journal("frmDiary");
    Responder responder;
    responder.expectWindow<frmAddActivity>([&](frmAddActivity& w) {
        typeInto(w.txtMinutes, "50");
        doubleClickCell(*w.grdActivitiesList, 1, 1);
        EXPECT_FALSE(w.isVisible());
    });
    AddRec(&journal, "datActivities");
    const QVariantMap entry = journalRow();
    EXPECT_EQ(entry["ActivityID"].toInt(), aquaJog + 1);
    EXPECT_EQ(entry["Calories"].toInt(), 200);
    EXPECT_EQ(entry["Duration"].toDouble(), 50);
}

TEST_F(AddActivityTest, AnInvalidDateKeepsTheDialogOpen)
{
    JournalWindow journal("frmDiary");
    Responder responder;
    responder
        .expectWindow<frmAddActivity>([&](frmAddActivity& w) {
            typeInto(w.txtDate, "2/30/2024");
            click(w.cmdOK);
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.focusWidget(), w.txtDate);
            EXPECT_EQ(w.txtDate->selectedText(), "2/30/2024");
            click(w.cmdCancel);
        })
        .expectBox("Invalid Date", platform::Answer::Ok);
    AddRec(&journal, "datActivities");
    EXPECT_EQ(responder.records(tests::ModalRecord::Kind::MessageBox).value(0).text,
              "Please choose or enter a valid date for this exercise or workout.");
    EXPECT_TRUE(entry::entryState().AddRecCancelled);
    EXPECT_EQ(scalar("SELECT Count(*) FROM activities WHERE PersonID = 5").toInt(), 0);
}

TEST_F(AddActivityTest, TheDateComesFromTheCurrentRowOrTheQuickJournal)
{
    exec("INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID) VALUES (5, 4, '2024-02-10', ?)", {aquaJog});
    JournalWindow journal("frmDiary");
    JournalWindow quick("frmQuickDiary");
    quick.txtDate->setText("2/12/2024");
    Responder responder;
    responder
        .expectWindow<frmAddActivity>([](frmAddActivity& w) { EXPECT_EQ(w.txtDate->text(), "2/10/2024"); },
                                      Responder::Finish::Reject)
        .expectWindow<frmAddActivity>(
            [](frmAddActivity& w) {
                EXPECT_EQ(w.txtDate->text(), "2/12/2024");
                EXPECT_FALSE(w.txtDate->isEnabled());
                EXPECT_FALSE(w.cmdDate->isEnabled());
            },
            Responder::Finish::Reject);
    AddRec(&journal, "datActivities");
    AddRec(&quick, "datActivities");
}

TEST_F(AddActivityTest, ANewExerciseJoinsTheListAndCanBeChosenAtOnce)
{
    core::mainState().CurrentFormName = "frmPlanner";
    tests::DataChangeRecorder announced;
    const int next = scalar("SELECT Max(ActivityID) + 1 FROM activities_list").toInt();
    JournalWindow journal("frmDiary");
    Responder responder;
    responder
        .expectWindow<frmAddActivity>([&](frmAddActivity& w) {
            click(w.cmdNewActivity);
            EXPECT_EQ(w.grdActivitiesList->column(1).text(), "Bike to work") << "the new exercise is current";
            EXPECT_TRUE(w.grdActivitiesList->selBookmarks().contains(w.grdActivitiesList->bookmark()));
            EXPECT_TRUE(entry::entryState().AddRecCancelled) << "this dialog is not confirmed yet";
            EXPECT_EQ(w.txtMinutes->text(), "40") << "the new exercise is chosen as by a click";
            clickCell(*w.grdActivitiesList, w.grdActivitiesList->row(), 1);
            EXPECT_EQ(w.txtMinutes->text(), "40");
            click(w.cmdOK);
        })
        .expectWindow<frmAddRec>([](frmAddRec& w) {
            EXPECT_EQ(w.windowTitle(), "Create a New Exercise or Workout");
            typeInto(w.txtAddRec1[0], "Bike to work");
            typeInto(w.txtAddRec1[1], "40");
            typeInto(w.txtAddRec1[3], "320");
            click(w.cmdOK);
        });
    AddRec(&journal, "datActivities");

    EXPECT_EQ(scalar("SELECT RecordTypeID FROM activities_list WHERE ActivityID = ?", {next}).toInt(), 2);
    EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue}) << "the lists follow";
    const QVariantMap entry = journalRow();
    EXPECT_EQ(entry["ActivityID"].toInt(), next);
    EXPECT_EQ(entry["Calories"].toInt(), 320) << "no weighing that day";
    EXPECT_EQ(entry["Duration"].toDouble(), 40);
}

TEST_F(AddActivityTest, ClosingAfterANewExerciseAddsNoJournalRow)
{
    JournalWindow journal("frmDiary");
    Responder responder;
    responder
        .expectWindow<frmAddActivity>([](frmAddActivity& w) { click(w.cmdNewActivity); }, Responder::Finish::Reject)
        .expectWindow<frmAddRec>([](frmAddRec& w) {
            typeInto(w.txtAddRec1[0], "Rowing");
            click(w.cmdOK);
        });
    AddRec(&journal, "datActivities");
    EXPECT_EQ(scalar("SELECT Count(*) FROM activities_list WHERE ActivityDesc = 'Rowing'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT Count(*) FROM activities WHERE PersonID = 5").toInt(), 0);
}
