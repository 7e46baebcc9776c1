#include "EntryFixture.h"
#include "JournalWindow.h"
#include "Typing.h"

#include "core/Options.h"
#include "core/PendingHooks.h"
#include "entry/AddRec.h"
#include "entry/FormCaller.h"
#include "entry/frmAddRec.h"
#include "support/Responder.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

using entry::AddRec;
using entry::frmAddRec;
using testentry::click;
using testentry::EntryTest;
using testentry::JournalWindow;
using testentry::typeInto;
using tests::Responder;

namespace {

class FormCallerTest : public EntryTest {
protected:
    static void show(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    static void typeNote(frmAddRec& w, const QString& date, const QString& text)
    {
        if (!date.isEmpty())
            typeInto(w.txtAddRecDate3, date);
        typeInto(w.txtAddRec3[0], text);
        click(w.cmdOK);
    }
};

} // namespace

TEST_F(FormCallerTest, TheSingleDateJournalShowsTheNewNoteInItsBox)
{
    core::options().LastDiaryView = 2;
    QList<QWidget*> rebound;
    JournalWindow journal("frmDiary");
    core::pendingHooks().SetDiaryRecordSources = [&](QWidget* window) { rebound << window; };
    journal.txtDate->setText("3/3/2024");
    show(journal);
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) {
        EXPECT_EQ(w.txtAddRecDate3->text(), "3/3/2024");
        typeNote(w, "3/5/2024", "Rest day");
    });
    AddRec(&journal, "datNotes");

    EXPECT_EQ(scalar("SELECT Notes FROM notes WHERE PersonID = 5 AND ThisDate = '2024-03-05'").toString(), "Rest day");
    EXPECT_EQ(journal.txtDate->text(), "3/5/2024");
    EXPECT_EQ(journal.txtDate->property("date").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rebound, QList<QWidget*>{&journal});
    EXPECT_TRUE(journal.txtNotes->isEnabled());
    EXPECT_EQ(journal.focusWidget(), journal.txtNotes);
    EXPECT_EQ(journal.datNotes->recordset().field("Notes").toString(), "Rest day");
}

TEST_F(FormCallerTest, TheAllDatesJournalSelectsTheNewNotesCell)
{
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate, Notes) VALUES (5, 1, '2024-03-10', 'Later')");
    JournalWindow journal("frmDiary");
    journal.datNotes->refresh();
    show(journal);
    Responder responder;
    responder.expectWindow<frmAddRec>([](frmAddRec& w) { typeNote(w, "", "Today's note"); });
    AddRec(&journal, "datNotes");

    EXPECT_EQ(journal.datNotes->recordset().absolutePosition(), 1) << "the find made the second row current";
    EXPECT_EQ(journal.grdNotes->column(1).text(), "Today's note");
    EXPECT_EQ(journal.grdNotes->col(), 1);
    QWidget* focused = journal.focusWidget();
    EXPECT_TRUE(focused == journal.grdNotes || journal.grdNotes->isAncestorOf(focused));
    platform::GridActiveCell cell = journal.grdNotes->activeCell();
    EXPECT_EQ(cell.selStart(), 0);
    EXPECT_EQ(cell.selLength(), QString("Today's note").size());
}

TEST_F(FormCallerTest, TheQuickJournalCountsItsBindingsRows)
{
    exec("INSERT INTO notes (PersonID, RecordID, ThisDate) VALUES (5, 1, '2024-03-03')");
    JournalWindow quick("frmQuickDiary");
    Responder responder;
    responder.expectBox("Note Already Exists", platform::Answer::Ok);
    AddRec(&quick, "datNotes");
    EXPECT_EQ(scalar("SELECT Count(*) FROM notes WHERE PersonID = 5").toInt(), 1);
}

TEST_F(FormCallerTest, AControlTheWindowLacksIsLoggedByName)
{
    core::options().LastDiaryView = 2;
    QWidget bare;
    bare.setObjectName("frmDiary");
    AddRec(&bare, "datNotes");
    EXPECT_TRUE(errorLog().contains("basMain, AddRec, Control not found: datNotes on frmDiary")) << qPrintable(errorLog());

    entry::FormCaller caller(&bare);
    EXPECT_FALSE(caller.txtDate().has_value());
    EXPECT_EQ(caller.lastError(), "Control not found: txtDate on frmDiary");
    EXPECT_FALSE(caller.gridValue("grdMeals", 0).has_value());
    EXPECT_EQ(caller.requeryAndFind("datMeals", "RecordID", 1), entry::FindOutcome::Failed);
}

TEST_F(FormCallerTest, GridValuesAndListsAreReadByName)
{
    exec("INSERT INTO meals (PersonID, RecordID, ThisDate, MealTypeID, MealID) VALUES (5, 1, '2024-02-11', 2, 10)");
    JournalWindow journal("frmDiary");
    journal.datMeals->refresh();
    entry::FormCaller caller(&journal);
    EXPECT_EQ(caller.recordCount("datMeals"), 1);
    EXPECT_EQ(caller.gridValue("grdMeals", 0), QVariant(QDate(2024, 2, 11)));
    EXPECT_EQ(caller.gridValue("grdMeals", 1), QVariant(2LL));
    EXPECT_FALSE(caller.gridValue("grdMeals", 9).has_value());
    EXPECT_EQ(caller.requeryAndFind("datMeals", "RecordID", 7), entry::FindOutcome::NoMatch);
    EXPECT_EQ(caller.requeryAndFind("datMeals", "NoSuchField", 7), entry::FindOutcome::Failed);
    EXPECT_TRUE(caller.setRedraw("grdMeals", false));
    EXPECT_FALSE(journal.grdMeals->redraw());
    EXPECT_TRUE(caller.setRedraw("grdMeals", true));
}
