#include "JournalFixture.h"

#include "entry/AddRec.h"
#include "entry/frmAddRec.h"
#include "entry/frmConfirmMealUpdates.h"
#include "journal/JournalHooks.h"
#include "journal/NutrientCatalogue.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The record commands with the program's own add-record routine and its add dialog.
namespace {

class JournalEntryTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        journal::installJournalHooks();
        core::pendingHooks().AddRec = [](QWidget* window, const QString& binding) { entry::AddRec(window, binding); };
    }

    static void typeInto(QWidget* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    static void noteFor(entry::frmAddRec& dialog, const QString& day, const QString& text)
    {
        if (!day.isEmpty())
            typeInto(dialog.txtAddRecDate3, day);
        typeInto(dialog.txtAddRec3[0], text);
        dialog.cmdOK->click();
    }
};

} // namespace

TEST_F(JournalEntryTest, ANewNoteForTheShownDayFillsTheBoxAndTakesNewAway)
{
    tests::JournalHostWindow& journal = openJournal();
    ASSERT_TRUE(journal.cmdNewNote->isEnabled());
    responder.expectWindow<entry::frmAddRec>([](entry::frmAddRec& dialog) {
        EXPECT_EQ(dialog.txtAddRecDate3->text(), QStringLiteral("3/5/2026"));
        noteFor(dialog, {}, QStringLiteral("Rest day"));
    });
    journal.cmdNewNote->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Notes FROM notes WHERE PersonID = 3 AND ThisDate = ?"), {Day}).toString(),
              QStringLiteral("Rest day"));
    EXPECT_EQ(journal.txtNotes->toPlainText(), QStringLiteral("Rest day"));
    EXPECT_TRUE(journal.txtNotes->isEnabled());
    EXPECT_FALSE(journal.cmdNewNote->isEnabled());
    EXPECT_TRUE(journal.cmdDeleteNote->isEnabled());
}

TEST_F(JournalEntryTest, ANoteForAnotherDayMovesTheJournalThere)
{
    tests::JournalHostWindow& journal = openJournal();
    responder.expectWindow<entry::frmAddRec>(
        [](entry::frmAddRec& dialog) { noteFor(dialog, QStringLiteral("3/9/2026"), QStringLiteral("Later")); });
    journal.cmdNewNote->click();
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/9/2026"));
    EXPECT_EQ(journal.dateBoxDay(), QDate(2026, 3, 9));
    EXPECT_EQ(journal.datNotes->recordset().recordCount(), 1) << "the engine bound the journal to that day";
    EXPECT_EQ(journal.txtNotes->toPlainText(), QStringLiteral("Later"));
    EXPECT_FALSE(journal.cmdNewNote->isEnabled());
}

TEST_F(JournalEntryTest, TheNutrientPromptDecidesWhetherNewServingsRescale)
{
    core::pendingHooks().AskMealUpdates = [] { return entry::MealUpdatesWanted(); };
    const QVariant food = scalar(QStringLiteral("SELECT MealID FROM meals_list WHERE RecordTypeID <> 0 "
                                                "AND Calories > 10 AND Calories = round(Calories) "
                                                "ORDER BY MealID LIMIT 1"));
    const double calories =
        scalar(QStringLiteral("SELECT Calories FROM meals_list WHERE MealID = ?"), {food}).toDouble();
    addMeal(1, Day, 1, {{"MealID", food}, {"Amount", 1}, {"Calories", calories}});
    addMeal(2, Day, 5);
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(1);
    platform::DataGrid& grid = *journal.grdMeals;
    grid.setFocus();
    auto servings = [&](const char* text) {
        grid.setCol(3);
        QTest::keyClicks(grid.cellEditor(), QLatin1String(text));
        QTest::keyClick(grid.cellEditor(), Qt::Key_Tab);
    };
    responder.expectWindow<entry::frmConfirmMealUpdates>(
        [](entry::frmConfirmMealUpdates& prompt) { prompt.cmdNo->click(); });
    const QString before = grid.column(4).text();
    servings("2");
    EXPECT_EQ(grid.column(4).text(), before);
    responder.expectWindow<entry::frmConfirmMealUpdates>(
        [](entry::frmConfirmMealUpdates& prompt) { prompt.cmdOK->click(); });
    servings("3");
    EXPECT_EQ(grid.column(4).text(), journal::formatNutrient(calories * 3, QStringLiteral("Calories")));
}
