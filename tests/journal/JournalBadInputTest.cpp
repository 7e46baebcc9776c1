// Hostile text, numbers and dates typed into the journal window's boxes: each is stored exactly as
// typed or refused with a message, and no other row changes.
#include "DiaryWindowFixture.h"

#include "core/LeaveEntry.h"
#include "core/MainState.h"
#include "journal/JournalColumns.h"
#include "journal/frmDiary.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "support/DatabaseDump.h"
#include "support/HostileInput.h"
#include "support/KeyTyping.h"
#include "support/QStringPrint.h"

#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using journal::frmDiary;

class JournalBadInputTest : public DiaryWindowFixture {
protected:
    // Every row of the data file but those of the tables named.
    QString rowsBeside(const QStringList& tables) const { return testsupport::dumpDatabase(db.path(), tables); }

    // Types over a box's text as the user does and leaves it for the tab's other control.
    static void typeAndLeave(QWidget* box, const QString& text, QWidget* next)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(box, text);
        next->setFocus();
    }
};

TEST_F(JournalBadInputTest, ANoteKeepsEveryTextExactlyAsTyped)
{
    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "first"}});
    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 2}, {"ThisDate", Day.addDays(1)}, {"Notes", "next"}});
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(0);
    ASSERT_TRUE(frm.txtNotes->isEnabled());
    const QString before = rowsBeside({"notes"});
    for (const testsupport::HostileInput& input : testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        typeAndLeave(frm.txtNotes, input.text, frm.txtDate);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Notes FROM notes WHERE PersonID = ? AND RecordID = 1"), {Person}).toString(),
                  input.text);
        EXPECT_EQ(frm.txtNotes->toPlainText(), input.text);
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(Notes) FROM notes WHERE PersonID = ? AND RecordID <> 1"),
                         {Person})
                      .toString(),
                  QStringLiteral("next"));
    }
    EXPECT_EQ(rowsBeside({"notes"}), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM people")).toInt(),
              scalar(QStringLiteral("SELECT count(DISTINCT PersonID) FROM people")).toInt());
    EXPECT_TRUE(responder.records().isEmpty());
}

TEST_F(JournalBadInputTest, AMeasurementStoresANumberAsTypedOrRefusesItWithAMessage)
{
    insert(QStringLiteral("measurements"),
           {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Chest", 40}, {"Waist", 34}});
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(3);
    const QString before = rowsBeside({"measurements"});
    const auto chest = [this] { return scalar(QStringLiteral("SELECT Chest FROM measurements WHERE PersonID = ?"), {Person}); };
    // Numbers are stored as typed; what is no number is refused and the stored value stays.
    const QMap<QString, double> stored = {{"99999", 99999}, {"-5", -5}, {"1e308", 1e308}};
    for (const testsupport::HostileInput& input : testsupport::hostileNumbers() + testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        const QVariant kept = chest();
        tests::Responder boxes;
        const bool refused = !stored.contains(input.text);
        if (refused)
            boxes.expectBox(QStringLiteral("Invalid Entry"), platform::Answer::Ok);
        typeAndLeave(frm.txtChest1, input.text, frm.txtHips1);
        EXPECT_EQ(chest(), refused ? kept : QVariant(stored.value(input.text)));
        if (refused) {
            ASSERT_EQ(boxes.records().size(), 1);
            EXPECT_TRUE(boxes.records()[0].text.startsWith(QLatin1Char('"') + input.text.left(40)))
                << boxes.records()[0].text.toStdString();
            EXPECT_LT(boxes.records()[0].text.size(), 200) << "a pasted page still gives a box that fits";
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT Waist FROM measurements WHERE PersonID = ?"), {Person}).toDouble(), 34);
    }
    EXPECT_EQ(rowsBeside({"measurements"}), before);
}

TEST_F(JournalBadInputTest, ANoteTypedWhileAnotherProgramWritesTheFileStaysAndTheUserIsTold)
{
    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "first"}});
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(0);
    const auto note = [this] {
        return scalar(QStringLiteral("SELECT Notes FROM notes WHERE PersonID = ? AND RecordID = 1"), {Person}).toString();
    };
    platform::Database other;
    ASSERT_TRUE(other.open(db.path()).ok());
    ASSERT_TRUE(other.execute(QStringLiteral("BEGIN IMMEDIATE")));
    responder.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);
    typeAndLeave(frm.txtNotes, QStringLiteral("first and more"), frm.txtDate);
    ASSERT_EQ(responder.pendingExpectations(), 0) << "the user is told the note was not saved";
    EXPECT_TRUE(responder.records().last().text.contains(QLatin1String("in use by another program")))
        << responder.records().last().text.toStdString();
    EXPECT_EQ(frm.txtNotes->toPlainText(), QStringLiteral("first and more")) << "what was typed stays";
    EXPECT_EQ(note(), QStringLiteral("first"));
    ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
    // Left again once the file is free, the note is stored.
    frm.txtNotes->setFocus();
    frm.txtDate->setFocus();
    EXPECT_EQ(note(), QStringLiteral("first and more"));
}

// A serving count or minutes typed into a journal grid while another program holds the data file's
// write lock: the user is told it was not saved, the cell still shows it and keeps it pending, and
// the next commit stores it once the file is free. Nothing else in the file changes.
TEST_F(JournalBadInputTest, AGridCellTypedWhileAnotherProgramWritesTheFileStaysUntilItIsStored)
{
    addMeal(1, Day, 1, {{"Calories", 100}});
    addMeal(2, Day, 2, {{"Calories", 200}});
    addExercise(1, Day, 30, 200);
    addExercise(2, Day, 45, 300);
    frmDiary& frm = openDiary();
    struct Cell {
        const char* name;
        int tab;
        platform::DataGrid* grid;
        int column;
        const char* table;
        const char* field;
        const char* question; // asked when the cell is left, answered No
    };
    const Cell cells[] = {
        {"a serving count", 1, frm.grdMeals, journal::mealcol::Servings, "meals", "Amount", nullptr},
        {"minutes", 2, frm.grdActivities, journal::activitycol::Minutes, "activities", "Duration", "Adjust Calories Burned"}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.name);
        const auto stored = [&] {
            return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE PersonID = ? AND RecordID = 1").arg(cell.field, cell.table),
                          {Person})
                .toDouble();
        };
        const double before = stored();
        frm.SSTab1->setCurrentIndex(cell.tab);
        platform::DataGrid& grid = *cell.grid;
        grid.setFocus();
        ASSERT_TRUE(grid.moveFirst());
        grid.setCol(cell.column);
        const QString rows = rowsBeside({});
        platform::Database other;
        ASSERT_TRUE(other.open(db.path()).ok());
        ASSERT_TRUE(other.execute(QStringLiteral("BEGIN IMMEDIATE")));
        if (cell.question)
            responder.expectBox(QString::fromLatin1(cell.question), platform::Answer::No);
        responder.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);
        QTest::keyClick(grid.cellEditor(), Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(grid.cellEditor(), QStringLiteral("7"));
        QTest::keyClick(grid.cellEditor(), Qt::Key_Down); // leaves the row
        ASSERT_EQ(responder.pendingExpectations(), 0) << "the user is told it was not saved";
        EXPECT_TRUE(responder.records().last().text.contains(QLatin1String("in use by another program")))
            << responder.records().last().text.toStdString();
        EXPECT_EQ(grid.column(cell.column).cellText(grid.bookmark()), QStringLiteral("7")) << "what was typed stays";
        EXPECT_TRUE(grid.hasPendingEdits());
        EXPECT_EQ(stored(), before);
        ASSERT_TRUE(other.execute(QStringLiteral("ROLLBACK")));
        EXPECT_EQ(rowsBeside({}), rows);
        // Committed again once the file is free, it is stored.
        EXPECT_TRUE(grid.writePendingEdits());
        EXPECT_EQ(stored(), 7);
        EXPECT_FALSE(grid.hasPendingEdits());
    }
}

TEST_F(JournalBadInputTest, AnImpossibleDateIsRefusedAndTheDayStays)
{
    frmDiary& frm = openDiary();
    const QString before = rowsBeside({});
    for (const testsupport::HostileInput& input : testsupport::impossibleDates() + testsupport::hostileTexts()) {
        SCOPED_TRACE(input.name);
        responder.expectBox(QStringLiteral("Invalid Date"), platform::Answer::Ok);
        typeAndLeave(frm.txtDate, input.text, frm.cmdTemp);
        EXPECT_EQ(responder.pendingExpectations(), 0);
        EXPECT_EQ(QApplication::focusWidget(), frm.txtDate);
        EXPECT_EQ(frm.txtDate->text(), input.text) << "what was typed stays";
        EXPECT_EQ(frm.datMeals->recordSourceParams().positional().at(1).toDate(), Day);
    }
    EXPECT_EQ(rowsBeside({}), before);
}

// A door that takes no focus (a menu command, a navigation button) leaves the focused box through
// the window's leave: letters in a measurement stop it with a message and the stored value back;
// letters in the water become 0, as a Tab makes them, and the door goes on.
TEST_F(JournalBadInputTest, ADoorThatTakesNoFocusStopsOverARefusedMeasurementAndZeroesTheWater)
{
    insert(QStringLiteral("measurements"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Waist", 34}});
    insert(QStringLiteral("other_daily_data"),
           {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"WaterConsumed", 3}});
    frmDiary& frm = openDiary();
    const auto stored = [this](const char* column, const char* table) {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE PersonID = ?").arg(QLatin1String(column), QLatin1String(table)),
                      {Person})
            .toDouble();
    };
    const auto typeOver = [](QLineEdit* box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(box, QStringLiteral("abc"));
    };

    frm.SSTab1->setCurrentIndex(3);
    typeOver(frm.txtWaist1);
    responder.expectBox(QStringLiteral("Invalid Entry"), platform::Answer::Ok);
    EXPECT_FALSE(core::leaveFocusedEntry(&frm)) << "the door goes no further";
    EXPECT_EQ(responder.pendingExpectations(), 0);
    EXPECT_EQ(frm.txtWaist1->text().toDouble(), 34);
    EXPECT_EQ(stored("Waist", "measurements"), 34);

    frm.SSTab1->setCurrentIndex(1);
    typeOver(frm.txtWater);
    EXPECT_TRUE(core::leaveFocusedEntry(&frm));
    EXPECT_EQ(frm.txtWater->text(), QStringLiteral("0"));
    EXPECT_EQ(stored("WaterConsumed", "other_daily_data"), 0);
    EXPECT_EQ(responder.records().size(), 1) << "the water is corrected without a word";
}

} // namespace
