/*
 * Exercises the water count from the arithmetic of one step up to the stored row. The pure step
 * function is checked alone; the fixture tests open a journal window, drive its scroll bar, and
 * compare the text box with the day's row in other_daily_data. That row is looked up by person and
 * date, so changing the day means rebinding the window before the next step.
 */
#include "JournalFixture.h"

#include "journal/JournalViews.h"
#include "journal/Water.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using journal::JournalKind;

namespace {

class WaterTest : public JournalTest {
protected:
    // Returns a count instead of a flag, so a missing row (0) and a duplicate (2) both fail an
    // expectation of 1.
    int waterRows(const QDate& day)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM other_daily_data WHERE PersonID = 3 AND ThisDate = ?"),
                      {day})
            .toInt();
    }
    // A step as the bar's upper arrow (which lowers its value) or its lower arrow makes it.
    static void step(QScrollBar& bar, bool up)
    {
        // No mouse event is involved, so steps made here don't cover the held press, which needs
        // real press and release events.
        bar.triggerAction(up ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
    }
};

} // namespace

TEST(Water, OneStepOfTheCount)
{
    EXPECT_EQ(journal::steppedWaterCount("5", true), 6);
    EXPECT_EQ(journal::steppedWaterCount("5", false), 4);
    EXPECT_EQ(journal::steppedWaterCount("0", false), 0);
    // A negative count is clamped after the step: -3 + 1 is -2, which becomes 0.
    EXPECT_EQ(journal::steppedWaterCount("-3", true), 0);
    // 32767 is the largest signed 16-bit value; one more gives no result instead of wrapping or
    // sticking at the limit.
    EXPECT_EQ(journal::steppedWaterCount("32767", true), std::nullopt);
    EXPECT_EQ(journal::steppedWaterCount("", true), std::nullopt);
    // Text that is no number yields no count at all; reading it as 0 would give 1 here.
    EXPECT_EQ(journal::steppedWaterCount("lots", true), std::nullopt);
}

TEST_F(WaterTest, ShowingADayCreatesItsRowOnce)
{
    // Seeds an older day so that the new row's RecordID can be predicted: 11 is the highest in the
    // table, so the next is 12.
    insert(QStringLiteral("other_daily_data"),
           {{"PersonID", Person}, {"RecordID", 11}, {"ThisDate", Day.addDays(-30)}, {"WaterConsumed", 4}});
    tests::JournalHostWindow& journal = openJournal();
    EXPECT_EQ(waterRows(Day), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordID FROM other_daily_data WHERE PersonID = 3 AND ThisDate = ?"), {Day})
                  .toInt(),
              12);
    // The new day starts from 0 and does not carry over the 4 of the earlier row.
    EXPECT_EQ(journal.txtWater->text(), QStringLiteral("0"));
    // Loading and showing the same day again must find the existing row, not insert a second.
    journal::LoadOtherDailyData(journal);
    journal::SetSingleDateView(journal);
    EXPECT_EQ(waterRows(Day), 1);
}

TEST_F(WaterTest, ThePlannerHasNoWater)
{
    openWindow(JournalKind::Planner);
    // Counts without a person or date filter, so a row for any day would fail.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM other_daily_data")).toInt(), 0);
}

TEST_F(WaterTest, EachStepCountsOneGlassAndTheCountIsKept)
{
    tests::JournalHostWindow& journal = openJournal();
    journal.SSTab1->setCurrentIndex(1);
    QScrollBar& bar = *journal.sclWater;
    step(bar, false);
    EXPECT_EQ(journal.txtWater->text(), QStringLiteral("0")) << "never below 0";
    // Only the text is changed here, not the bar, so the 6 that follows shows that a step counts
    // from the box's text.
    journal.txtWater->setText(QStringLiteral("5"));
    step(bar, true);
    EXPECT_EQ(journal.txtWater->text(), QStringLiteral("6"));
    step(bar, true);
    EXPECT_EQ(journal.txtWater->text(), QStringLiteral("7"));
    EXPECT_FALSE(bar.hasFocus()) << "a click leaves the focus where it was";
    journal.close();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WaterConsumed FROM other_daily_data WHERE PersonID = 3 AND ThisDate = ?"),
                     {Day})
                  .toInt(),
              7);
}

// A write that fails shows a box; shown while the press still holds the bar, the box would take the
// release and leave the bar stepping behind it. So a held press counts on screen and stores at its end.
TEST_F(WaterTest, AHeldArrowStoresWhenThePressEnds)
{
    for (JournalKind kind : {JournalKind::Journal, JournalKind::QuickJournal}) {
        for (bool hidden : {false, true}) {
            // The previous pass leaves a count of 2 for the same day; without the delete, the next
            // window would not start from 0.
            exec(QStringLiteral("DELETE FROM other_daily_data"));
            tests::JournalHostWindow& window = openWindow(kind);
            window.SSTab1->setCurrentIndex(1);
            platform::StepBar& bar = *window.sclWater;
            const QPoint upper = arrowPoint(bar, true);
            QTest::mousePress(&bar, Qt::LeftButton, {}, upper);
            EXPECT_TRUE(bar.isHeld());
            EXPECT_EQ(window.txtWater->text(), QStringLiteral("1"));
            EXPECT_EQ(storedWater(Day), 0) << "not while the press goes on";
            if (hidden)
                window.SSTab1->setCurrentIndex(0); // the bar goes out of sight: no release comes
            else
                QTest::mouseRelease(&bar, Qt::LeftButton, {}, upper);
            EXPECT_FALSE(bar.isHeld());
            EXPECT_EQ(storedWater(Day), 1) << int(kind) << " hidden " << hidden;
            // The hidden pass left the other tab showing, so the bar must be brought back before
            // it can be clicked.
            window.SSTab1->setCurrentIndex(1);
            clickArrow(bar, true);
            EXPECT_EQ(storedWater(Day), 2) << "a click stores at once";
            window.close();
        }
    }
}

TEST_F(WaterTest, AnotherDayPutsTheBarBackWithoutCounting)
{
    tests::JournalHostWindow& journal = openJournal();
    QScrollBar& bar = *journal.sclWater;
    step(bar, true);
    step(bar, true);
    ASSERT_EQ(journal.txtWater->text(), QStringLiteral("2"));
    // The date box comes first, because the load takes its day from there in this view.
    journal.showDateBoxDay(Day.addDays(1));
    journal::SetDiaryRecordSources(journal);
    journal::LoadOtherDailyData(journal);
    // The bar returns to 0 without that move being taken as a step, which would have changed the
    // new day's 0.
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(journal.txtWater->text(), QStringLiteral("0"));
    step(bar, true);
    EXPECT_EQ(journal.txtWater->text(), QStringLiteral("1")) << "the next step counts exactly one";
    EXPECT_EQ(scalar(QStringLiteral("SELECT WaterConsumed FROM other_daily_data WHERE PersonID = 3 AND ThisDate = ?"),
                     {Day})
                  .toInt(),
              2)
        << "the first day's count was written before the rebind";
}

TEST_F(WaterTest, InAllDatesTheWaterFollowsTheCurrentMealsDay)
{
    addMeal(1, Day, 1);
    addMeal(2, Day.addDays(-4), 1);
    tests::JournalHostWindow& journal = openJournal();
    journal.optViewAll->click();
    // No meal lies on this day, so a water row for it could only come from the date box.
    journal.showDateBoxDay(Day.addDays(9));
    ASSERT_TRUE(journal.grdMeals->moveLast());
    EXPECT_EQ(waterRows(Day.addDays(-4)), 1);
    EXPECT_EQ(waterRows(Day.addDays(9)), 0) << "whatever the date box says";
}

TEST_F(WaterTest, ADateBoxWithoutADateChangesNothing)
{
    tests::JournalHostWindow& journal = openJournal();
    const QString source = journal.datOtherDailyData->recordSource();
    journal.txtDate->setText(QStringLiteral("soon"));
    journal::LoadOtherDailyData(journal);
    EXPECT_EQ(journal.datOtherDailyData->recordSource(), source);
    // The single row is the one that opening the journal created; the unreadable date adds none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM other_daily_data")).toInt(), 1);
}
