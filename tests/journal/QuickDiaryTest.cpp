#include "JournalFixture.h"

#include "core/WindowGeometry.h"
#include "core/WindowLayout.h"
#include "journal/JournalColumns.h"
#include "journal/QuickPlannerHooks.h"
#include "journal/frmQuickDiary.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "platform/Settings.h"
#include "platform/SettingsKeys.h"
#include "units/DateText.h"
#include "units/NumberText.h"
#include "units/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

using journal::frmQuickDiary;

namespace {

int px(double twips) { return int(units::twipsToPixels(twips) + 0.5); }

QString stored(const char* name)
{
    return platform::Settings::read(QString::fromLatin1(platform::keys::ProgramKey), QLatin1String(name));
}

} // namespace

// The quick journal as the calendar opens it: through the program's hooks, on the calendar's day.
class QuickDiaryTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        core::WindowGeometry& g = core::windowGeometry();
        g.MainLeft = 1500;
        g.MainTop = 900;
        core::LoadSaveWindowLayout(false, core::QuickJournalPosition);
        journal::installQuickPlannerHooks();
    }
    void TearDown() override
    {
        if (frmQuickDiary* quick = journal::openQuickDiary())
            quick->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        JournalTest::TearDown();
    }

    frmQuickDiary& open(const QDate& day = Day)
    {
        core::pendingHooks().OpenQuickDiary(day);
        frmQuickDiary* quick = journal::openQuickDiary();
        EXPECT_NE(quick, nullptr);
        QApplication::setActiveWindow(quick);
        QCoreApplication::processEvents();
        return *quick;
    }
    // Leaves a box as the user does, by moving the focus on.
    static void leave(QLineEdit* box, QWidget* next)
    {
        box->setFocus();
        next->setFocus();
    }
};

TEST_F(QuickDiaryTest, OpensOnTheDayAtItsDefaultPlaceAndSize)
{
    addMeal(1, Day, 1, {{"Calories", 250}});
    addMeal(2, Day.addDays(1), 1, {{"Calories", 400}});
    addMeal(3, Day, 1, {{"Calories", 900}}, true);
    frmQuickDiary& quick = open();
    EXPECT_TRUE(quick.isVisible());
    EXPECT_EQ(quick.windowTitle(), QStringLiteral("Quick Journal for This Day"));
    EXPECT_TRUE(core::mainState().QuickDiaryOpen);
    EXPECT_EQ(quick.txtDate->text(), units::shortDate(Day));
    EXPECT_EQ(quick.pos(), QPoint(px(1500 + 1290), px(900 + 4335)));
    EXPECT_EQ(quick.size(), QSize(px(8235), px(2760)));
    EXPECT_EQ(quick.datMeals->recordset().recordCount(), 1) << "the day's journal rows, no plans";
    EXPECT_EQ(quick.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("250"));
}

TEST_F(QuickDiaryTest, GridsAreReadByWhatTheyHoldAndTheServingsColumnIsSrv)
{
    frmQuickDiary& quick = open();
    const QMap<QString, QString> expected{
        {"grdMeals", "Meals"}, {"grdMealTotals", "Meal Totals"}, {"grdActivities", "Exercises"}};
    EXPECT_EQ(gridNames(quick), expected);
    EXPECT_EQ(quick.grdMeals->column(QStringLiteral("Amount")).caption(), QStringLiteral("Srv"));
}

TEST_F(QuickDiaryTest, FollowsTheCalendarsDayOnlyWhenItChanges)
{
    addExercise(1, Day.addDays(1), 45, 320);
    frmQuickDiary& quick = open();
    EXPECT_EQ(quick.datActivities->recordset().recordCount(), 0);
    EXPECT_FALSE(core::pendingHooks().FollowActiveDay(Day));
    EXPECT_TRUE(core::pendingHooks().FollowActiveDay(Day.addDays(1)));
    EXPECT_EQ(quick.txtDate->text(), units::shortDate(Day.addDays(1)));
    EXPECT_EQ(quick.datActivities->recordset().recordCount(), 1);
    EXPECT_EQ(quick.grdMeals->col(), 2);
    EXPECT_TRUE(quick.lblCaloriesActivities->text().contains(QStringLiteral("320")))
        << quick.lblCaloriesActivities->text().toStdString();
}

TEST_F(QuickDiaryTest, PressingTheButtonAgainBringsTheSameWindowToTheCalendarsDay)
{
    frmQuickDiary& quick = open();
    quick.showMinimized();
    frmQuickDiary& again = open(Day.addDays(3));
    EXPECT_EQ(&again, &quick);
    EXPECT_FALSE(quick.isMinimized());
    EXPECT_EQ(quick.txtDate->text(), units::shortDate(Day.addDays(3)));
}

TEST_F(QuickDiaryTest, ClosingSavesPlaceAndSizeAndTheNextOpeningUsesThem)
{
    QPointer<frmQuickDiary> quick = &open();
    quick->move(px(1500), px(2000)); // a place well inside the test screen
    quick->resize(px(9000), px(3300));
    EXPECT_EQ(core::windowGeometry().QDWidth, int(units::pixelsToTwips(px(9000))));
    quick->cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(quick.isNull());
    EXPECT_FALSE(core::mainState().QuickDiaryOpen);
    EXPECT_FALSE(core::pendingHooks().FollowActiveDay(Day.addDays(1))) << "a closed window follows nothing";
    EXPECT_EQ(stored(platform::keys::QDWidth), QString::number(int(units::pixelsToTwips(px(9000)))));
    EXPECT_EQ(stored(platform::keys::QDLeft), QString::number(int(units::pixelsToTwips(px(1500)))));
    frmQuickDiary& next = open();
    EXPECT_EQ(next.size(), QSize(px(9000), px(3300)));
    EXPECT_EQ(next.pos(), QPoint(px(1500), px(2000)));
}

TEST_F(QuickDiaryTest, NeverSmallerThanItsDefaultSize)
{
    frmQuickDiary& quick = open();
    quick.resize(100, 60);
    EXPECT_EQ(quick.size(), QSize(px(8235), px(2760)));
    // the options window's reset: the frame goes where a start would put it, as QDLeft and QDTop say
    core::pendingHooks().PlaceQuickDiary(600, 450, 8235, 2760);
    EXPECT_EQ(quick.frameGeometry().topLeft(), QPoint(px(600), px(450)));
    EXPECT_EQ(quick.size(), QSize(px(8235), px(2760)));
}

TEST_F(QuickDiaryTest, TheProgrammePageShowsOnlyWithTheProgrammeAndIsNeverOpenedFirst)
{
    for (bool programme : {false, true}) {
        core::mainState().Lumara = programme;
        core::options().DefaultDiaryTab = 4;
        frmQuickDiary& quick = open();
        EXPECT_EQ(quick.SSTab1->isTabVisible(4), programme);
        EXPECT_EQ(quick.SSTab1->currentIndex(), 1);
        quick.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(QuickDiaryTest, AChangedWaistGivesTheBodyFatOnlyWithAutomaticBodyFat)
{
    addWeight(Day.addDays(-2), 200);
    insert(QStringLiteral("measurements"), {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Waist", 36}});
    for (bool automatic : {false, true}) {
        core::options().BodyFat = automatic;
        frmQuickDiary& quick = open();
        quick.SSTab1->setCurrentIndex(3);
        ASSERT_TRUE(quick.txtWaist1->isEnabled());
        quick.txtBodyFat1->setText(QString());
        leave(quick.txtWaist1, quick.txtHips1);
        EXPECT_EQ(quick.txtBodyFat1->text(), QString()) << "tabbing through changes nothing";
        quick.txtWaist1->setFocus();
        quick.txtWaist1->selectAll();
        QTest::keyClicks(quick.txtWaist1, automatic ? QStringLiteral("33") : QStringLiteral("34"));
        quick.txtHips1->setFocus();
        if (automatic)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(quick.txtBodyFat1->text()).hasMatch())
                << quick.txtBodyFat1->text().toStdString();
        else
            EXPECT_EQ(quick.txtBodyFat1->text(), QString());
        quick.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(QuickDiaryTest, AWaistThatGivesNoBodyFatLeavesTheStoredOne)
{
    core::options().BodyFat = true;
    addWeight(Day.addDays(3), 200); // only after the day
    insert(QStringLiteral("measurements"),
           {{"PersonID", Person}, {"RecordID", 1}, {"ThisDate", Day}, {"Waist", 36}, {"BodyFat", 21.5}});
    frmQuickDiary& quick = open();
    quick.SSTab1->setCurrentIndex(3);
    for (const char* waist : {"33", "abc"}) {
        if (QLatin1String(waist) == QLatin1String("abc"))
            responder.expectBox(QStringLiteral("Invalid Entry"), platform::Answer::Ok);
        quick.txtWaist1->setFocus();
        quick.txtWaist1->selectAll();
        QTest::keyClicks(quick.txtWaist1, QLatin1String(waist));
        quick.txtHips1->setFocus();
        EXPECT_EQ(units::parseNumber(quick.txtBodyFat1->text()).value_or(-1), 21.5) << waist;
    }
    quick.commitPendingEdit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BodyFat FROM measurements WHERE PersonID = ? AND RecordID = 1"), {Person})
                  .toDouble(),
              21.5);
}

TEST_F(QuickDiaryTest, TheWatersUpperArrowAddsAGlassAndEachStepIsStored)
{
    frmQuickDiary& quick = open();
    quick.SSTab1->setCurrentIndex(1);
    clickArrow(*quick.sclWater, true);
    clickArrow(*quick.sclWater, true);
    EXPECT_EQ(quick.txtWater->text(), QStringLiteral("2"));
    EXPECT_EQ(storedWater(Day), 2);
    clickArrow(*quick.sclWater, false);
    EXPECT_EQ(storedWater(Day), 1);
}

TEST_F(QuickDiaryTest, WaterThatIsNoNumberBecomesNoneAndIsStored)
{
    frmQuickDiary& quick = open();
    quick.SSTab1->setCurrentIndex(1);
    quick.txtWater->setFocus();
    quick.txtWater->selectAll();
    QTest::keyClicks(quick.txtWater, QStringLiteral("lots"));
    quick.cmdNewMeal->setFocus();
    EXPECT_EQ(quick.txtWater->text(), QStringLiteral("0"));
    quick.commitPendingEdit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WaterConsumed FROM other_daily_data WHERE PersonID = ? AND ThisDate = ?"),
                     {Person, Day})
                  .toInt(),
              0);
    quick.txtWater->selectAll();
    QTest::keyClicks(quick.txtWater, QStringLiteral("3"));
    quick.commitPendingEdit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WaterConsumed FROM other_daily_data WHERE PersonID = ? AND ThisDate = ?"),
                     {Person, Day})
                  .toInt(),
              3);
}

TEST_F(QuickDiaryTest, ARightClickOnAGridRemembersTheColumnAndOpensThePopupMenu)
{
    QList<QWidget*> menus;
    core::pendingHooks().ShowGridPopupMenu = [&](QWidget* grid) { menus << grid; };
    addExercise(1, Day, 30, 100);
    frmQuickDiary& quick = open();
    quick.SSTab1->setCurrentIndex(2);
    QCoreApplication::processEvents();
    platform::DataGrid& grid = *quick.grdActivities;
    const int minutes = grid.columns().indexOf(QStringLiteral("Duration"));
    ASSERT_GE(minutes, 0);
    const QPoint cell = platform::GridGeometry(grid).cellRect(0, minutes).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_TRUE(menus.isEmpty()) << "only the right button opens the menu";
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell);
    EXPECT_EQ(menus, QList<QWidget*>{&grid});
    EXPECT_EQ(core::mainState().PopupColumn, QStringLiteral("Duration"));
}

TEST_F(QuickDiaryTest, ANewFoodReachesTheOpenQuickJournalsList)
{
    frmQuickDiary& quick = open();
    const int before = quick.datMealsList->recordset().recordCount();
    exec(QStringLiteral("INSERT INTO meals_list (MealID, MealDesc, RecordTypeID, MealGroupID) "
                        "VALUES (99999, 'Quince paste', 1, 1)"));
    core::announceDataChange(core::DataChange::Catalogue);
    EXPECT_EQ(quick.datMealsList->recordset().recordCount(), before + 1);
}

// A long food or exercise name ends in "..." where its column ends, as in the journal: the quick
// journal's grids and the built-in columns every journal window falls back on elide their names,
// and nothing else.
TEST_F(QuickDiaryTest, LongNamesEndInAnEllipsisAsInTheJournal)
{
    frmQuickDiary& quick = open();
    const struct {
        const char* where;
        QList<platform::GridColumnProps> columns;
        QString named;
    } sources[] = {
        {"quick journal meals", quick.grdMeals->columns().props(), QStringLiteral("Meal")},
        {"quick journal exercises", quick.grdActivities->columns().props(), QStringLiteral("Activity")},
        {"built-in meals", journal::mealColumns(), QStringLiteral("Meal")},
        {"built-in exercises", journal::activityColumns(), QStringLiteral("Activity")},
    };
    for (const auto& s : sources) {
        SCOPED_TRACE(s.where);
        ASSERT_FALSE(s.columns.isEmpty());
        for (const platform::GridColumnProps& column : s.columns)
            EXPECT_EQ(column.elided, column.name == s.named) << column.name.toStdString();
    }
}

// Each day total stands under its nutrient's caption: the total's cell ends where the nutrient's
// column ends (Total1 spans the servings too), at the window's size as it opens and wider.
TEST_F(QuickDiaryTest, EachTotalStandsUnderItsNutrientsCaption)
{
    addMeal(1, Day, 1, {{"Calories", 250}, {"Fat", 10}});
    frmQuickDiary& quick = open();
    quick.SSTab1->setCurrentIndex(1);
    for (const int width : {0, 1400}) {
        if (width)
            quick.resize(width, quick.height());
        QCoreApplication::processEvents();
        SCOPED_TRACE(quick.width());
        platform::DataGrid& meals = *quick.grdMeals;
        platform::DataGrid& totals = *quick.grdMealTotals;
        const auto rightEdge = [&quick](platform::DataGrid& grid, const QString& column) {
            const QRect cell = platform::GridGeometry(grid).cellRect(0, grid.columns().indexOf(column));
            return cell.isEmpty() ? -1 : grid.viewport()->mapTo(&quick, cell.topRight()).x();
        };
        int compared = 0;
        for (int k = 1; k <= 10; ++k) {
            const int nutrient = rightEdge(meals, QStringLiteral("Nut%1").arg(k));
            const int total = rightEdge(totals, QStringLiteral("Total%1").arg(k));
            if (nutrient < 0 || total < 0 || nutrient > totals.viewport()->mapTo(&quick, totals.viewport()->rect().topRight()).x())
                continue;
            EXPECT_NEAR(total, nutrient, 1) << "Total" << k;
            ++compared;
        }
        EXPECT_GE(compared, 2);
    }
}
