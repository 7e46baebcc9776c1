/*
 * Puts the charts window, each magnified chart, the BMI chart and the chart properties through the
 * fit checks, on rows written for person 3. SetUp fills the data file before the program starts;
 * openCharts then starts it and brings up the charts window, and the magnified charts are asked
 * for only after that. Two tests change the data again on top of SetUp's rows: the notices test
 * before the start, the inventory test between the start and the opening of the charts window.
 */
#include "LayoutSweep.h"

#include "charts/ChartMenu.h"
#include "charts/ChartState.h"
#include "charts/NRGraph.h"
#include "charts/frmGraphProperties.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "charts/frmGraphsZoomBMI.h"
#include "core/PendingHooks.h"
#include "platform/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ShowForm.h"
#include "shell/frmMDI.h"

#include <QTest>

using namespace layouttest;

namespace {

class ChartsSweep : public LayoutSweep {
protected:
    // Weeks of weights and two sets of measurements, so that each chart has a range to draw.
    void SetUp() override
    {
        LayoutSweep::SetUp();
        // What an earlier test's charts window left behind (its drawn ranges) goes first.
        charts::resetChartState();
        changeDataFile({"INSERT INTO weight_loss (PersonID, ThisDate, ThisWeight, ThisLoss) VALUES "
                        "(3, '2024-11-18', 184, 0), (3, '2024-11-25', 182, 2), (3, '2024-12-16', 177, 1.5)",
                        "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist, Hips) VALUES "
                        "(3, 1, '2024-11-18', 40, 36, 42), (3, 2, '2024-12-09', 39, 35, 41)"});
    }

    // Null when the program does not start or the window shown is not a frmGraphs, so callers
    // assert on the result before they use it.
    charts::frmGraphs* openCharts()
    {
        if (!startProgram())
            return nullptr;
        return qobject_cast<charts::frmGraphs*>(showWorkingWindow(shell::ChartsName));
    }

    // A failed ASSERT returns from this helper alone: if chart 2 fails, the test's loop still goes
    // on to charts 3 and 4. The trace puts the chart's number into the failure's text.
    void expectMagnifiedFits(int chart)
    {
        SCOPED_TRACE(chart);
        charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::Magnify(chart);
        ASSERT_NE(zoom, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom));
        expectFits(zoom);
        zoom->close();
        settle();
    }
};

} // namespace

TEST_F(ChartsSweep, EachMagnifiedChartAndTheBmiChart)
{
    ASSERT_NE(openCharts(), nullptr);
    for (int chart = 1; chart <= 4; ++chart)
        expectMagnifiedFits(chart);
    charts::frmGraphsZoomBMI* bmi = charts::frmGraphsZoomBMI::Magnify();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bmi));
    expectFits(bmi);
    bmi->close();
}

// One weigh-in and no measurements: the window shows its notices in place of charts 1, 2 and 4.
TEST_F(ChartsSweep, TheNoticesOfAProfileWithTooLittleData)
{
    // Runs after SetUp's inserts. ISO dates compare as text in day order, so the rows of
    // 2024-11-25 and 2024-12-16 go and that of 2024-11-18 stays.
    changeDataFile({"DELETE FROM weight_loss WHERE PersonID = 3 AND ThisDate > '2024-11-18'",
                    "DELETE FROM measurements WHERE PersonID = 3"});
    charts::frmGraphs* window = openCharts();
    ASSERT_NE(window, nullptr);
    for (int chart : {1, 2, 4})
        ASSERT_FALSE(window->pnlNoData[chart]->isHidden()) << chart;
    expectFits(window->window());
}

TEST_F(ChartsSweep, ChartProperties)
{
    charts::frmGraphs* window = openCharts();
    ASSERT_NE(window, nullptr);
    expectChartPropertiesFit(*window);
}

// With the programme on, chart 1 is the inventory: scored days give the magnified chart its range.
TEST_F(ChartsSweep, TheMagnifiedInventoryChart)
{
    store(platform::keys::Lumara, "1");
    ASSERT_NE(startProgram(), nullptr);
    // The even days 2 to 16 make eight rows, the column count expected below. Day 2 is padded to
    // '2024-12-02', and day % 5 varies the first score: 2, 4, 1, 3, 0, 2, 4, 1.
    QStringList days;
    for (int day = 2; day <= 16; day += 2)
        days << QStringLiteral("(3, '2024-12-%1', %2, 3, 3, 3, 3, 3, 3, 3, 3, 3)")
                    .arg(day, 2, 10, QLatin1Char('0'))
                    .arg(day % 5);
    changeDataFile({"INSERT INTO lumara_journal (PersonID, ThisDate, Inventory1, Inventory2, Inventory3, Inventory4, "
                    "Inventory5, Inventory6, Inventory7, Inventory8, Inventory9, Inventory10) VALUES "
                    + days.join(QStringLiteral(", "))});
    ASSERT_NE(showWorkingWindow(shell::ChartsName), nullptr);
    charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::Magnify(1);
    ASSERT_NE(zoom, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom));
    EXPECT_EQ(zoom->windowTitle(), "Dolora Inventory");
    EXPECT_EQ(zoom->gphGraph(1)->model().Data.columnCount(), 8) << "every scored day drawn";
    expectFits(zoom);
    zoom->close();
}
