#include "JournalFixture.h"

#include "journal/QuickPlannerHooks.h"
#include "journal/frmPlanner.h"
#include "platform/DataGrid.h"
#include "platform/DataSource.h"
#include "platform/GridGeometry.h"
#include "units/DateText.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using journal::frmPlanner;

// The planner as the main window makes it: through the program's hook, over the active day.
class PlannerTest : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        journal::installQuickPlannerHooks();
    }
    void TearDown() override
    {
        planner.reset();
        JournalTest::TearDown();
    }

    frmPlanner& open(const QDate& day = Day)
    {
        core::mainState().ActiveDate = day;
        planner.reset(dynamic_cast<frmPlanner*>(core::pendingHooks().NewPlanner(nullptr)));
        EXPECT_NE(planner, nullptr);
        planner->show();
        planner->Form_Activate();
        return *planner;
    }

    std::unique_ptr<frmPlanner> planner;
};

TEST_F(PlannerTest, ShowsThePlannedRowsOfTheActiveDay)
{
    core::options().LastPlannerView = 2;
    addMeal(1, Day, 1, {{"Calories", 200}}, true);
    addMeal(2, Day, 2, {{"Calories", 700}});
    addMeal(3, Day.addDays(1), 2, {{"Calories", 50}}, true);
    addExercise(1, Day, 30, 150, true);
    frmPlanner& p = open();
    EXPECT_TRUE(p.formLoaded());
    EXPECT_EQ(p.txtDate->text(), units::shortDate(Day));
    EXPECT_TRUE(p.optViewSingle->isChecked());
    EXPECT_EQ(p.SSTab1->tabText(0), QStringLiteral(" Planned Meals "));
    EXPECT_EQ(p.datMeals->recordset().recordCount(), 1);
    EXPECT_EQ(p.grdMealTotals->column(QStringLiteral("Total1")).text(), QStringLiteral("200"));
    EXPECT_EQ(p.datActivities->recordset().recordCount(), 1);
}

TEST_F(PlannerTest, GridsAreReadByWhatTheyHoldAndTheServingsColumnIsSrvInEitherView)
{
    const QMap<QString, QString> expected{{"grdMeals", "Meals"},
                                          {"grdMealTotals", "Meal Totals"},
                                          {"grdMealTargets", "Over or Under Target"},
                                          {"grdActivities", "Exercises"}};
    for (int view : {2, 1}) {
        core::options().LastPlannerView = view;
        frmPlanner& p = open();
        EXPECT_EQ(gridNames(p), expected) << view;
        EXPECT_EQ(p.grdMeals->column(QStringLiteral("Amount")).caption(), QStringLiteral("Srv")) << view;
    }
}

TEST_F(PlannerTest, TheDayButtonsGoByCalendarDaysAndShowOneDay)
{
    struct Case {
        QDate from;
        bool next;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2028, 2, 28), true, QDate(2028, 2, 29)},
        {QDate(2026, 12, 31), true, QDate(2027, 1, 1)},
        {QDate(2027, 1, 1), false, QDate(2026, 12, 31)},
    };
    for (const Case& c : cases) {
        core::options().LastPlannerView = 1;
        frmPlanner& p = open(c.from);
        EXPECT_TRUE(p.optViewAll->isChecked());
        (c.next ? p.cmdNext : p.cmdPrev)->click();
        EXPECT_EQ(p.txtDate->text(), units::shortDate(c.to));
        EXPECT_TRUE(p.optViewSingle->isChecked());
        EXPECT_EQ(core::options().LastPlannerView, 2);
    }
}

TEST_F(PlannerTest, TheViewHandlersRebindAlsoWhenTheirOptionIsChosenAlready)
{
    core::options().LastPlannerView = 1;
    addMeal(1, Day.addDays(-5), 1, {{"Calories", 200}}, true);
    frmPlanner& p = open();
    EXPECT_EQ(p.datMeals->recordset().recordCount(), 1);
    addMeal(2, Day.addDays(-6), 1, {{"Calories", 200}}, true);
    p.optViewAll_Click(true);
    EXPECT_EQ(p.datMeals->recordset().recordCount(), 2);
    EXPECT_EQ(p.grdMeals->col(), 3);
    EXPECT_EQ(p.grdActivities->col(), 2);
    p.showDateBoxDay(Day);
    p.optViewSingle_Click(true);
    EXPECT_EQ(p.datMeals->recordset().recordCount(), 0);
    EXPECT_EQ(core::options().LastPlannerView, 2);
}

TEST_F(PlannerTest, ADateCellTakesOnlyADay)
{
    core::options().LastPlannerView = 1;
    addMeal(1, Day, 1, {{"Calories", 200}}, true);
    frmPlanner& p = open();
    platform::DataGrid& grid = *p.grdMeals;
    for (const QString& typed : {QStringLiteral("10:30"), QStringLiteral("someday")}) {
        grid.moveFirst();
        grid.setCol(0);
        grid.activeCell().setText(typed);
        grid.update();
        EXPECT_EQ(scalar(QStringLiteral("SELECT ThisDate FROM meals WHERE PersonID = 3 AND RecordID = 1")).toDate(), Day)
            << typed.toStdString();
    }
    grid.moveFirst();
    grid.setCol(0);
    grid.activeCell().setText(units::shortDate(Day.addDays(2)));
    grid.update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ThisDate FROM meals WHERE PersonID = 3 AND RecordID = 1")).toDate(), Day.addDays(2));
}

TEST_F(PlannerTest, TheExportItemsOfItsMainWindowFollowItsLife)
{
    QWidget main;
    auto* meals = new QAction(&main);
    meals->setObjectName(QStringLiteral("mnuFileExportMeals"));
    auto* exercises = new QAction(&main);
    exercises->setObjectName(QStringLiteral("mnuFileExportExercises"));
    meals->setEnabled(false);
    exercises->setEnabled(false);
    auto* p = dynamic_cast<frmPlanner*>(core::pendingHooks().NewPlanner(&main));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(meals->isEnabled());
    EXPECT_TRUE(exercises->isEnabled());
    p->close();
    EXPECT_FALSE(meals->isEnabled());
    EXPECT_FALSE(exercises->isEnabled());
}

TEST_F(PlannerTest, TheTargetsRowOpensTheMainWindowsTargetsCommand)
{
    QWidget main;
    auto* targets = new QAction(&main);
    targets->setObjectName(QStringLiteral("mnuSettingsTargets"));
    int opened = 0;
    QObject::connect(targets, &QAction::triggered, [&] { ++opened; });
    auto* p = dynamic_cast<frmPlanner*>(core::pendingHooks().NewPlanner(&main));
    ASSERT_NE(p, nullptr);
    main.show();
    QCoreApplication::processEvents();
    QTest::mouseClick(p->lblTotalsMeals1, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}
