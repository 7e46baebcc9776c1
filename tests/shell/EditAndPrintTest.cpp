/*
 * Runs the main window's Edit, Print and Export menu actions and checks what they leave behind:
 * clipboard text, database rows, captured print documents, written files, message boxes and lines
 * in the error log. Fake journal and planner windows, created through the pending hooks, give the
 * commands known text, rows and buttons to work on, while the calendar is the real window. A test
 * first queues the answers to the boxes it expects, then triggers the action and reads the
 * recorded boxes and results. The export tests build on the same start-up and add a nutrient list
 * and an open journal.
 */
#include "ShellFixture.h"
#include "support/DataFileTest.h"

#include "calendar/DateLabel.h"
#include "calendar/WeightBox.h"
#include "calendar/frmData.h"
#include "core/Logs.h"
#include "core/MainDb.h"
#include "core/MainState.h"
#include "core/Meter.h"
#include "core/Options.h"
#include "core/PendingHooks.h"
#include "journal/JournalWindow.h"
#include "journal/MealColumns.h"
#include "journal/NutrientLoaders.h"
#include "journal/NutrientModel.h"
#include "platform/DataGrid.h"
#include "platform/FileOps.h"
#include "platform/GridGeometry.h"
#include "platform/PrintCapture.h"
#include "platform/Printer.h"
#include "shell/CurrentExports.h"
#include "shell/GridCommandState.h"
#include "shell/PrintCommands.h"
#include "shell/RowCommandState.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"
#include "support/FullDisk.h"
#include "tools/WindowSnapshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cerrno>

using namespace shelltest;
using core::mainState;
using platform::Answer;
using tests::ModalRecord;

namespace {

// A journal or planner as the main window's commands meet it: a text box, a meals grid and an
// exercises grid of its own rows, the tabs and the Print buttons, each press counted.
class JournalStandIn : public FakeWindow, public journal::JournalWindow {
public:
    // The boxes and grids share one layout with the tab widget instead of sitting on its pages, so
    // they stay in view whichever tab is current. The tab pages themselves are empty.
    JournalStandIn(QWidget* parent, journal::JournalKind kind) : FakeWindow(parent), journal::JournalWindow(kind)
    {
        setObjectName(formName());
        auto* layout = new QVBoxLayout(this);
        txtBox = new QLineEdit(this);
        txtBox->setObjectName("txtBox");
        txtDate = new QLineEdit("3/15/2024", this);
        txtDate->setObjectName("txtDate");
        // Four named columns and ten nutrient columns make 14, and the row added next has 14
        // tab-separated fields: four for the named columns, then 150 to the last 0 for Nut1 to
        // Nut10.
        grdMeals = grid("grdMeals", {"Date", "Meal", "Food", "Amount"}, 10);
        grdMeals->addItem("3/15/24\tBreakfast\tOatmeal\t1\t150\t3\t27\t5\t4\t1\t0\t0\t0\t0");
        grdActivities = grid("grdActivities", {"Date", "Exercise", "Minutes", "Pace", "Calories"}, 0);
        grdActivities->addItem("3/15/24\tWalking\t30\tModerate\t140");
        SSTab1 = new QTabWidget(this);
        SSTab1->setObjectName("SSTab1");
        // Indexes 0 to 4. The print test needs the fifth page as the one without a Print button.
        for (int tab = 0; tab < 5; ++tab)
            SSTab1->addTab(new QWidget(SSTab1), QString::number(tab));
        cmdPrintNote = button("cmdPrintNote");
        cmdPrintMeal = button("cmdPrintMeal");
        cmdPrintActivity = button("cmdPrintActivity");
        cmdPrintMeasurement = button("cmdPrintMeasurement");
        for (QWidget* w : std::initializer_list<QWidget*>{txtBox, txtDate, grdMeals, grdActivities, SSTab1})
            layout->addWidget(w);
    }
    QWidget* form() override { return this; }

    QLineEdit* txtBox;
    // Object names of the Print buttons clicked, in click order. Tests clear it between cases, so
    // each comparison covers one command.
    QStringList presses;

private:
    // Each caption serves as both the column's key and its heading, whereas nutrient columns get a
    // key and a heading that differ, such as Nut1 and N1. That difference lets the export test
    // look up a column by key after its heading has changed.
    platform::DataGrid* grid(const char* name, const QStringList& captions, int nutrients)
    {
        auto* g = new platform::DataGrid(this);
        g->setObjectName(name);
        for (const QString& caption : captions)
            g->columns().add(platform::GridColumnProps::make(caption, caption, {}, 1000));
        // Counts from 1 so that column Nut1 belongs to nutrient slot 1, the same numbering the
        // nutrient model's slots are tested with.
        for (int k = 1; k <= nutrients; ++k)
            g->columns().add(platform::GridColumnProps::make(QString("Nut%1").arg(k), QString("N%1").arg(k), {}, 800));
        // Keeps the layout from squeezing the grid flat, since a test clicks a cell of the first
        // row by its rectangle.
        g->setMinimumHeight(120);
        return g;
    }
    QPushButton* button(const char* name)
    {
        auto* b = new QPushButton(name, this);
        b->setObjectName(name);
        // The lambda keeps only the char pointer, which is enough because the callers pass string
        // literals. A disabled QPushButton emits no clicked signal, so a press that Qt refuses
        // leaves no entry here.
        connect(b, &QPushButton::clicked, this, [this, name] { presses << name; });
        return b;
    }
};

// Base for the menu tests: starts the main window on a data file with one person and one weight,
// and offers helpers for focus, boxes and printed pictures.
class MainWindowCommands : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // One weight for 2024-03-15, the row that the Delete Weight test counts and sees
        // disappear.
        changeDataFile({"INSERT INTO people (PersonID, PersonName) VALUES (1, 'Ann')",
                        "INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight) VALUES (1, '2024-03-15', 180)"});
        core::pendingHooks().NewJournal = [this](QWidget* parent) {
            journal = new JournalStandIn(parent, journal::JournalKind::Journal);
            return static_cast<QWidget*>(journal);
        };
        core::pendingHooks().NewPlanner = [this](QWidget* parent) {
            planner = new JournalStandIn(parent, journal::JournalKind::Planner);
            return static_cast<QWidget*>(planner);
        };
        mdi = runMain();
        ASSERT_NE(mdi, nullptr);
        // QApplication::focusWidget() reports a widget only in the active window, and the Edit
        // tests depend on it.
        QApplication::setActiveWindow(mdi);
        hookLines.clear();
        QFile::remove(core::errorLogFile()); // the start-up's own lines
    }
    // Message boxes recorded since the test began, oldest first. The list is not emptied between
    // commands, so last() is the newest. File dialogs are a different kind and are not counted.
    QList<ModalRecord> boxes() const { return responder.records(ModalRecord::Kind::MessageBox); }
    // Null when the current form is something other than the calendar, so callers assert on the
    // result. Call it before showing the journal, which takes over as the current form.
    calendar::frmData* calendarWindow() const
    {
        return qobject_cast<calendar::frmData*>(shell::shellState().CurrentForm.data());
    }
    // The pointer returned is the one the NewJournal hook stored while ShowForm ran. Pending
    // events are processed so that showing and focus changes have settled before a test acts.
    JournalStandIn* showJournal()
    {
        shell::ShowForm(shell::JournalName);
        QCoreApplication::processEvents();
        return journal;
    }
    // Accepts a child of the control as the focus holder, since a compound control such as a grid
    // may pass focus to an inner widget. A failed assertion here returns from this helper only;
    // the test records the failure and goes on.
    static void focus(QWidget* control)
    {
        control->setFocus();
        QCoreApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused == control || control->isAncestorOf(focused));
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    // Filters a captured document down to its pictures in their original order, so a test can
    // check where an image was placed without depending on other printed items.
    static QList<platform::PrintedItem> pictures(const platform::PrintedDocument& document)
    {
        QList<platform::PrintedItem> found;
        for (const platform::PrintedItem& item : document.items) {
            if (item.kind == platform::PrintedItem::Kind::Picture)
                found << item;
        }
        return found;
    }

    shell::frmMDI* mdi = nullptr;
    // Null until ShowForm first opens that window and its hook runs. The same holds for the
    // planner, hence the null checks in the tests that use it.
    JournalStandIn* journal = nullptr;
    JournalStandIn* planner = nullptr;
};

} // namespace

// ---- Edit menu ----------------------------------------------------------------------------

TEST_F(MainWindowCommands, TextCommandsWorkOnTheSelectionOfTheFocusedBox)
{
    JournalStandIn* frm = showJournal();
    frm->txtBox->setText("Hello world");
    focus(frm->txtBox);
    // Start 6, length 5 covers characters 6 to 10 of the text, which is "world".
    frm->txtBox->setSelection(6, 5);
    mdi->mnuEditCopy->trigger();
    EXPECT_EQ(clipboard(), "world") << "only the selection";

    // Placing the cursor drops the selection, so the Cut that follows has an empty string to take
    // and the box must keep its text.
    frm->txtBox->setCursorPosition(3);
    mdi->mnuEditCut->trigger();
    EXPECT_EQ(clipboard(), "") << "Cut with nothing selected empties the clipboard";
    EXPECT_EQ(frm->txtBox->text(), "Hello world");

    QGuiApplication::clipboard()->setText("Goodbye");
    frm->txtBox->setSelection(0, 5);
    mdi->mnuEditPaste->trigger();
    EXPECT_EQ(frm->txtBox->text(), "Goodbye world");
    // One Undo has to take back the whole paste, both the removed "Hello" and the inserted
    // "Goodbye".
    mdi->mnuEditUndo->trigger();
    EXPECT_EQ(frm->txtBox->text(), "Hello world");

    frm->txtBox->setSelection(6, 5);
    mdi->mnuEditCut->trigger();
    EXPECT_EQ(clipboard(), "world");
    EXPECT_EQ(frm->txtBox->text(), "Hello ");
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(MainWindowCommands, InADataGridTheCommandsWorkOnTheCurrentCell)
{
    JournalStandIn* frm = showJournal();
    focus(frm->grdMeals);
    // Row 0, column 2 is the Food cell holding "Oatmeal". The rectangle is in viewport
    // coordinates, so the click has to go to the viewport and not to the grid.
    const QPoint cell = platform::GridGeometry(*frm->grdMeals).cellRect(0, 2).center();
    QTest::mouseClick(frm->grdMeals->viewport(), Qt::LeftButton, {}, cell);
    ASSERT_NE(frm->grdMeals->cellEditor(), nullptr);
    // Start 3 with length 0 is a bare caret between "Oat" and "meal", so pasting "--" there
    // replaces nothing.
    frm->grdMeals->activeCell().setSelStart(3);
    frm->grdMeals->activeCell().setSelLength(0);
    QGuiApplication::clipboard()->setText("--");
    mdi->mnuEditPaste->trigger();
    EXPECT_EQ(frm->grdMeals->activeCell().text(), "Oat--meal") << "put in at the caret";

    frm->grdMeals->activeCell().setSelStart(0);
    frm->grdMeals->activeCell().setSelLength(3);
    mdi->mnuEditCopy->trigger();
    EXPECT_EQ(clipboard(), "Oat");
    // "Oat--meal" has 3 + 2 + 4 = 9 characters, so position 9 is its end and the typed letters are
    // appended. Undo then has to remove both letters but leave the earlier paste.
    frm->grdMeals->activeCell().setSelStart(9);
    QTest::keyClicks(frm->grdMeals->cellEditor(), "zz");
    ASSERT_EQ(frm->grdMeals->activeCell().text(), "Oat--mealzz");
    mdi->mnuEditUndo->trigger();
    EXPECT_EQ(frm->grdMeals->activeCell().text(), "Oat--meal") << "the typing undone";
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(MainWindowCommands, AControlWithoutTextOnlyLogsAndADataGridUsesItsCell)
{
    JournalStandIn* frm = showJournal();
    // A tab widget can hold the focus but has no text or selection to copy, so the command ends in
    // a log line naming the form and the handler.
    focus(frm->SSTab1);
    mdi->mnuEditCopy->trigger();
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith("frmMDI, mnuEditCopy_Click, ")) << qPrintable(logLines().first());

    focus(frm->grdActivities); // a data grid: its current cell's selection
    QGuiApplication::clipboard()->setText("before");
    // Read before the command runs, so the comparison holds whatever the cell has selected. The
    // log count staying at 1 below shows that the grid's copy added no line.
    const QString selected = frm->grdActivities->activeCell().selText();
    mdi->mnuEditCopy->trigger();
    EXPECT_EQ(clipboard(), selected);
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(MainWindowCommands, WithNothingFocusedInTheWorkingWindowTheCommandsOnlyLog)
{
    showJournal();
    // Takes the focus away from the journal although it stays the current form. Cut and Paste must
    // then each log one line, in the order triggered, and leave the clipboard alone.
    mdi->setFocus();
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->setText("kept");
    mdi->mnuEditCut->trigger();
    mdi->mnuEditPaste->trigger();
    EXPECT_EQ(clipboard(), "kept");
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("frmMDI, mnuEditCut_Click, "));
    EXPECT_TRUE(lines[1].startsWith("frmMDI, mnuEditPaste_Click, "));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(MainWindowCommands, DeleteWeightEmptiesTheDayAndTheCalendarDeletesItWhenLeft)
{
    calendar::frmData* calendar = calendarWindow();
    ASSERT_NE(calendar, nullptr);
    const int today = calendar->txtCurrentIndex->text().toInt();
    // The test uses the box before today's as the place to go to, so today's index must be at
    // least 2.
    ASSERT_GT(today, 1);
    // Entering the day from another box makes the calendar see a real move of focus, the same kind
    // of move that later makes it write the change.
    focus(calendar->txtData[today - 1]); // the user moves into the day
    focus(calendar->txtData[today]);
    ASSERT_FALSE(calendar->txtData[today]->text().isEmpty());
    const QString before = calendar->txtData[today]->text();
    const QString weightSql = "SELECT Count(*) FROM weight_loss WHERE PersonID = 1 AND ThisDate = '2024-03-15'";

    // The answers are used in order: the first command meets No and must leave the text as it was,
    // the second meets Yes and empties it.
    responder.expectBox("Delete Weight?", Answer::No).expectBox("Delete Weight?", Answer::Yes);
    mdi->mnuEditDeleteWeight->trigger();
    EXPECT_EQ(boxes().first().text, "Delete weight recorded for " + calendar->txtCurrentDate->text() + "?");
    EXPECT_EQ(calendar->txtData[today]->text(), before);

    mdi->mnuEditDeleteWeight->trigger();
    EXPECT_EQ(calendar->txtData[today]->text(), "");
    EXPECT_EQ(core::MainDB().scalar(weightSql).toInt(), 1) << "nothing is written until the day is left";
    // Leaving the emptied day is what deletes the row: the count is 1 just before this move and 0
    // after it.
    calendar->txtData[today - 1]->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(core::MainDB().scalar(weightSql).toInt(), 0);
}

TEST_F(MainWindowCommands, GoToMovesTheCalendarByAMonth)
{
    calendar::frmData* calendar = calendarWindow();
    ASSERT_NE(calendar, nullptr);
    const QDate first = calendar->FirstDay;
    mdi->mnuEditGotoNext->trigger();
    EXPECT_EQ(calendar->FirstDay, first.addMonths(1));
    // Two steps back from the month after the start end one month before it, so Previous is tested
    // both on the way back to the starting month and beyond it.
    mdi->mnuEditGotoPrevious->trigger();
    mdi->mnuEditGotoPrevious->trigger();
    EXPECT_EQ(calendar->FirstDay, first.addMonths(-1));
}

TEST_F(MainWindowCommands, TheRowItemsRunTheGridPopupsPasteWithItsKindCheck)
{
    JournalStandIn* frm = showJournal();
    shell::CopiedGridRow notes;
    // Marks the copied data as coming from the notes grid. Pasting it into the meals grid must
    // therefore be refused with a message.
    notes.GridName = "grdNotes";
    shell::rowCommandState().CopiedRows = {notes, shell::CopiedGridRow{}};
    shell::SetEditMenuItems(frm->grdMeals, mdi->mnuEdit);
    ASSERT_TRUE(mdi->mnuEditPasteRow->isEnabled());
    // One box for the Edit menu's item and one for the grid popup's item, as both must go through
    // the same check.
    responder.expectBox("Unable to Copy Data", Answer::Ok).expectBox("Unable to Copy Data", Answer::Ok);
    mdi->mnuEditPasteRow->trigger();
    shell::SetGridMenuItems(frm->grdMeals, mdi->mnuPM1);
    mdi->mnuPM1PasteRow->trigger();
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes().first().text, "The data that was last copied was not of this type.  Please select and copy the "
                                    "corresponding data that you would like to paste first.");
    EXPECT_EQ(boxes().first().icon, platform::Icon::Critical);
}

TEST_F(MainWindowCommands, PasteRowsBeforeAnyCopyOnlyLogs)
{
    JournalStandIn* frm = showJournal();
    // Clears the copied rows, so there is no kind to compare. Unlike a mismatch, this case must
    // give a log line and no message box.
    shell::resetRowCommandState();
    shell::SetGridMenuItems(frm->grdMeals, mdi->mnuPM1);
    mdi->mnuPM1PasteRow->trigger();
    ASSERT_EQ(logLines().size(), 1) << qPrintable(logLines().join("\n"));
    EXPECT_TRUE(logLines().first().startsWith("frmMDI, mnuPM1PasteRow_Click, "));
    EXPECT_TRUE(boxes().isEmpty());
}

// ---- Print and Print Window ---------------------------------------------------------------

TEST_F(MainWindowCommands, PrintOnTheCalendarAsksAndPrintsTheMonthAsAPicture)
{
    calendar::frmData* calendar = calendarWindow();
    ASSERT_NE(calendar, nullptr);
    const int today = calendar->txtCurrentIndex->text().toInt();
    focus(calendar->txtData[today]);
    const QList<QWidget*> controls{calendar->cmdDiary,     calendar->chkShowCalories, calendar->chkShowLoss,
                                   calendar->cmdNextMonth, calendar->cmdPrevMonth,    calendar->cmdToday,
                                   calendar->cmdTips};
    // The controls' hidden state is noted before printing and compared afterwards, so whatever
    // printing does to them has to be undone. isHidden() gives a widget's own state, regardless of
    // whether its parents are showing.
    QList<bool> hidden;
    for (QWidget* control : controls)
        hidden << control->isHidden();
    QGuiApplication::clipboard()->setText("copied before");
    // Declared before the capture that writes into it, so the folder is removed only after the
    // capture is gone.
    QTemporaryDir pdfs;
    platform::PrintCapture capture(pdfs.path());
    // Cancel is answered first and must produce no document. That is why exactly one is expected
    // after the second run.
    responder.expectBox("Print Calendar Month?", Answer::Cancel).expectBox("Print Calendar Month?", Answer::Ok);

    mdi->mnuFilePrint->trigger();
    EXPECT_TRUE(capture.documents().isEmpty()) << "Cancel prints nothing";
    EXPECT_EQ(boxes().first().text, "This will print the current calendar month to your default printer.  Would you "
                                    "like to continue?\r\n\r\nNote: After clicking OK, there will be a momentary delay "
                                    "while your printer processes the data, and then the page will be printed.  This "
                                    "is completely normal.");
    EXPECT_EQ(boxes().first().buttons, platform::Buttons::OkCancel);

    mdi->mnuFilePrint->trigger();
    ASSERT_EQ(capture.documents().size(), 1);
    const platform::PrintedDocument& printout = capture.documents().first();
    EXPECT_TRUE(printout.landscape);
    EXPECT_EQ(printout.pages, 1);
    ASSERT_EQ(pictures(printout).size(), 1);
    const QRectF place = pictures(printout).first().rect;
    const double pageWidth = platform::Printer::standard().pageWidth();
    EXPECT_NEAR(place.width(), pageWidth * 0.9, 1);
    // mapTo turns the calendar's top left corner into main window coordinates, which the area is
    // given in. The height check then keeps the picture's proportions: a 650 by 510 area printed
    // 900 wide would be about 706 high.
    const QRect area = shell::calendarPictureArea(mdi->size(), calendar->mapTo(mdi, QPoint(0, 0)));
    EXPECT_NEAR(place.height(), place.width() / area.width() * area.height(), 2) << "the calendar's part only";

    // The calendar looks as before, with the focus back in the day.
    for (int i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->isHidden(), hidden[i]) << qPrintable(controls[i]->objectName());
    EXPECT_TRUE(calendar->txtData[today]->font().bold());
    EXPECT_EQ(QApplication::focusWidget(), calendar->txtData[today]);
    EXPECT_EQ(clipboard(), "copied before") << "the picture is taken without the clipboard";
}

// The rectangle starts at the calendar's corner and runs to the right and bottom edges: 800 - 150
// = 650 wide and 600 - 90 = 510 high.
TEST(CalendarPictureArea, RunsFromTheCalendarToTheMainWindowsEdges)
{
    EXPECT_EQ(shell::calendarPictureArea(QSize(800, 600), QPoint(150, 90)), QRect(150, 90, 650, 510));
}

TEST_F(MainWindowCommands, PrintWindowPrintsTheWholeMainWindowWhateverIsShown)
{
    // The journal is on top here, so the command is shown not to depend on the calendar.
    showJournal();
    QTemporaryDir pdfs;
    platform::PrintCapture capture(pdfs.path());
    responder.expectBox("Print Window?", Answer::Ok);
    mdi->mnuFilePrintWindow->trigger();
    EXPECT_TRUE(boxes().first().text.startsWith("Print the currently displayed window to your default printer?\r\n\r\n"
                                                "Note: "));
    ASSERT_EQ(capture.documents().size(), 1);
    ASSERT_EQ(pictures(capture.documents().first()).size(), 1);
    const QRectF place = pictures(capture.documents().first()).first().rect;
    // Works out the expected size from the page and a fresh grab of the entire main window, so the
    // check holds for any window size. The printed picture must also be centred from top to
    // bottom.
    const tools::SnapshotPlacement expected =
        tools::snapshotPlacement(platform::Printer::standard().pageWidth(), platform::Printer::standard().pageHeight(),
                                 mdi->grab().width(), mdi->grab().height());
    EXPECT_NEAR(place.width(), expected.width, 1);
    EXPECT_NEAR(place.height(), expected.height, 1);
    EXPECT_NEAR(place.center().y(), platform::Printer::standard().pageHeight() / 2, 1);
}

TEST_F(MainWindowCommands, APrinterThatFailsIsReported)
{
    QTemporaryDir pdfs;
    platform::PrintCapture capture(pdfs.path(), platform::PrintCapture::Mode::PrinterFails);
    // The second box is the failure report, titled just "Print". The failure must also leave one
    // log line naming the handler.
    responder.expectBox("Print Window?", Answer::Ok).expectBox("Print", Answer::Ok);
    mdi->mnuFilePrintWindow->trigger();
    ASSERT_EQ(boxes().size(), 2);
    EXPECT_EQ(boxes().last().icon, platform::Icon::Critical);
    EXPECT_TRUE(boxes().last().text.startsWith("The window could not be printed."));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith("frmMDI, mnuFilePrintWindow_Click, "));
}

TEST_F(MainWindowCommands, PrintOnTheJournalAndPlannerPressesThePrintButtonOfTheTabShown)
{
    JournalStandIn* frm = showJournal();
    // Each row gives the tab to show, whether the meal button is enabled, and the presses
    // expected. Only the last row turns the button off, and on the meal tab, where it matters.
    const struct {
        int tab;
        bool enabled;
        QStringList presses;
    } journalCases[] = {
        {0, true, {"cmdPrintNote"}},
        {1, true, {"cmdPrintMeal"}},
        {2, true, {"cmdPrintActivity"}},
        {3, true, {"cmdPrintMeasurement"}},
        {4, true, {}},        // the programme's page prints nothing
        {1, false, {}},       // a disabled button: nothing, silently
    };
    for (const auto& c : journalCases) {
        frm->presses.clear();
        frm->SSTab1->setCurrentIndex(c.tab);
        // Set on each pass, so a disabled button from one case cannot carry over into another.
        frm->cmdPrintMeal->setEnabled(c.enabled);
        mdi->mnuFilePrint->trigger();
        EXPECT_EQ(frm->presses, c.presses) << "journal tab " << c.tab;
    }
    shell::ShowForm(shell::PlannerName);
    QCoreApplication::processEvents();
    ASSERT_NE(planner, nullptr);
    // The planner's tabs map differently: index 1 presses the exercise button, where the journal's
    // index 1 presses the meal button, and index 2 presses none.
    planner->SSTab1->setCurrentIndex(1);
    mdi->mnuFilePrint->trigger();
    EXPECT_EQ(planner->presses, QStringList{"cmdPrintActivity"});
    planner->presses.clear();
    planner->SSTab1->setCurrentIndex(2);
    mdi->mnuFilePrint->trigger();
    EXPECT_TRUE(planner->presses.isEmpty());
    EXPECT_TRUE(boxes().isEmpty());
}

// ---- Current meals and exercises exports --------------------------------------------------

class CurrentExports : public MainWindowCommands {
protected:
    // The base set-up comes first because it creates the main window used below. The nutrient list
    // is loaded before the selected slots are filled, and slot 10 is then blanked to cover a
    // column without a nutrient.
    void SetUp() override
    {
        MainWindowCommands::SetUp();
        ASSERT_TRUE(journal::LoadNutrientList());
        ASSERT_TRUE(journal::FillSelectedNutrientsArray());
        journal::nutrientModel().SelectedNutrients[10].NutrientID = 0; // one empty slot
        frm = showJournal();
        mdi->mnuFileExportMeals->setEnabled(true);
        mdi->mnuFileExportExercises->setEnabled(true);
    }
    // Splitting on CRLF leaves an empty last entry when the file ends with a line break: a title,
    // a header and one row give 4 entries. A file that cannot be opened gives an empty list, so
    // callers check the size first or use value().
    QStringList fileLines(const QString& path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split("\r\n");
    }
    // Queues the three dialogs of a successful export in the order they appear: the question, the
    // file name, and the offer to open the result. The default No keeps a text editor from being
    // asked for.
    void exportMeals(const QString& path, Answer openIt = Answer::No)
    {
        responder.expectBox("Export Meals Data", Answer::Yes)
            .expectSaveFile("Export Meals Data", path)
            .expectBox("Export Data", openIt);
        mdi->mnuFileExportMeals->trigger();
    }

    JournalStandIn* frm = nullptr;
};

TEST_F(CurrentExports, MealsOfOneDayGoOutUnderATitleWithTheirNutrientsUnits)
{
    // With 2 the title names a single day; the tests that set 1 get "All Dates".
    core::options().LastDiaryView = 2;
    const QString path = folders->dataDir() + "/meals.txt";
    exportMeals(path);
    const QStringList lines = fileLines(path);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "*** Meals Data for 3/15/2024   (file format = tab delimited) ***");
    const QStringList header = lines[1].split('\t');
    // Four fixed columns come first, so nutrient slot k is at index 3 + k: slot 1 at 4 and the
    // blanked slot 10 at 13.
    ASSERT_EQ(header.size(), 14);
    const journal::NutrientModel& model = journal::nutrientModel();
    EXPECT_EQ(header[4], shell::exportMealColumn(model, 1).Caption);
    EXPECT_TRUE(header[4].endsWith(")")) << qPrintable(header[4]);
    EXPECT_EQ(header[13], "") << "an empty slot has no caption";
    EXPECT_TRUE(lines[2].startsWith("3/15/24\tBreakfast\tOatmeal\t1\t150"));
    EXPECT_EQ(boxes().first().text, "This action will export your currently displayed Meals data to a file that can be "
                                    "imported into other programs, such as a spreadsheet or word processor.  Would "
                                    "you like to continue?");
    EXPECT_EQ(boxes().last().text, "Meals data exported successfully.  Would you like to view this file using a text "
                                   "editor now?");
    // The grid on screen has its own captions back.
    EXPECT_EQ(frm->grdMeals->column("Nut1").caption(), journal::mealColumn(model, 1)->Caption);
}

TEST_F(CurrentExports, ExercisesOfAllDatesAndASecondExportReplacesTheFirst)
{
    core::options().LastDiaryView = 1;
    const QString path = folders->dataDir() + "/exercises.txt";
    // Both runs write to the same path. If the second were appended, the file would split into 7
    // entries instead of 4.
    for (int run = 0; run < 2; ++run) {
        responder.expectBox("Export Exercise Data", Answer::Yes)
            .expectSaveFile("Export Exercise Data", path)
            .expectBox("Export Data", Answer::No);
        mdi->mnuFileExportExercises->trigger();
    }
    const QStringList lines = fileLines(path);
    ASSERT_EQ(lines.size(), 4) << qPrintable(lines.join("|"));
    EXPECT_EQ(lines[0], "*** Exercise Data for All Dates   (file format = tab delimited) ***");
    EXPECT_EQ(lines[1], "Date\tExercise\tMinutes\tPace\tCalories");
    EXPECT_EQ(lines[2], "3/15/24\tWalking\t30\tModerate\t140");
    EXPECT_EQ(lines[3], "");
}

// An export that runs past the meter delay shows its progress to the end and closes it; a quick
// one shows none (a delay of 0 stands for a long export).
TEST_F(CurrentExports, AnExportShowsItsProgressOnlyOnceItTakesLonger)
{
    core::options().LastDiaryView = 1;
    const QString path = folders->dataDir() + "/meals.txt";
    struct Case {
        qint64 delayMs;
        int shown;
    };
    for (const Case& c : {Case{core::DefaultMeterDelayMs, 0}, Case{0, 1}}) {
        // Set before the watch is created, so each case counts only the meters of its own export.
        // The default is put back straight after the export, ahead of the checks, so a failed
        // assertion cannot leave the delay at 0.
        core::setMeterDelay(c.delayMs);
        testsupport::MeterWatch watch;
        exportMeals(path);
        core::setMeterDelay(core::DefaultMeterDelayMs);
        EXPECT_EQ(watch.shown, c.shown) << c.delayMs;
        // Holds for both cases: no meter window may remain once the export has returned.
        EXPECT_EQ(core::meterWindow(), nullptr);
        if (c.shown) {
            ASSERT_FALSE(watch.percents.isEmpty());
            EXPECT_DOUBLE_EQ(watch.percents.last(), 100.0);
        }
    }
    EXPECT_EQ(fileLines(path).size(), 4) << qPrintable(fileLines(path).join("|"));
}

TEST_F(CurrentExports, NoOrCancelWritesNothing)
{
    const QString path = folders->dataDir() + "/meals.txt";
    responder.expectBox("Export Meals Data", Answer::No);
    mdi->mnuFileExportMeals->trigger();
    // An empty file name stands for cancelling the save dialog. The two boxes counted below are
    // the two questions, so no success message followed either run.
    responder.expectBox("Export Meals Data", Answer::Yes).expectSaveFile("Export Meals Data", QString());
    mdi->mnuFileExportMeals->trigger();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(boxes().size(), 2);
}

TEST_F(CurrentExports, AFileThatCannotBeWrittenIsReportedNotAnnouncedAsExported)
{
    // The folder does not exist, so opening the file must fail. The third box then has the
    // export's own title instead of "Export Data", the title of the success message.
    const QString path = folders->dataDir() + "/no-such-folder/meals.txt";
    responder.expectBox("Export Meals Data", Answer::Yes)
        .expectSaveFile("Export Meals Data", path)
        .expectBox("Export Meals Data", Answer::Ok);
    mdi->mnuFileExportMeals->trigger();
    EXPECT_EQ(boxes().last().icon, platform::Icon::Critical);
    EXPECT_TRUE(boxes().last().text.startsWith("The data could not be exported."));
    ASSERT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().first().startsWith("frmMDI, mnuFileExportMeals_Click, "));
}

// A disk that fills part way through the rows is named by its own reason, by both exports, and the
// file the user chose keeps what it held.
TEST_F(CurrentExports, ADiskThatFillsPartWayIsReportedWithItsReason)
{
    core::options().LastDiaryView = 1;
    const struct {
        const char* title;
        QAction* item;
    } exports[] = {{"Export Meals Data", mdi->mnuFileExportMeals}, {"Export Exercise Data", mdi->mnuFileExportExercises}};
    for (const auto& e : exports) {
        SCOPED_TRACE(e.title);
        const QString path = folders->dataDir() + "/export.txt";
        // The earlier content is written afresh for each export, so both are tested against the
        // same existing file.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("the user's earlier export");
        old.close();
        responder.expectBox(e.title, Answer::Yes).expectSaveFile(e.title, path).expectBox(e.title, Answer::Ok);
        {
            // Room for the title line, not for the rows.
            const testsupport::ScopedFileSizeLimit full(90);
            // The exercise title and its line break take 67 + 2 = 69 bytes, within the limit of
            // 90. The header line adds 35 + 2, reaching 106, so writing fails after the title. The
            // limit ends with this block, before the file is read back.
            e.item->trigger();
        }
        EXPECT_EQ(boxes().last().icon, platform::Icon::Critical);
        // EFBIG is the error the system gives for a write past the file size limit. The message
        // must contain the path followed by that reason.
        EXPECT_TRUE(boxes().last().text.contains(path + ": " + platform::FileOps::errorText(EFBIG)))
            << qPrintable(boxes().last().text);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "the user's earlier export") << "a half export never takes the file's place";
        old.close();
    }
}

TEST_F(CurrentExports, ThePlannersRowsGoOutWithThePlannersDay)
{
    shell::ShowForm(shell::PlannerName);
    QCoreApplication::processEvents();
    ASSERT_NE(planner, nullptr);
    planner->txtDate->setText("4/1/2024");
    // The two options differ on purpose: reading the journal's 1 would give "All Dates", and
    // reading the journal's date box would give 3/15/2024.
    core::options().LastPlannerView = 2;
    core::options().LastDiaryView = 1;
    const QString path = folders->dataDir() + "/planned.txt";
    exportMeals(path);
    // value(0) gives an empty string if the file is missing, so the test fails on the comparison
    // instead of reading past the end of the list.
    EXPECT_EQ(fileLines(path).value(0), "*** Meals Data for 4/1/2024   (file format = tab delimited) ***");
}

TEST(ExportTitleLine, NamesTheDayOrAllDates)
{
    EXPECT_EQ(shell::exportTitleLine(shell::CurrentExport::Exercises, false, "1/2/2024"),
              "*** Exercise Data for 1/2/2024   (file format = tab delimited) ***");
    // When all dates are asked for, the date passed in must not appear in the title.
    EXPECT_EQ(shell::exportTitleLine(shell::CurrentExport::Meals, true, "1/2/2024"),
              "*** Meals Data for All Dates   (file format = tab delimited) ***");
}
