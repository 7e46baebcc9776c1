/*
 * Presses the Print buttons of the journal and the planner and reads back what came out: texts
 * with their places, fonts and pages, or the lines of a PDF file. Most tests put rows into the
 * data file, open a window, choose a view, press the button and look at the captured document; the
 * first three check the builders of the totals rows without a window. Expected boxes must be
 * announced before the press, because they are answered while the click is being handled.
 */
#include "JournalFixture.h"

#include "journal/JournalHooks.h"
#include "journal/NutrientCatalogue.h"
#include "journal/NotesPrint.h"
#include "support/PrintedMargins.h"
#include "journal/PrintRows.h"
#include "platform/AccessibleButton.h"
#include "platform/DataGrid.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "support/PdfText.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using platform::Answer;

// ---- The totals rows, without a window -----------------------------------------------------

TEST(PrintRows, NetCaloriesSplitAtTheRunOfBlanks)
{
    // The text is cut at the run of seven blanks. The part before it gets " = " appended and goes
    // into the first row; the second row gets what follows "Net Cal = ". Both stand in cell 2 of
    // rows with 14 cells, so the two halves line up.
    const auto rows = journal::netCalorieRows(
        "1450 Net Calories       Net Cal = 2200 (Consumed) - 300 (Burned) - 450 (BMR)");
    ASSERT_TRUE(rows.has_value());
    const QStringList a = rows->at(0).split('\t');
    const QStringList b = rows->at(1).split('\t');
    ASSERT_EQ(a.size(), 14);
    ASSERT_EQ(b.size(), 14);
    EXPECT_EQ(a[2], "1450 Net Calories = ");
    EXPECT_EQ(b[2], "2200 (Consumed) - 300 (Burned) - 450 (BMR)");
    EXPECT_EQ(a[13], " ");
    EXPECT_FALSE(journal::netCalorieRows("1450 Net Calories Net Cal = 2200").has_value())
        << "no run of seven blanks: the print stops";
}

TEST(PrintRows, PlannerTotalsShowBlankNotApplicableOrTheWindowsTotal)
{
    // The seven slots not filled below stay empty, without a name. Slot i goes to cell i + 4: a
    // named slot with a total shows its text, a named one without a total shows N/A, and an
    // unnamed one a single blank.
    std::array<journal::PlannerNutrientTotal, 10> totals{};
    totals[0] = {"Calories", true, "612"};
    totals[1] = {"Fat", true, "12.35"};
    totals[2] = {"Calcium", false, ""};
    const QStringList rows = journal::plannerMealTotalsRows("3/5/2026", totals);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], journal::blankPrintRow(16));
    const QStringList cells = rows[1].split('\t');
    ASSERT_EQ(cells.size(), 14);
    EXPECT_EQ(cells[2], "Totals for 3/5/2026");
    EXPECT_EQ(cells[4], "612");
    EXPECT_EQ(cells[5], "12.35");
    EXPECT_EQ(cells[6], "N/A");
    EXPECT_EQ(cells[7], " ") << "an empty slot";
}

TEST(PrintRows, ExerciseTotalsAreTheWindows)
{
    // The sums arrive as finished text and are printed as they are. They land in cells 2 and 4 of
    // an eight-cell row, and the other cells hold a blank.
    const QStringList rows = journal::activityTotalsRows("3/5/2026", "45.5", "300");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].split('\t').size(), 16) << "the blank row has sixteen cells";
    EXPECT_EQ(rows[1], " \tTotals for 3/5/2026\t45.5\t \t300\t \t \t ");
}

// ---- The Print buttons of the windows ------------------------------------------------------

namespace {

class JournalPrint : public JournalTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the hooks and the capture build on what it prepares.
        // The capture comes last and takes the printer's place from then on.
        JournalTest::SetUp();
        journal::installJournalHooks();
        capture = std::make_unique<platform::PrintCapture>(pdfs.path());
    }
    void TearDown() override
    {
        // Taken down in reverse order: the capture goes before the fixture beneath it.
        capture.reset();
        JournalTest::TearDown();
    }
    QStringList printedTexts() const
    {
        // Looks at the first document only. When nothing was printed the list is empty, so a check
        // for a text fails with a message instead of reading past the end.
        return capture->documents().isEmpty() ? QStringList() : capture->documents().first().texts();
    }
    static void showOneDay(tests::JournalHostWindow& window)
    {
        // A click on a radio button that is already checked would still emit clicked(), so it is
        // left out.
        if (!window.optViewSingle->isChecked())
            window.optViewSingle->click();
    }
    static void showAllDates(tests::JournalHostWindow& window)
    {
        // as the mouse does: the date box the focus stands in is left first
        if (!window.optViewAll->isChecked())
            platform::clickAsTheMouseDoes(window.optViewAll);
    }
    static bool showsCalories(const tests::JournalHostWindow& window)
    {
        // Which nutrients fill the ten columns depends on the profile's choice, so the tests ask
        // the window instead of taking Calories for granted.
        for (int k = 1; k <= 10; ++k) {
            if (window.grdMeals->column(QString("Nut%1").arg(k)).dataField() == "Calories")
                return true;
        }
        return false;
    }
    // The user turns to the button's page and presses it.
    static void press(QPushButton* button)
    {
        // Climbs from the button to the window and makes each page on the way the current one. A
        // page's parent is the inner stack of the QTabWidget and the tab widget is one level
        // further up, hence the double parentWidget().
        for (QWidget* w = button; w; w = w->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        }
        QCoreApplication::processEvents();
        // A mouse click on a disabled button does nothing and would look like a print without
        // output. A failed ASSERT leaves only this function; the test itself goes on.
        ASSERT_TRUE(button->isEnabled()) << qPrintable(button->objectName());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QList<tests::ModalRecord> boxes() const { return responder.records(tests::ModalRecord::Kind::MessageBox); }
    // The day's note as stored, printed by the journal's Print on the notes page, answered OK; the
    // one document it printed (none when it printed another number).
    platform::PrintedDocument printNote(const QString& note)
    {
        insert("notes", {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", note}});
        tests::JournalHostWindow& journal = openJournal();
        showOneDay(journal);
        responder.expectBox("Print Notes?", Answer::Ok);
        press(journal.cmdPrintNote);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. The line below then falls back to an empty document.
        EXPECT_EQ(capture->documents().size(), 1);
        return capture->documents().size() == 1 ? capture->documents().first() : platform::PrintedDocument{};
    }

    // Declared before the capture, so the folder is still there while the capture exists.
    QTemporaryDir pdfs;
    std::unique_ptr<platform::PrintCapture> capture;
};

} // namespace

TEST_F(JournalPrint, TheDaysMealsPrintWithTheirTotalsTargetsAndNetCalories)
{
    addMeal(1, Day, 1, {{"Calories", 300}, {"Fat", 10}});
    addMeal(2, Day, 3, {{"Calories", 550}, {"Fat", 21}});
    addExercise(3, Day, 30, 200);
    tests::JournalHostWindow& journal = openJournal();
    showOneDay(journal);
    press(journal.cmdPrintMeal);
    ASSERT_EQ(capture->documents().size(), 1);
    EXPECT_TRUE(capture->documents().first().landscape) << "the wide meals list lies on its side";
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains("Tester: Meals Eaten on 3/5/2026")) << qPrintable(texts.join('|'));
    EXPECT_TRUE(texts.contains("Daily Totals (3/5/2026):"));
    EXPECT_TRUE(texts.contains("Over (+) or Under (-) Target:"));
    EXPECT_TRUE(texts.contains("Page: 1"));
    // The row of net calories exists only when Calories is among the shown nutrients, so its
    // presence is compared with the window. The text looked for is the end of the first half that
    // netCalorieRows() builds.
    const bool netCalories = std::any_of(texts.cbegin(), texts.cend(), [](const QString& t) {
        return t.endsWith(" Net Calories = ");
    });
    EXPECT_EQ(netCalories, showsCalories(journal));
    EXPECT_EQ(journal.grdMeals->row(), 0) << "the window's grid ends on its first row";
    // The print moves through the window's grid, so both the current row and the drawing have to
    // be back in order afterwards.
    EXPECT_TRUE(journal.grdMeals->redraw());
    EXPECT_TRUE(boxes().isEmpty()) << "no question before a list print";
}

namespace {

// Texts printed on one line (a row's cells, the captions) that run into each other, by page.
QStringList textsRunTogether(const platform::PrintedDocument& document)
{
    QStringList found;
    const auto& items = document.items;
    // Compares each pair of texts once. Blank cells are skipped, as their rectangles may lie over
    // a neighbour without harm to the reading, and texts on different pages cannot meet.
    for (int i = 0; i < items.size(); ++i) {
        for (int j = i + 1; j < items.size(); ++j) {
            const platform::PrintedItem& a = items[i];
            const platform::PrintedItem& b = items[j];
            if (a.kind != platform::PrintedItem::Kind::Text || b.kind != platform::PrintedItem::Kind::Text
                || a.page != b.page || a.text.trimmed().isEmpty() || b.text.trimmed().isEmpty())
                continue;
            // QRectF counts rectangles that only share an edge as not intersecting, so cells that
            // stand side by side are not reported.
            if (a.rect.intersects(b.rect))
                found << a.text + QStringLiteral(" | ") + b.text;
        }
    }
    return found;
}

} // namespace

// Each list print of a full day, in each view: its captions and cells stay in their columns.
TEST_F(JournalPrint, ListPrintsKeepEachTextInItsColumn)
{
    // Long figures on purpose: a column too narrow for them would let them run into the next. The
    // second meal, a day earlier, gives the all-dates view more than one date.
    addMeal(1, Day, 1, {{"Calories", 12345.5}, {"Fat", 1414.25}});
    addMeal(2, Day.addDays(-1), 3, {{"Calories", 550}, {"Fat", 21}});
    addExercise(3, Day, 1440, 6172);
    tests::JournalHostWindow& journal = openJournal();
    for (bool allDates : {false, true}) {
        allDates ? showAllDates(journal) : showOneDay(journal);
        for (QPushButton* print : {journal.cmdPrintMeal, journal.cmdPrintActivity}) {
            SCOPED_TRACE(qPrintable(print->objectName() + (allDates ? " all dates" : " one day")));
            press(print);
            ASSERT_FALSE(capture->documents().isEmpty());
            // Four prints go into the same capture, so the newest document is the one to look at.
            // The trace above names the button and the view of a failure.
            const QStringList together = textsRunTogether(capture->documents().last());
            EXPECT_TRUE(together.isEmpty()) << qPrintable(together.join(QStringLiteral(", ")));
        }
    }
}

// Two days with meals, so there is no single day for totals to refer to: both the daily totals and
// the comparison with the targets must be left out.
TEST_F(JournalPrint, AllDatesPrintNoTotalsRows)
{
    addMeal(1, Day, 1, {{"Calories", 300}});
    addMeal(2, Day.addDays(-1), 1, {{"Calories", 200}});
    tests::JournalHostWindow& journal = openJournal();
    showAllDates(journal);
    press(journal.cmdPrintMeal);
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains("Tester: Meals Eaten for All Dates")) << qPrintable(texts.join('|'));
    for (const QString& text : texts)
        EXPECT_FALSE(text.startsWith("Daily Totals") || text.startsWith("Over (+)")) << qPrintable(text);
}

TEST_F(JournalPrint, AnEmptyDayOnlySaysThereIsNothingToPrint)
{
    tests::JournalHostWindow& journal = openJournal();
    showOneDay(journal);
    // The button stays enabled on an empty day; the refusal comes as a box after the press, and no
    // document is begun.
    responder.expectBox("No Data to Print", Answer::Ok);
    press(journal.cmdPrintActivity);
    EXPECT_TRUE(capture->documents().isEmpty());
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().text, "There is currently no journal data to print.  To print your journal data, make "
                                    "sure you have a valid date selected or use the View All Dates option.");
    EXPECT_EQ(boxes().first().icon, platform::Icon::Exclamation);
}

TEST_F(JournalPrint, TheDaysExercisesPrintWithTheirSums)
{
    addExercise(1, Day, 30, 200);
    addExercise(2, Day, 15.5, 100);
    tests::JournalHostWindow& journal = openJournal();
    showOneDay(journal);
    press(journal.cmdPrintActivity);
    ASSERT_EQ(capture->documents().size(), 1);
    EXPECT_FALSE(capture->documents().first().landscape);
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains("Tester: Exercises Completed on 3/5/2026")) << qPrintable(texts.join('|'));
    EXPECT_TRUE(texts.contains("Totals for 3/5/2026"));
    // 30 + 15.5 minutes and, below, 200 + 100 calories.
    EXPECT_TRUE(texts.contains("45.5"));
    EXPECT_TRUE(texts.contains("300"));
}

TEST_F(JournalPrint, ThePlannerPrintsWithItsOwnWordingAndSums)
{
    // The last argument makes it a planned meal; without it the row belongs to the journal and the
    // planner would have nothing to print.
    addMeal(1, Day, 1, {{"Calories", 300}}, true);
    addMeal(2, Day, 2, {{"Calories", 150}}, true);
    tests::JournalHostWindow& planner = openWindow(journal::JournalKind::Planner);
    showOneDay(planner);
    // Index 2 belongs to the column Nut2. Switching its total off after the window is open is
    // enough, since the flag is read at print time, and the cell then shows N/A in place of a sum.
    journal::nutrientModel().SelectedNutrients[2].NutTotal = false;
    press(planner.cmdPrintMeal);
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains("Tester: Planned Meals for 3/5/2026")) << qPrintable(texts.join('|'));
    EXPECT_TRUE(texts.contains("Totals for 3/5/2026"));
    EXPECT_FALSE(texts.contains("Daily Totals (3/5/2026):")) << "no targets or net calories on the planner";
    if (!planner.grdMeals->column("Nut2").dataField().isEmpty()) {
        EXPECT_TRUE(texts.contains("N/A"));
    }
    // 300 + 150 = 450, formatted by the same function as in the window. The check applies only
    // when the profile's first nutrient is Calories.
    if (planner.grdMeals->column("Nut1").dataField() == "Calories") {
        EXPECT_TRUE(texts.contains(journal::formatNutrient(450, "Calories")));
    }
}

TEST_F(JournalPrint, ThePlannerSaysItsOwnNoDataText)
{
    tests::JournalHostWindow& planner = openWindow(journal::JournalKind::Planner);
    showOneDay(planner);
    responder.expectBox("No Data to Print", Answer::Ok);
    press(planner.cmdPrintActivity);
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().first().text.startsWith("There is currently no planner data to print."));
}

TEST_F(JournalPrint, MeasurementsPrintWithTheirDifferences)
{
    insert("measurements", {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day.addDays(-7)}, {"Waist", 34}});
    insert("measurements", {{"PersonID", Person}, {"RecordID", 2}, {"ThisDate", Day}, {"Waist", 33}});
    tests::JournalHostWindow& journal = openJournal();
    showAllDates(journal);
    ASSERT_TRUE(journal.cmdPrintMeasurement->isEnabled());
    // Differs from the real change, 33 - 34 = -1, on purpose: finding -1.25 on paper shows that
    // the print takes the label's text and does not work out the difference again.
    journal.lblBodyTotals[2]->setText("-1.25"); // the change the journal shows under the waist column
    press(journal.cmdPrintMeasurement);
    ASSERT_EQ(capture->documents().size(), 1);
    EXPECT_FALSE(capture->documents().first().landscape);
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains("Tester: Body Measurements for All Dates")) << qPrintable(texts.join('|'));
    EXPECT_TRUE(texts.contains("Difference"));
    EXPECT_TRUE(texts.contains("-1.25"));
}

TEST_F(JournalPrint, APrinterThatFailsIsLoggedAndTheWindowGoesOn)
{
    addExercise(1, Day, 30, 200);
    tests::JournalHostWindow& journal = openJournal();
    showOneDay(journal);
    // The fixture's capture is given up first, so that the failing one is the only one in force.
    capture.reset();
    platform::PrintCapture failing(pdfs.path(), platform::PrintCapture::Mode::PrinterFails);
    press(journal.cmdPrintActivity);
    const QStringList lines = errorLogLines();
    // An exercise print that fails leaves one log line and no box; a failing notes print also
    // tells the user, as the last test shows.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(" - frmDiary, cmdPrintActivity_Click, ")) << qPrintable(lines.first());
    EXPECT_TRUE(failing.documents().isEmpty());
    EXPECT_TRUE(journal.grdActivities->redraw());
}

// ---- Notes ----------------------------------------------------------------------------------

TEST_F(JournalPrint, TheDaysNoteAsksFirstThenPrintsUnderItsHeading)
{
    insert("notes", {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "Felt strong today."}});
    tests::JournalHostWindow& journal = openJournal();
    showOneDay(journal);
    ASSERT_EQ(journal.txtNotes->toPlainText(), "Felt strong today.");
    // Answers are used up in order: the first press is cancelled, the second one goes through.
    responder.expectBox("Print Notes?", Answer::Cancel).expectBox("Print Notes?", Answer::Ok);
    press(journal.cmdPrintNote);
    EXPECT_TRUE(capture->documents().isEmpty()) << "Cancel prints nothing";
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes().first().text, "This will print the currently displayed notes to your default printer.  Continue?");

    press(journal.cmdPrintNote);
    ASSERT_EQ(capture->documents().size(), 1);
    const platform::PrintedDocument& page = capture->documents().first();
    EXPECT_FALSE(page.landscape);
    EXPECT_EQ(page.pages, 1);
    QList<platform::PrintedItem> texts;
    // Empty lines are recorded as texts too. They are filtered out so that exactly the heading and
    // the note remain.
    for (const platform::PrintedItem& item : page.items) {
        if (item.kind == platform::PrintedItem::Kind::Text && !item.text.isEmpty())
            texts << item;
    }
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0].text, "Tester: Daily Notes For 3/5/2026");
    EXPECT_TRUE(texts[0].bold);
    EXPECT_DOUBLE_EQ(texts[0].fontSize, 12);
    EXPECT_DOUBLE_EQ(texts[0].rect.top(), 720);
    EXPECT_DOUBLE_EQ(texts[0].rect.left(), 1440);
    EXPECT_EQ(texts[1].text, "Felt strong today.");
    EXPECT_FALSE(texts[1].bold);
    EXPECT_DOUBLE_EQ(texts[1].fontSize, 10);
    EXPECT_DOUBLE_EQ(texts[1].rect.left(), 1440);
    // The heading, two empty lines, one more, then the note: four lines down.
    EXPECT_NEAR(texts[1].rect.top() - 720, texts[0].rect.height() + 3 * texts[1].rect.height(),
                texts[1].rect.height());
}

TEST_F(JournalPrint, WithoutAPrinterTheDaysNoteIsSavedAsAPdfFileInstead)
{
    insert("notes", {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "Felt strong today."}});
    tests::JournalHostWindow& journal = openJournal();
    showOneDay(journal);
    platform::PrintCapture noPrinter(pdfs.path(), platform::PrintCapture::Mode::NoPrinter);
    const QString file = pdfs.filePath("day.pdf");
    // The question still comes first. Only after OK is the lack of a printer noticed, and a file
    // name is asked for instead; the PDF then holds the same heading and text as the paper would.
    responder.expectBox("Print Notes?", Answer::Ok).expectSaveFile("No Printer Installed - Save as PDF", file);
    press(journal.cmdPrintNote);
    EXPECT_EQ(testsupport::pdfPages(file), 1);
    const QStringList lines = testsupport::pdfLines(file);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "Tester: Daily Notes For 3/5/2026");
    EXPECT_TRUE(lines.contains("Felt strong today."));
    EXPECT_EQ(boxes().size(), 1) << "no failure box";
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(JournalPrint, WithoutAPrinterDecliningThePdfFileReportsNothing)
{
    addExercise(3, Day, 30, 200);
    tests::JournalHostWindow& journal = openJournal();
    showOneDay(journal);
    platform::PrintCapture noPrinter(pdfs.path(), platform::PrintCapture::Mode::NoPrinter);
    // The empty name stands for a save dialog that was declined. Giving up is not an error: no
    // box, no log line and no document.
    responder.expectSaveFile("No Printer Installed - Save as PDF", QString());
    press(journal.cmdPrintActivity);
    EXPECT_TRUE(noPrinter.documents().isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(JournalPrint, ALongNoteContinuesOnFurtherPages)
{
    // 120 lines cannot fit on one page above the limit checked below, so the note has to continue.
    // The line breaks are CR LF, and each must give one printed line.
    QStringList paragraphs;
    for (int i = 1; i <= 120; ++i)
        paragraphs << QString("Line %1 of the note.").arg(i);
    const platform::PrintedDocument document = printNote(paragraphs.join("\r\n"));
    ASSERT_GE(document.pages, 2);
    const QStringList texts = document.texts();
    EXPECT_TRUE(texts.contains("Tester: Daily Notes For 3/5/2026 (Continued)"));
    EXPECT_TRUE(texts.contains("Line 1 of the note."));
    EXPECT_TRUE(texts.contains("Line 120 of the note.")) << "each line of the box is a line on paper";
    int lastPage = 0;
    for (const platform::PrintedItem& item : document.items) {
        if (item.kind != platform::PrintedItem::Kind::Text)
            continue;
        // No line may begin at 14400 or lower; a text there would have belonged on the next page.
        EXPECT_LT(item.rect.top(), 14400) << qPrintable(item.text);
        lastPage = std::max(lastPage, item.page);
    }
    // The last page with text on it is also the last page of the document, so no blank page is
    // added at the end.
    EXPECT_EQ(lastPage, document.pages);
}

// The day's note wraps as the checklist does: a web address longer than the line is broken
// within the page's margin, nothing of it left out.
TEST_F(JournalPrint, AWordLongerThanTheLineOfTheNoteIsBrokenWithinTheMargin)
{
    // Over a hundred characters without a blank, so wrapping at blanks alone cannot keep it on the
    // line.
    const QString address = QStringLiteral("https://www.example.org/") + QString(70, u'n') + QStringLiteral("/day.html");
    const platform::PrintedDocument document = printNote("Read " + address + " again.");
    // Compared with an empty list and not merely tested for being empty, so a failure prints the
    // texts that went too far.
    EXPECT_EQ(testsupport::textsPastTheRightMargin(document, 1440), QStringList());
    EXPECT_TRUE(testsupport::runTogether(document).contains(address));
}

// Every print of the journal and the planner heads its pages with the profile's name: a name
// longer than the page goes on over more lines within it, nothing of it left out; the all-dates
// notes list breaks a web address within its column as the day's note does.
TEST_F(JournalPrint, ALongProfileNameAndALongWordStayOnThePage)
{
    const QString name = QStringLiteral("Maximiliana Wilhelmina Konstantinopolous-Featherstonehaugh of Llanfair "
                                        "Pwllgwyngyll and Aberystwyth");
    const QString address = QStringLiteral("https://www.example.org/") + QString(70, u'n') + QStringLiteral("/day.html");
    // Changed before any window opens, so each heading is built from the long name.
    exec(QStringLiteral("UPDATE people SET PersonName = ? WHERE PersonID = ?"), {name, Person});
    // One set of rows serves all the cases below: journal rows, planned rows (the last argument is
    // true), two measurements to give a difference, and a note with the long word.
    addMeal(1, Day, 1, {{"Calories", 300}});
    addExercise(2, Day, 30, 200);
    addMeal(3, Day, 1, {{"Calories", 300}}, true);
    addExercise(4, Day, 30, 200, true);
    insert("measurements", {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day.addDays(-7)}, {"Waist", 34}});
    insert("measurements", {{"PersonID", Person}, {"RecordID", 2}, {"ThisDate", Day}, {"Waist", 33}});
    insert("notes", {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "Read " + address + " again."}});
    using journal::JournalWindow;
    struct Case {
        const char* name;
        journal::JournalKind kind;
        bool allDates;
        // A pointer to member, because the table is written before the windows exist; it is
        // applied to each window as it opens.
        QPushButton* JournalWindow::*button;
        const char* heading;
        double margin; // from each side of the printable area
        bool asks;     // "Print Notes?"
    };
    const Case cases[] = {
        {"the day's meals", journal::JournalKind::Journal, false, &JournalWindow::cmdPrintMeal,
         ": Meals Eaten on 3/5/2026", 0, false},
        {"the day's exercises", journal::JournalKind::Journal, false, &JournalWindow::cmdPrintActivity,
         ": Exercises Completed on 3/5/2026", 0, false},
        {"all meals", journal::JournalKind::Journal, true, &JournalWindow::cmdPrintMeal, ": Meals Eaten for All Dates",
         0, false},
        {"all measurements", journal::JournalKind::Journal, true, &JournalWindow::cmdPrintMeasurement,
         ": Body Measurements for All Dates", 0, false},
        {"all notes", journal::JournalKind::Journal, true, &JournalWindow::cmdPrintNote, ": Notes for All Dates", 0,
         false},
        {"the day's note", journal::JournalKind::Journal, false, &JournalWindow::cmdPrintNote,
         ": Daily Notes For 3/5/2026", 1440, true},
        {"the planner's meals", journal::JournalKind::Planner, false, &JournalWindow::cmdPrintMeal,
         ": Planned Meals for 3/5/2026", 0, false},
        {"the planner's exercises", journal::JournalKind::Planner, true, &JournalWindow::cmdPrintActivity,
         ": Planned Exercises for All Dates", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.reset(); // one capture at a time
        capture = std::make_unique<platform::PrintCapture>(pdfs.path());
        tests::JournalHostWindow& window = openWindow(c.kind);
        // The journal opens in the view used last, so a case after an all-dates one would start
        // there. Choosing one day first gives each case the same start.
        showOneDay(window); // the view the last case left is chosen again by the user
        if (c.allDates)
            showAllDates(window);
        if (c.asks)
            responder.expectBox("Print Notes?", Answer::Ok);
        press(window.*c.button);
        ASSERT_EQ(capture->documents().size(), 1);
        const platform::PrintedDocument& document = capture->documents().first();
        EXPECT_EQ(testsupport::textsOffThePage(document, c.margin), QStringList());
        // the lines run together as a reader joins them, the blank at each break aside
        const QString together = testsupport::runTogether(document).remove(u' ');
        // A line break takes the place of a blank, so blanks are removed from both sides before
        // the comparison. What is left must hold the complete name and heading, however many lines
        // they took.
        EXPECT_TRUE(together.contains(QString(name + QString::fromUtf8(c.heading)).remove(u' ')))
            << qPrintable(document.texts().join(u'|'));
        // The case's name decides here: those with "note" in it must also print the whole address.
        // A new notes case needs that word in its name to be checked.
        if (QLatin1String(c.name).contains(QLatin1String("note"))) {
            EXPECT_TRUE(together.contains(address));
        }
        window.close();
    }
}

TEST_F(JournalPrint, AllNotesPrintAsAListWithoutAQuestion)
{
    insert("notes", {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "First"}});
    insert("notes", {{"PersonID", Person}, {"RecordID", 2}, {"ThisDate", Day.addDays(1)}, {"Notes", "Second"}});
    tests::JournalHostWindow& journal = openJournal();
    showAllDates(journal);
    press(journal.cmdPrintNote);
    // The question belongs to the single day's note. The list of all notes prints at once, like
    // the other lists.
    EXPECT_TRUE(boxes().isEmpty());
    ASSERT_EQ(capture->documents().size(), 1);
    const QStringList texts = printedTexts();
    EXPECT_TRUE(texts.contains("Tester: Notes for All Dates")) << qPrintable(texts.join('|'));
    EXPECT_TRUE(texts.contains("First"));
    EXPECT_TRUE(texts.contains("Second"));
    EXPECT_FALSE(capture->documents().first().landscape);
}

TEST_F(JournalPrint, ANotesPrintThatFailsIsReported)
{
    insert("notes", {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "Note"}});
    tests::JournalHostWindow& journal = openJournal();
    showOneDay(journal);
    capture.reset();
    platform::PrintCapture failing(pdfs.path(), platform::PrintCapture::Mode::PrinterFails);
    // Two boxes in this order: the question, answered with OK, and then the report of the failure,
    // which has a title of its own.
    responder.expectBox("Print Notes?", Answer::Ok).expectBox("Print Notes", Answer::Ok);
    press(journal.cmdPrintNote);
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes().last().icon, platform::Icon::Critical);
    EXPECT_TRUE(boxes().last().text.startsWith("The notes could not be printed."));
    // The failure is reported twice but logged once, under the name of the button's handler.
    ASSERT_EQ(errorLogLines().size(), 1);
    EXPECT_TRUE(errorLogLines().first().contains(" - frmDiary, cmdPrintNote_Click, "));
}
