// What was typed into the journal's boxes survives a refusal that says it is still shown: while
// another program reads the data file, the box left is told once; its page shown again and another
// page keep the text with no second box and no second log line; a command asks again and is held
// back with its box; once the read ends, the next leave stores the text.
#include "DiaryWindowFixture.h"

#include "core/LeaveEntry.h"
#include "journal/frmDiary.h"
#include "platform/DataGrid.h"
#include "platform/Database.h"
#include "support/KeyTyping.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

using journal::frmDiary;

enum Page { NotesPage = 0, MealsPage = 1, MeasurementsPage = 3 };

struct Case {
    const char* name;
    int page;
    int otherPage;
    QWidget* (*box)(frmDiary&);
    const char* typed;
    const char* sql;
};

QString textOf(QWidget* box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    return qobject_cast<QLineEdit*>(box)->text();
}

class RefusedTypingTest : public DiaryWindowFixture {
protected:
    void expectOneBox()
    {
        responder.expectBox(QStringLiteral("Error Saving Data"), platform::Answer::Ok);
    }
    static void showPage(frmDiary& frm, int page)
    {
        frm.SSTab1->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    // Another program that reads the data file and keeps its read open, which keeps writes out.
    std::unique_ptr<platform::Database> holdRead()
    {
        auto reader = std::make_unique<platform::Database>();
        EXPECT_TRUE(reader->open(db.path()).ok());
        EXPECT_TRUE(reader->execute(QStringLiteral("BEGIN")));
        EXPECT_TRUE(reader->scalar(QStringLiteral("SELECT count(*) FROM people")).isValid());
        return reader;
    }
};

TEST_F(RefusedTypingTest, TextRefusedAsStillShownStaysShownToldOnceAndIsStoredLater)
{
    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "old note"}});
    insert(QStringLiteral("measurements"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Waist", 34}});
    insert(QStringLiteral("other_daily_data"),
           {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"WaterConsumed", 3}});
    frmDiary& frm = openDiary();
    const Case cases[] = {
        {"the note", NotesPage, MealsPage, [](frmDiary& f) -> QWidget* { return f.txtNotes; }, "old note more",
         "SELECT Notes FROM notes WHERE PersonID = ?"},
        {"a measurement", MeasurementsPage, NotesPage, [](frmDiary& f) -> QWidget* { return f.dayMeasurementBoxes()[1]; },
         "33", "SELECT Waist FROM measurements WHERE PersonID = ?"},
        {"the water", MealsPage, NotesPage, [](frmDiary& f) -> QWidget* { return f.txtWater; }, "5",
         "SELECT WaterConsumed FROM other_daily_data WHERE PersonID = ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showPage(frm, c.page);
        QWidget* box = c.box(frm);
        ASSERT_TRUE(box && box->isVisible());
        const QString typed = QString::fromLatin1(c.typed);
        const QVariant before = scalar(QString::fromLatin1(c.sql), {Person});
        const int lines = errorLogLines().size();
        platform::Database reader;
        ASSERT_TRUE(reader.open(db.path()).ok());
        ASSERT_TRUE(reader.execute(QStringLiteral("BEGIN")));
        ASSERT_TRUE(reader.scalar(QStringLiteral("SELECT count(*) FROM people")).isValid());

        expectOneBox();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeText(box, typed);
        showPage(frm, c.otherPage); // the page's box goes out of sight with the focus
        frm.txtDate->setFocus();
        ASSERT_EQ(responder.pendingExpectations(), 0) << "told when left";
        EXPECT_TRUE(responder.records().last().text.contains(QLatin1String("what you typed is still shown")))
            << responder.records().last().text.toStdString();

        // The page again (its rows read anew, the focus put in its box), then another page once more.
        showPage(frm, c.page);
        showPage(frm, c.otherPage);
        showPage(frm, c.page);
        EXPECT_EQ(textOf(box), typed) << "kept shown";
        EXPECT_EQ(errorLogLines().size(), lines + 1) << "one log line";

        // A command asks for the store: it is held back and says why once more.
        expectOneBox();
        EXPECT_FALSE(core::leaveFocusedEntry(&frm));
        EXPECT_EQ(responder.pendingExpectations(), 0) << "the command says why it is held back";
        EXPECT_EQ(textOf(box), typed);
        EXPECT_EQ(scalar(QString::fromLatin1(c.sql), {Person}), before) << "nothing stored while the read holds";

        reader.execute(QStringLiteral("ROLLBACK"));
        reader.close();
        box->setFocus();
        frm.txtDate->setFocus();
        EXPECT_EQ(scalar(QString::fromLatin1(c.sql), {Person}).toString(), typed) << "stored once the read ended";
        EXPECT_EQ(textOf(box), typed);
    }
}

} // namespace

namespace {

// A grid's row that the file refuses keeps what was typed, as a box does: told once while it holds
// the same, whatever the program does with it meanwhile (the grid left again, its page shown
// again); a command asks again and says why; a change of it is news; once stored, a refusal of
// the same text later is news again.
TEST_F(RefusedTypingTest, AGridRowRefusedIsToldOnceWhileItHoldsWhatWasTyped)
{
    addMeal(1, Day, 1, {{"Calories", 100}});
    frmDiary& frm = openDiary();
    showPage(frm, MealsPage);
    platform::DataGrid& grid = *frm.grdMeals;
    const int calories = grid.columns().indexOfField(QStringLiteral("Calories"));
    ASSERT_GE(calories, 0);
    const auto leaveGrid = [&] {
        grid.setFocus();
        QCoreApplication::processEvents();
        frm.txtDate->setFocus(); // the grid left: its row is stored
        QCoreApplication::processEvents();
    };
    const auto type = [&](const QString& text) {
        grid.setFocus();
        grid.moveFirst();
        grid.setCol(calories);
        QCoreApplication::processEvents();
        QWidget* editor = grid.cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        leaveGrid();
    };
    const auto storedCalories = [&] {
        return scalar(QStringLiteral("SELECT Calories FROM meals WHERE PersonID = ?"), {Person}).toDouble();
    };
    const auto boxes = [&] { return responder.records().size(); };
    const int lines = errorLogLines().size();
    auto reader = holdRead();

    expectOneBox();
    type(QStringLiteral("150"));
    ASSERT_EQ(responder.pendingExpectations(), 0) << "told when left";
    EXPECT_TRUE(responder.records().last().text.contains(QLatin1String("what you typed is still shown")));
    const qsizetype told = boxes();
    leaveGrid();
    showPage(frm, NotesPage);
    showPage(frm, MealsPage);
    leaveGrid();
    EXPECT_EQ(boxes(), told) << "the program's own stores of the same row say nothing more";
    EXPECT_EQ(errorLogLines().size(), lines + 1) << "one log line";
    grid.moveFirst();
    EXPECT_EQ(grid.column(calories).text(), QStringLiteral("150")) << "kept shown";

    // A command asks for the store: it is held back and says why once more.
    grid.setFocus();
    expectOneBox();
    EXPECT_FALSE(core::leaveFocusedEntry(&frm));
    EXPECT_EQ(responder.pendingExpectations(), 0) << "the command says why it is held back";

    // Another text is news.
    expectOneBox();
    type(QStringLiteral("175"));
    EXPECT_EQ(responder.pendingExpectations(), 0) << "a change is told";
    EXPECT_EQ(storedCalories(), 100) << "nothing stored while the read holds";

    reader->execute(QStringLiteral("ROLLBACK"));
    reader.reset();
    leaveGrid();
    EXPECT_EQ(storedCalories(), 175) << "stored once the read ended";
    type(QStringLiteral("150"));
    EXPECT_EQ(storedCalories(), 150);

    // Stored since, the text told before is news when it is refused again.
    reader = holdRead();
    expectOneBox();
    type(QStringLiteral("175"));
    EXPECT_EQ(responder.pendingExpectations(), 0) << "told again after a store";
    reader->execute(QStringLiteral("ROLLBACK"));
}

} // namespace
