#include "JournalFixture.h"

#include "journal/RecordCommands.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using journal::JournalKind;

namespace {

class RecordCommandsTest : public JournalTest {
protected:
    int count(const char* table)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PersonID = 3").arg(QLatin1String(table))).toInt();
    }
    void addNote(int id, const QDate& day, const char* text)
    {
        insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", id}, {"ThisDate", day}, {"Notes", text}});
    }
    void addMeasurements(int id, const QDate& day, double waist)
    {
        insert(QStringLiteral("measurements"), {{"PersonID", Person}, {"RecordID", id}, {"ThisDate", day},
                                                {"Chest", 40}, {"Waist", waist}, {"Hips", 42}, {"Biceps", 12},
                                                {"Forearm", 10}, {"Thigh", 22}, {"Calf", 15}, {"BodyFat", 30}});
    }
    // What the add-record routine does for a note or measurements: the row, then the caller's binding
    // runs again.
    void addRecWrites(std::function<void(tests::JournalHostWindow&)> write)
    {
        core::pendingHooks().AddRec = [this, write](QWidget* window, const QString& binding) {
            bindings << binding;
            auto* journal = static_cast<tests::JournalHostWindow*>(window);
            write(*journal);
        };
    }
    // The row selector of a shown row clicked, with Ctrl to add it.
    static void selectRow(platform::DataGrid& grid, int shownRow, bool add)
    {
        const platform::GridGeometry geometry(grid);
        const QPoint at(geometry.selectorWidth() / 2, geometry.rowTop(shownRow) + geometry.rowHeight(shownRow) / 2);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier, at);
    }

    QString recordIds()
    {
        return scalar(QStringLiteral("SELECT group_concat(RecordID) FROM "
                                     "(SELECT RecordID FROM meals WHERE PersonID = 3 ORDER BY RecordID)"))
            .toString();
    }

    QStringList bindings;
};

} // namespace

TEST_F(RecordCommandsTest, DeleteTakesTheCurrentMealWhenNoneIsSelected)
{
    addMeal(1, Day, 1, {{"Calories", 100}});
    addMeal(2, Day, 3, {{"Calories", 200}});
    addMeal(3, Day, 5, {{"Calories", 300}});
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(1);
    ASSERT_TRUE(journal.grdMeals->moveNext());
    responder.expectBox(QStringLiteral("Delete Rows"), platform::Answer::Yes);
    journal.cmdDeleteMeal->click();
    EXPECT_EQ(responder.records().back().text, QStringLiteral("Delete the selected row?"));
    EXPECT_EQ(recordIds(), QStringLiteral("1,3"));
    EXPECT_EQ(journal.grdMeals->rows(), 2);
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("400"));
}

TEST_F(RecordCommandsTest, DeleteTakesExactlyTheSelectedRows)
{
    for (int id = 1; id <= 5; ++id)
        addMeal(id, Day, id, {{"Calories", id * 100}});
    core::options().ConfirmDeletes = false;
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(1);
    platform::DataGrid& grid = *journal.grdMeals;
    selectRow(grid, 0, false);
    selectRow(grid, 2, true);
    selectRow(grid, 4, true);
    ASSERT_EQ(grid.selBookmarks().count(), 3);
    journal.cmdDeleteMeal->click();
    EXPECT_TRUE(responder.records().isEmpty()) << "no question with ConfirmDeletes off";
    EXPECT_EQ(recordIds(), QStringLiteral("2,4"));
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("600"));
}

TEST_F(RecordCommandsTest, TheQuickJournalDeletesTheDaysNoteWithoutAQuestionWhenAsked)
{
    core::options().ConfirmDeletes = false;
    addNote(1, Day, "Long walk");
    tests::JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    EXPECT_TRUE(quick.cmdDeleteNote->isEnabled());
    quick.txtNotes->setFocus();
    QTest::keyClicks(quick.txtNotes, QStringLiteral(" home"));
    quick.cmdDeleteNote->click();
    EXPECT_EQ(count("notes"), 0) << "the typed text goes with the note";
    EXPECT_FALSE(quick.txtNotes->isEnabled());
    EXPECT_FALSE(quick.cmdDeleteNote->isEnabled());
    EXPECT_TRUE(quick.cmdNewNote->isEnabled());
}

TEST_F(RecordCommandsTest, NoToTheMeasurementsQuestionDeletesNothing)
{
    addMeasurements(1, Day, 36);
    tests::JournalHostWindow& journal = openJournal();
    responder.expectBox(QStringLiteral("Delete Measurements?"), platform::Answer::No);
    journal.cmdDeleteMeasurement->click();
    EXPECT_EQ(responder.records().back().text, QStringLiteral("Delete the measurements for this day?"));
    EXPECT_EQ(responder.records().back().icon, platform::Icon::Question);
    EXPECT_EQ(count("measurements"), 1);
    EXPECT_TRUE(journal.txtWaist1->isEnabled());
    EXPECT_TRUE(journal.cmdDeleteMeasurement->isEnabled());
    EXPECT_FALSE(journal.cmdNewMeasurement->isEnabled());

    responder.expectBox(QStringLiteral("Delete Measurements?"), platform::Answer::Yes);
    journal.cmdDeleteMeasurement->click();
    EXPECT_EQ(count("measurements"), 0);
    EXPECT_FALSE(journal.txtWaist1->isEnabled());
    EXPECT_TRUE(journal.cmdNewMeasurement->isEnabled());
    EXPECT_FALSE(journal.cmdDeleteMeasurement->isEnabled());
}

TEST_F(RecordCommandsTest, AllDatesDeletesMeasurementRowsThroughTheGridAndTotalsFollow)
{
    addMeasurements(1, Day.addDays(-20), 40);
    addMeasurements(2, Day.addDays(-10), 38);
    addMeasurements(3, Day, 35);
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    journal.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(journal.lblBodyTotals[2]->text(), QStringLiteral("5.00 "));
    ASSERT_TRUE(journal.grdMeasurements->moveLast());
    responder.expectBox(QStringLiteral("Delete Rows"), platform::Answer::Yes);
    journal.cmdDeleteMeasurement->click();
    EXPECT_EQ(responder.records().size(), 1) << "only the grid's own question";
    EXPECT_EQ(count("measurements"), 2);
    EXPECT_EQ(journal.lblBodyTotals[2]->text(), QStringLiteral("3.00 "));
    EXPECT_TRUE(journal.cmdNewMeasurement->isEnabled());
}

TEST_F(RecordCommandsTest, NewRecordsGoThroughTheAddRecordRoutine)
{
    addRecWrites([this](tests::JournalHostWindow& window) {
        addMeasurements(7, Day, 33);
        window.datMeasurements->refresh();
    });
    tests::JournalHostWindow& journal = openJournal();
    journal.cmdNewMeasurement->click();
    EXPECT_EQ(bindings, QStringList{QStringLiteral("datMeasurements")});
    EXPECT_FALSE(journal.cmdNewMeasurement->isEnabled()) << "one set a day";
    EXPECT_TRUE(journal.cmdDeleteMeasurement->isEnabled());

    journal.optViewAll->click();
    addRecWrites([this](tests::JournalHostWindow& window) {
        addMeasurements(8, Day.addDays(1), 32);
        window.datMeasurements->refresh();
    });
    journal.cmdNewMeasurement->click();
    EXPECT_TRUE(journal.cmdNewMeasurement->isEnabled()) << "every day shown: New stays";
}

TEST_F(RecordCommandsTest, ACancelledAddLeavesNewEnabled)
{
    addRecWrites([](tests::JournalHostWindow&) {});
    tests::JournalHostWindow& journal = openJournal();
    journal.cmdNewNote->click();
    EXPECT_EQ(bindings, QStringList{QStringLiteral("datNotes")});
    EXPECT_TRUE(journal.cmdNewNote->isEnabled());
    EXPECT_FALSE(journal.cmdDeleteNote->isEnabled());
}

TEST_F(RecordCommandsTest, NewMealsAreTotalledOnceTheyAreIn)
{
    addRecWrites([this](tests::JournalHostWindow& window) {
        addMeal(1, Day, 1, {{"Calories", 250}});
        window.datMeals->refresh();
    });
    tests::JournalHostWindow& journal = openJournal();
    journal.cmdNewMeal->click();
    EXPECT_EQ(bindings, QStringList{QStringLiteral("datMeals")});
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("250"));
}

TEST_F(RecordCommandsTest, PlannedItemsOpenOnTheCurrentRowsDayInAllDates)
{
    addMeal(1, Day.addDays(-3), 1);
    addExercise(1, Day.addDays(-4), 30, 100);
    QList<QDate> days;
    core::pendingHooks().OpenPlannedMeals = [&](QWidget*, const QDate& day) { days << day; };
    core::pendingHooks().OpenPlannedActivities = [&](QWidget*, const QDate& day) { days << day; };
    tests::JournalHostWindow& journal = openJournal();
    journal.cmdPlannedMeals->click();
    journal.optViewAll->click();
    journal.cmdPlannedMeals->click();
    journal.cmdPlannedActivities->click();
    tests::JournalHostWindow& quick = openWindow(JournalKind::QuickJournal, Day.addDays(2));
    quick.cmdPlannedActivities->click();
    EXPECT_EQ(days, (QList<QDate>{Day, Day.addDays(-3), Day.addDays(-4), Day.addDays(2)}));
}

TEST_F(RecordCommandsTest, TheSetupButtonsOpenTheListEditors)
{
    core::pendingHooks().NewFoodsWindow = [](QWidget* owner) -> QDialog* {
        auto* window = new QDialog(owner);
        window->setObjectName(QStringLiteral("frmSetupFoods"));
        return window;
    };
    core::pendingHooks().NewExercisesWindow = [](QWidget* owner) -> QDialog* {
        auto* window = new QDialog(owner);
        window->setObjectName(QStringLiteral("frmSetupExercises"));
        return window;
    };
    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    responder.expectWindow(QStringLiteral("frmSetupFoods"), [](QDialog&) {}, tests::Responder::Finish::Accept);
    planner.cmdMealSetup->click();
    responder.expectWindow(QStringLiteral("frmSetupExercises"), [](QDialog&) {}, tests::Responder::Finish::Accept);
    planner.cmdExerciseSetup->click();
    EXPECT_EQ(responder.records().size(), 2);
}
