#include "JournalFixture.h"

#include "journal/PlannedItems.h"
#include "journal/PlannedItemsDialog.h"
#include "journal/frmPlannedActivities.h"
#include "journal/frmPlannedMeals.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Recordset.h"
#include "units/DateText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using journal::JournalKind;
using journal::frmPlannedActivities;
using journal::frmPlannedMeals;
using tests::JournalHostWindow;

namespace {

// Ticks a row of the dialog's grid as the user does: the row, the tick column, Space.
void tick(platform::DataGrid& grid, int row)
{
    grid.setBookmark(grid.dataSource()->recordset().bookmarkAt(row));
    grid.setCol(1);
    QTest::keyClick(&grid, Qt::Key_Space);
}

} // namespace

// The planned-items dialogs as the journal windows' "Today's Plan..." buttons open them.
class PlannedItemsTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        core::pendingHooks().OpenPlannedMeals = [](QWidget* owner, const QDate& day) {
            journal::openPlannedItems(journal::PlannedKind::Meals, owner, day);
        };
        core::pendingHooks().OpenPlannedActivities = [](QWidget* owner, const QDate& day) {
            journal::openPlannedItems(journal::PlannedKind::Activities, owner, day);
        };
        food = scalar(QStringLiteral("SELECT MIN(MealID) FROM meals_list WHERE RecordTypeID <> 0")).toInt();
        exercise = scalar(QStringLiteral("SELECT MIN(ActivityID) FROM activities_list")).toInt();
    }

    void planMeal(int recordId, const QDate& day, int person = Person)
    {
        insert(QStringLiteral("meals"), {{"PersonID", person}, {"RecordID", recordId}, {"ThisDate", day},
                                         {"MealTypeID", 1}, {"MealID", food}, {"Amount", 2}, {"Calories", 300},
                                         {"IsPlanned", true}});
    }
    void planExercise(int recordId, const QDate& day, int calories = 300)
    {
        insert(QStringLiteral("activities"), {{"PersonID", Person}, {"RecordID", recordId}, {"ThisDate", day},
                                              {"ActivityID", exercise}, {"Duration", 30}, {"Calories", calories},
                                              {"IsPlanned", true}});
    }
    // IsPlanned, ThisDate and Calories of a row.
    QVariantList row(const QString& table, int recordId)
    {
        const auto result = db.query(
            QStringLiteral("SELECT IsPlanned, ThisDate, %1 FROM %2 WHERE PersonID = ? AND RecordID = ?")
                .arg(table == QLatin1String("meals") ? QStringLiteral("Amount") : QStringLiteral("Calories"), table),
            {Person, recordId});
        if (!result || result->rows.isEmpty())
            return {};
        return result->rows.first();
    }
    int plannedCount(const QString& table)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IsPlanned = 1").arg(table)).toInt();
    }

    int food = 0;
    int exercise = 0;
};

TEST_F(PlannedItemsTest, ADayWithoutPlansSaysSoAndOkOnlyCloses)
{
    planMeal(1, Day.addDays(1));
    JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    responder.expectWindow<frmPlannedMeals>([](frmPlannedMeals& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Planned Meals and Snacks"));
        EXPECT_EQ(w.txtDate->text(), units::shortDate(Day));
        EXPECT_TRUE(w.pnlNoData1->isVisible());
        EXPECT_EQ(w.datMeals->recordset().recordCount(), 0);
        w.cmdOK->click();
    });
    quick.cmdPlannedMeals->click();
    EXPECT_EQ(plannedCount(QStringLiteral("meals")), 1);
}

TEST_F(PlannedItemsTest, TickedMealsJoinTheQuickJournalsDayAndTheRestStayPlanned)
{
    planMeal(1, Day);
    planMeal(2, Day);
    planMeal(3, Day);
    JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    responder.expectWindow<frmPlannedMeals>([](frmPlannedMeals& w) {
        EXPECT_FALSE(w.pnlNoData1->isVisible());
        ASSERT_EQ(w.datMeals->recordset().recordCount(), 3);
        tick(*w.grdMeals, 0);
        tick(*w.grdMeals, 2);
        EXPECT_EQ(w.grdMeals->col(), 5) << "a tick parks the cell on the hidden column";
        w.cmdOK->click();
    });
    quick.cmdPlannedMeals->click();
    EXPECT_EQ(row(QStringLiteral("meals"), 1), (QVariantList{false, Day, 2.0}));
    EXPECT_EQ(row(QStringLiteral("meals"), 2), (QVariantList{true, Day, 2.0}));
    EXPECT_EQ(row(QStringLiteral("meals"), 3), (QVariantList{false, Day, 2.0}));
    EXPECT_EQ(quick.datMeals->recordset().recordCount(), 2);
    EXPECT_EQ(quick.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("600"));
}

TEST_F(PlannedItemsTest, CancelMovesNothing)
{
    planMeal(1, Day);
    JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    responder.expectWindow<frmPlannedMeals>([](frmPlannedMeals& w) {
        tick(*w.grdMeals, 0);
        w.cmdCancel->click();
    });
    quick.cmdPlannedMeals->click();
    EXPECT_EQ(plannedCount(QStringLiteral("meals")), 1);
}

// The dialog shows another day than the caller: the user chooses which day the rows go to.
TEST_F(PlannedItemsTest, ADifferentDayAsksWhereTheRowsGo)
{
    struct Case {
        JournalKind caller;
        platform::Answer answer;
        QDate expected;
    };
    const QDate planned = Day.addDays(1);
    const Case cases[] = {
        {JournalKind::QuickJournal, platform::Answer::Yes, Day},
        {JournalKind::QuickJournal, platform::Answer::No, planned},
        {JournalKind::Journal, platform::Answer::Yes, Day},
        {JournalKind::Journal, platform::Answer::No, planned},
    };
    int recordId = 0;
    for (const Case& c : cases) {
        planMeal(++recordId, planned);
        JournalHostWindow& window = openWindow(c.caller);
        responder.expectWindow<frmPlannedMeals>([&](frmPlannedMeals& w) {
            w.cmdNext->click();
            EXPECT_EQ(w.listedDay(), planned);
            tick(*w.grdMeals, 0);
            w.cmdOK->click();
        });
        responder.expectBox(QStringLiteral("Change the Date for These Meals?"), c.answer);
        window.cmdPlannedMeals->click();
        EXPECT_EQ(row(QStringLiteral("meals"), recordId).value(1), QVariant(c.expected)) << recordId;
        EXPECT_EQ(window.datMeals->recordset().recordCount(), c.expected == Day ? 1 : 0) << recordId;
        window.close();
        exec(QStringLiteral("DELETE FROM meals"));
    }
    const QList<tests::ModalRecord> boxes = responder.records();
    ASSERT_GE(boxes.size(), 8);
    EXPECT_TRUE(boxes.at(1).text.contains(QStringLiteral("on your calendar")));
    EXPECT_TRUE(boxes.at(5).text.contains(QStringLiteral("in the Journal")));
}

TEST_F(PlannedItemsTest, TheJournalsAllDatesViewKeepsThePlannedDayWithoutAsking)
{
    const QDate planned = Day.addDays(-2);
    planExercise(1, planned);
    addExercise(2, planned, 20, 100);
    JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    journal.grdActivities->moveFirst();
    responder.expectWindow<frmPlannedActivities>([&](frmPlannedActivities& w) {
        EXPECT_EQ(w.listedDay(), planned);
        tick(*w.grdActivities, 0);
        w.chkRecalcCalories->setChecked(false);
        w.cmdOK->click();
    });
    journal.cmdPlannedActivities->click();
    EXPECT_EQ(row(QStringLiteral("activities"), 1), (QVariantList{false, planned, 300}));
    EXPECT_EQ(journal.datActivities->recordset().recordCount(), 2);
}

// The calories follow the weight of the day the rows go to, only when asked.
TEST_F(PlannedItemsTest, ExerciseCaloriesFollowTheDaysWeight)
{
    struct Case {
        int uom;
        std::optional<double> weight;
        bool rescale;
        int expected;
    };
    const Case cases[] = {
        {1, 180, true, 360},          // 180 lb: factor 1.2
        {2, 75, true, 331},           // 75 kg: 300 * 75 / 68 = 330.88
        {1, std::nullopt, true, 300}, // no weight that day
        {1, 180, false, 300},         // not asked
        {2, 68.5, true, 302},         // 302.2
    };
    int recordId = 0;
    for (const Case& c : cases) {
        core::options().UomID = c.uom;
        exec(QStringLiteral("DELETE FROM weight_loss"));
        if (c.weight)
            addWeight(Day, *c.weight);
        planExercise(++recordId, Day);
        JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
        responder.expectWindow<frmPlannedActivities>([&](frmPlannedActivities& w) {
            w.chkRecalcCalories->setChecked(c.rescale);
            tick(*w.grdActivities, 0);
            w.cmdOK->click();
        });
        quick.cmdPlannedActivities->click();
        EXPECT_EQ(row(QStringLiteral("activities"), recordId).value(2).toInt(), c.expected) << recordId;
        quick.close();
        exec(QStringLiteral("DELETE FROM activities"));
    }
}

// The list shows an exercise's minutes as the journal's grid does: whole minutes without a decimal.
TEST_F(PlannedItemsTest, MinutesShowAsInTheJournal)
{
    const struct {
        QVariant minutes;
        QString shown;
    } cases[] = {{30, "30"}, {30.0, "30"}, {22.5, "22.5"}, {QVariant(), ""}};
    int recordId = 0;
    for (const auto& c : cases)
        insert(QStringLiteral("activities"), {{"PersonID", Person}, {"RecordID", ++recordId}, {"ThisDate", Day},
                                              {"ActivityID", exercise}, {"Duration", c.minutes}, {"Calories", 100},
                                              {"IsPlanned", true}});
    JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    QStringList shown;
    responder.expectWindow<frmPlannedActivities>([&](frmPlannedActivities& w) {
        const platform::Recordset& rows = w.datActivities->recordset();
        for (int row = 0; row < rows.recordCount(); ++row)
            shown << w.grdActivities->column(QStringLiteral("Duration")).cellText(rows.bookmarkAt(row));
        w.cmdCancel->click();
    });
    quick.cmdPlannedActivities->click();
    QStringList expected;
    for (const auto& c : cases)
        expected << c.shown;
    EXPECT_EQ(shown, expected);
}

TEST_F(PlannedItemsTest, AnsweringYesTakesTheWeightOfTheCallersDay)
{
    core::options().UomID = 1;
    addWeight(Day, 165);           // factor 1.1
    addWeight(Day.addDays(1), 225); // factor 1.5, the planned day's
    planExercise(1, Day.addDays(1));
    JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    responder.expectWindow<frmPlannedActivities>([](frmPlannedActivities& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Planned Exercises and Workouts"));
        w.cmdNext->click();
        w.chkRecalcCalories->setChecked(true);
        tick(*w.grdActivities, 0);
        w.cmdOK->click();
    });
    responder.expectBox(QStringLiteral("Change the Date for These Exercises?"), platform::Answer::Yes);
    quick.cmdPlannedActivities->click();
    EXPECT_EQ(row(QStringLiteral("activities"), 1), (QVariantList{false, Day, 330}));
}

TEST_F(PlannedItemsTest, TheDateControlsLoadOtherDaysAndIgnoreTextThatIsNoDate)
{
    const QDate newYear(2027, 1, 1);
    planMeal(1, newYear);
    planMeal(2, newYear);
    exec(QStringLiteral("INSERT INTO people (PersonID, PersonName) VALUES (99, 'Other')"));
    planMeal(3, newYear, 99); // another profile's plan
    JournalHostWindow& quick = openWindow(JournalKind::QuickJournal);
    responder.expectWindow<frmPlannedMeals>([&](frmPlannedMeals& w) {
        w.txtDate->setText(units::shortDate(QDate(2026, 12, 31)));
        w.cmdTemp->click();
        EXPECT_TRUE(w.pnlNoData1->isVisible());
        w.cmdNext->click();
        EXPECT_EQ(w.txtDate->text(), units::shortDate(newYear));
        EXPECT_EQ(w.datMeals->recordset().recordCount(), 2);
        EXPECT_FALSE(w.pnlNoData1->isVisible());
        w.txtDate->setFocus();
        w.txtDate->selectAll();
        QTest::keyClicks(w.txtDate, QStringLiteral("soon"));
        w.cmdOK->setFocus();
        EXPECT_EQ(w.listedDay(), newYear);
        EXPECT_EQ(w.datMeals->recordset().recordCount(), 2);
        w.cmdCancel->click();
    });
    quick.cmdPlannedMeals->click();
}

TEST(PlannedItemsRules, CalorieFactorByUnitSystem)
{
    EXPECT_DOUBLE_EQ(journal::calorieFactor(180.0, 1), 1.2);
    EXPECT_DOUBLE_EQ(journal::calorieFactor(68.0, 2), 1.0);
    EXPECT_DOUBLE_EQ(journal::calorieFactor(std::nullopt, 2), 1.0);
}
