// The layout rules the journal, the quick journal and the planner share, on a bare window that
// carries the controls of the contract at designed places.
#include "core/MainState.h"
#include "core/Options.h"
#include "journal/JournalLayout.h"
#include "journal/JournalWindow.h"
#include "platform/DataGrid.h"
#include "core/Logs.h"
#include "support/TempFolders.h"
#include "units/Rounding.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using journal::JournalKind;
using platform::DataGrid;
using platform::GridColumnProps;

// Plays both parts the layout code needs: the QWidget that owns the controls, and the
// JournalWindow whose pointers the layout functions work through. No layout file or data is
// loaded, so the places and column widths set by the constructor are the whole starting state, and
// the numbers the tests expect can be worked out from them.
class LayoutWindow : public QWidget, public journal::JournalWindow {
public:
    // Builds the controls in stages by kind. The quick journal leaves after its Close button, the
    // planner after the targets row and the Help and Tips buttons, and the journal alone goes on
    // to the notes grid and the measurements page. A control added below a return is therefore
    // missing from the kinds that leave there.
    explicit LayoutWindow(JournalKind kind) : JournalWindow(kind)
    {
        setObjectName(formName());
        // Has to come before the pages, because page() hands each new widget to this tab control.
        SSTab1 = new QTabWidget(this);
        QWidget* notes = page(QStringLiteral("Notes"));
        QWidget* meals = page(QStringLiteral("Meals"));
        QWidget* exercises = page(QStringLiteral("Exercises"));
        // Stays null for the planner and the quick journal; the lines that use it stand after both
        // early returns.
        QWidget* measurements = kind == JournalKind::Journal ? page(QStringLiteral("Measurements")) : nullptr;
        // Places are left, top, width and height in twips. The tab's right edge is thus 120 + 9000
        // = 9120, the edge the Help button is checked against later.
        places.place(SSTab1, {120, 480, 9000, 5400});
        // The visible columns add up to 900 + 1000 + 2500 + 800 + 900 = 6100; the hidden RecordID
        // must not count. The width of 8700 already equals the tab's 9000 less the 300 that the
        // resize pass leaves for this grid.
        grdMeals = grid(meals, {120, 840, 8700, 3000},
                        {{"ThisDate", 900, true}, {"MealType", 1000, true}, {"Meal", 2500, true},
                         {"RecordID", 700, false}, {"Servings", 800, true}, {"Calories", 900, true}});
        // All five columns are visible and add up to 5700, the sum the grid width tests rely on.
        grdActivities = grid(exercises, {120, 840, 8700, 3000},
                             {{"ThisDate", 900, true}, {"Activity", 2400, true}, {"Minutes", 800, true},
                              {"Calories", 900, true}, {"Weight", 700, true}});
        cmdNewMeal = button(meals, 1100);
        cmdDeleteMeal = button(meals, 1100);
        cmdPlannedMeals = kind == JournalKind::Planner ? nullptr : button(meals, 1600);
        cmdNewActivity = button(exercises, 1100);
        cmdDeleteActivity = button(exercises, 1100);
        grdMealTotals = grid(meals, {0, 0, 5000, 255}, {{"Calories", 900, true}});
        lblTotalsMeals = label(meals, {0, 0, 1800, 255});
        lblMinutes = label(exercises, {0, 0, 800, 255});
        lblCaloriesActivities = label(exercises, {0, 0, 800, 255});
        lblTotalsActivities = label(exercises, {0, 0, 1500, 255});
        pnlNotes = new QWidget(notes);
        places.place(pnlNotes, {120, 840, 4000, 3000});
        // A sibling of the panel and not its child, so both have page coordinates. It lies 15
        // twips inside the panel on each side: 120 + 15 = 135, 840 + 15 = 855, 4000 - 30 = 3970
        // and 3000 - 30 = 2970.
        txtNotes = new QPlainTextEdit(notes);
        places.place(txtNotes, {135, 855, 3970, 2970});
        cmdNewNote = button(notes, 1100);
        cmdDeleteNote = button(notes, 1100);
        if (kind == JournalKind::QuickJournal) {
            cmdClose = button(this, 1100);
            return;
        }
        grdMealTargets = grid(meals, {0, 0, 5000, 255}, {{"Calories", 900, true}});
        lblTotalsMeals1 = label(meals, {0, 0, 2400, 255});
        cmdHelp = button(this, 1000);
        cmdTips = button(this, 1100);
        if (kind != JournalKind::Journal)
            return;
        grdNotes = grid(notes, {120, 840, 8700, 3000}, {{"ThisDate", 900, true}, {"Notes", 6000, true}});
        grdMeasurements = grid(measurements, {120, 840, 8700, 3000},
                               {{"ThisDate", 900, true}, {"Chest", 800, true}, {"Waist", 800, true},
                                {"RecordID", 500, false}});
        lblTotalsMeals2 = label(meals, {0, 0, 3000, 255});
        pnlLearnMore = label(meals, {0, 0, 1000, 255});
        lblTotalsActivities2 = label(exercises, {0, 0, 3000, 255});
        pnlMeasurements = new QWidget(measurements);
        places.place(pnlMeasurements, {300, 700, 6000, 3600});
        chkBodyFat = new QCheckBox(measurements);
        places.place(chkBodyFat, {4000, 4500, 3000, 255});
        pnlBodyTotals1 = new QWidget(measurements);
        places.place(pnlBodyTotals1, {120, 3840, 8700, 300});
        pnlBodyTotals2 = label(pnlBodyTotals1, {0, 0, 900, 300});
        // The index is that of the grid column the label belongs to: 1 for Chest, 2 for Waist.
        // Column 0, the date, has pnlBodyTotals2 instead.
        for (int j = 1; j <= 2; ++j)
            lblBodyTotals[std::size_t(j)] = label(pnlBodyTotals1, {0, 0, 800, 300});
    }

    QWidget* form() override { return this; }

    struct Column {
        const char* name;
        double width;
        bool visible;
    };

private:
    QWidget* page(const QString& caption)
    {
        auto* widget = new QWidget(SSTab1);
        SSTab1->addTab(widget, caption);
        return widget;
    }
    // Hidden columns are added like the others and take an index of their own: RecordID is column
    // 3 of both the meals and the measurements grid. The layout has to skip it by its visibility.
    DataGrid* grid(QWidget* parent, const QRectF& place, std::initializer_list<Column> columns)
    {
        auto* grid = new DataGrid(parent);
        for (const Column& c : columns) {
            GridColumnProps props = GridColumnProps::make(QLatin1String(c.name), {}, QLatin1String(c.name), c.width);
            props.visible = c.visible;
            grid->columns().add(props);
        }
        places.place(grid, place);
        return grid;
    }
    // Only the width differs between buttons. They start on top of each other at left 0, so a
    // button that the layout pass forgets is easy to tell from one it has placed.
    QPushButton* button(QWidget* parent, double width)
    {
        auto* button = new QPushButton(parent);
        places.place(button, {0, 120, width, 360});
        return button;
    }
    QLabel* label(QWidget* parent, const QRectF& place)
    {
        auto* label = new QLabel(parent);
        places.place(label, place);
        return label;
    }
};

// The grid allowance of the journal and the planner, and the meal rule's threshold.
double journalAllowance() { return double(units::roundToLong(journal::scrollBarAllowance() + 330)); }

// Takes the width of each column in index order without looking at its visibility. The tests call
// it on the exercise grid, where the design hides none.
std::vector<double> visibleWidths(const DataGrid& grid)
{
    std::vector<double> widths;
    for (int i = 0; i < grid.columns().count(); ++i)
        widths.push_back(grid.columns()[i].width());
    return widths;
}

// Each test in a data folder of its own, with the error log on.
class JournalLayoutTest : public ::testing::Test {
protected:
    // The main state and the options outlive a single test, so what the layout reads from them is
    // set again here. The last view size is not: a test that calls ResizeControls sets it first
    // with setLastView(). The folders member is constructed before this runs, so the log path is
    // asked for with the test's folders in place.
    void SetUp() override
    {
        core::mainState().ErrorLogPath = core::errorLogFile();
        core::MainState& state = core::mainState();
        // Design size and view size start out equal, which makes the scale 1 until a test calls
        // setView().
        state.DesignViewWidth = 9000;
        state.DesignViewHeight = 6000;
        setView(9000, 6000);
        // With view 2 the exercise totals label starts at column 1; ExerciseTotalsFollowTheView
        // changes it to 1 to see the label start at column 0.
        core::options().LastDiaryView = 2;
        core::options().LastPlannerView = 2;
    }
    // Empty parts are dropped, so the line end after the last entry does not count as a line, and
    // the size of the list is the number of entries.
    static QStringList errorLogLines()
    {
        const QString log = QString::fromUtf8(testsupport::readFile(core::errorLogFile()));
        return log.split(QLatin1Char(10), Qt::SkipEmptyParts);
    }
    static void setView(int width, int height)
    {
        core::mainState().ViewAreaWidth = width;
        core::mainState().ViewAreaHeight = height;
    }
    // Sets the size the controls are taken to be laid out for. ResizeControls scales by last size
    // over current size and then stores the current one here.
    static void setLastView(int width, int height)
    {
        core::mainState().LastViewWidth = width;
        core::mainState().LastViewHeight = height;
    }

    testsupport::TempFolders folders{testsupport::TempFolders::Shipped::Temporary};
};

// The ratio is old size over new size, so places are divided by it: 9000 / 12000 = 0.75 and 6000 /
// 4000 = 1.5. A new width or height of zero gives no ratio at all, as there is nothing to divide
// by.
TEST(JournalLayoutRules, RatiosAndHiddenPageOffset)
{
    EXPECT_FALSE(journal::scaleRatios(9000, 6000, 0, 6000));
    EXPECT_FALSE(journal::scaleRatios(9000, 6000, 9000, 0));
    const auto r = journal::scaleRatios(9000, 6000, 12000, 4000);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->x, 0.75);
    EXPECT_DOUBLE_EQ(r->y, 1.5);
    // 300 / 0.75 = 400. For a hidden page the offset must be taken off before the division and put
    // back after it; dividing the raw -74700 would move the control far from its place.
    EXPECT_DOUBLE_EQ(journal::scaledLeft(300, 0.75), 400);
    // A control of a page not shown stays 75000 twips left of where its scaled place is.
    EXPECT_DOUBLE_EQ(journal::scaledLeft(300 - 75000, 0.75), 400 - 75000);
}

TEST_F(JournalLayoutTest, SameViewSizeScalesNothingButAlignsTheHelpButtons)
{
    LayoutWindow frm(JournalKind::Journal);
    setLastView(9000, 6000);
    const std::vector<double> activities = visibleWidths(*frm.grdActivities);
    journal::ResizeControls(frm);
    EXPECT_EQ(frm.places.of(frm.SSTab1), QRectF(120, 480, 9000, 5400));
    EXPECT_EQ(frm.places.width(frm.grdMeals), 8700);
    EXPECT_EQ(visibleWidths(*frm.grdActivities), activities);
    // The help buttons are aligned even when nothing is scaled: Help ends at the tab's right edge,
    // 120 + 9000, and Tips ends 120 twips before Help begins.
    EXPECT_EQ(frm.places.right(frm.cmdHelp), 9120);
    EXPECT_EQ(frm.places.right(frm.cmdTips), frm.places.left(frm.cmdHelp) - 120);
}

// Both ratios are 0.75 here (9000 / 12000 and 6000 / 8000), so a scaled size is the design size
// divided by 0.75. The tab grows from 9000 by 5400 to 12000 by 7200 and keeps its left and top.
TEST_F(JournalLayoutTest, FirstPassInALargerViewScalesTheDesign)
{
    LayoutWindow frm(JournalKind::Journal);
    setLastView(9000, 6000);
    setView(12000, 8000);
    journal::ResizeControls(frm);
    journal::ControlPlaces& p = frm.places;
    EXPECT_EQ(p.of(frm.SSTab1), QRectF(120, 480, 12000, 7200));
    // The pass stores the view it has laid out for. Without that the next pass would scale from
    // the old size a second time.
    EXPECT_EQ(core::mainState().LastViewWidth, 12000);
    EXPECT_EQ(core::mainState().LastViewHeight, 8000);
    // Grids stretched to the tab with their fixed margins.
    EXPECT_DOUBLE_EQ(p.width(frm.grdMeals), 12000 - 300);
    // Grid sizes are taken from the new tab and not scaled: 7200 - 975 = 6225 here, whereas the
    // design bottom of 3840 divided by 0.75 would be 5120. Each grid has margins of its own.
    EXPECT_DOUBLE_EQ(p.bottom(frm.grdMeals), 7200 - 975);
    EXPECT_DOUBLE_EQ(p.width(frm.grdActivities), 12000 - 300);
    EXPECT_DOUBLE_EQ(p.bottom(frm.grdActivities), 7200 - 660);
    EXPECT_DOUBLE_EQ(p.width(frm.grdMeasurements), 12000 - 480);
    EXPECT_DOUBLE_EQ(p.bottom(frm.grdMeasurements), 7200 - 765);
    EXPECT_DOUBLE_EQ(p.width(frm.grdNotes), 12000 - 480);
    EXPECT_DOUBLE_EQ(p.bottom(frm.grdNotes), 7200 - 480);
    // Exercise, notes and measurement columns scale; of the meal columns only the food column grows,
    // of the notes' the text takes what the date leaves.
    EXPECT_DOUBLE_EQ(frm.grdActivities->column(1).width(), 3200);
    // The date column scales to 1200. The text column gets the rest of the grid's 11520 after the
    // allowance and those 1200, so the two columns fill the grid.
    EXPECT_DOUBLE_EQ(frm.grdNotes->column(0).width(), 900 / 0.75);
    EXPECT_DOUBLE_EQ(frm.grdNotes->column(1).width(), 11520 - journalAllowance() - 900 / 0.75);
    EXPECT_DOUBLE_EQ(frm.grdMeasurements->column(1).width(), 800 / 0.75);
    EXPECT_DOUBLE_EQ(frm.grdMeasurements->column(3).width(), 500); // hidden
    EXPECT_DOUBLE_EQ(frm.grdMeals->column(0).width(), 900);
    // The hidden RecordID is left out of the sum of 6100. What the grid's 11700 has left after the
    // columns and the allowance all goes to the food column; the total is rounded to a whole
    // number before the subtraction, and the expected value must do the same.
    const double columns = 900 + 1000 + 2500 + 800 + 900;
    const double total = double(units::roundToLong(columns + journal::scrollBarAllowance() + 330));
    EXPECT_DOUBLE_EQ(frm.grdMeals->column(QStringLiteral("Meal")).width(), 2500 + (11700 - total));
    // Panels and the measurement totals.
    EXPECT_DOUBLE_EQ(p.width(frm.pnlNotes), 4000 / 0.75);
    EXPECT_DOUBLE_EQ(p.height(frm.pnlNotes), 3000 / 0.75);
    EXPECT_DOUBLE_EQ(p.left(frm.chkBodyFat), 4000 / 0.75);
    EXPECT_DOUBLE_EQ(p.top(frm.chkBodyFat), 4500 / 0.75);
    // The body totals row scales its top only; its left stays at 120, in line with the grid above
    // it, while the check box scales in both directions.
    EXPECT_DOUBLE_EQ(p.top(frm.pnlBodyTotals1), 3840 / 0.75);
    EXPECT_DOUBLE_EQ(p.left(frm.pnlBodyTotals1), 120);
    EXPECT_EQ(p.right(frm.cmdHelp), 12120);
}

// The way back uses the ratio 12000 / 9000, so 12000 becomes 9000 again and the Activity column
// goes from 3200 to 2400. Two divisions leave a rounding error, hence the tolerance of 1e-6.
TEST_F(JournalLayoutTest, LargerThenBackRestoresAllButTheGainedFoodColumn)
{
    LayoutWindow frm(JournalKind::Journal);
    setLastView(9000, 6000);
    const std::vector<double> activities = visibleWidths(*frm.grdActivities);
    setView(12000, 8000);
    journal::ResizeControls(frm);
    const double gained = frm.grdMeals->column(QStringLiteral("Meal")).width();
    // Without a gain on the way up, the last check would hold for a column that was never touched.
    ASSERT_GT(gained, 2500);
    setView(9000, 6000);
    journal::ResizeControls(frm);
    EXPECT_NEAR(frm.places.width(frm.SSTab1), 9000, 1e-6);
    EXPECT_NEAR(frm.places.height(frm.SSTab1), 5400, 1e-6);
    EXPECT_NEAR(frm.places.width(frm.grdMeals), 8700, 1e-6);
    const std::vector<double> back = visibleWidths(*frm.grdActivities);
    for (std::size_t i = 0; i < back.size(); ++i)
        EXPECT_NEAR(back[i], activities[i], 1e-6);
    EXPECT_DOUBLE_EQ(frm.grdMeals->column(QStringLiteral("Meal")).width(), gained);
}

// A grid of 3000 is narrower than its 6100 of visible columns, so the space left over is negative.
// The column keeps its 2500 instead of taking on the difference.
TEST_F(JournalLayoutTest, TheFoodColumnNeverShrinks)
{
    LayoutWindow frm(JournalKind::Journal);
    frm.places.setWidth(frm.grdMeals, 3000);
    journal::fitMealColumn(frm);
    EXPECT_DOUBLE_EQ(frm.grdMeals->column(QStringLiteral("Meal")).width(), 2500);
}

TEST_F(JournalLayoutTest, PlannerKeepsItsHelpButtonsAndHasNoJournalPanels)
{
    LayoutWindow frm(JournalKind::Planner);
    const QRectF help = frm.places.of(frm.cmdHelp);
    setLastView(9000, 6000);
    setView(12000, 8000);
    journal::ResizeControls(frm);
    // Unlike the journal, the planner leaves the Help button where the design put it, while its
    // grids and exercise columns scale by the same 0.75.
    EXPECT_EQ(frm.places.of(frm.cmdHelp), help);
    EXPECT_DOUBLE_EQ(frm.places.width(frm.grdMeals), 11700);
    EXPECT_DOUBLE_EQ(frm.grdActivities->column(1).width(), 3200);
    // The planner's notes panel (the test window has one) is no control of its rules.
    EXPECT_DOUBLE_EQ(frm.places.width(frm.pnlNotes), 4000);
}

// No last view is set for this test: the widths go from the design view of SetUp() to the current
// one. With both at 9000 nothing changes; at 12000 the Activity column becomes 2400 / 0.75 = 3200.
TEST_F(JournalLayoutTest, ANewViewBringsTheExerciseColumnsToTheViewWidth)
{
    LayoutWindow frm(JournalKind::Journal);
    const std::vector<double> design = visibleWidths(*frm.grdActivities);
    journal::FitViewColumns(frm);
    EXPECT_EQ(visibleWidths(*frm.grdActivities), design);
    setView(12000, 8000);
    journal::FitViewColumns(frm);
    EXPECT_DOUBLE_EQ(frm.grdActivities->column(1).width(), 3200);
}

TEST_F(JournalLayoutTest, FittedGridsAreAsWideAsTheirColumnsAndNotesFitTheirGrid)
{
    LayoutWindow frm(JournalKind::Journal);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    const double allowance = journalAllowance();
    EXPECT_DOUBLE_EQ(frm.places.width(frm.grdActivities), 900 + 2400 + 800 + 900 + 700 + allowance);
    // The notes grid keeps its width: its text takes what the date leaves, never less than 1500.
    EXPECT_DOUBLE_EQ(frm.places.width(frm.grdNotes), 8700);
    EXPECT_DOUBLE_EQ(frm.grdNotes->column(1).width(), 8700 - 900 - allowance);
    // Only visible columns count: 900 + 800 + 800 without the hidden 500 of RecordID.
    EXPECT_DOUBLE_EQ(frm.places.width(frm.grdMeasurements), 900 + 800 + 800 + allowance);
    EXPECT_DOUBLE_EQ(frm.places.width(frm.grdMeals), 8700); // keeps the width of the resize pass
    // 2000 less the date's 900 leaves at most 1100 for the text, so the lower limit of 1500 takes
    // effect and the columns become wider than the grid.
    frm.places.setWidth(frm.grdNotes, 2000);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    EXPECT_DOUBLE_EQ(frm.grdNotes->column(1).width(), 1500);
    // Hiding every column leaves the allowance.
    for (int i = 0; i < frm.grdActivities->columns().count(); ++i)
        frm.grdActivities->column(i).setVisible(false);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    EXPECT_DOUBLE_EQ(frm.places.width(frm.grdActivities), allowance);
}

TEST_F(JournalLayoutTest, QuickJournalGridIsFifteenTwipsNarrower)
{
    LayoutWindow journalWindow(JournalKind::Journal);
    LayoutWindow quick(JournalKind::QuickJournal);
    ASSERT_TRUE(journal::FixGridWidths(journalWindow));
    ASSERT_TRUE(journal::FixGridWidths(quick));
    const double sb = journal::scrollBarAllowance();
    EXPECT_DOUBLE_EQ(quick.places.width(quick.grdActivities), 5700 + sb + 315);
    // The journal rounds its width to a whole number and the quick journal does not, so the
    // difference of 330 - 315 = 15 can be off by up to half a twip.
    EXPECT_NEAR(journalWindow.places.width(journalWindow.grdActivities) - quick.places.width(quick.grdActivities), 15, 0.5);
}

TEST_F(JournalLayoutTest, MealsPageHangsOffTheFoodColumn)
{
    LayoutWindow frm(JournalKind::Journal);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    journal::ControlPlaces& p = frm.places;
    const platform::GridColumn& meal = frm.grdMeals->column(QStringLiteral("Meal"));
    // Right edge of the food column in page coordinates: a column's left counts from the grid, so
    // the grid's own left is added. The totals row starts here and the label before it ends 15
    // twips past it.
    const double x = p.left(frm.grdMeals) + meal.left() + meal.width();
    const double sb = journal::scrollBarAllowance();
    EXPECT_DOUBLE_EQ(p.left(frm.grdMealTotals), x);
    EXPECT_DOUBLE_EQ(p.top(frm.grdMealTotals), p.bottom(frm.grdMeals));
    EXPECT_DOUBLE_EQ(p.right(frm.grdMealTotals), p.right(frm.grdMeals) - sb);
    EXPECT_DOUBLE_EQ(p.top(frm.grdMealTargets), p.bottom(frm.grdMealTotals) - 15);
    EXPECT_DOUBLE_EQ(p.right(frm.grdMealTargets), p.right(frm.grdMeals) - sb);
    EXPECT_DOUBLE_EQ(p.right(frm.lblTotalsMeals), x + 15);
    EXPECT_DOUBLE_EQ(p.top(frm.lblTotalsMeals1), p.bottom(frm.lblTotalsMeals) - 15);
    EXPECT_DOUBLE_EQ(p.right(frm.pnlLearnMore), p.right(frm.grdMeals));
    EXPECT_DOUBLE_EQ(p.right(frm.lblTotalsMeals2), p.left(frm.pnlLearnMore) - 60);
    // The buttons, right to left from the grid's right edge, 105 twips apart.
    EXPECT_DOUBLE_EQ(p.right(frm.cmdPlannedMeals), p.right(frm.grdMeals));
    // With the grid ending at 120 + 8700 = 8820, Planned Meals (1600 wide) begins at 7220, Delete
    // ends at 7115 and begins at 6015, and New ends at 5910. Each button depends on the one to its
    // right, which must be placed first.
    EXPECT_DOUBLE_EQ(p.right(frm.cmdDeleteMeal), p.left(frm.cmdPlannedMeals) - 105);
    EXPECT_DOUBLE_EQ(p.right(frm.cmdNewMeal), p.left(frm.cmdDeleteMeal) - 105);
    EXPECT_DOUBLE_EQ(p.top(frm.cmdNewMeal), 120);
    // The quick journal's totals label stands 15 twips higher.
    LayoutWindow quick(JournalKind::QuickJournal);
    ASSERT_TRUE(journal::FixGridWidths(quick));
    EXPECT_DOUBLE_EQ(quick.places.top(quick.lblTotalsMeals), quick.places.top(quick.grdMealTotals) - 15);
    // Hiding a column left of the food column moves the totals with the food column's edge.
    frm.grdMeals->column(0).setVisible(false);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    // The column is held by reference, so its left is read anew after the pass and is smaller now
    // that the date column is hidden.
    EXPECT_DOUBLE_EQ(p.left(frm.grdMealTotals), p.left(frm.grdMeals) + meal.left() + meal.width());
    EXPECT_LT(p.left(frm.grdMealTotals), x);
    EXPECT_DOUBLE_EQ(p.width(frm.grdMeals), 8700);
}

TEST_F(JournalLayoutTest, ExerciseTotalsFollowTheView)
{
    LayoutWindow frm(JournalKind::Journal);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    journal::ControlPlaces& p = frm.places;
    DataGrid* grid = frm.grdActivities;
    const double left = p.left(grid);
    EXPECT_DOUBLE_EQ(p.left(frm.lblMinutes), left + grid->column(2).left());
    EXPECT_DOUBLE_EQ(p.top(frm.lblMinutes), p.bottom(grid) - 15);
    // The column's 800 plus 15: each label reaches 15 twips into the next, which is why the
    // calories label starts at the right edge of this one less 15.
    EXPECT_DOUBLE_EQ(p.width(frm.lblMinutes), 815);
    EXPECT_DOUBLE_EQ(p.left(frm.lblCaloriesActivities), p.right(frm.lblMinutes) - 15);
    // Spans the Calories and Weight columns together.
    EXPECT_DOUBLE_EQ(p.width(frm.lblCaloriesActivities), 900 + 700 + 15);
    EXPECT_DOUBLE_EQ(p.left(frm.lblTotalsActivities), left + grid->column(1).left());
    EXPECT_DOUBLE_EQ(p.width(frm.lblTotalsActivities), 2415);
    EXPECT_DOUBLE_EQ(p.top(frm.lblTotalsActivities2), p.bottom(frm.lblTotalsActivities) + 45);
    EXPECT_DOUBLE_EQ(p.right(frm.lblTotalsActivities2), p.right(grid));
    // In view 1 the label also covers the date column, so it starts at column 0 and its width
    // grows from 2415 to 900 + 2400 + 15 = 3315.
    core::options().LastDiaryView = 1;
    ASSERT_TRUE(journal::FixGridWidths(frm));
    EXPECT_DOUBLE_EQ(p.left(frm.lblTotalsActivities), left + grid->column(0).left());
    EXPECT_DOUBLE_EQ(p.width(frm.lblTotalsActivities), 900 + 2400 + 15);
}

TEST_F(JournalLayoutTest, MeasurementPanelIsCentredAlsoOnAHiddenPage)
{
    LayoutWindow frm(JournalKind::Journal);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    journal::ControlPlaces& p = frm.places;
    EXPECT_DOUBLE_EQ(p.left(frm.pnlMeasurements), (9000 - 6000) / 2.0);
    EXPECT_DOUBLE_EQ(p.top(frm.pnlMeasurements), (5400 - 3600) / 2.0);
    // A left this far below zero is how a control on a page not shown looks. The pass centres it
    // as if it were shown and keeps the offset: 1500 - 75000 = -73500.
    p.setLeft(frm.pnlMeasurements, -74000);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    EXPECT_DOUBLE_EQ(p.left(frm.pnlMeasurements), 1500 - 75000);
    // The body totals under the grid, their labels over the columns.
    EXPECT_EQ(p.of(frm.pnlBodyTotals1), QRectF(120, p.bottom(frm.grdMeasurements), p.width(frm.grdMeasurements), 300));
    EXPECT_DOUBLE_EQ(p.top(frm.chkBodyFat), p.bottom(frm.pnlBodyTotals1) + 30);
    EXPECT_DOUBLE_EQ(p.right(frm.chkBodyFat), p.right(frm.grdMeasurements));
    // The labels live inside pnlBodyTotals1, whose left equals the grid's. A column's left can
    // therefore be used as it is, without adding the 120.
    EXPECT_DOUBLE_EQ(p.left(frm.lblBodyTotals[2]), frm.grdMeasurements->column(2).left());
    EXPECT_DOUBLE_EQ(p.width(frm.lblBodyTotals[2]), 815);
    EXPECT_DOUBLE_EQ(p.left(frm.pnlBodyTotals2), frm.grdMeasurements->column(0).left());
    EXPECT_DOUBLE_EQ(p.right(frm.pnlBodyTotals2), p.left(frm.lblBodyTotals[1]) + 15);
}

// The food column ends at least 4400 twips into the grid (900 + 1000 + 2500), so in a grid of 3000
// the totals row would get a negative width. That is refused, and the targets row and the exercise
// page, which come later in the pass, keep their places.
TEST_F(JournalLayoutTest, ARefusedWidthEndsThePassWithOneLogLine)
{
    LayoutWindow frm(JournalKind::Journal);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    journal::ControlPlaces& p = frm.places;
    const QRectF targets = p.of(frm.grdMealTargets);
    const QRectF minutes = p.of(frm.lblMinutes);
    const double activitiesWidth = p.width(frm.grdActivities);
    // Makes the next check mean something: a pass that went on would shrink the exercise grid by
    // 2300 twips.
    frm.grdActivities->column(1).setWidth(100);
    p.setWidth(frm.grdMeals, 3000); // narrower than the food column's edge
    EXPECT_FALSE(journal::FixGridWidths(frm));
    EXPECT_EQ(p.of(frm.grdMealTargets), targets);
    EXPECT_EQ(p.of(frm.lblMinutes), minutes);
    EXPECT_DOUBLE_EQ(p.width(frm.grdActivities), activitiesWidth);
    const QStringList errors = errorLogLines();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].trimmed().endsWith(QStringLiteral(" - frmDiary, FixGridWidths, Invalid property value"))) << errors[0].toStdString();
}

// The all-dates view's totals label, naming a day, can reach past the grid's left edge: the water
// line left of it then has no length, and the pass goes on to the other pages.
TEST_F(JournalLayoutTest, ATotalsLabelPastTheGridLeavesTheWaterLineEmpty)
{
    LayoutWindow frm(JournalKind::Journal);
    journal::ControlPlaces& p = frm.places;
    // The constructor does not make this line, so the other tests run the pass without it. It
    // needs the grid's own parent to share its coordinates.
    frm.pnlWater2 = new QFrame(frm.grdMeals->parentWidget());
    p.place(frm.pnlWater2, {120, 3825, 2000, 15});
    ASSERT_TRUE(journal::FixGridWidths(frm));
    EXPECT_DOUBLE_EQ(p.right(frm.pnlWater2), p.left(frm.lblTotalsMeals));
    p.setWidth(frm.lblTotalsMeals, 5000);
    // Moved out of place on purpose: finding it back over column 2 afterwards shows that the pass
    // reached the exercise page.
    p.setLeft(frm.lblMinutes, 0);
    EXPECT_TRUE(journal::FixGridWidths(frm));
    EXPECT_LT(p.left(frm.lblTotalsMeals), p.left(frm.grdMeals));
    // The line starts at the grid's left and would have to end at the label's left, which now lies
    // before it. Its width stops at 0 instead of going negative, so nothing is refused or logged.
    EXPECT_EQ(p.of(frm.pnlWater2), QRectF(p.left(frm.grdMeals), p.bottom(frm.grdMeals) - 15, 0, 15));
    EXPECT_DOUBLE_EQ(p.left(frm.lblMinutes), p.left(frm.grdActivities) + frm.grdActivities->column(2).left());
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join(QLatin1Char(10)).toStdString();
}

TEST_F(JournalLayoutTest, QuickJournalScalesWidthsAndTakesHeightsFromTheWindow)
{
    LayoutWindow frm(JournalKind::QuickJournal);
    journal::QuickJournalSize same{8235, 2760, 8235, 2760};
    const QRectF tab = frm.places.of(frm.SSTab1);
    journal::ResizeQuickJournalControls(frm, same);
    EXPECT_EQ(frm.places.of(frm.SSTab1), tab);

    // The fields are the current width and height, then the last ones. Widths scale by 1.5, while
    // heights follow from the window: the tab gets 4000 - 480 - 360 = 3160, so the meals grid ends
    // at 3160 - 285 = 2875.
    journal::QuickJournalSize size{8235 * 1.5, 4000, 8235, 2760};
    journal::ResizeQuickJournalControls(frm, size);
    journal::ControlPlaces& p = frm.places;
    const double h = 4000 - 480 - 360;
    EXPECT_DOUBLE_EQ(p.width(frm.SSTab1), 13500);
    EXPECT_DOUBLE_EQ(p.height(frm.SSTab1), h);
    EXPECT_DOUBLE_EQ(p.width(frm.grdMeals), 8700 * 1.5);
    EXPECT_DOUBLE_EQ(p.bottom(frm.grdMeals), h - 285) << "room for the totals row above the page's lower frame";
    EXPECT_DOUBLE_EQ(p.bottom(frm.pnlNotes), h - 120);
    EXPECT_DOUBLE_EQ(p.bottom(frm.txtNotes), h - 135);
    EXPECT_DOUBLE_EQ(frm.grdActivities->column(1).width(), 3600);
    EXPECT_DOUBLE_EQ(frm.grdMeals->column(QStringLiteral("Meal")).width(), 2500);
    EXPECT_DOUBLE_EQ(p.right(frm.cmdClose), 8235 * 1.5 - 135);
    // The pass writes the new size back into the struct, so the caller must keep it for the next
    // resize.
    EXPECT_DOUBLE_EQ(size.lastWidth, 8235 * 1.5);
    EXPECT_DOUBLE_EQ(size.lastHeight, 4000);
}

TEST_F(JournalLayoutTest, QuickJournalExerciseLabels)
{
    LayoutWindow frm(JournalKind::QuickJournal);
    ASSERT_TRUE(journal::FixGridWidths(frm));
    journal::ControlPlaces& p = frm.places;
    DataGrid* grid = frm.grdActivities;
    EXPECT_EQ(p.of(frm.lblMinutes), QRectF(p.left(grid) + grid->column(2).left(), p.bottom(grid), 800, 255));
    // Here the label takes the 700 of column 4 in place of its design width of 800, and stands 45
    // twips left of that column. The journal's label spans two columns instead.
    EXPECT_EQ(p.of(frm.lblCaloriesActivities),
              QRectF(p.left(grid) + grid->column(4).left() - 45, p.bottom(grid), 700, 255));
    EXPECT_DOUBLE_EQ(p.right(frm.lblTotalsActivities), p.left(frm.lblMinutes) + 15);
    // Notes box inset in its panel, buttons right-aligned with the panel.
    EXPECT_EQ(p.of(frm.txtNotes), QRectF(135, 855, 3970, 2970));
    EXPECT_DOUBLE_EQ(p.right(frm.cmdDeleteNote), p.right(frm.pnlNotes));
}

} // namespace
