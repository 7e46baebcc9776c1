#include "CatalogueFixture.h"

#include "catalogue/frmSetupExercises.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "platform/DataSource.h"
#include "support/DataChangeRecorder.h"
#include "support/DatabaseDump.h"
#include "support/GridDoors.h"
#include "support/HostileInput.h"

#include <QCheckBox>
#include <QMap>
#include <QPushButton>

using catalogue::frmSetupExercises;
using platform::Answer;

namespace {

// Two exercises of the user's own (900, 901) besides the 279 pre-loaded ones, and journal
// entries of the first sample profile that use them and a pre-loaded one.
class SetupExercisesTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        exec("INSERT INTO activities_list (ActivityID, ActivityDesc, Duration, Pace, Calories, Amount, Sets, Reps, "
             "RecordTypeID) VALUES (900, 'Aqua jog mine', 30, 'easy', 210, '1 mile', NULL, NULL, 2), "
             "(901, 'Zumba mine', 45, NULL, 300, NULL, '3', '12', 2)");
        exec("INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories) VALUES "
             "(-2, 9001, '2024-05-01', 900, 30, 200), (-2, 9002, '2024-05-02', 901, 45, 300), "
             "(-2, 9003, '2024-05-03', 1, 30, 90)");
    }
    void TearDown() override
    {
        core::resetPendingHooks();
        CatalogueTest::TearDown();
    }

    int count(const QString& where) { return value("SELECT count(*) FROM activities_list WHERE " + where).toInt(); }
    int entries(int activityId) { return value("SELECT count(*) FROM activities WHERE ActivityID = ?", {activityId}).toInt(); }

    // Makes the exercise the grid's current row, as a click on it does.
    static void goTo(frmSetupExercises& w, int activityId)
    {
        platform::Recordset& list = w.datActivitiesList->recordset();
        ASSERT_TRUE(list.findFirst(QStringLiteral("ActivityID = ?"), {activityId}));
        ASSERT_FALSE(list.noMatch());
    }

    tests::DataChangeRecorder announced;
};

// The exercise list's grid on the user's own exercises, with 900 current, for typing into cells.
class SetupExercisesBadInputTest : public SetupExercisesTest {
protected:
    void typeIntoCell(frmSetupExercises& w, int column, const QString& text)
    {
        goTo(w, 900);
        w.grdActivitiesList->setFocus();
        w.grdActivitiesList->setCol(column);
        QWidget* editor = w.grdActivitiesList->cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(editor, text);
        w.datActivitiesList->writePendingEdits();
    }
    QVariant stored(const char* field)
    {
        return value(QStringLiteral("SELECT %1 FROM activities_list WHERE ActivityID = 900").arg(QLatin1String(field)));
    }
    QList<QVariantList> otherExercises()
    {
        return core::MainDB().query(QStringLiteral("SELECT * FROM activities_list WHERE ActivityID <> 900 ORDER BY ActivityID"))->rows;
    }
};

} // namespace

TEST_F(SetupExercisesTest, OpensOnEveryListByDescriptionReadOnly)
{
    frmSetupExercises w;
    showWindow(w);
    EXPECT_EQ(w.windowTitle(), "Exercise Setup");
    EXPECT_EQ(w.cboRecordTypeActivities->text(), "All Exercise Lists");
    EXPECT_EQ(w.datActivitiesList->recordset().recordCount(), count("RecordTypeID <> 0"));
    EXPECT_EQ(w.datActivitiesList->recordset().recordCount(), 281);
    EXPECT_EQ(w.grdActivitiesList->column(0).text(),
              value("SELECT ActivityDesc FROM activities_list ORDER BY ActivityDesc LIMIT 1").toString());
    EXPECT_FALSE(w.grdActivitiesList->allowUpdate());
    EXPECT_EQ(w.grdActivitiesList->column(7).name(), "Dummy");
    EXPECT_TRUE(core::mainState().SetupFormOpen);
}

TEST_F(SetupExercisesTest, TheButtonsFollowTheKindOfTheCurrentRow)
{
    frmSetupExercises w;
    showWindow(w);
    goTo(w, 900);
    EXPECT_TRUE(w.cmdDeleteActivity->isEnabled());
    EXPECT_FALSE(w.cmdCopyActivity->isEnabled());
    goTo(w, 1);
    EXPECT_FALSE(w.cmdDeleteActivity->isEnabled());
    EXPECT_TRUE(w.cmdCopyActivity->isEnabled());
}

// However the row is reached, Copy and Delete follow its kind; both enabled at the start row is
// right for no row, so only the move can set them right.
TEST_F(SetupExercisesTest, TheButtonsFollowTheRowByEveryDoor)
{
    frmSetupExercises w;
    showWindow(w);
    for (testsupport::RowDoor door : testsupport::EveryRowDoor) {
        SCOPED_TRACE(testsupport::rowDoorName(door));
        const int row = testsupport::moveRowBy(*w.grdActivitiesList, door, [&] {
            w.cmdCopyActivity->setEnabled(true);
            w.cmdDeleteActivity->setEnabled(true);
        });
        ASSERT_GE(row, 0);
        const bool preLoaded = value("SELECT RecordTypeID FROM activities_list WHERE ActivityID = ?",
                                     {w.grdActivitiesList->column("ActivityID").value()})
                                   .toInt() == 1;
        EXPECT_EQ(w.cmdCopyActivity->isEnabled(), preLoaded);
        EXPECT_EQ(w.cmdDeleteActivity->isEnabled(), !preLoaded);
    }
}

TEST_F(SetupExercisesTest, OnlyMyExercisesCanBeEditedAndAnEditMarksTheRow)
{
    frmSetupExercises w;
    showWindow(w);
    pick(*w.cboRecordTypeActivities, 2);
    ASSERT_EQ(w.datActivitiesList->recordset().recordCount(), 2);
    EXPECT_TRUE(w.grdActivitiesList->allowUpdate());
    w.grdActivitiesList->setFocus();
    w.grdActivitiesList->setCol(1);
    QWidget* editor = w.grdActivitiesList->cellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(w.grdActivitiesList->activeCell().selLength(), 2) << "the cell's text is selected";
    QTest::keyClicks(editor, "40");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(value("SELECT Duration FROM activities_list WHERE ActivityID = 900").toDouble(), 40);
    EXPECT_EQ(value("SELECT IsModified FROM activities_list WHERE ActivityID = 900").toInt(), 1);
    EXPECT_EQ(value("SELECT IsModified FROM activities_list WHERE ActivityID = 901").toInt(), 0);

    pick(*w.cboRecordTypeActivities, 1);
    EXPECT_FALSE(w.grdActivitiesList->allowUpdate());
    EXPECT_EQ(w.datActivitiesList->recordset().recordCount(), 279);
}

TEST_F(SetupExercisesTest, CopyingTwiceMakesTwoOwnExercisesShownOnlyAfterTheListIsChosenAgain)
{
    const int next = value("SELECT max(ActivityID) + 1 FROM activities_list").toInt();
    tests::Responder responder;
    responder.expectBox("Copy Selected Exercise?", Answer::Yes).expectBox("Copy Selected Exercise?", Answer::Yes);
    frmSetupExercises w;
    showWindow(w);
    goTo(w, 2);
    QTest::mouseClick(w.cmdCopyActivity, Qt::LeftButton);
    QTest::mouseClick(w.cmdCopyActivity, Qt::LeftButton);
    EXPECT_EQ(responder.records().first().text,
              "Copy the following exercise: \r\n\r\nWalking, 2.0 mph, slow pace\r\n\r\n to your personal \"My "
              "Exercises\" list?");
    EXPECT_EQ(responder.records().first().icon, platform::Icon::Question);
    const QString copied = "SELECT ActivityDesc || '|' || Duration || '|' || Amount || '|' || Pace || '|' || "
                           "ifnull(Sets, '-') || '|' || RecordTypeID FROM activities_list WHERE ActivityID = ?";
    EXPECT_EQ(value(copied, {next}).toString(), "Walking, 2.0 mph, slow pace|30.0|1 mile|2.0 mph|-|2");
    EXPECT_EQ(value(copied, {next + 1}).toString(), value(copied, {next}).toString());
    EXPECT_EQ(value("SELECT Calories FROM activities_list WHERE ActivityID = ?", {next}),
              value("SELECT Calories FROM activities_list WHERE ActivityID = 2"));
    EXPECT_EQ(w.datActivitiesList->recordset().recordCount(), 281) << "not requeried";
    pick(*w.cboRecordTypeActivities, 2);
    EXPECT_EQ(w.datActivitiesList->recordset().recordCount(), 4);
}

TEST_F(SetupExercisesTest, CopyAnsweredNoCopiesNothing)
{
    tests::Responder responder;
    responder.expectBox("Copy Selected Exercise?", Answer::No);
    frmSetupExercises w;
    showWindow(w);
    goTo(w, 2);
    QTest::mouseClick(w.cmdCopyActivity, Qt::LeftButton);
    EXPECT_EQ(count("RecordTypeID = 2"), 2);
}

TEST_F(SetupExercisesTest, DeleteWithNothingSelectedDeletesTheCurrentRowAndItsJournalEntries)
{
    core::mainState().CurrentFormName = QStringLiteral("frmDiary");
    tests::Responder responder;
    responder.expectBox("Warning: Delete Exercise?", Answer::Yes);
    frmSetupExercises w;
    showWindow(w);
    goTo(w, 900);
    QTest::mouseClick(w.cmdDeleteActivity, Qt::LeftButton);
    EXPECT_EQ(responder.records().first().text,
              "When you delete this exercise from the list, any journal entries containing this exercise will also "
              "be deleted.  Are you sure you want to continue?");
    EXPECT_EQ(count("ActivityID = 900"), 0);
    EXPECT_EQ(entries(900), 0);
    EXPECT_EQ(entries(901), 1);
    EXPECT_EQ(w.datActivitiesList->recordset().recordCount(), 280);
    EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue})
        << "the windows showing its journal rows follow at once";
}

TEST_F(SetupExercisesTest, SelectedRowsGoTogetherAfterOnePluralQuestion)
{
    tests::Responder responder;
    responder.expectBox("Warning: Delete Exercise?", Answer::Yes);
    frmSetupExercises w;
    showWindow(w);
    platform::Recordset& list = w.datActivitiesList->recordset();
    for (int id : {901, 900}) {
        goTo(w, id);
        w.grdActivitiesList->selBookmarks().add(list.bookmark());
    }
    ASSERT_TRUE(w.cmdDeleteActivity->isEnabled()) << "the current row is an own exercise";
    QTest::mouseClick(w.cmdDeleteActivity, Qt::LeftButton);
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_TRUE(responder.records().first().text.startsWith("When you delete these exercises from the list"));
    EXPECT_EQ(count("ActivityID IN (900, 901)"), 0);
    EXPECT_EQ(entries(900) + entries(901), 0);
    EXPECT_EQ(entries(1), 1);
}

// Dragging over the row selectors can add pre-loaded rows while the current row is an own one;
// nothing is deleted then, and no journal row of any profile goes.
TEST_F(SetupExercisesTest, PreLoadedRowsInASelectionRefuseTheWholeDelete)
{
    exec("INSERT INTO people (PersonID, PersonName) VALUES (2, 'Bo')");
    exec("INSERT INTO activities (PersonID, RecordID, ThisDate, ActivityID, Duration, Calories) VALUES "
         "(2, 1, '2024-05-04', 2, 30, 100)");
    tests::Responder responder;
    responder.expectBox("Unable to Delete Exercise", Answer::Ok);
    frmSetupExercises w;
    showWindow(w);
    platform::Recordset& list = w.datActivitiesList->recordset();
    for (int id : {1, 2, 900}) {
        goTo(w, id);
        w.grdActivitiesList->selBookmarks().add(list.bookmark());
    }
    ASSERT_TRUE(w.cmdDeleteActivity->isEnabled()) << "the current row is an own exercise";
    QTest::mouseClick(w.cmdDeleteActivity, Qt::LeftButton);
    ASSERT_EQ(responder.records().size(), 1);
    EXPECT_EQ(responder.records().first().text, "The Pre-Loaded exercises cannot be deleted.");
    EXPECT_EQ(responder.records().first().icon, platform::Icon::Critical);
    EXPECT_EQ(count("ActivityID IN (1, 2, 900)"), 3);
    EXPECT_EQ(entries(1), 1);
    EXPECT_EQ(entries(2), 1) << "profile 2's journal row";
    EXPECT_EQ(entries(900), 1);
    EXPECT_EQ(list.recordCount(), 281);
}

TEST_F(SetupExercisesTest, ANoKeepsEverything)
{
    tests::Responder responder;
    responder.expectBox("Warning: Delete Exercise?", Answer::No);
    frmSetupExercises w;
    showWindow(w);
    goTo(w, 901);
    QTest::mouseClick(w.cmdDeleteActivity, Qt::LeftButton);
    EXPECT_EQ(count("ActivityID = 901"), 1);
    EXPECT_EQ(entries(901), 1);
}

TEST_F(SetupExercisesTest, OkKeepsTheCaloriesOptionAndTheCloseBoxDoesNot)
{
    core::options().RecalcCalories = true;
    {
        frmSetupExercises w;
        showWindow(w);
        EXPECT_TRUE(w.chkRecalcCalories->isChecked());
        w.chkRecalcCalories->click();
        w.close();
    }
    EXPECT_TRUE(core::options().RecalcCalories);
    {
        frmSetupExercises w;
        showWindow(w);
        w.chkRecalcCalories->click();
        QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_FALSE(core::options().RecalcCalories);
    EXPECT_FALSE(core::mainState().SetupFormOpen);
}

// The open windows follow what was edited; what each shows of it is theirs (the follow table).
TEST_F(SetupExercisesTest, ClosingAnnouncesTheCatalogueChangedOnce)
{
    frmSetupExercises w;
    showWindow(w);
    w.close();
    EXPECT_EQ(announced.changes, QList<core::DataChange>{core::DataChange::Catalogue});
}

TEST_F(SetupExercisesTest, NewGoesThroughTheAddRecordRoutine)
{
    QString binding;
    core::pendingHooks().AddRec = [&](QWidget* window, const QString& name) {
        EXPECT_EQ(window->objectName(), "frmSetupExercises");
        binding = name;
    };
    frmSetupExercises w;
    showWindow(w);
    QTest::mouseClick(w.cmdNewActivity, Qt::LeftButton);
    EXPECT_EQ(binding, "datActivitiesList");
}

TEST_F(SetupExercisesBadInputTest, TextCellsStoreEveryTextExactlyAsTyped)
{
    frmSetupExercises w;
    showWindow(w);
    pick(*w.cboRecordTypeActivities, 2);
    const auto others = otherExercises();
    const QString otherTables = testsupport::dumpDatabase(core::MainDB().path(), {"activities_list"});
    tests::Responder responder;
    const struct {
        int column;
        const char* field;
    } cells[] = {{0, "ActivityDesc"}, {2, "Pace"}, {4, "Amount"}, {5, "Sets"}, {6, "Reps"}};
    for (const auto& cell : cells) {
        ASSERT_EQ(w.grdActivitiesList->column(cell.column).dataField(), QLatin1String(cell.field));
        for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
            SCOPED_TRACE((QLatin1String(cell.field) + u' ' + QLatin1String(input.name)).toStdString());
            typeIntoCell(w, cell.column, input.text);
            EXPECT_EQ(stored(cell.field).toString(), input.text);
        }
    }
    EXPECT_TRUE(responder.records().isEmpty());
    EXPECT_EQ(otherExercises(), others);
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), {"activities_list"}), otherTables);
}

TEST_F(SetupExercisesBadInputTest, NumberCellsStoreANumberAsTypedOrRefuseItWithAMessage)
{
    frmSetupExercises w;
    showWindow(w);
    pick(*w.cboRecordTypeActivities, 2);
    const auto others = otherExercises();
    const QString otherTables = testsupport::dumpDatabase(core::MainDB().path(), {"activities_list"});
    // Calories are whole numbers: 1e308 of them is none the file can hold.
    const QMap<QString, double> minutes = {{"99999", 99999}, {"-5", -5}, {"1e308", 1e308}};
    const QMap<QString, double> calories = {{"99999", 99999}, {"-5", -5}};
    const struct {
        int column;
        const char* field;
        const QMap<QString, double>& numbers;
    } cells[] = {{1, "Duration", minutes}, {3, "Calories", calories}};
    for (const auto& [column, field, numbers] : cells) {
        ASSERT_EQ(w.grdActivitiesList->column(column).dataField(), QLatin1String(field));
        for (const testsupport::HostileInput& input : testsupport::hostileNumbers() + testsupport::hostileTexts()) {
            SCOPED_TRACE((QLatin1String(field) + u' ' + QLatin1String(input.name)).toStdString());
            const QVariant kept = stored(field);
            tests::Responder boxes;
            const bool refused = !numbers.contains(input.text);
            if (refused)
                boxes.expectBox(QStringLiteral("Invalid Entry"), Answer::Ok);
            typeIntoCell(w, column, input.text);
            EXPECT_EQ(stored(field), refused ? kept : QVariant(numbers.value(input.text)));
            if (refused) {
                ASSERT_EQ(boxes.records().size(), 1);
                EXPECT_LT(boxes.records()[0].text.size(), 300) << "a pasted page still gives a box that fits";
            }
        }
    }
    EXPECT_EQ(otherExercises(), others);
    EXPECT_EQ(testsupport::dumpDatabase(core::MainDB().path(), {"activities_list"}), otherTables);
}
