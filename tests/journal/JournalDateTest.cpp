#include "JournalFixture.h"

#include "core/WindowHelpers.h"
#include "journal/JournalDate.h"
#include "journal/JournalPreferences.h"
#include "platform/DataCombo.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/DropDown.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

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

class JournalDateTest : public JournalTest {
protected:
    void SetUp() override
    {
        // The base runs first, so the hooks assigned below have the last word. Two of them capture
        // this and may be called only while the fixture lives.
        JournalTest::SetUp();
        core::pendingHooks().NewDatePicker = [](QWidget* owner) -> QDialog* { return new PickerStandIn(owner); };
        core::pendingHooks().SetEditMenuItems = [this](platform::DataGrid* grid) {
            // A null grid is logged as "none" and the other hook as "disabled", so one list shows
            // both kinds of call in order.
            editMenu << (grid ? grid->objectName() : QStringLiteral("none"));
        };
        core::pendingHooks().DisableEditMenuItems = [this] { editMenu << QStringLiteral("disabled"); };
    }

    // The widgets Tab visits from the focused one until it comes round again.
    static platform::DataGrid* gridOf(QWidget* widget)
    {
        // The climb starts at the widget itself, so both a grid and an editor inside it give the
        // grid; a widget outside any grid, or null, gives null.
        for (; widget; widget = widget->parentWidget())
            if (auto* grid = qobject_cast<platform::DataGrid*>(widget))
                return grid;
        return nullptr;
    }

    // Sends real Tab keys and returns the object names of the stops in order, without the start
    // itself. The walk ends when the focus is lost, comes back to the start or reaches a name
    // already listed, so two widgets with the same name, or with none, end it early. The limit of
    // 60 keys stops a walk that meets none of these.
    static QStringList tabChain(QWidget& window, QWidget* start)
    {
        start->setFocus();
        QStringList names;
        for (int i = 0; i < 60; ++i) {
            // Tab moves between a grid's cells; Ctrl+Tab leaves it
            QWidget* from = QApplication::focusWidget();
            const bool inGrid = gridOf(from) != nullptr;
            QTest::keyClick(from, Qt::Key_Tab, inGrid ? Qt::ControlModifier : Qt::NoModifier);
            QWidget* focused = QApplication::focusWidget();
            // A grid counts as one stop under its own name, even when the focus sits on a child
            // such as a cell editor.
            if (platform::DataGrid* grid = gridOf(focused))
                focused = grid;
            if (!focused || focused == start || names.contains(focused->objectName()))
                break;
            names << focused->objectName();
        }
        return names;
    }

    // The edit menu calls in order; tests clear it after opening a window, so that only the tab
    // changes that follow are compared.
    QStringList editMenu;
};

} // namespace

TEST_F(JournalDateTest, ThePickedDayIsShownAlone)
{
    // Day is 3/5/2026, so this meal falls on 3/8/2026, the date picked below.
    addMeal(1, Day.addDays(3), 1, {{"Calories", 300}});
    addMeal(2, Day, 1, {{"Calories", 100}});
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    journal.SSTab1->setCurrentIndex(1);
    responder.expectWindow(
        QStringLiteral("frmCalendar"),
        [](QDialog&) { core::windowHelpersState().DateTarget->setText(QStringLiteral("3/8/2026")); },
        tests::Responder::Finish::Accept);
    journal.cmdDate->click();
    EXPECT_TRUE(journal.optViewSingle->isChecked());
    EXPECT_EQ(core::options().LastDiaryView, 2);
    EXPECT_EQ(journal.datMeals->recordset().recordCount(), 1);
    // Both meals together would give 400, so 300 shows that the totals follow the picked day too.
    EXPECT_EQ(journal.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("300"));
    EXPECT_EQ(editMenu.last(), QStringLiteral("grdMeals")) << "the tab's own work follows";
}

TEST_F(JournalDateTest, APickerClosedWithoutAChoiceStillShowsTheBoxsDayAlone)
{
    addMeal(1, Day, 1, {{"Calories", 100}});
    addMeal(2, Day.addDays(-1), 1, {{"Calories", 50}});
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    // Both meals must show first, or the single row below could be there without any change of
    // view.
    ASSERT_EQ(journal.datMeals->recordset().recordCount(), 2);
    responder.expectWindow(
        QStringLiteral("frmCalendar"), [](QDialog&) {}, tests::Responder::Finish::Reject);
    journal.cmdDate->click();
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/5/2026"));
    EXPECT_TRUE(journal.optViewSingle->isChecked());
    EXPECT_EQ(journal.datMeals->recordset().recordCount(), 1);
}

TEST_F(JournalDateTest, TheDayButtonsAndATypedDayMoveTheWindow)
{
    addMeal(1, Day.addDays(1), 1, {{"Calories", 10}});
    tests::JournalHostWindow& journal = openJournal();
    journal.cmdNext->click();
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/6/2026"));
    EXPECT_EQ(journal.datMeals->recordset().recordCount(), 1);
    // Two steps back from 3/6 pass over Day and end on 3/4, which has no meal.
    journal.cmdPrev->click();
    journal.cmdPrev->click();
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/4/2026"));

    journal.txtDate->setFocus();
    // The two-digit year is read as 2026, so leaving the box goes from the empty 3/4 to the day of
    // the only meal.
    journal.txtDate->setText(QStringLiteral("3/6/26"));
    journal.cmdTemp->setFocus();
    EXPECT_EQ(journal.datMeals->recordset().recordCount(), 1) << "leaving the box shows the typed day";

    const QString source = journal.datMeals->recordSource();
    journal.txtDate->setFocus();
    journal.txtDate->setText(QStringLiteral("someday"));
    responder.expectBox(QStringLiteral("Invalid Date"), platform::Answer::Ok);
    journal.cmdTemp->setFocus();
    ASSERT_EQ(responder.records().size(), 1) << "the box refuses the text with a message";
    EXPECT_EQ(responder.records()[0].text, QStringLiteral("The date that you entered is invalid.  Please enter a "
                                                          "valid date or choose one using the date button."));
    EXPECT_EQ(responder.records()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), journal.txtDate) << "and keeps the focus";
    EXPECT_EQ(journal.txtDate->selectedText(), QStringLiteral("someday"));
    // Position 1, counted from 0, holds the day of the meals query; it is still 3/6, the last
    // valid day.
    EXPECT_EQ(journal.datMeals->recordSourceParams().positional().at(1).toDate(), Day.addDays(1))
        << "a text that is no date changes nothing";
    // With no date in the box there is no day to step from, so the button leaves the text alone.
    journal.cmdNext->click();
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("someday"));
}

TEST_F(JournalDateTest, EnteringATabBringsItsTotalsEditMenuAndFocus)
{
    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "x"}});
    insert(QStringLiteral("measurements"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Chest", 40}});
    tests::JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    editMenu.clear();
    quick.SSTab1->setCurrentIndex(3);
    EXPECT_TRUE(quick.txtChest1->hasFocus());
    // The quick journal's measurements tab focuses a box and disables the menu, where the journal
    // in all dates hands over its grid.
    EXPECT_EQ(editMenu, QStringList{QStringLiteral("disabled")});
    quick.SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(quick.txtNotes->hasFocus());

    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    editMenu.clear();
    // Each step has to change the index, because entering the tab already shown signals nothing;
    // four changes give four names in the same order.
    for (int tab : {3, 0, 2, 1})
        journal.SSTab1->setCurrentIndex(tab);
    EXPECT_EQ(editMenu, (QStringList{"grdMeasurements", "grdNotes", "grdActivities", "grdMeals"}));

    addExercise(1, Day, 40, 320, true);
    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    editMenu.clear();
    // Exercises are on tab 1 in the planner but on tab 2 in the journal.
    planner.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(editMenu, QStringList{QStringLiteral("grdActivities")});
    EXPECT_EQ(planner.lblCaloriesActivities->text(), QStringLiteral("320 "));
}

TEST_F(JournalDateTest, TabVisitsOnlyTheShownTabsControls)
{
    insert(QStringLiteral("measurements"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Chest", 40}});
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(3);
    QStringList chain = tabChain(journal, journal.txtChest1);
    EXPECT_TRUE(chain.contains(QStringLiteral("txtWaist1"))) << chain.join(' ').toStdString();
    EXPECT_TRUE(chain.contains(QStringLiteral("cmdDeleteMeasurement"))) << chain.join(QLatin1Char(' ')).toStdString();
    // every control of the window and of the shown tab is a stop; the previous measurements,
    // which take no input, are not
    EXPECT_TRUE(chain.contains(QStringLiteral("txtDate"))) << chain.join(' ').toStdString();
    // A name such as txtChest2 would fail here, while txtWaist1 passes.
    for (const QString& name : chain) {
        EXPECT_FALSE(name.endsWith(QLatin1Char('2')) && name.startsWith(QStringLiteral("txt"))) << name.toStdString();
        EXPECT_NE(name, QStringLiteral("cmdNewMeal")) << "another tab's control";
        EXPECT_NE(name, QStringLiteral("cmdTemp")) << "the focus's parking place";
    }

    journal.SSTab1->setCurrentIndex(1);
    chain = tabChain(journal, journal.cmdNewMeal);
    EXPECT_TRUE(chain.contains(QStringLiteral("txtWater"))) << chain.join(' ').toStdString();
    EXPECT_FALSE(chain.contains(QStringLiteral("txtChest1"))) << "the day's boxes only on their tab";
    EXPECT_TRUE(chain.contains(QStringLiteral("grdMeals"))) << chain.join(' ').toStdString();
}

TEST(JournalPreferences, RowHeightsAndListRows)
{
    // One line has a height of its own; from two lines on it is 220 a line, so 3 gives 660 and 10
    // gives 2200.
    EXPECT_EQ(journal::notesRowHeight(1), 239.811);
    EXPECT_EQ(journal::notesRowHeight(2), 440);
    EXPECT_EQ(journal::notesRowHeight(3), 660);
    EXPECT_EQ(journal::notesRowHeight(10), 2200);
    // The result is a row of the list, not a number of lines: 5 is at row 3, while 4 is not in the
    // list and falls back to row 0.
    EXPECT_EQ(journal::notesLinesRow(5), 3);
    EXPECT_EQ(journal::notesLinesRow(4), 0);
}

TEST_F(JournalDateTest, AStoredChoiceTheListLacksShowsOneLineUntilTheUserChooses)
{
    core::options().NotesLines = 4;
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.cboNotesLines->text(), QStringLiteral("1"));
    EXPECT_EQ(journal.grdNotes->rowHeight(), 239.811);
    // Showing the fallback must not overwrite the stored 4; only a choice by the user does that.
    EXPECT_EQ(core::options().NotesLines, 4);

    journal.optViewAll->click();
    journal.SSTab1->setCurrentIndex(0);
    journal.cboNotesLines->setDroppedDown(true);
    platform::DataGrid& list = journal.cboNotesLines->list().list();
    // Row 4, counted from 0, is the entry for 10 lines, and Return takes it.
    ASSERT_TRUE(list.setBookmark(list.addItemBookmark(4)));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(core::options().NotesLines, 10);
    EXPECT_EQ(platform::Settings::read(QLatin1String(platform::keys::ProgramKey),
                                       QLatin1String(platform::keys::NotesLines)),
              QStringLiteral("10"));
    EXPECT_EQ(journal.cboNotesLines->text(), QStringLiteral("10"));
    EXPECT_EQ(journal.grdNotes->rowHeight(), 2200);
}

TEST_F(JournalDateTest, TheJournalOpensOnTheDefaultTab)
{
    core::options().DefaultDiaryTab = 2;
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.SSTab1->currentIndex(), 2);
    // The test sets no number of lines, so this is the value it starts with, and 3 times 220 gives
    // the 660 below.
    EXPECT_EQ(core::options().NotesLines, 3);
    EXPECT_EQ(journal.grdNotes->rowHeight(), 660) << "the first activation sets the notes' rows";
}
