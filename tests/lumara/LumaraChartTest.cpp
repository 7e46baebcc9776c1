#include "../charts/ChartWindowsFixture.h"

#include "charts/NRGraph.h"
#include "charts/frmGraphs.h"
#include "charts/frmGraphsZoom.h"
#include "lumara/LumaraChart.h"
#include "lumara/LumaraHooks.h"
#include "lumara/LumaraTable.h"
#include "platform/DataCombo.h"
#include "support/Responder.h"
#include "units/DateText.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using charts::NRGraph;

TEST(InventoryChartSetup, ShowsEveryScoredDayOfTheRangeAgainstTheTopScore)
{
    QList<lumara::ScoredDay> days;
    for (int i = 0; i < 46; ++i)
        days.append({QDate(2026, 3, 1).addDays(i), double(i % 50 + 1)});
    struct Case {
        int plotted;
        int frequency;
    };
    for (const Case c : {Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{30, 2}, Case{31, 3}, Case{46, 4}}) {
        const charts::ChartSetup setup =
            lumara::inventoryChartSetup(days, QDate(2026, 3, 1), QDate(2026, 3, 1).addDays(c.plotted - 1));
        ASSERT_TRUE(setup.ok());
        EXPECT_EQ(setup.data.labels.size(), c.plotted);
        EXPECT_EQ(setup.HorizontalTickFrequency, c.frequency) << c.plotted;
    }
    const charts::ChartSetup setup = lumara::inventoryChartSetup(days, QDate(2026, 3, 2), QDate(2026, 3, 3));
    EXPECT_EQ(setup.data.labels, (QStringList{"3/2/2026", "3/3/2026"}));
    EXPECT_EQ(setup.data.values, (QList<double>{2, 3}));
    EXPECT_TRUE(setup.data.hasTarget);
    EXPECT_EQ(setup.data.target, 50);
    EXPECT_EQ(setup.LowScale, 0);
    EXPECT_EQ(setup.HighScale, 54);
    EXPECT_EQ(setup.VerticalTickInterval, 5);
    EXPECT_EQ(setup.legend, "Score");
    EXPECT_EQ(setup.targetCaption, "[Max Score = 50]");
    // A range without a scored day cannot be drawn.
    EXPECT_FALSE(lumara::inventoryChartSetup(days, QDate(2025, 1, 1), QDate(2025, 2, 1)).ok());
}

class LumaraChartTest : public ChartWindowsTest {
protected:
    static constexpr int Person = 5;

    void SetUp() override
    {
        ChartWindowsTest::SetUp();
        core::mainState().Lumara = true;
        lumara::installLumaraHooks();
        lumara::MakeDatabaseChangesLumara();
        addPerson(Person);
        addWeight(Person, QDate(2026, 8, 1), 200);
        addWeight(Person, QDate(2026, 8, 8), 198);
    }

    // A day as the journal makes it (every answer 0), then the answers given.
    void addDay(const QDate& day, const QList<QVariant>& answers)
    {
        exec("INSERT INTO lumara_journal (PersonID, ThisDate, Inventory1, Inventory2, Inventory3, Inventory4, "
             "Inventory5, Inventory6, Inventory7, Inventory8, Inventory9, Inventory10) "
             "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
             {Person, day});
        for (int n = 1; n <= answers.size(); ++n)
            exec(QStringLiteral("UPDATE lumara_journal SET Inventory%1 = ? WHERE PersonID = ? AND ThisDate = ?").arg(n),
                 {answers[n - 1], Person, day});
    }
    void addScoredDay(const QDate& day, int each) { addDay(day, QList<QVariant>(10, each)); }

    NRGraph* chart() const { return window->gphGraph(1); }
    static double at(const NRGraph* graph, int row, int column) { return graph->model().Data.at(row, column).toDouble(); }

    void expectNotEnoughData()
    {
        EXPECT_FALSE(window->pnlNoData[1]->isHidden());
        EXPECT_EQ(window->pnlNoData[1]->text(),
                  "- Not Enough Data Yet to View this Chart -\r\n\r\nYou need at least two days of Dolora Inventory "
                  "scores before this chart can be viewed.");
        EXPECT_FALSE(window->cmdPrint[1]->isEnabled());
        EXPECT_FALSE(window->cmdZoom[1]->isEnabled());
        EXPECT_FALSE(window->cmdRedraw[1]->isEnabled());
        EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString();
    }
};

TEST_F(LumaraChartTest, WithoutTwoScoredDaysTheChartAsksForMore)
{
    addDay(QDate(2026, 8, 2), {0, 0, 0});
    openCharts(QString::number(Person));
    EXPECT_EQ(window->lblGraphTitle[1]->text(), "1. Dolora Inventory");
    expectNotEnoughData();
}

TEST_F(LumaraChartTest, OneScoredDayIsNotEnough)
{
    addScoredDay(QDate(2026, 8, 2), 3);
    openCharts(QString::number(Person));
    expectNotEnoughData();
}

TEST_F(LumaraChartTest, TwoScoredDaysAreDrawnAgainstTheTargetLine)
{
    addScoredDay(QDate(2026, 8, 2), 3);
    addScoredDay(QDate(2026, 8, 3), 0);       // nothing answered: neither plotted nor listed
    addDay(QDate(2026, 8, 4), {5, 5, QVariant()}); // an empty answer: no score
    addDay(QDate(2026, 8, 6), {4, 4, 4, 4, 4, 1});
    openCharts(QString::number(Person));

    EXPECT_EQ(window->lblGraphTitle[1]->text(), "1. Dolora Inventory");
    EXPECT_TRUE(window->pnlNoData[1]->isHidden());
    EXPECT_TRUE(window->cmdRedraw[1]->isEnabled());
    ASSERT_EQ(columns(chart()), 2);
    EXPECT_EQ(label(chart(), 0), "8/2/2026");
    EXPECT_EQ(label(chart(), 1), "8/6/2026");
    EXPECT_EQ(value(chart(), 0), 30);
    EXPECT_EQ(value(chart(), 1), 21);
    EXPECT_EQ(at(chart(), 2, 0), 50);
    EXPECT_EQ(at(chart(), 2, 1), 50);
    EXPECT_EQ(chart()->ChartType(), 1);
    EXPECT_EQ(chart()->HighScale(), 54);
    EXPECT_EQ(chart()->VerticalTickInterval(), 5);
    EXPECT_EQ(window->pnlTargets[1]->text(), "[Max Score = 50]");
    EXPECT_FALSE(window->pnlTargets[1]->isHidden());
    const QRect graph = window->controlTwips(chart());
    const QRect target = window->controlTwips(window->pnlTargets[1]);
    EXPECT_EQ(target.width(), 1350);
    EXPECT_EQ(target.x(), graph.x() + graph.width() - 1350 - 480);
    EXPECT_EQ(target.y(), graph.y() + 165);

    EXPECT_EQ(window->cboBegDates[1]->text(), "8/2/2026");
    EXPECT_EQ(window->cboEndDates[1]->text(), "8/6/2026");
    EXPECT_EQ(window->cboBegDates[1]->rowCount(), 2);
    EXPECT_TRUE(errorLogLines().isEmpty());
}

TEST_F(LumaraChartTest, ARangeMustBeginBeforeItEnds)
{
    addScoredDay(QDate(2026, 8, 2), 3);
    addScoredDay(QDate(2026, 8, 6), 2);
    openCharts(QString::number(Person));
    tests::Responder responder;
    responder.expectBox(QStringLiteral("Invalid date range"), platform::Answer::Ok);
    setRange(window->cboBegDates[1], "8/6/2026", window->cboEndDates[1], "8/6/2026");
    QTest::mouseClick(window->cmdRedraw[1], Qt::LeftButton);
    EXPECT_EQ(columns(chart()), 2);
    setRange(window->cboBegDates[1], "8/2/2026", window->cboEndDates[1], "8/3/2026");
    QTest::mouseClick(window->cmdRedraw[1], Qt::LeftButton);
    ASSERT_EQ(columns(chart()), 1);
    EXPECT_EQ(value(chart(), 0), 30);
    EXPECT_EQ(at(chart(), 2, 0), 50);
}

TEST_F(LumaraChartTest, ARangeWithoutAScoredDayKeepsThePictureAndIsLogged)
{
    addScoredDay(QDate(2026, 8, 2), 3);
    addScoredDay(QDate(2026, 8, 6), 2);
    openCharts(QString::number(Person));
    setRange(window->cboBegDates[1], "8/3/2026", window->cboEndDates[1], "8/5/2026");
    QTest::mouseClick(window->cmdRedraw[1], Qt::LeftButton);
    EXPECT_EQ(columns(chart()), 2);
    const QStringList lines = errorLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(" - basMain, DoGraphLumara, ")) << lines[0].toStdString();
}

TEST_F(LumaraChartTest, TheMagnifiedChartShowsTheRangeOfTheChartsWindow)
{
    for (int day = 1; day <= 5; ++day)
        addScoredDay(QDate(2026, 8, day), day);
    openCharts(QString::number(Person));
    setRange(window->cboBegDates[1], "8/2/2026", window->cboEndDates[1], "8/4/2026");
    QTest::mouseClick(window->cmdZoom[1], Qt::LeftButton);
    charts::frmGraphsZoom* zoom = charts::frmGraphsZoom::loaded(1);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->lblGraphTitle->text(), "1. Dolora Inventory");
    EXPECT_EQ(zoom->windowTitle(), "Dolora Inventory");
    NRGraph* magnified = zoom->gphGraph(1);
    ASSERT_EQ(columns(magnified), 3);
    EXPECT_EQ(label(magnified, 0), "8/2/2026");
    EXPECT_EQ(value(magnified, 2), 40);
    EXPECT_EQ(zoom->pnlTarget(1)->text(), "[Max Score = 50]");
    EXPECT_EQ(zoom->controlTwips(zoom->pnlTarget(1)).width(), 1350);
}

TEST_F(LumaraChartTest, WithTheProgrammeOffChartOneIsTheWeightChart)
{
    core::mainState().Lumara = false;
    addScoredDay(QDate(2026, 8, 2), 3);
    addScoredDay(QDate(2026, 8, 6), 2);
    openCharts(QString::number(Person));
    EXPECT_NE(window->lblGraphTitle[1]->text(), "1. Dolora Inventory");
    EXPECT_NE(window->pnlTargets[1]->text(), "[Max Score = 50]");
}

} // namespace
