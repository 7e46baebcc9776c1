// The journal window as the user meets it: its load, its day and view controls, the boxes with
// logic of their own, and its layout over the real grid layouts.
#include "DiaryWindowFixture.h"

#include "core/HealthCalcs.h"
#include "core/MainState.h"
#include "journal/JournalLayout.h"
#include "journal/JournalLifecycle.h"
#include "journal/frmDiary.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/Paths.h"
#include "units/DateText.h"
#include "units/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using journal::frmDiary;

// Gives the window tests a stored measurements row, an edit made through the keyboard, and the
// picture files to compare with. The window itself comes from openDiary, so a row or setting that
// the load is to see has to be in place before that call.
class DiaryWindowTest : public DiaryWindowFixture {
protected:
    void addMeasurements(const QDate& day, double waist, double bodyFat)
    {
        // The record number is fixed at 1, which is how the tests read the row back. A test that
        // needs a second row deletes the first.
        insert(QStringLiteral("measurements"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", day},
                                                {"Chest", 40}, {"Waist", waist}, {"BodyFat", bodyFat}});
    }

    // Types into a box as the user does, then tabs out of it.
    static void retype(QLineEdit* box, const QString& text)
    {
        // Selecting all makes the typed text replace the old text instead of joining it. Tab then
        // takes the focus away, so what the window does on leaving the box has run when this
        // returns.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    static QImage shippedPicture(const char* name)
    {
        const QImage picture(platform::Paths::shippedFile(QLatin1String(name)));
        // Two null images compare equal, so without this check a missing file would match a label
        // that has no picture either.
        EXPECT_FALSE(picture.isNull()) << name;
        return picture;
    }

};

TEST_F(DiaryWindowTest, LoadShowsTheDayTheProfilesPictureAndNoProgrammePage)
{
    frmDiary& frm = openDiary();
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Trimlog Journal"));
    EXPECT_TRUE(frm.formLoaded());
    EXPECT_EQ(frm.txtDate->text(), units::shortDate(Day));
    EXPECT_EQ(frm.profileGenderId(), 1);
    EXPECT_EQ(frm.bodyPictureIndex(), 0) << "the body-fat picture before any box has the focus";
    // Gender 1 and picture 0 together give body_man_0.gif. Comparing the images shows that the
    // label was really filled, not just that the index was set.
    EXPECT_EQ(frm.picBody->pixmap().toImage(), shippedPicture("body_man_0.gif"));
    EXPECT_FALSE(frm.SSTab1->isTabVisible(4)) << "the programme is off";
    // isHidden asks about the widget's own state, so the answer holds while its tab page is not in
    // front; isVisible would be false then.
    EXPECT_FALSE(frm.lblTotalsMeals1->isHidden());
    EXPECT_FALSE(frm.grdMealTargets->isHidden());
    EXPECT_EQ(frm.cboActions1->count(), 6);
    EXPECT_EQ(frm.cboActions1->placeholderText(), QStringLiteral("Other Actions..."));
}

// Each grid is read by what it holds, not by the label beside it, which names the day shown.
TEST_F(DiaryWindowTest, GridsAreReadByWhatTheyHoldWhateverTheDay)
{
    frmDiary& frm = openDiary();
    // The maps are compared whole, so a grid with no name or one too many fails the test as well.
    const QMap<QString, QString> expected{
        {"grdMeals", "Meals"},         {"grdMealTotals", "Meal Totals"}, {"grdMealTargets", "Over or Under Target"},
        {"grdActivities", "Exercises"}, {"grdNotes", "Notes"},           {"grdMeasurements", "Body Measurements"}};
    EXPECT_EQ(gridNames(frm), expected);
    EXPECT_EQ(frm.grdMeals->column(QStringLiteral("Amount")).caption(), QStringLiteral("Amount"));
    QTest::mouseClick(frm.cmdNext, Qt::LeftButton);
    EXPECT_EQ(gridNames(frm), expected);
}

TEST_F(DiaryWindowTest, AProfileWithoutTargetsHasNoTargetsRow)
{
    // Set before the window is built, because the test looks at what the load makes of it.
    core::mainState().NutTargetID = 0;
    frmDiary& frm = openDiary();
    EXPECT_TRUE(frm.lblTotalsMeals1->isHidden());
    EXPECT_TRUE(frm.grdMealTargets->isHidden());
}

TEST_F(DiaryWindowTest, NextAndPreviousStepADayAndIgnoreText)
{
    // Starting on 31 December makes the first step cross both a month and a year. Two steps back
    // from 1 January then cross it again and end on the 30th.
    frmDiary& frm = openDiary(QDate(2025, 12, 31));
    QTest::mouseClick(frm.cmdNext, Qt::LeftButton);
    EXPECT_EQ(frm.txtDate->text(), units::shortDate(QDate(2026, 1, 1)));
    QTest::mouseClick(frm.cmdPrev, Qt::LeftButton);
    QTest::mouseClick(frm.cmdPrev, Qt::LeftButton);
    EXPECT_EQ(frm.txtDate->text(), units::shortDate(QDate(2025, 12, 30)));

    // The all-dates view is chosen first so that the last check can tell whether the button
    // switched the window to a single day.
    frm.optViewAll->click();
    ASSERT_FALSE(frm.showsSingleDate());
    frm.txtDate->setText(QStringLiteral("abc"));
    QTest::mouseClick(frm.cmdNext, Qt::LeftButton);
    EXPECT_EQ(frm.txtDate->text(), QStringLiteral("abc"));
    EXPECT_FALSE(frm.showsSingleDate()) << "the view stays";
}

TEST_F(DiaryWindowTest, TheAllDatesViewPutsEachGridOnItsFirstValueColumn)
{
    frmDiary& frm = openDiary();
    frm.optViewAll->click();
    EXPECT_EQ(frm.grdNotes->col(), 1);
    // Meals start further right than the others: column 3 holds the servings, after the date, the
    // meal type and the food.
    EXPECT_EQ(frm.grdMeals->col(), 3);
    EXPECT_EQ(frm.grdActivities->col(), 2);
    EXPECT_EQ(frm.grdMeasurements->col(), 1);
    // Column 0 is not where the all-dates view puts the grid, so finding 0 again after the switch
    // shows that the single-date view moved nothing.
    frm.grdMeals->setCol(0);
    frm.optViewSingle->click();
    EXPECT_EQ(frm.grdMeals->col(), 0) << "the single-date view leaves the columns";
    // The main window's call after its targets dialog re-applies the all-dates view.
    frm.optViewAll->click();
    // Moved away once more, so the 3 below can come from nothing but the direct call. The radio
    // button is already checked at this point.
    frm.grdMeals->setCol(0);
    frm.optViewAll_Click(true);
    EXPECT_EQ(frm.grdMeals->col(), 3);
    EXPECT_EQ(core::options().LastDiaryView, 1);
}

// Leaving the date box, the focus goes on where the user sent it, also on the pages whose work puts
// it into their first box: a reader is told of the control that has the keys. A day typed is shown;
// a box left as the window showed it changes nothing, and the all-dates view stays.
TEST_F(DiaryWindowTest, LeavingTheDateBoxLeavesTheFocusWhereTheUserSentIt)
{
    // Only this day gets measurements. That makes the enabled state of the chest box tell which
    // day is shown: enabled on Day, disabled on the day after.
    addMeasurements(Day, 34, 20);
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(3);
    ASSERT_TRUE(frm.txtChest1->hasFocus()) << "entering the page puts the focus into its first box";
    const struct {
        const char* door;
        // Carries the focus out of the date box. The last of the three moves the focus with a
        // mouse reason but sends no click, so the check box keeps its state.
        std::function<void()> leave;
        QWidget* reached;
    } doors[]{
        {"Tab", [&] { QTest::keyClick(frm.txtDate, Qt::Key_Tab); }, frm.cmdDate},
        {"Shift+Tab", [&] { QTest::keyClick(frm.txtDate, Qt::Key_Backtab); }, frm.optViewSingle},
        {"a click on the page", [&] { frm.chkBodyFat->setFocus(Qt::MouseFocusReason); }, frm.chkBodyFat},
    };
    for (const auto& door : doors) {
        // The untouched box goes first, then the typed day, so both rounds of a door start from
        // Day.
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(door.door) + (typed ? ", a day typed" : ", the box as it was"));
            frm.txtDate->setFocus();
            const QDate day = typed ? Day.addDays(1) : Day;
            if (typed) {
                frm.txtDate->selectAll();
                QTest::keyClicks(frm.txtDate, units::shortDate(day));
            }
            door.leave();
            // The page's habit of focusing its first box would show here as txtChest1 in place of
            // the widget the user went to.
            EXPECT_EQ(QApplication::focusWidget(), door.reached);
            EXPECT_EQ(frm.dateBoxDay(), day);
            EXPECT_EQ(frm.txtChest1->isEnabled(), !typed) << "the day's measurements shown";
            // Steps back from the typed day to Day, where the next door expects to begin.
            if (typed)
                frm.cmdPrev->click();
        }
    }

    // The second half repeats the doors without typing. Leaving the box must not count as asking
    // for its day, which would end the all-dates view.
    frm.optViewAll->click();
    for (const auto& door : doors) {
        SCOPED_TRACE(std::string("all dates, ") + door.door);
        frm.txtDate->setFocus();
        door.leave();
        EXPECT_TRUE(frm.optViewAll->isChecked()) << "passing through the box keeps the view";
        EXPECT_EQ(core::options().LastDiaryView, 1);
    }
}

TEST_F(DiaryWindowTest, LearnMoreExplainsNetCalories)
{
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(1);
    // The answer is arranged before the click, because a modal box holds up the click until it is
    // closed.
    responder.expectBox(QStringLiteral("About Net Calories"), platform::Answer::Ok);
    QTest::mouseClick(frm.pnlLearnMore, Qt::LeftButton);
    const QList<tests::ModalRecord> boxes = responder.records(tests::ModalRecord::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, platform::Icon::Information);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("Net Calories are the difference")));
    // The text is compared at its start, at one paragraph break and at its end; the wording in
    // between is left free.
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Calories Out\n\nCalories In = ")));
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("based on your daily nutritional targets.")));
}

TEST_F(DiaryWindowTest, AnEditedWaistGivesTheBodyFatWhenAskedFor)
{
    // The calculation needs a weight from Day or earlier, so this one is dated two days before.
    addWeight(Day.addDays(-2), 180);
    addMeasurements(Day, 34, 20);
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(3);
    frm.chkBodyFat->setChecked(true);

    // Tabbing through the waist without a change leaves the body fat.
    frm.txtWaist1->setFocus();
    QTest::keyClick(frm.txtWaist1, Qt::Key_Tab);
    // The fallback of -1 makes text that cannot be read as a number fail the comparison.
    EXPECT_EQ(units::parseNumber(frm.txtBodyFat1->text()).value_or(-1), 20);

    retype(frm.txtWaist1, QStringLiteral("33"));
    // The calculation returns a fraction while the box shows per cent: a fraction of 0.2 would be
    // shown as 20.
    const double expected = core::CalcBodyFat(33, 0, 0, Day).fraction * 100;
    // Stops the test if the calculation gave nothing, since the comparison below would then prove
    // little.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(frm.txtBodyFat1->text(), units::formatNumber(expected, QStringLiteral("Fixed")));

    frm.chkBodyFat->setChecked(false);
    const QString before = frm.txtBodyFat1->text();
    retype(frm.txtWaist1, QStringLiteral("32"));
    EXPECT_EQ(frm.txtBodyFat1->text(), before);
    frm.close();
    // Read after the window has closed, so the row holds its final state: waist 32 beside the body
    // fat worked out for 33, because the check box was off for the second edit.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Waist FROM measurements WHERE RecordID = 1 AND PersonID = 3")).toDouble(), 32);
    // The box holds rounded text. Rounding to two decimals can shift the value by up to 0.005, and
    // 0.006 leaves just enough room for that.
    EXPECT_NEAR(scalar(QStringLiteral("SELECT BodyFat FROM measurements WHERE RecordID = 1 AND PersonID = 3")).toDouble(), expected, 0.006);
}

// A waist that is no number, or a day before the profile's first weight, gives no body fat: the
// stored one stays.
TEST_F(DiaryWindowTest, ABodyFatThatCannotBeWorkedOutIsLeftAsItWas)
{
    struct Case {
        const char* waist;
        QDate weighed;
    };
    // Each case has one cause only: "abc" comes with a usable weight, and the valid 33 comes with
    // a first weight two days too late.
    const Case cases[] = {{"abc", Day.addDays(-2)}, {"33", Day.addDays(2)}};
    for (const Case& c : cases) {
        // Both tables are emptied so that a round sees its own weight alone and can use record 1
        // again.
        exec(QStringLiteral("DELETE FROM weight_loss"));
        exec(QStringLiteral("DELETE FROM measurements"));
        addWeight(c.weighed, 180);
        addMeasurements(Day, 34, 20);
        frmDiary& frm = openDiary();
        frm.SSTab1->setCurrentIndex(3);
        frm.chkBodyFat->setChecked(true);
        // Only the text that is no number brings up a message; the missing weight passes without
        // one.
        if (QLatin1String(c.waist) == QLatin1String("abc"))
            responder.expectBox(QStringLiteral("Invalid Entry"), platform::Answer::Ok);
        retype(frm.txtWaist1, QString::fromLatin1(c.waist));
        EXPECT_EQ(units::parseNumber(frm.txtBodyFat1->text()).value_or(-1), 20) << c.waist;
        frm.close();
        EXPECT_EQ(scalar(QStringLiteral("SELECT BodyFat FROM measurements WHERE RecordID = 1 AND PersonID = 3")).toDouble(),
                  20)
            << c.waist;
        // openDiary builds the new window before it lets go of the old one. Resetting here makes
        // sure the old window is gone before the next round changes the tables.
        diary.reset();
    }
}

TEST_F(DiaryWindowTest, TheWatersUpperArrowAddsAGlassAndEachStepIsStored)
{
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(1);
    // True stands for the upper arrow. The count goes from 0 to 1 to 2, and the later click with
    // false takes it back to 1.
    clickArrow(*frm.sclWater, true);
    clickArrow(*frm.sclWater, true);
    EXPECT_EQ(frm.txtWater->text(), QStringLiteral("2"));
    EXPECT_EQ(storedWater(Day), 2) << "stored at each step, not when the day changes";
    clickArrow(*frm.sclWater, false);
    EXPECT_EQ(frm.txtWater->text(), QStringLiteral("1"));
    EXPECT_EQ(storedWater(Day), 1);
}

TEST_F(DiaryWindowTest, EachMeasurementBoxShowsItsPicture)
{
    // Without a row for the day the measurement boxes are disabled, and a disabled box cannot take
    // the focus.
    addMeasurements(Day, 34, 20);
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(3);
    // Body fat comes last on purpose. Its picture, 0, is also the one shown at the start, so it
    // proves something only after the waist has set 4.
    const std::pair<QLineEdit*, int> boxes[] = {{frm.txtCalf1, 7}, {frm.txtChest1, 1}, {frm.txtHips1, 5},
                                                {frm.txtBicep1, 2}, {frm.txtForearm1, 3}, {frm.txtThigh1, 6},
                                                {frm.txtWaist1, 4}, {frm.txtBodyFat1, 0}};
    for (const auto& [box, picture] : boxes) {
        box->setFocus();
        EXPECT_EQ(frm.bodyPictureIndex(), picture) << box->objectName().toStdString();
    }
}

TEST_F(DiaryWindowTest, AnyOtherGenderSeesTheWomansPictures)
{
    addMeasurements(Day, 34, 20);
    // Gender 1 has the man's pictures. Trying 0 as well as 2 shows that the woman's pictures are
    // the fallback and not tied to one value.
    for (const char* gender : {"2", "0"}) {
        exec(QStringLiteral("UPDATE people SET GenderID = %1 WHERE PersonID = 3").arg(QLatin1String(gender)));
        frmDiary& frm = openDiary();
        frm.SSTab1->setCurrentIndex(3);
        frm.txtCalf1->setFocus();
        EXPECT_EQ(frm.picBody->pixmap().toImage(), shippedPicture("body_woman_7.gif")) << gender;
    }
}

TEST_F(DiaryWindowTest, AClearedWaterCountBecomesZero)
{
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(1);
    frm.txtWater->setFocus();
    frm.txtWater->selectAll();
    // Delete leaves the box empty; the zero is filled in when Tab leaves it.
    QTest::keyClick(frm.txtWater, Qt::Key_Delete);
    QTest::keyClick(frm.txtWater, Qt::Key_Tab);
    EXPECT_EQ(frm.txtWater->text(), QStringLiteral("0"));
}

TEST_F(DiaryWindowTest, ADateCellTakesBackItsDayForTextThatIsNoDate)
{
    addMeal(1, Day, 1);
    // 1 is the value the all-dates view leaves in the options. Set before the window is built, it
    // takes the place of a click on that view.
    core::options().LastDiaryView = 1;
    frmDiary& frm = openDiary();
    frm.SSTab1->setCurrentIndex(1);
    platform::DataGrid* grid = frm.grdMeals;
    ASSERT_EQ(frm.datMeals->recordset().recordCount(), 1);
    // The second text can be read as a time but names no day, so it must be turned down just like
    // a plain word.
    for (const QString& text : {QStringLiteral("hello"), QStringLiteral("12:00")}) {
        grid->setFocus();
        grid->setCol(0);
        grid->activeCell().setText(text);
        // On this grid, update() writes the edited row to the table; it is not the widget's
        // repaint call. The query below depends on it.
        grid->update();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ThisDate FROM meals WHERE RecordID = 1 AND PersonID = 3")).toDate(), Day) << text.toStdString();
        EXPECT_EQ(grid->column(0).value().toDate(), Day);
    }
    grid->setCol(0);
    // A proper date goes the same way and is stored, which shows that the cell refuses bad text
    // and not every edit.
    grid->activeCell().setText(units::shortDate(Day.addDays(1)));
    grid->update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ThisDate FROM meals WHERE RecordID = 1 AND PersonID = 3")).toDate(), Day.addDays(1));
}

TEST_F(DiaryWindowTest, TheDesignLaysOutOverTheShippedLayoutsAtEverySize)
{
    core::MainState& state = core::mainState();
    // Design, current and last sizes start out equal, so the layout begins unscaled.
    state.DesignViewWidth = 7545;
    state.DesignViewHeight = 5205;
    state.ViewAreaWidth = 7545;
    state.ViewAreaHeight = 5205;
    state.LastViewWidth = 7545;
    state.LastViewHeight = 5205;
    frmDiary& frm = openDiary();
    journal::ControlPlaces& p = frm.places;
    for (bool allDates : {false, true}) {
        if (allDates)
            frm.optViewAll->click();
        // The layout works from the view area in the shared state, not from the widget's size, so
        // the test sets the area and calls Form_Resize itself.
        state.ViewAreaWidth = 11000;
        state.ViewAreaHeight = 7600;
        frm.Form_Resize();
        EXPECT_DOUBLE_EQ(p.width(frm.grdMeals), p.width(frm.SSTab1) - 300);
        EXPECT_DOUBLE_EQ(p.bottom(frm.grdMeals), p.height(frm.SSTab1) - 975);
        EXPECT_DOUBLE_EQ(p.right(frm.cmdHelp), p.right(frm.SSTab1));
        EXPECT_DOUBLE_EQ(p.right(frm.cmdPlannedMeals), p.right(frm.grdMeals));
        EXPECT_DOUBLE_EQ(p.right(frm.grdMealTotals), p.right(frm.grdMeals) - journal::scrollBarAllowance());
        state.ViewAreaWidth = 7545;
        state.ViewAreaHeight = 5205;
        frm.Form_Resize();
        // Back at the design area the tab control is again 7545 - 240 = 7305 wide, so growing and
        // shrinking leaves no drift beyond floating-point error.
        EXPECT_NEAR(p.width(frm.SSTab1), 7305, 1e-6);
        EXPECT_TRUE(journal::FixGridWidths(frm));
    }
    // The totals rows show no column headers: their one row fits their height.
    for (platform::DataGrid* totals : {frm.grdMealTotals, frm.grdMealTargets})
        EXPECT_LE(totals->rowTop(0) + totals->rowHeight(), p.height(totals)) << totals->objectName().toStdString();
    // Catches a failure that was written to the log during the layout without upsetting any of the
    // measurements above.
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join(QLatin1Char(10)).toStdString();
}

} // namespace
