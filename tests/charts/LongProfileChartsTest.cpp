// Every kind of chart over a generated twenty-year profile that holds what long-kept profiles
// hold: flat stretches, empty values, large daily sums and no goal. Each is drawn by the real
// chart controls of the charts window, completely, with nothing in the error log.
#include "ChartWindowsFixture.h"

#include "ProfileGenerator.h"
#include "charts/ChartDrawing.h"
#include "charts/NRGraph.h"
#include "charts/RedrawChart.h"
#include "charts/frmGraphs.h"
#include "charts/ctlBMI.h"
#include "platform/DataCombo.h"

#include <QLabel>
#include <QRadioButton>

using charts::NRGraph;

namespace {

const QDate LastDay(2026, 8, 31);

class LongProfileChartsTest : public ChartWindowsTest {
protected:
    void SetUp() override
    {
        ChartWindowsTest::SetUp();
        bench::ProfileSpec spec;
        spec.personId = Person;
        spec.lastDay = LastDay;
        spec.minMeals = 2;
        spec.maxMeals = 4;
        QString error;
        ASSERT_TRUE(bench::writeProfile(db, spec, &error)) << error.toStdString();
        firstDay = spec.firstDay();
        makeItLongKept();
        // Labels on; no point squares, which would hide thousands of points' line.
        for (int chart = 1; chart <= 4; ++chart) {
            core::options().ShowDataLabels[chart] = true;
            core::options().PlotPoints[chart] = false;
        }
    }

    // No goal; a flat year of weight; a nutrient empty for a year and always 0 for another;
    // daily sodium far past 16 bits; weekly measurements with empty values.
    void makeItLongKept()
    {
        exec("UPDATE people SET Goal = NULL WHERE PersonID = ?", {Person});
        exec("UPDATE weight_loss SET ThisWeight = 180 WHERE PersonID = ? AND ThisDate BETWEEN '2015-01-01' AND "
             "'2015-12-31'",
             {Person});
        exec("UPDATE meals SET Fiber = NULL WHERE PersonID = ? AND ThisDate BETWEEN '2010-01-01' AND '2010-12-31'",
             {Person});
        exec("UPDATE meals SET Fiber = 0 WHERE PersonID = ? AND ThisDate BETWEEN '2012-01-01' AND '2012-12-31'",
             {Person});
        exec("UPDATE meals SET Sodium = 30000 WHERE PersonID = ? AND ThisDate BETWEEN '2020-01-01' AND '2020-03-31'",
             {Person});
        exec("WITH RECURSIVE week(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM week WHERE n < 1040) "
             "INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist, Hips, Biceps, Forearm, Thigh, "
             "Calf, BodyFat) SELECT ?, n + 1, date(?, '+' || (n * 7) || ' days'), "
             "CASE WHEN n % 5 = 0 THEN NULL ELSE 44 - n % 3 END, CASE WHEN n % 7 = 0 THEN NULL ELSE 36 END, "
             "42, CASE WHEN n % 2 = 0 THEN NULL ELSE 14 END, NULL, 25, 16, CASE WHEN n < 100 THEN NULL ELSE 28.5 END "
             "FROM week",
             {Person, firstDay});
    }

    void expectDrawn(int chart, const char* what)
    {
        EXPECT_GT(columns(window->gphGraph(chart)), 1) << what;
        EXPECT_GT(seriesPixels(window->gphGraph(chart), chart), 100) << what;
        EXPECT_TRUE(window->pnlNoData[chart]->isHidden()) << what;
    }

    QDate firstDay;
};

TEST_F(LongProfileChartsTest, EveryKindOfChartIsDrawnCompletely)
{
    // The test main's responder fails the test on any box (the BMI chart's error box among them).
    openCharts(QString::number(Person));
    ASSERT_TRUE(charts::chartState().GraphsDrawn);
    ASSERT_TRUE(panel->txtGoal->text().isEmpty());

    expectDrawn(1, "weekly loss");
    EXPECT_GE(columns(window->gphGraph(1)), 1040);
    expectDrawn(2, "weight by day");
    EXPECT_EQ(columns(window->gphGraph(2)), 7305);
    EXPECT_EQ(window->gphGraph(2)->model().Data.rowCount(), 2); // no goal row
    expectDrawn(3, "net calories");
    expectDrawn(4, "chest");

    // The flat year alone.
    setRange(window->cboBegDates[2], "1/1/2015", window->cboEndDates[2], "12/31/2015");
    window->cmdRedraw_Click(2);
    EXPECT_EQ(columns(window->gphGraph(2)), 365);
    EXPECT_GT(seriesPixels(window->gphGraph(2), 2), 100);

    // Chart 3 for each kind of quantity: calories eaten, a share of the calories, calories
    // burned (days without exercise have no point), large sums, a nutrient with empty and zero years.
    for (int nutrient : {1, 23, 101, 8, 5}) {
        core::options().NutrientID = nutrient;
        charts::RedrawChart(window->gphGraph(3), window.get(), 1);
        charts::RedrawChart(window->gphGraph(3), window.get(), 2);
        expectDrawn(3, qPrintable(QStringLiteral("nutrient %1").arg(nutrient)));
        EXPECT_GE(columns(window->gphGraph(3)), 4000) << nutrient;
    }
    // The nutrient's year of zeros alone.
    setRange(window->cboBegDates[3], "1/1/2012", window->cboEndDates[3], "12/31/2012");
    window->cmdRedraw_Click(3);
    EXPECT_GE(columns(window->gphGraph(3)), 360);
    for (int column = 0; column < columns(window->gphGraph(3)); ++column)
        ASSERT_EQ(value(window->gphGraph(3), column), 0) << column;
    EXPECT_GT(seriesPixels(window->gphGraph(3), 3), 100);

    // Chart 4 for every measurement, empty values included (forearm is never measured).
    for (int index = 0; index < charts::BodyMeasKinds; ++index) {
        window->optBodyTypes[index]->click();
        if (index == 4)
            EXPECT_EQ(columns(window->gphGraph(4)), 0) << "forearm";
        else
            EXPECT_GT(seriesPixels(window->gphGraph(4), 4), 100) << index;
    }

    window->resize(window->size() + QSize(200, 100));
    processEvents();
    EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString();
}

} // namespace
