// What was typed into the journal's boxes survives a refusal that says it is still shown: while
// another program reads the data file, the box left is told once; its page shown again and another
// page keep the text with no second box and no second log line; a command asks again and is held
// back with its box; once the read ends, the next leave stores the text.
#include "DiaryWindowFixture.h"

#include "core/LeaveEntry.h"
#include "core/MainState.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "core/SaveError.h"
#include "core/WindowHelpers.h"
#include "entry/AddRec.h"
#include "journal/JournalColumns.h"
#include "journal/QuickPlannerHooks.h"
#include "journal/frmDiary.h"
#include "journal/frmQuickDiary.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "support/KeyTyping.h"
#include "units/DateText.h"

#include <QLineEdit>
#include <QPushButton>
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
    static void showPage(journal::JournalWindow& frm, int page)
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

namespace {

// The kept text and the day it belongs to: each box typed under the journal's day while another
// program reads the file, told once, then each way to another day. The day change is held back as
// a command is (told once more), the window keeping the day, its rows and the text typed; once the
// read ends the same way stores the text into its own day and shows the other day's rows, and text
// typed there is stored into that day.
class KeptTextDayTest : public RefusedTypingTest {
public:
    struct Box {
        const char* name;
        int page;
        // Types over the box (or the cell) and leaves it.
        void (*type)(journal::JournalWindow&, const QString&);
        QString (*shown)(journal::JournalWindow&);
        platform::DataSource* (*source)(journal::JournalWindow&);
        const char* sql; // the stored value of a day: PersonID, ThisDate
    };
    struct Way {
        const char* name;
        int days;
        void (*go)(journal::JournalWindow&, const QDate& to);
        // The window the way opens first, expected before anything it brings (the date picker).
        void (*opens)(tests::Responder&, const QDate& to) = nullptr;
    };

protected:
    void SetUp() override
    {
        RefusedTypingTest::SetUp();
        // A write refused while the other program reads is refused at once, not after the usual wait.
        exec(QStringLiteral("PRAGMA busy_timeout = 20"));
        core::pendingHooks().NewDatePicker = [](QWidget* owner) -> QDialog* { return new PickerStandIn(owner); };
        for (int d : {-1, 0, 1}) {
            const QDate day = Day.addDays(d);
            const int id = d + 2;
            const QString n = QString::number(id);
            insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", id}, {"ThisDate", day},
                                             {"Notes", QStringLiteral("note ") + n}});
            insert(QStringLiteral("measurements"),
                   {{"PersonID", Person}, {"RecordID", id}, {"ThisDate", day}, {"Waist", 30 + id}});
            insert(QStringLiteral("other_daily_data"),
                   {{"PersonID", Person}, {"RecordID", id}, {"ThisDate", day}, {"WaterConsumed", id}});
            addMeal(id, day, 1, {{"Calories", 100 * id}});
            addExercise(id, day, 10 * id, 50 * id);
        }
    }
    QString storedOn(const Box& box, const QDate& day)
    {
        return scalar(QString::fromLatin1(box.sql), {Person, day}).toString();
    }
    static QDate rowDay(platform::DataSource* source) { return source->recordset().field(QStringLiteral("ThisDate")).toDate(); }

    // Whether the boxes expected came; those that did not are answered here, so that the next row
    // of the table starts with none expected.
    bool toldAsExpected(const char* what)
    {
        const bool told = responder.pendingExpectations() == 0;
        EXPECT_TRUE(told) << what;
        while (responder.pendingExpectations() > 0)
            core::ShowSaveError(QStringLiteral("(not shown by the program)"));
        return told;
    }

    // One row of the table: the box typed over under the window's day while the file is read, told;
    // the way to another day taken then, and again once the read ended; then typing there.
    void dayCase(journal::JournalWindow& frm, const Box& box, const Way& way, const QString& typed);
};

// A number as the box shows it or the file keeps it (34, "34.00"), a text as it is.
bool sameValue(const QString& a, const QString& b)
{
    bool numberA = false;
    bool numberB = false;
    const double x = a.toDouble(&numberA);
    const double y = b.toDouble(&numberB);
    return numberA && numberB ? x == y : a == b;
}

// The box left for a control that stores nothing: the journal's date box, the quick journal's Close.
void leaveToDateBox(journal::JournalWindow& frm)
{
    (frm.isQuickJournal() ? static_cast<QWidget*>(frm.cmdClose) : frm.txtDate)->setFocus();
    QCoreApplication::processEvents();
}

void typeIntoBox(QWidget* box, const QString& text, journal::JournalWindow& frm)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    testsupport::typeText(box, text);
    leaveToDateBox(frm);
}

void typeIntoCell(platform::DataGrid* grid, int col, const QString& text, journal::JournalWindow& frm)
{
    grid->setFocus();
    grid->moveFirst();
    grid->setCol(col);
    QCoreApplication::processEvents();
    QWidget* editor = grid->cellEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    grid->setFocus();
    leaveToDateBox(frm);
}

QString keptCellText(platform::DataGrid* grid, int col)
{
    grid->moveFirst();
    return grid->column(col).text();
}

int fieldColumn(platform::DataGrid* grid, const char* field)
{
    return grid->columns().indexOfField(QString::fromLatin1(field));
}

void KeptTextDayTest::dayCase(journal::JournalWindow& frm, const Box& box, const Way& way, const QString& typed)
{
    showPage(frm, box.page);
    const QDate other = Day.addDays(way.days);
    const QString otherStored = storedOn(box, other);
    auto reader = holdRead();
    expectOneBox();
    box.type(frm, typed);
    if (!toldAsExpected("told when left"))
        return;

    if (way.opens)
        way.opens(responder, other);
    expectOneBox();
    way.go(frm, other);
    toldAsExpected("the day change says why it is held back");
    EXPECT_EQ(frm.dateBoxDay(), Day) << "the day shown is kept";
    if (frm.isQuickJournal()) {
        EXPECT_EQ(core::mainState().ActiveDate, Day) << "the calendar's day goes back to it";
    }
    EXPECT_EQ(rowDay(box.source(frm)), Day) << "its rows are the day's";
    EXPECT_EQ(rowDay(frm.datMeals), Day);
    EXPECT_EQ(box.shown(frm), typed) << "kept shown";

    reader->execute(QStringLiteral("ROLLBACK"));
    reader.reset();
    if (way.opens)
        way.opens(responder, other);
    way.go(frm, other);
    toldAsExpected("the way's own window");
    EXPECT_PRED2(sameValue, storedOn(box, Day), typed) << "stored into its own day";
    EXPECT_EQ(storedOn(box, other), otherStored) << "the other day untouched";
    EXPECT_EQ(frm.dateBoxDay(), other);
    EXPECT_EQ(rowDay(box.source(frm)), other) << "the other day's rows";
    EXPECT_PRED2(sameValue, box.shown(frm), otherStored) << "the other day's value shown";

    showPage(frm, box.page);
    box.type(frm, QStringLiteral("11"));
    EXPECT_PRED2(sameValue, storedOn(box, other), QStringLiteral("11")) << "typed under a day, stored into it";
    EXPECT_PRED2(sameValue, storedOn(box, Day), typed);
}

const KeptTextDayTest::Box DayBoxes[] = {
    {"the note", NotesPage, [](journal::JournalWindow& f, const QString& t) { typeIntoBox(f.txtNotes, t, f); },
     [](journal::JournalWindow& f) { return f.txtNotes->toPlainText(); }, [](journal::JournalWindow& f) { return f.datNotes; },
     "SELECT Notes FROM notes WHERE PersonID = ? AND ThisDate = ?"},
    {"a measurement", MeasurementsPage,
     [](journal::JournalWindow& f, const QString& t) { typeIntoBox(f.dayMeasurementBoxes()[1], t, f); },
     [](journal::JournalWindow& f) { return f.dayMeasurementBoxes()[1]->text(); }, [](journal::JournalWindow& f) { return f.datMeasurements; },
     "SELECT Waist FROM measurements WHERE PersonID = ? AND ThisDate = ?"},
    {"the water", MealsPage, [](journal::JournalWindow& f, const QString& t) { typeIntoBox(f.txtWater, t, f); },
     [](journal::JournalWindow& f) { return f.txtWater->text(); }, [](journal::JournalWindow& f) { return f.datOtherDailyData; },
     "SELECT WaterConsumed FROM other_daily_data WHERE PersonID = ? AND ThisDate = ?"},
    {"a meal's cell", MealsPage,
     [](journal::JournalWindow& f, const QString& t) { typeIntoCell(f.grdMeals, fieldColumn(f.grdMeals, "Calories"), t, f); },
     [](journal::JournalWindow& f) { return keptCellText(f.grdMeals, fieldColumn(f.grdMeals, "Calories")); },
     [](journal::JournalWindow& f) { return f.datMeals; }, "SELECT Calories FROM meals WHERE PersonID = ? AND ThisDate = ?"},
    {"an exercise's cell", 2,
     [](journal::JournalWindow& f, const QString& t) { typeIntoCell(f.grdActivities, journal::activitycol::Calories, t, f); },
     [](journal::JournalWindow& f) { return keptCellText(f.grdActivities, journal::activitycol::Calories); },
     [](journal::JournalWindow& f) { return f.datActivities; },
     "SELECT Calories FROM activities WHERE PersonID = ? AND ThisDate = ?"},
};

const KeptTextDayTest::Way DayWays[] = {
    {"the next day's button", 1, [](journal::JournalWindow& f, const QDate&) { f.cmdNext->click(); }},
    {"the previous day's button", -1, [](journal::JournalWindow& f, const QDate&) { f.cmdPrev->click(); }},
    {"the date box", 1,
     [](journal::JournalWindow& f, const QDate& to) {
         f.txtDate->setFocus();
         f.txtDate->setText(units::shortDate(to));
         f.cmdTemp->setFocus(Qt::TabFocusReason);
         QCoreApplication::processEvents();
     }},
    {"the date picker", 1, [](journal::JournalWindow& f, const QDate&) { f.cmdDate->click(); },
     [](tests::Responder& responder, const QDate& to) {
         responder.expectWindow(
             QStringLiteral("frmCalendar"),
             [to](QDialog&) { core::windowHelpersState().DateTarget->setText(units::shortDate(to)); },
             tests::Responder::Finish::Accept);
     }},
};

TEST_F(KeptTextDayTest, ADayChangeWithTextKeptIsHeldBackAndTheTextIsStoredIntoItsOwnDay)
{
    int typing = 40;
    for (const Box& box : DayBoxes) {
        for (const Way& way : DayWays) {
            SCOPED_TRACE(std::string(box.name) + " x " + way.name);
            dayCase(openDiary(Day), box, way, QString::number(++typing));
        }
    }
}

// Once the read has ended, the next change of page stores what a box kept, whichever box it is.
TEST_F(KeptTextDayTest, TextKeptIsStoredAtTheNextPageChangeOnceTheFileIsFree)
{
    int typing = 40;
    for (const Box& box : DayBoxes) {
        SCOPED_TRACE(box.name);
        frmDiary& frm = openDiary(Day);
        showPage(frm, box.page);
        const QString typed = QString::number(++typing);
        auto reader = holdRead();
        expectOneBox();
        box.type(frm, typed);
        ASSERT_EQ(responder.pendingExpectations(), 0) << "told when left";
        reader->execute(QStringLiteral("ROLLBACK"));
        reader.reset();
        showPage(frm, box.page == NotesPage ? MealsPage : NotesPage);
        EXPECT_PRED2(sameValue, storedOn(box, Day), typed) << "stored at the page change";
    }
}

// A text brought back to what the file holds is no longer kept: nothing holds the user back.
TEST_F(KeptTextDayTest, ATextUndoneToTheStoredOneIsNotKept)
{
    frmDiary& frm = openDiary(Day);
    showPage(frm, NotesPage);
    auto reader = holdRead();
    expectOneBox();
    frm.txtNotes->setFocus();
    QTest::keyClick(frm.txtNotes, Qt::Key_End, Qt::ControlModifier);
    testsupport::typeText(frm.txtNotes, QStringLiteral(" more"));
    leaveToDateBox(frm);
    ASSERT_EQ(responder.pendingExpectations(), 0) << "told when left";
    const qsizetype told = responder.records().size();

    frm.txtNotes->setFocus();
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(frm.txtNotes, Qt::Key_Backspace);
    ASSERT_EQ(frm.txtNotes->toPlainText(), QStringLiteral("note 2"));
    leaveToDateBox(frm);
    EXPECT_TRUE(core::leaveFocusedEntry(&frm)) << "a command goes on";
    frm.cmdNext->click();
    EXPECT_EQ(responder.records().size(), told) << "no box";
    EXPECT_EQ(frm.dateBoxDay(), Day.addDays(1)) << "the next day shown";
    EXPECT_EQ(frm.txtNotes->toPlainText(), QStringLiteral("note 3"));
    reader->execute(QStringLiteral("ROLLBACK"));
}

// The quick journal's boxes and cells, its day moved by the calendar: the calendar's day and its
// Quick Journal button on another day. Held back, the quick journal keeps its day and the calendar's
// active day is put back to it.
TEST_F(KeptTextDayTest, TheQuickJournalKeepsItsDayWhileATextTypedThereIsKept)
{
    using journal::JournalWindow;
    journal::installQuickPlannerHooks();
    const Box quickBoxes[] = {
        DayBoxes[0], DayBoxes[1], DayBoxes[2],
        {"a meal's cell", MealsPage,
         [](JournalWindow& f, const QString& t) { typeIntoCell(f.grdMeals, fieldColumn(f.grdMeals, "Amount"), t, f); },
         [](JournalWindow& f) { return keptCellText(f.grdMeals, fieldColumn(f.grdMeals, "Amount")); },
         [](JournalWindow& f) { return f.datMeals; }, "SELECT Amount FROM meals WHERE PersonID = ? AND ThisDate = ?"},
        DayBoxes[4],
    };
    const Way quickWays[] = {
        {"the calendar's day", 1, [](JournalWindow&, const QDate& to) {
             core::mainState().ActiveDate = to;
             core::pendingHooks().FollowActiveDay(to);
         }},
        {"the Quick Journal button", 1, [](JournalWindow&, const QDate& to) {
             core::mainState().ActiveDate = to;
             core::pendingHooks().OpenQuickDiary(to);
         }},
    };
    int typing = 40;
    for (const Box& box : quickBoxes) {
        for (const Way& way : quickWays) {
            SCOPED_TRACE(std::string("the quick journal's ") + box.name + " x " + way.name);
            core::mainState().ActiveDate = Day;
            core::pendingHooks().OpenQuickDiary(Day);
            journal::frmQuickDiary* quick = journal::openQuickDiary();
            ASSERT_NE(quick, nullptr);
            QApplication::setActiveWindow(quick);
            dayCase(*quick, box, way, QString::number(++typing));
            quick->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The all-dates view is other rows too: held back as a day change is, the day's view and rows kept,
// whichever box kept the text; once the read has ended the text is stored into its own day.
TEST_F(KeptTextDayTest, TheAllDatesViewWithATextKeptIsHeldBack)
{
    int typing = 60;
    for (const Box& box : DayBoxes) {
        SCOPED_TRACE(box.name);
        frmDiary& frm = openDiary(Day);
        ASSERT_TRUE(frm.optViewSingle->isChecked());
        showPage(frm, box.page);
        const QString typed = QString::number(++typing);
        auto reader = holdRead();
        expectOneBox();
        box.type(frm, typed);
        if (!toldAsExpected("told when left"))
            continue;

        expectOneBox();
        frm.optViewAll->click();
        toldAsExpected("the view change says why it is held back");
        EXPECT_TRUE(frm.optViewSingle->isChecked()) << "the day's view kept";
        EXPECT_EQ(core::options().LastDiaryView, int(journal::JournalView::SingleDate));
        EXPECT_EQ(box.shown(frm), typed) << "kept shown";
        EXPECT_EQ(rowDay(box.source(frm)), Day);

        reader->execute(QStringLiteral("ROLLBACK"));
        reader.reset();
        frm.optViewAll->click();
        EXPECT_PRED2(sameValue, storedOn(box, Day), typed) << "stored into its own day";
        EXPECT_EQ(core::options().LastDiaryView, int(journal::JournalView::AllDates));
        EXPECT_EQ(frm.datNotes->recordset().recordCount(), 3) << "every day's notes";
        frm.optViewSingle->click();
    }
}

// New shows another row: with a text kept it is held back as a command is, told once more and
// opening nothing; once the read ended it stores the text into its own row and opens its window.
TEST_F(KeptTextDayTest, NewWithATextKeptIsHeldBackUntilItIsStored)
{
    core::pendingHooks().AddRec = [](QWidget* window, const QString& binding) { entry::AddRec(window, binding); };
    struct NewCase {
        const Box& box;
        const char* button;
        QPushButton* (*find)(frmDiary&);
        const char* window; // the window New opens
    };
    const NewCase cases[] = {
        {DayBoxes[3], "a meal's New", [](frmDiary& f) { return f.cmdNewMeal; }, "frmAddMeal"},
        {DayBoxes[4], "an exercise's New", [](frmDiary& f) { return f.cmdNewActivity; }, "frmAddActivity"},
        {DayBoxes[2], "a meal's New", [](frmDiary& f) { return f.cmdNewMeal; }, "frmAddMeal"},
    };
    int typing = 40;
    for (const NewCase& c : cases) {
        SCOPED_TRACE(std::string(c.box.name) + " x " + c.button);
        frmDiary& frm = openDiary(Day);
        showPage(frm, c.box.page);
        const QString typed = QString::number(++typing);
        auto reader = holdRead();
        expectOneBox();
        c.box.type(frm, typed);
        if (!toldAsExpected("told when left"))
            continue;
        expectOneBox();
        c.find(frm)->click();
        toldAsExpected("New says why it is held back");
        EXPECT_EQ(c.box.shown(frm), typed) << "kept shown";
        EXPECT_EQ(rowDay(c.box.source(frm)), Day);

        reader->execute(QStringLiteral("ROLLBACK"));
        reader.reset();
        responder.expectWindow(QString::fromLatin1(c.window), [](QDialog&) {}, tests::Responder::Finish::Reject);
        c.find(frm)->click();
        toldAsExpected("New opens its window once the text is stored");
        EXPECT_PRED2(sameValue, storedOn(c.box, Day), typed) << "stored into its own row";
    }
}

} // namespace

