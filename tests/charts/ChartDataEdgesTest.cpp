// The charts window over data a long-kept profile holds: flat series, single points, empty
// values, large sums and no goal. Each chart is drawn by the real chart control and judged
// from its surface's pixels and the error log.
#include "ChartWindowsFixture.h"

#include "charts/ChartDrawing.h"
#include "charts/NRGraph.h"
#include "charts/frmGraphs.h"
#include "platform/PrintCapture.h"
#include "support/Responder.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using charts::NRGraph;

namespace {

constexpr int FiberID = 5;
constexpr int SodiumID = 8;

class ChartDataEdgesTest : public ChartWindowsTest {
protected:
    void addWeights(const QList<std::pair<QDate, double>>& weighins)
    {
        for (const auto& [day, weight] : weighins)
            addWeight(Person, day, weight);
    }

    // The column name is pasted into the SQL because a placeholder can stand only for a value, so
    // field has to be a real column of meals. RecordID becomes the person's highest number plus
    // one, and IFNULL turns the empty maximum into 0, so the first meal gets 1. An invalid
    // QVariant is bound as NULL.
    void addNutrient(const QDate& day, const char* field, const QVariant& value)
    {
        exec(QStringLiteral("INSERT INTO meals (PersonID, RecordID, ThisDate, Calories, %1, IsPlanned) VALUES "
                            "(?, (SELECT IFNULL(Max(RecordID), 0) + 1 FROM meals WHERE PersonID = ?), ?, 100, ?, 0)")
                 .arg(QLatin1String(field)),
             {Person, Person, day, value});
    }

    // Setting the lists alone leaves the drawn range as it was; the click is what applies it. One
    // chart number indexes the lists and the button.
    void redraw(int chart, const QString& first, const QString& last)
    {
        setRange(window->cboBegDates[chart], first, window->cboEndDates[chart], last);
        QTest::mouseClick(window->cmdRedraw[chart], Qt::LeftButton);
    }

    static QList<double> values(const NRGraph* chart)
    {
        QList<double> found;
        for (int column = 0; column < chart->model().Data.columnCount(); ++column)
            found << chart->model().Data.at(1, column).toDouble();
        return found;
    }

    void expectNoErrors() const { EXPECT_TRUE(errorLogLines().isEmpty()) << errorLogLines().join('\n').toStdString(); }
};

// The range cuts four weigh-ins down to two equal ones, 195 and 195. Both scale properties stay at
// 195, so the widening belongs to the drawing and is not written back to the chart.
TEST_F(ChartDataEdgesTest, AFlatStretchOfWeightIsDrawnOnAWidenedScale)
{
    addPerson(Person);
    addWeights({{QDate(2006, 1, 2), 200}, {QDate(2006, 1, 4), 195}, {QDate(2006, 1, 8), 195}, {QDate(2006, 1, 10), 190}});
    openCharts(QString::number(Person));
    redraw(2, "1/4/2006", "1/8/2006");
    NRGraph* daily = window->gphGraph(2);
    EXPECT_EQ(values(daily), (QList<double>{195, 195}));
    EXPECT_DOUBLE_EQ(daily->LowScale(), 195);
    EXPECT_DOUBLE_EQ(daily->HighScale(), 195);
    EXPECT_GT(seriesPixels(daily, 2), 100);
    expectNoErrors();
}

TEST_F(ChartDataEdgesTest, ANutrientThatIsAlwaysZeroIsDrawn)
{
    addPerson(Person);
    addWeights({{QDate(2026, 3, 2), 200}, {QDate(2026, 3, 4), 198}});
    for (int day = 2; day <= 5; ++day)
        addNutrient(QDate(2026, 3, day), "Fiber", 0);
    // The nutrient is chosen before openCharts so that the window's first drawing already uses it.
    core::options().NutrientID = FiberID;
    openCharts(QString::number(Person));
    NRGraph* chart3 = window->gphGraph(3);
    EXPECT_EQ(values(chart3), (QList<double>{0, 0, 0, 0}));
    EXPECT_GT(seriesPixels(chart3, 3), 100);
    expectNoErrors();
}

TEST_F(ChartDataEdgesTest, ASingleColumnIsDrawnAsOnePointInTheMiddle)
{
    // The chart stands alone here, without window or database. Equal scale ends and a single
    // column combine two cases in which a plain division would be by zero: high - low and n - 1.
    NRGraph graph;
    graph.resize(400, 200);
    graph.setChartType(charts::ChartLines);
    graph.setPlotPoints(true);
    graph.setDataLabels(true);
    graph.setGridLines(false);
    graph.SetSeriesOptions(0, 0x0000FF, 0x00FF00, QStringLiteral("Weight"));
    graph.setLowScale(150);
    graph.setHighScale(150);
    charts::ChartTable table(2, 1);
    table.set(0, 0, QStringLiteral("3/2/2026"));
    table.set(1, 0, 150);
    graph.RegisterData(table);
    graph.Refresh();
    // The point's square, in the point colour, stands at the middle of the plot.
    const QImage& image = graph.surfaceImage();
    // Pure green has the same value in OLE and RGB byte order, so the point colour set above can
    // be searched for directly. A negative right edge means that the colour was not found.
    const auto [left, right] = columnsOf(image, QColor(0, 255, 0));
    ASSERT_GE(right, 0) << "no point drawn";
    EXPECT_GT(left, image.width() / 4);
    EXPECT_LT(right, image.width() * 3 / 4);
    expectNoErrors();
}

TEST_F(ChartDataEdgesTest, AnEmptyDailySumCountsAsZero)
{
    addPerson(Person);
    addWeights({{QDate(2026, 3, 2), 200}, {QDate(2026, 3, 4), 198}});
    addNutrient(QDate(2026, 3, 2), "Fiber", 5);
    // The meal row exists but its Fiber is NULL, so the day keeps its column and reads as 0
    // between 5 and 7.
    addNutrient(QDate(2026, 3, 3), "Fiber", QVariant());
    addNutrient(QDate(2026, 3, 4), "Fiber", 7);
    core::options().NutrientID = FiberID;
    openCharts(QString::number(Person));
    NRGraph* chart3 = window->gphGraph(3);
    EXPECT_EQ(values(chart3), (QList<double>{5, 0, 7}));
    EXPECT_GT(seriesPixels(chart3, 3), 100);
    expectNoErrors();
}

TEST_F(ChartDataEdgesTest, AnEmptyMeasurementIsNoPointForItsKindOnly)
{
    addPerson(Person);
    addWeights({{QDate(2026, 3, 2), 200}, {QDate(2026, 3, 4), 198}});
    const QVariantList days{QDate(2026, 3, 2), QDate(2026, 3, 9), QDate(2026, 3, 16)};
    const QVariantList chests{41, QVariant(), 40};
    const QVariantList waists{34, 33, 32};
    for (int i = 0; i < 3; ++i) {
        exec("INSERT INTO measurements (PersonID, RecordID, ThisDate, Chest, Waist) VALUES (?, ?, ?, ?, ?)",
             {Person, i + 1, days[i], chests[i], waists[i]});
    }
    openCharts(QString::number(Person));
    NRGraph* chart4 = window->gphGraph(4);
    // Chest has no value on March 9, so that day is left out instead of being drawn as 0; waist,
    // chosen next, keeps all three days.
    EXPECT_EQ(values(chart4), (QList<double>{41, 40}));
    window->optBodyTypes[1]->click(); // waist
    EXPECT_EQ(values(chart4), (QList<double>{34, 33, 32}));
    EXPECT_GT(seriesPixels(chart4, 4), 100);
    expectNoErrors();
}

TEST_F(ChartDataEdgesTest, LargeDailySumsAreLabelledInFull)
{
    addPerson(Person);
    addWeights({{QDate(2026, 3, 2), 200}, {QDate(2026, 3, 4), 198}});
    addNutrient(QDate(2026, 3, 2), "Sodium", 40000);
    addNutrient(QDate(2026, 3, 3), "Sodium", 1000);
    addNutrient(QDate(2026, 3, 4), "Sodium", 50000);
    core::options().NutrientID = SodiumID;
    core::options().ShowDataLabels[3] = true;
    core::options().PointColor[3] = 0x00FF00;
    openCharts(QString::number(Person));
    NRGraph* chart3 = window->gphGraph(3);
    EXPECT_EQ(values(chart3), (QList<double>{40000, 1000, 50000}));
    // Every point's square is drawn (the last one too), in the point colour.
    const QImage& image = chart3->surfaceImage();
    // The last of three points lies at the right side of the plot, so its colour in the last
    // quarter shows that drawing got past the wide labels to the end.
    EXPECT_GT(columnsOf(image, QColor(0, 255, 0)).second, image.width() * 3 / 4);
    expectNoErrors();
}

TEST_F(ChartDataEdgesTest, WithoutAGoalTheWeightChartAndTheBmiChartAreDrawn)
{
    addPerson(Person);
    exec("UPDATE people SET Goal = NULL WHERE PersonID = ?", {Person});
    addWeights({{QDate(2026, 3, 2), 200}, {QDate(2026, 3, 4), 198}, {QDate(2026, 3, 6), 197}, {QDate(2026, 3, 8), 195},
                {QDate(2026, 3, 10), 194}});
    // The test main's responder fails the test on any box ("Error Calculating BMI Data").
    openCharts(QString::number(Person));
    ASSERT_TRUE(panel->txtGoal->text().isEmpty());
    NRGraph* daily = window->gphGraph(2);
    EXPECT_EQ(values(daily), (QList<double>{200, 198, 197, 195, 194}));
    EXPECT_EQ(daily->model().Data.rowCount(), 2); // no goal row
    // isHidden asks for the panel's own hidden flag, which does not depend on whether its parents
    // are on screen.
    EXPECT_TRUE(window->pnlTarget(2)->isHidden());
    EXPECT_TRUE(window->cmdRedraw[2]->isEnabled());
    EXPECT_GT(seriesPixels(daily, 2), 100);
    // A resize draws the BMI chart again, without a box.
    window->resize(window->size() + QSize(120, 40));
    processEvents();
    expectNoErrors();
}

TEST_F(ChartDataEdgesTest, ThePrintedTitleNamesTheDatesOfTheLastDrawing)
{
    openCharts("-1");
    redraw(2, "6/10/2026", "7/10/2026");
    // The lists change, but Redraw is not pressed.
    setRange(window->cboBegDates[2], "6/20/2026", window->cboEndDates[2], "8/1/2026");
    // The capture and the expected answer have to be in place before the click, because printing
    // and its box run inside it.
    platform::PrintCapture capture(folders.dataDir());
    tests::Responder responder;
    responder.expectBox("Print Chart", platform::Answer::Ok);
    QTest::mouseClick(window->cmdPrint[2], Qt::LeftButton);
    ASSERT_EQ(capture.documents().size(), 1);
    EXPECT_TRUE(capture.documents()[0].texts().contains("Weight Progress by Day  6/10/2026 - 7/10/2026"))
        << capture.documents()[0].texts().join('|').toStdString();
}

TEST_F(ChartDataEdgesTest, TheLayoutPumpsNoEvents)
{
    openCharts("-1");
    auto* notice = new QLabel(QStringLiteral("Resizing..."));
    core::pendingHooks().NewResizeMessage = [notice]() -> QWidget* { return notice; };
    // An event waiting when the layout begins (a close, a profile switch) runs only after it.
    bool ranDuringLayout = false;
    bool inLayout = true;
    // The zero timer can fire only when events are processed. If the layout pumped them, the
    // lambda would run while inLayout is still true and set the flag.
    QTimer::singleShot(0, window.get(), [&] { ranDuringLayout = inLayout; });
    core::mainState().ViewAreaWidth = DesignViewWidth + 1500;
    // The resize handler runs at once, as the desktop delivers it.
    QResizeEvent resize(window->size() + QSize(100, 0), window->size());
    QApplication::sendEvent(window.get(), &resize);
    inLayout = false;
    EXPECT_FALSE(ranDuringLayout);
    // The wider chart shows that the layout did run, without which the check above would prove
    // nothing.
    EXPECT_GT(window->twipsGeometry(window->gphGraph(2)).width(), 7530);
    // Runs the waiting timer while the locals it captured by reference still exist.
    processEvents();
}

} // namespace
