#include "JournalFixture.h"

#include "journal/DayTotals.h"
#include "journal/JournalViews.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using journal::JournalKind;

namespace {

class JournalViewsTest : public JournalTest {
protected:
    // The journal rows: three meals on the day (one planned), one the day before, an exercise.
    void writeJournal()
    {
        addMeal(1, Day, 5);
        addMeal(2, Day, 1);
        addMeal(3, Day, 1);
        addMeal(4, Day, 3, {}, true);
        addMeal(5, Day.addDays(-1), 2);
        addExercise(1, Day, 30, 200);
        addExercise(2, Day, 20, 100, true);
    }

    static QList<int> recordIds(platform::DataSource& source)
    {
        QList<int> ids;
        platform::Recordset& rs = source.recordset();
        for (int row = 0; row < rs.recordCount(); ++row)
            ids << rs.valueAt(row, rs.fieldIndex(QStringLiteral("RecordID"))).toInt();
        return ids;
    }

    static QString stored(const char* name)
    {
        return platform::Settings::read(QLatin1String(platform::keys::ProgramKey), QLatin1String(name));
    }
};

} // namespace

TEST_F(JournalViewsTest, TheJournalOpensOnTheActiveDayAndShowsItsEatenMealsByMealType)
{
    writeJournal();
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/5/2026"));
    EXPECT_EQ(recordIds(*journal.datMeals), (QList<int>{2, 3, 1})) << "planned meals never in the journal";
    EXPECT_EQ(recordIds(*journal.datActivities), (QList<int>{1}));
    EXPECT_FALSE(journal.grdMeals->column(QStringLiteral("ThisDate")).isVisible()) << "one day: no date column";
}

TEST_F(JournalViewsTest, WithoutAnActiveDayTheJournalAndThePlannerOpenOnToday)
{
    core::mainState().ActiveDate = QDate();
    tests::JournalHostWindow journal(JournalKind::Journal);
    journal.load();
    EXPECT_EQ(journal.txtDate->text(), QStringLiteral("3/20/2026"));
    tests::JournalHostWindow planner(JournalKind::Planner);
    planner.load();
    EXPECT_EQ(planner.txtDate->text(), QStringLiteral("3/20/2026"));
}

TEST_F(JournalViewsTest, ThePlannerShowsPlannedRowsOnly)
{
    writeJournal();
    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    EXPECT_EQ(recordIds(*planner.datMeals), (QList<int>{4}));
    EXPECT_EQ(recordIds(*planner.datActivities), (QList<int>{2}));
}

TEST_F(JournalViewsTest, AllDatesShowsEveryEatenMealNewestDayFirstThenByMealTypeAndRecord)
{
    writeJournal();
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    EXPECT_EQ(recordIds(*journal.datMeals), (QList<int>{2, 3, 1, 5}));
    EXPECT_TRUE(journal.grdMeals->column(QStringLiteral("ThisDate")).isVisible());
    EXPECT_EQ(journal.grdMeals->column(0).cellText(journal.grdMeals->getBookmark(3)), QStringLiteral("3/4/26"))
        << "the grid's date column shows two-digit years";
    EXPECT_EQ(journal.grdMeals->column(0).cellValue(journal.grdMeals->getBookmark(3)).toDate(), Day.addDays(-1));
}

TEST_F(JournalViewsTest, EachSwitchRemembersTheViewOfItsOwnWindow)
{
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    EXPECT_EQ(core::options().LastDiaryView, 1);
    EXPECT_EQ(stored(platform::keys::LastDiaryView), QStringLiteral("1"));
    journal.optViewSingle->click();
    EXPECT_EQ(stored(platform::keys::LastDiaryView), QStringLiteral("2"));

    tests::JournalHostWindow& planner = openWindow(JournalKind::Planner);
    const QString plannerBefore = stored(platform::keys::LastPlannerView);
    planner.optViewAll->click();
    EXPECT_EQ(stored(platform::keys::LastPlannerView), QStringLiteral("1"));
    EXPECT_NE(plannerBefore, QStringLiteral("1"));
    EXPECT_EQ(stored(platform::keys::LastDiaryView), QStringLiteral("2")) << "the planner leaves the journal's view";
}

TEST_F(JournalViewsTest, AJournalOpenedOnAllDatesIsBoundOnce)
{
    core::options().LastDiaryView = 1;
    tests::JournalHostWindow journal(JournalKind::Journal);
    QSignalSpy binds(journal.datMeals, &platform::DataSource::refreshed);
    journal.load();
    EXPECT_TRUE(journal.optViewAll->isChecked());
    // The empty source while the layout loads, then the rows: the option's click did nothing.
    EXPECT_EQ(binds.count(), 2);
}

TEST_F(JournalViewsTest, ThePlannersOptionClickAtItsLoadBindsItOnceMore)
{
    core::options().LastPlannerView = 1;
    tests::JournalHostWindow planner(JournalKind::Planner);
    QSignalSpy binds(planner.datMeals, &platform::DataSource::refreshed);
    planner.load();
    EXPECT_TRUE(planner.optViewAll->isChecked());
    EXPECT_EQ(binds.count(), 4);
}

TEST_F(JournalViewsTest, NotesAndMeasurementsButtonsFollowTheDaysRecords)
{
    insert(QStringLiteral("notes"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Notes", "Walked"}});
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(journal.txtNotes->toPlainText(), QStringLiteral("Walked"));
    EXPECT_FALSE(journal.cmdNewNote->isEnabled());
    EXPECT_TRUE(journal.cmdDeleteNote->isEnabled());
    EXPECT_TRUE(journal.cmdPrintNote->isEnabled());
    EXPECT_TRUE(journal.txtNotes->isEnabled());
    EXPECT_FALSE(journal.txtChest1->isEnabled()) << "no measurements that day";
    EXPECT_TRUE(journal.cmdNewMeasurement->isEnabled());
    EXPECT_FALSE(journal.cmdDeleteMeasurement->isEnabled());
    EXPECT_FALSE(journal.cmdPrintMeasurement->isEnabled()) << "printable in the all-dates view only";

    journal.showDateBoxDay(Day.addDays(1));
    journal::SetDiaryRecordSources(journal);
    EXPECT_FALSE(journal.txtNotes->isEnabled());
    EXPECT_TRUE(journal.cmdNewNote->isEnabled());
    EXPECT_FALSE(journal.cmdDeleteNote->isEnabled());
    EXPECT_FALSE(journal.cmdPrintNote->isEnabled());

    journal.optViewAll->click();
    EXPECT_TRUE(journal.cmdNewNote->isEnabled()) << "every day shown: New stays enabled";
    EXPECT_TRUE(journal.cmdDeleteNote->isEnabled());
    EXPECT_TRUE(journal.cmdPrintMeasurement->isEnabled());
    EXPECT_FALSE(journal.grdNotes->isHidden());
    EXPECT_TRUE(journal.txtNotes->isHidden());
}

TEST_F(JournalViewsTest, ATypedTextThatIsNoDateLeavesEveryBinding)
{
    writeJournal();
    tests::JournalHostWindow& journal = openJournal();
    const QString source = journal.datMeals->recordSource();
    QSignalSpy binds(journal.datMeals, &platform::DataSource::refreshed);
    journal.txtDate->setText(QStringLiteral("next tuesday"));
    journal::SetDiaryRecordSources(journal);
    EXPECT_EQ(binds.count(), 0);
    EXPECT_EQ(journal.datMeals->recordSource(), source);
    EXPECT_EQ(journal.datMeals->recordset().recordCount(), 3);
}

TEST_F(JournalViewsTest, RecordSourcesCarryTheProfileAndTheDayAsBoundValues)
{
    tests::JournalHostWindow& journal = openJournal();
    const platform::SqlParams& params = journal.datMeals->recordSourceParams();
    ASSERT_EQ(params.positional().size(), 2);
    EXPECT_EQ(params.positional().at(0).toInt(), Person);
    EXPECT_EQ(params.positional().at(1).toDate(), Day);
    EXPECT_FALSE(journal.datMeals->recordSource().contains(QStringLiteral("2026")));
    EXPECT_TRUE(journal.datMeals->recordSource().contains(QStringLiteral("ORDER BY meals.ThisDate DESC")));
}

TEST_F(JournalViewsTest, TheSortCommandReordersTheDayAndKeepsItsValues)
{
    writeJournal();
    tests::JournalHostWindow& journal = openJournal();
    ASSERT_TRUE(journal.grdMeals->sortBy(QStringLiteral("MealTypeID"), false, QStringLiteral("meals")));
    EXPECT_EQ(recordIds(*journal.datMeals), (QList<int>{1, 2, 3}));
    EXPECT_EQ(journal.datMeals->recordSourceParams().positional().size(), 2);
    journal.showDateBoxDay(Day);
    journal::SetDiaryRecordSources(journal);
    EXPECT_EQ(recordIds(*journal.datMeals), (QList<int>{2, 3, 1})) << "the order lasts until the next rebind";
}

TEST_F(JournalViewsTest, UnitCaptionsFollowTheUnitSystemButTheQuickJournalsBodyFatCaption)
{
    core::options().UomID = 2;
    tests::JournalHostWindow& journal = openJournal();
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(journal.lblUom[i]->text(), QStringLiteral("cm.")) << i;
    core::options().UomID = 1;
    tests::JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(quick.lblUom[i]->text(), QStringLiteral("in.")) << i;
    EXPECT_EQ(quick.lblUom[7]->text(), QStringLiteral("%"));
}
