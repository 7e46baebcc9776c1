// The chart control's properties, saved settings, data calls and events.

#include "ChartsFixture.h"

#include "charts/NRGraph.h"

#include <QSignalSpy>
#include <QTest>

using namespace charts;

namespace {

ChartTable twoSeries()
{
    ChartTable data(3, 2);
    data.set(0, 0, QStringLiteral("3/3/2024"));
    data.set(0, 1, QStringLiteral("3/10/2024"));
    data.set(1, 0, 180.0);
    data.set(1, 1, 178.5);
    data.set(2, 0, 150.0);
    data.set(2, 1, 150.0);
    return data;
}

QFont hostFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

class NRGraphTest : public LoggingTest {
protected:
    NRGraphTest()
    {
        host.setFont(hostFont());
        graph = new NRGraph(&host);
        graph->setObjectName(QStringLiteral("gphGraph2"));
        graph->resize(400, 200);
    }

    QWidget host;
    NRGraph* graph = nullptr;
};

} // namespace

TEST_F(NRGraphTest, ANewControlHasTheDefaultsOfAControlNeverSaved)
{
    EXPECT_EQ(graph->BackColor(), 0x8000000Fu);
    EXPECT_EQ(graph->ForeColor(), 0x80000012u);
    EXPECT_EQ(graph->Picture(), QStringLiteral("0"));
    EXPECT_EQ(graph->Appearance(), 0);
    EXPECT_TRUE(graph->Enabled());
    EXPECT_EQ(graph->font(), hostFont());
    EXPECT_EQ(graph->TitleFont(), hostFont());
    EXPECT_DOUBLE_EQ(graph->HighScale(), 0);
    EXPECT_DOUBLE_EQ(graph->LowScale(), 0);
    EXPECT_FALSE(graph->Stagger());
    EXPECT_TRUE(graph->DataLabels());
    EXPECT_TRUE(graph->GridLines());
    EXPECT_EQ(graph->DrawWidth(), 1);
    EXPECT_EQ(graph->ChartType(), ChartBars);
    EXPECT_FALSE(graph->DisplayLegend());
    EXPECT_FALSE(graph->PlotPoints());
    EXPECT_EQ(graph->Title(), QString());
    EXPECT_EQ(graph->ChartNumber(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(graph->VerticalTickInterval(), 1);
    EXPECT_DOUBLE_EQ(graph->HorizontalTickFrequency(), 1);
    EXPECT_FALSE(graph->model().Data.isAllocated());
    for (const SeriesOptions& series : graph->model().Series) {
        EXPECT_EQ(series.LineColor, ColorNotSet);
        EXPECT_EQ(series.PointColor, ColorNotSet);
        EXPECT_EQ(series.Legend, QString());
    }
}

TEST_F(NRGraphTest, AControlRestoredFromTheWindowsLayoutTakesTheOtherDefaults)
{
    QFont title = hostFont();
    title.setPointSizeF(10);
    graph->setChartType(ChartLines);
    graph->setPlotPoints(true);
    graph->RegisterData(twoSeries());
    graph->ReadProperties({{"BackColor", 0x80000005u}, {"Font", hostFont()}, {"TitleFont", title}});
    EXPECT_EQ(graph->BackColor(), 0x80000005u);
    EXPECT_EQ(graph->TitleFont(), title);
    EXPECT_TRUE(graph->GridLines());
    EXPECT_TRUE(graph->DataLabels());
    EXPECT_FALSE(graph->PlotPoints());
    EXPECT_FALSE(graph->DisplayLegend());
    EXPECT_FALSE(graph->Stagger());
    EXPECT_EQ(graph->DrawWidth(), 1);
    EXPECT_EQ(graph->ChartType(), ChartBars);
    EXPECT_DOUBLE_EQ(graph->VerticalTickInterval(), 1);
    EXPECT_DOUBLE_EQ(graph->HorizontalTickFrequency(), 1);
    // The data and the series options start empty, as on a new control.
    EXPECT_FALSE(graph->model().Data.isAllocated());
    EXPECT_EQ(graph->model().Series[0].LineColor, ColorNotSet);
}

TEST_F(NRGraphTest, SavedSettingsHoldWhatDiffersFromTheDefaults)
{
    EXPECT_TRUE(graph->WriteProperties().isEmpty());
    graph->setBackColor(0x80000005);
    graph->setStagger(true);
    graph->setDataLabels(false);
    graph->setChartNumber(QStringLiteral("4"));
    graph->setHighScale(200); // not saved: every user sets it before drawing
    const QVariantMap saved = graph->WriteProperties();
    EXPECT_EQ(saved.keys(), QStringList({"BackColor", "ChartNumber", "DataLabels", "Stagger"}));

    NRGraph restored(&host);
    restored.ReadProperties(saved);
    EXPECT_EQ(restored.BackColor(), 0x80000005u);
    EXPECT_TRUE(restored.Stagger());
    EXPECT_FALSE(restored.DataLabels());
    EXPECT_EQ(restored.ChartNumber(), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(restored.HighScale(), 0);
}

TEST_F(NRGraphTest, WritingAPropertyMarksTheSettingsChanged)
{
    QSignalSpy changed(graph, &NRGraph::PropertyChanged);
    graph->setTitle(QStringLiteral("Weight"));
    graph->setDrawWidth(3);
    graph->setEnabled(false);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Title"));
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("DrawWidth"));
    EXPECT_EQ(changed.at(2).at(0).toString(), QStringLiteral("Enabled"));
    EXPECT_EQ(graph->Title(), QStringLiteral("Weight"));
    EXPECT_EQ(graph->DrawWidth(), 3);
    EXPECT_FALSE(graph->Enabled());
}

TEST_F(NRGraphTest, RegisteredSeriesTakeTheStandardColoursOfTheirNumber)
{
    graph->SetSeriesOptions(1, 49152, std::nullopt, QStringLiteral("Target"));
    graph->RegisterData(twoSeries());
    const SeriesOptions& first = graph->model().Series[0];
    EXPECT_EQ(first.LineColor, 0u);  // colour number 0: black
    EXPECT_EQ(first.PointColor, 0u);
    const SeriesOptions& second = graph->model().Series[1];
    EXPECT_EQ(second.LineColor, 49152u); // set before: kept
    EXPECT_EQ(second.PointColor, units::rgbValue(0, 0, 128)); // colour number 1: dark blue
    EXPECT_EQ(second.Legend, QStringLiteral("Target"));
    EXPECT_EQ(graph->model().Series[2].LineColor, ColorNotSet);
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(NRGraphTest, TheControlKeepsItsOwnCopyOfTheTable)
{
    ChartTable data = twoSeries();
    graph->RegisterData(data);
    data.set(1, 0, 999.0);
    data.resizeColumns(1);
    EXPECT_DOUBLE_EQ(graph->model().Data.at(1, 0).toDouble(), 180.0);
    EXPECT_EQ(graph->model().Data.columnCount(), 2);
}

TEST_F(NRGraphTest, SeriesOptionsKeepWhatIsNotGiven)
{
    graph->SetSeriesOptions(0, 0xFF0000, 0x00FF00, QStringLiteral("Lbs/Week"));
    graph->SetSeriesOptions(0, 0x0000FF, 0x000080, QString());
    EXPECT_EQ(graph->model().Series[0].Legend, QStringLiteral("Lbs/Week"));
    EXPECT_EQ(graph->model().Series[0].LineColor, 0x0000FFu);
    EXPECT_EQ(graph->model().Series[0].PointColor, 0x000080u);
    graph->SetSeriesOptions(0, std::nullopt, 0x123456);
    EXPECT_EQ(graph->model().Series[0].LineColor, 0x0000FFu);
    EXPECT_EQ(graph->model().Series[0].PointColor, 0x123456u);
    EXPECT_EQ(loggedErrors(), QStringList());
}

TEST_F(NRGraphTest, ASeriesIndexOutOfRangeChangesNothingAndLogsEachAssignment)
{
    graph->SetSeriesOptions(16, 0xFF0000, 0x00FF00, QStringLiteral("Extra"));
    graph->SetSeriesOptions(-1, 0xFF0000, std::nullopt, QString());
    const QString line = QStringLiteral("NRGraph, SetSeriesOptions, Subscript out of range");
    EXPECT_EQ(loggedErrors(), QStringList({line, line, line, line}));
    for (const SeriesOptions& series : graph->model().Series)
        EXPECT_EQ(series.LineColor, ColorNotSet);
}

TEST_F(NRGraphTest, ATableOfEighteenRowsIsCopiedUpToTheFirstCellOfRow17)
{
    ChartTable data(18, 2);
    for (int row = 0; row < 18; ++row) {
        data.set(row, 0, row);
        data.set(row, 1, row);
    }
    graph->RegisterData(data);
    EXPECT_EQ(loggedErrors(), QStringList({"NRGraph, RegisterData, Subscript out of range"}));
    EXPECT_EQ(graph->model().Data.rowCount(), 18);
    EXPECT_EQ(graph->model().Data.at(17, 0).toInt(), 17);
    EXPECT_FALSE(graph->model().Data.at(17, 1).isValid());
}

TEST_F(NRGraphTest, MouseEventsReachTheHostInTwips)
{
    host.show();
    QSignalSpy down(graph, &NRGraph::MouseDown);
    QSignalSpy up(graph, &NRGraph::MouseUp);
    QSignalSpy clicks(graph, &NRGraph::Click);
    QTest::mousePress(graph, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(graph, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).value<qint16>(), 2); // the right button
    EXPECT_EQ(down.at(0).at(1).value<qint16>(), 1); // Shift
    EXPECT_FLOAT_EQ(down.at(0).at(2).toFloat(), 150);
    EXPECT_FLOAT_EQ(down.at(0).at(3).toFloat(), 300);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(down.last().at(0).value<qint16>(), 1);
}

TEST_F(NRGraphTest, KeysReachTheHostWithTheirCodes)
{
    host.show();
    graph->setFocus();
    QSignalSpy down(graph, &NRGraph::KeyDown);
    QSignalSpy press(graph, &NRGraph::KeyPress);
    QSignalSpy up(graph, &NRGraph::KeyUp);
    QTest::keyClick(graph, Qt::Key_A, Qt::ControlModifier);
    ASSERT_FALSE(down.isEmpty());
    EXPECT_EQ(down.last().at(0).value<qint16>(), 65);
    EXPECT_EQ(down.last().at(1).value<qint16>(), 2); // Ctrl
    ASSERT_FALSE(up.isEmpty());
    EXPECT_EQ(up.first().at(0).value<qint16>(), 65);
    QTest::keyClick(graph, Qt::Key_B);
    ASSERT_FALSE(press.isEmpty());
    EXPECT_EQ(press.last().at(0).value<qint16>(), 'b');
}

TEST_F(NRGraphTest, ADisabledControlRaisesNoEvents)
{
    host.show();
    graph->setEnabled(false);
    QSignalSpy down(graph, &NRGraph::MouseDown);
    QSignalSpy clicks(graph, &NRGraph::Click);
    QTest::mouseClick(graph, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(down.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
}
